// The text codec with any valid constants: decoding any field never fails and gives at most the
// body between marker and repeat; an encoded text decodes to the trimmed plain text from a
// space-filled field, except where the format cannot tell its end from the fill.

#include "fuzz_support.h"

#include "core/strings.h"
#include "delivery/codec.h"
#include "delivery/settings.h"

using namespace bd;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    // Constants from the first two bytes when the settings would accept them.
    int markerOffset = data[0];
    int shiftRange = data[1] % 16;
    if (!validateCodecConstants(markerOffset, shiftRange)) {
        markerOffset = defaults::MarkerOffset;
        shiftRange = defaults::ShiftRange;
    }
    const TextCodec codec(markerOffset, shiftRange);
    const std::string_view text(reinterpret_cast<const char *>(data + 2), size - 2);

    // Any field decodes, to at most its body.
    const std::string decoded = codec.decode(text);
    const size_t trimmedLength = trimSpaces(text).size();
    fuzz::check(decoded.size() + 3 <= std::max<size_t>(trimmedLength, 3), "decoding gives at most the body", text);
    fuzz::check(trimSpaces(decoded).size() == decoded.size(), "a decoded text is trimmed", text);

    const std::string_view plain = trimSpaces(text);
    for (int shift = 1; shift <= shiftRange; ++shift) {
        const auto encoded = codec.encodeWithShift(text, shift);
        bool belowShift = false;
        for (unsigned char c : plain)
            belowShift = belowShift || c < shift;
        if (plain.empty() || plain.front() == '\0') {
            fuzz::check(encoded.has_value() && *encoded == plain, "empty or binary texts stay as they are", text);
            continue;
        }
        fuzz::check(encoded.has_value() == !belowShift, "encoding fails exactly for a character below the shift", text);
        if (!encoded)
            continue;
        fuzz::check(encoded->size() == plain.size() + 3, "an encoded text is 3 characters longer", text);
        fuzz::check(static_cast<unsigned char>(encoded->front()) == markerOffset + shift, "the marker carries the shift",
                    text);
        if (encoded->back() == ' ')
            continue; // the format's own limit: the fill swallows the last character
        fuzz::check(codec.decode(*encoded + std::string(7, ' ')) == plain, "encode then decode gives the plain text",
                    text);
    }

    // The drawn shift stays within the range, whatever the time text says.
    ClassicRandom random;
    const std::string_view timeText = text.substr(0, 2);
    if (const auto encoded = codec.encode(text, random, timeText); encoded && !encoded->empty() && plain.front() != '\0') {
        const int shift = static_cast<unsigned char>(encoded->front()) - markerOffset;
        fuzz::check(shift >= 1 && shift <= shiftRange, "the drawn shift is within the range", text);
    }
    return 0;
}
