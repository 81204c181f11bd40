#include "precision_box.h"

#include <charconv>
#include <cmath>
#include <string>

namespace bd {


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
