#include "precision_box.h"

#include <charconv>
#include <cmath>
#include <string>

namespace bd {

double leadingNumber(std::string_view text)
{
    std::string packed;
    packed.reserve(text.size());
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n')
            packed.push_back(c);
    }

    // Take the longest prefix shaped like a decimal number before converting, so that text
    // after it (letters, a second ".") is ignored instead of failing the whole conversion.
    size_t i = 0;
    const auto digits = [&] {
        const size_t from = i;
        while (i < packed.size() && packed[i] >= '0' && packed[i] <= '9')
            ++i;
        return i - from;
    };
    bool negative = false;
    if (i < packed.size() && (packed[i] == '+' || packed[i] == '-')) {
        negative = packed[i] == '-';
        ++i;
    }
    const size_t begin = i;
    size_t mantissaDigits = digits();
    if (i < packed.size() && packed[i] == '.') {
        ++i;
        mantissaDigits += digits();
    }
    if (mantissaDigits == 0)
        return 0;
    size_t end = i;
    bool negativeExponent = false;
    if (i < packed.size() && (packed[i] == 'e' || packed[i] == 'E' || packed[i] == 'd' || packed[i] == 'D')) {
        const size_t mark = i++;
        if (i < packed.size() && (packed[i] == '+' || packed[i] == '-')) {
            negativeExponent = packed[i] == '-';
            ++i;
        }
        if (digits() > 0) {
            packed[mark] = 'e'; // the toolkit also takes D for the exponent
            end = i;
        }
    }

    // from_chars rather than strtod: the window's process runs under the user's locale, which
    // may want a comma before the fraction.
    double n = 0;
    const auto [ptr, ec] = std::from_chars(packed.data() + begin, packed.data() + end, n);
    if (ec == std::errc::result_out_of_range)
        n = negativeExponent ? 0.0 : HUGE_VAL;
    else if (ec != std::errc())
        return 0;
    return negative ? -n : n;
}

std::string normalizePrecisionText(std::string_view typed)
{
    const double n = leadingNumber(typed);
    if (n > PrecisionBox::MaxPixels)
        return std::to_string(PrecisionBox::MaxPixels);
    if (n < 1)
        return "0";
    // The shortest text that reads back as the same number: 2 stays "2", 1.5 stays "1.5".
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

const std::string &PrecisionBox::setText(std::string_view typed)
{
    m_text = normalizePrecisionText(typed);
    return m_text;
}

} // namespace bd
