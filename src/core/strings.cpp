/*
 * Byte-wise text helpers: ASCII and Windows-1252 letter-case folding, case-insensitive comparison
 * and search, trimming, replacement and splitting. Every fold goes through folded or equalFolded
 * and maps each byte to exactly one byte, so lengths and positions never change and a search in
 * folded text gives positions in the original.
 */
#include "strings.h"

#include <algorithm>

namespace bd {

char lowerChar(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

namespace {
char upperChar(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

// Byte by byte: every fold here maps one byte to one byte.
template <typename Fold>
std::string folded(std::string_view s, Fold fold)
{
    std::string out(s);
    for (char &c : out)
        c = fold(c);
    return out;
}

template <typename Fold>
bool equalFolded(std::string_view a, std::string_view b, Fold fold)
{
    // ranges::equal over two ranges gives false when their lengths differ, so only texts of equal
    // length are compared byte by byte.
    return std::ranges::equal(a, b, [&](char x, char y) { return fold(x) == fold(y); });
}
} // namespace

std::string toLower(std::string_view s)
{
    return folded(s, lowerChar);
}

std::string toUpper(std::string_view s)
{
    return folded(s, upperChar);
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    return equalFolded(a, b, lowerChar);
}

char lowerCp1252(char c)
{
    const auto u = static_cast<unsigned char>(c);
    // Example: 0xC9 folds to 0xE9; 0xD7 and every byte outside the listed ranges and pairs come
    // back unchanged.
    if (u >= 'A' && u <= 'Z')
        return char(u + 0x20);
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7) // À-Þ; × has no lower case
        return char(u + 0x20);
    switch (u) {
    case 0x8A: return char(0x9A); // Š
    case 0x8C: return char(0x9C); // Œ
    case 0x8E: return char(0x9E); // Ž
    case 0x9F: return char(0xFF); // Ÿ
    default: return c;
    }
}

std::string toLowerCp1252(std::string_view s)
{
    return folded(s, lowerCp1252);
}

bool equalsNoCaseCp1252(std::string_view a, std::string_view b)
{
    return equalFolded(a, b, lowerCp1252);
}

size_t findNoCaseCp1252(std::string_view text, std::string_view what, size_t from)
{
    // Folding keeps every byte in its place, so a position in the folded text is one in the text.
    return toLowerCp1252(text).find(toLowerCp1252(what), from);
}

bool startsWith(std::string_view s, std::string_view prefix)
{
    // substr clamps to the text, so a text shorter than the prefix compares unequal and gives
    // false.
    return s.substr(0, prefix.size()) == prefix;
}

std::string_view trimBlanks(std::string_view s)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

void appendAll(std::string &out, std::initializer_list<std::string_view> pieces)
{
    for (std::string_view piece : pieces)
        out += piece;
}

std::string replaceAll(std::string_view s, std::string_view from, std::string_view to)
{
    // An empty pattern would match at every position without advancing, so the text is returned
    // unchanged.
    if (from.empty())
        return std::string(s);
    std::string out;
    out.reserve(s.size());
    size_t pos = 0;
    while (true) {
        const size_t hit = s.find(from, pos);
        if (hit == std::string_view::npos)
            break;
        out.append(s.substr(pos, hit - pos));
        out.append(to);
        // Scanning resumes after each match, so matches never overlap: replacing "aa" with "b" in
        // "aaa" gives "ba".
        pos = hit + from.size();
    }
    out.append(s.substr(pos));
    return out;
}

std::vector<std::string> split(std::string_view s, char sep)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t hit = s.find(sep, start);
        if (hit == std::string_view::npos) {
            // Empty pieces are kept: "a,,b," splits into "a", "", "b" and "".
            parts.emplace_back(s.substr(start));
            return parts;
        }
        parts.emplace_back(s.substr(start, hit - start));
        start = hit + 1;
    }
}

std::string_view trimSpaces(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

} // namespace bd
