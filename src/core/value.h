#pragma once

#include "picture.h"
#include "result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace bd {

// The property types of the forms toolkit that scripts and editors can reach by name.
enum class PropType {
    Boolean,
    Integer, // styles, indexes, pointer kinds (whole numbers)
    Number,  // positions, sizes and font sizes (single precision in the classic toolkit)
    Color,   // signed 32-bit: red + 256 * green + 65536 * blue; top bit set = system colour
    Text,
    Picture, // never converted from text
};

// A small variant for property values. Empty means "nothing" (a property that holds no
// picture, for instance).
class Value
{
public:
    Value() = default;
    Value(bool b) : m_v(b) {}
    Value(int32_t i) : m_v(i) {}
    Value(double d) : m_v(d) {}
    Value(std::string s) : m_v(std::move(s)) {}
    Value(const char *s) : m_v(std::string(s)) {}
    Value(PicturePtr p) : m_v(std::move(p)) {}

    bool isEmpty() const { return m_v.index() == 0; }
    bool isBool() const { return std::holds_alternative<bool>(m_v); }
    bool isInt() const { return std::holds_alternative<int32_t>(m_v); }
    bool isNumber() const { return std::holds_alternative<double>(m_v); }
    bool isText() const { return std::holds_alternative<std::string>(m_v); }
    bool isPicture() const { return std::holds_alternative<PicturePtr>(m_v); }

    bool toBool() const;         // numbers: non-zero is true
    int32_t toInt() const;       // numbers round half to even
    double toDouble() const;
    const std::string &text() const; // empty text unless the value is text
    PicturePtr picture() const;

    // The toolkit's text form: "True"/"False", decimal numbers with ".", the text itself.
    std::string toText() const;

    bool operator==(const Value &other) const { return m_v == other.m_v; }

private:
    std::variant<std::monostate, bool, int32_t, double, std::string, PicturePtr> m_v;
};

// US-English conversions of the classic forms toolkit. Each fails (nullopt) instead of
// falling back to a default; the empty text converts to nothing but text.
std::optional<bool> parseBoolean(std::string_view text);
std::optional<double> parseNumber(std::string_view text);
std::optional<int32_t> parseInteger(std::string_view text);
std::optional<int32_t> parseColor(std::string_view text);

Result<Value> convertText(PropType type, std::string_view text);
// Converts a value that is already typed (from an editor or another property) to the type.
Result<Value> convertValue(PropType type, const Value &value);

// Text form of a single-precision number: at most seven significant digits, no exponent
// for the magnitudes that layouts use, "." before a fraction.
std::string formatNumber(double d);

// The nearest whole number, a half going to the even neighbour (2.5 is 2, 3.5 is 4), as the
// classic toolkit rounds everywhere.
double halfEven(double d);
// The same as a 32-bit integer; values beyond its range saturate.
int32_t roundHalfEven(double d);

// Colour helpers.
constexpr int32_t rgb(int r, int g, int b)
{
    return int32_t(r) | (int32_t(g) << 8) | (int32_t(b) << 16);
}
constexpr int32_t systemColor(int index)
{
    return int32_t(0x80000000u | uint32_t(index));
}
constexpr bool isSystemColor(int32_t c)
{
    return c < 0;
}

// The number at the start of a text, as the forms toolkit's Val reads it: blanks anywhere are
// passed over, "&H" and "&O" literals are read, the reading stops at the first character that
// cannot continue the number, and a text without one reads as 0 ("12abc" is 12, "-" is 0).
double leadingNumber(std::string_view text);

} // namespace bd
