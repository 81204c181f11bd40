#include "designer/numeric_editor.h"

#include "designer/property_grid.h"
#include "designer/property_sheet.h"
#include "designer/selection_frame.h"

#include "core/value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace bd {

namespace {

bool isValBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

double leadingNumber(std::string_view text)
{
    std::string packed;
    for (char c : text) {
        if (!isValBlank(c))
            packed.push_back(c);
    }
    std::string_view t = packed;

    // "&H" and "&O" literals: up to four digits make a 16-bit number, more a 32-bit one.
    if (t.size() >= 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h' || t[1] == 'O' || t[1] == 'o')) {
        const int base = (t[1] == 'H' || t[1] == 'h') ? 16 : 8;
        uint32_t v = 0;
        size_t digits = 0;
        for (size_t i = 2; i < t.size(); ++i) {
            const int d = hexDigit(t[i]);
            if (d < 0 || d >= base)
                break;
            v = v * uint32_t(base) + uint32_t(d);
            ++digits;
        }
        if (digits == 0)
            return 0;
        if (digits <= (base == 16 ? 4u : 6u) && v <= 0xFFFF)
            return double(int16_t(uint16_t(v)));
        return double(int32_t(v));
    }

    size_t i = 0;
    std::string number;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        number.push_back(t[i++]);
    bool digits = false;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
        number.push_back(t[i++]);
        digits = true;
    }
    if (i < t.size() && t[i] == '.') {
        number.push_back(t[i++]);
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            number.push_back(t[i++]);
            digits = true;
        }
    }
    if (!digits)
        return 0;
    // An exponent counts only when digits follow it; "12e" reads as 12.
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < t.size() && (t[j] == '+' || t[j] == '-'))
            exponent.push_back(t[j++]);
        bool expDigits = false;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9') {
            exponent.push_back(t[j++]);
            expDigits = true;
        }
        if (expDigits)
            number += exponent;
    }
    // from_chars rather than strtod: the decimal point must not follow the user's locale.
    std::string_view digitsText = number;
    const bool negative = !digitsText.empty() && digitsText.front() == '-';
    if (!digitsText.empty() && (digitsText.front() == '+' || digitsText.front() == '-'))
        digitsText.remove_prefix(1);
    double d = 0;
    const auto [end, ec] = std::from_chars(digitsText.data(), digitsText.data() + digitsText.size(), d);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        const bool tiny = number.find("e-") != std::string::npos;
        d = tiny ? 0.0 : std::numeric_limits<double>::max();
    }
    return negative ? -d : d;
}

std::optional<int32_t> wholeNumber(std::string_view text)
{
    const std::optional<double> d = parseNumber(text);
    if (!d)
        return std::nullopt;
    const double r = std::nearbyint(*d);
    if (r < double(std::numeric_limits<int32_t>::min()) || r > double(std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    return int32_t(r);
}

NumericEditor::NumericEditor(PropertyGrid &grid, int row)
    : PropertyEditor(grid, EditorKind::Numeric, row)
{
}

void NumericEditor::setScrollValue(int32_t value)
{
    value = std::clamp(value, Minimum, Maximum);
    if (value == m_scrollValue)
        return;
    m_scrollValue = value;
    changed();
    scrollChanged();
}

void NumericEditor::setText(std::string text)
{
    replaceText(std::move(text));
}

void NumericEditor::replaceText(std::string text)
{
    if (text == m_text)
        return;
    m_text = std::move(text);
    changed();
    textChanged();
}

void NumericEditor::scrollChanged()
{
    replaceText(std::to_string(m_scrollValue));
}

void NumericEditor::textChanged()
{
    // Every step reads the text as it stands now: a nested run may have rewritten it.
    if (m_text.empty())
        replaceText("0");
    const double lead = leadingNumber(m_text);
    if (lead < Minimum)
        replaceText(std::to_string(Minimum));
    else if (lead > Maximum)
        replaceText(std::to_string(Maximum));

    // A lone "-" on the way to a negative number, or letters, give the scroll bar nothing to
    // stand at. The control and the scroll bar keep their values until the text is a number
    // again, instead of the program ending on a failed conversion.
    const std::optional<int32_t> whole = wholeNumber(m_text);
    if (!whole || !holds(*whole))
        return;
    setScrollValue(*whole);

    // The write may fail (Index cannot be set at run time); the value box shows the text all
    // the same.
    Control *control = chosenControl();
    if (control)
        (void)PropertySheet(*control).setProperty(row(), m_text);
    showInRow(m_text);
    if (control)
        frameControl(grid().form(), *control);
}

} // namespace bd
