/*
 * Scrambles texts for fixed-width fields by shifting character codes. ClassicRandom is a
 * fixed-start 24-bit generator, and processRandom shares one across the process, so each encode
 * continues the same sequence. encode trims the text, stirs the generator by the hour in timeText,
 * draws a shift and passes it to encodeWithShift. That function writes a marker of offset plus
 * shift, each character lowered by the shift, and then the last two output characters again.
 * decode reads the shift back from the marker and adds it to every character.
 */
#include "codec.h"

#include "core/strings.h"

#include "settings.h"

#include <algorithm>
#include <cctype>

namespace bd {

double ClassicRandom::next()
{
    // A 24-bit linear congruential generator, as the classic toolkit's Rnd.
    m_state = (m_state * 1140671485u + 12820163u) & 0xFFFFFFu;
    return double(m_state) / double(0x1000000);
}

ClassicRandom &processRandom()
{
    static ClassicRandom random;
    return random;
}

TextCodec TextCodec::fromSettings()
{
    return TextCodec(settings().markerOffset, settings().shiftRange);
}

void stirRandom(ClassicRandom &random, std::string_view timeText)
{
    // Only the first two characters are read: "10:05" stirs 10 times and "9:05" stirs 9, since the
    // ':' stops the reading.
    const std::string_view head = timeText.substr(0, 2);
    int count = 0;
    for (char c : head) {
        // The toolkit's number reading passes over blanks, so a 12-hour " 9:05" stirs 9 times.
        if (c == ' ' || c == '\t')
            continue;
        if (!std::isdigit(static_cast<unsigned char>(c)))
            break;
        count = count * 10 + (c - '0');
    }
    for (int i = 0; i < count; ++i)
        (void)random.next();
}

namespace {
} // namespace

std::optional<std::string> TextCodec::encodeWithShift(std::string_view text, int shift) const
{
    const std::string_view t = trimSpaces(text);
    if (t.empty())
        return std::string();
    if (t.front() == '\0')
        return std::string(t);
    std::string out;
    out.reserve(t.size() + 3);
    out += char(m_markerOffset + shift);
    for (unsigned char c : t) {
        // A code below the shift would drop under zero, so the text is refused.
        if (c < shift)
            return std::nullopt;
        out += char(c - shift);
    }
    // The marker plus at least one character guarantees two characters to repeat.
    out += out.substr(out.size() - 2);
    return out;
}

std::optional<std::string> TextCodec::encode(std::string_view text, ClassicRandom &random,
                                             std::string_view timeText) const
{
    const std::string_view t = trimSpaces(text);
    if (t.empty())
        return std::string();
    if (t.front() == '\0')
        return std::string(t);
    stirRandom(random, timeText);
    // next() is below 1, so k already lies in 1..range.
    int k = int(random.next() * m_shiftRange) + 1;
    k = std::clamp(k, 1, m_shiftRange);
    return encodeWithShift(t, k);
}

std::string TextCodec::decode(std::string_view field) const
{
    const std::string_view trimmed = trimSpaces(field);
    if (trimmed.empty() || trimmed.front() == '\0')
        return {};
    const int k = static_cast<unsigned char>(field.front()) - m_markerOffset;
    // The field as read, up to the trimmed length, counted from its first character.
    const std::string_view body = field.substr(0, trimmed.size());
    std::string out;
    out.reserve(body.size());
    for (unsigned char c : body) {
        const int code = int(c) + k;
        // Codes outside 0..255 are dropped, which can shorten out.
        if (code >= 0 && code <= 255)
            out += char(code);
    }
    // Fewer than three characters leave no room for the marker and the repeated pair.
    if (out.size() < 3)
        return {};
    // Without the marker and the repeated pair, trimmed: cut in place, no second copy.
    size_t end = out.size() - 2;
    while (end > 1 && out[end - 1] == ' ')
        --end;
    size_t begin = 1;
    while (begin < end && out[begin] == ' ')
        ++begin;
    out.resize(end);
    out.erase(0, begin);
    return out;
}

} // namespace bd
