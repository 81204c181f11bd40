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
    // A fraction is typed through a text that ends in its point ("0.", "1."): rewritten at once,
    // the point would be gone before its digits come. Such a text stays until the next change,
    // which takes the whole text through the rule ("0.5" shows 0, "1.5" stays).
    if (!typed.empty() && typed.back() == '.') {
        const std::string_view number = typed.substr(0, typed.size() - 1);
        if (number.empty() || (number.find('.') == std::string_view::npos && normalizePrecisionText(number) == number)) {
            m_text = typed;
            return m_text;
        }
    }
    m_text = normalizePrecisionText(typed);
    return m_text;
}

} // namespace bd
