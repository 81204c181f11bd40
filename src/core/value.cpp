/*
 * Converts property values between the toolkit's types. The Value accessors turn whatever
 * alternative is held into a bool, an integer, a double or text. The strict parsers answer nullopt
 * for any text they refuse, and parseNumber is the one that parseBoolean, parseInteger and
 * parseColor build on. convertText and convertValue choose a parser or a coercion by PropType and
 * turn a refusal into a BadValue error. formatNumber writes numbers back as text, and
 * leadingNumber is a lenient reader that never fails.
 */
#include "value.h"

#include "strings.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace bd {

bool Value::toBool() const
{
    if (auto b = std::get_if<bool>(&m_v))
        return *b;
    if (auto i = std::get_if<int32_t>(&m_v))
        return *i != 0;
    if (auto d = std::get_if<double>(&m_v))
        return *d != 0.0;
    if (auto s = std::get_if<std::string>(&m_v))
        return parseBoolean(*s).value_or(false);
    return false;
}

int32_t Value::toInt() const
{
    if (auto b = std::get_if<bool>(&m_v))
        return *b ? -1 : 0; // the classic toolkit's True is -1
    if (auto i = std::get_if<int32_t>(&m_v))
        return *i;
    // Rounds half to even and saturates: 2.5 gives 2, and 3e10 gives INT32_MAX.
    if (auto d = std::get_if<double>(&m_v))
        return roundHalfEven(*d);
    // Unlike a double, text out of range is not saturated: parseInteger refuses it and the result
    // is 0.
    if (auto s = std::get_if<std::string>(&m_v))
        return parseInteger(*s).value_or(0);
    return 0;
}

double Value::toDouble() const
{
    if (auto b = std::get_if<bool>(&m_v))
        return *b ? -1.0 : 0.0;
    if (auto i = std::get_if<int32_t>(&m_v))
        return *i;
    if (auto d = std::get_if<double>(&m_v))
        return *d;
    if (auto s = std::get_if<std::string>(&m_v))
        return parseNumber(*s).value_or(0.0);
    return 0.0;
}

const std::string &Value::text() const
{
    // The static empty string lets the function return a reference for values that are not text.
    static const std::string empty;
    if (auto s = std::get_if<std::string>(&m_v))
        return *s;
    return empty;
}

PicturePtr Value::picture() const
{
    if (auto p = std::get_if<PicturePtr>(&m_v))
        return *p;
    return nullptr;
}

std::string Value::toText() const
{
    if (auto b = std::get_if<bool>(&m_v))
        return *b ? "True" : "False";
    if (auto i = std::get_if<int32_t>(&m_v))
        return std::to_string(*i);
    // The stored double is printed through formatNumber, so a float-rounded 0.1 still reads "0.1".
    if (auto d = std::get_if<double>(&m_v))
        return formatNumber(*d);
    if (auto s = std::get_if<std::string>(&m_v))
        return *s;
    return {};
}

double halfEven(double d)
{
    return std::nearbyint(d); // the default rounding mode is to nearest, ties to even
}

int32_t roundHalfEven(double d)
{
    const double r = halfEven(d);
    // INT32_MAX and INT32_MIN are exact as doubles, so these comparisons clamp without converting
    // an out-of-range value.
    if (r >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (r <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return int32_t(r);
}

namespace {

// "&H1F" or "&H1F&": the classic hexadecimal literal, 32 bits, read as signed.
std::optional<int64_t> parseHex(std::string_view t)
{
    // At least one character must follow "&H".
    if (t.size() < 3 || t[0] != '&' || (t[1] != 'H' && t[1] != 'h'))
        return std::nullopt;
    t.remove_prefix(2);
    if (!t.empty() && t.back() == '&')
        t.remove_suffix(1);
    // More than eight hex digits cannot fit 32 bits; "&H&" is empty here and is refused.
    if (t.empty() || t.size() > 8)
        return std::nullopt;
    uint32_t v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v, 16);
    if (ec != std::errc() || end != t.data() + t.size())
        return std::nullopt;
    // The 32 bits are read as signed: "&HFFFFFFFF" gives -1 and "&H80000000" gives INT32_MIN.
    return int64_t(int32_t(v));
}

// A Number property holds single precision: a value beyond its range is refused rather than
// turned into infinity (a conversion the language leaves undefined).
std::optional<Value> singleValue(double d)
{
    // The negated test also refuses NaN, because every comparison with NaN is false.
    if (!(std::fabs(d) <= double(std::numeric_limits<float>::max())))
        return std::nullopt;
    // The value passes through float, so 0.1 is kept as 0.100000001490116.
    return Value(double(float(d)));
}

} // namespace

std::optional<double> parseNumber(std::string_view text)
{
    std::string_view t = trimBlanks(text);
    if (t.empty())
        return std::nullopt;
    // Hex literals are tried first: "&HFF" gives 255.
    if (auto h = parseHex(t))
        return double(*h);
    bool negative = false;
    // The sign is taken here because from_chars rejects '+'. A second sign is refused next;
    // otherwise from_chars would read "--3" as -3, and negating it would give 3.
    if (t.front() == '+' || t.front() == '-') {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    if (t.empty() || t.front() == '+' || t.front() == '-')
        return std::nullopt;
    double d = 0;
    // The whole text must be consumed, so "12abc" is refused. The isfinite check refuses the "inf"
    // and "nan" spellings that from_chars accepts.
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), d, std::chars_format::general);
    if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(d))
        return std::nullopt;
    return negative ? -d : d;
}

std::optional<bool> parseBoolean(std::string_view text)
{
    const std::string_view t = trimBlanks(text);
    if (equalsNoCase(t, "true"))
        return true;
    if (equalsNoCase(t, "false"))
        return false;
    // Any number also reads as a boolean: "0" is false and "-1" is true. Empty text reaches
    // parseNumber and gives nullopt.
    if (auto d = parseNumber(t))
        return *d != 0.0;
    return std::nullopt;
}

std::optional<int32_t> parseInteger(std::string_view text)
{
    const auto d = parseNumber(text);
    if (!d)
        return std::nullopt;
    // "2.5" gives 2 and "3.5" gives 4. Results outside int32 are refused rather than saturated.
    const double r = std::nearbyint(*d);
    if (r > double(std::numeric_limits<int32_t>::max()) || r < double(std::numeric_limits<int32_t>::min()))
        return std::nullopt;
    return int32_t(r);
}

std::optional<int32_t> parseColor(std::string_view text)
{
    const std::string_view t = trimBlanks(text);
    if (auto h = parseHex(t))
        return int32_t(*h);
    const auto d = parseNumber(t);
    if (!d)
        return std::nullopt;
    const double r = std::nearbyint(*d);
    // Unsigned spellings of system colours (2147483653) are accepted as well as the signed ones.
    if (r < double(std::numeric_limits<int32_t>::min()) || r > 4294967295.0)
        return std::nullopt;
    // Values above INT32_MAX wrap through uint32: "4294967295" becomes 0xFFFFFFFF, which is -1.
    return int32_t(uint32_t(int64_t(r)));
}

Result<Value> convertText(PropType type, std::string_view text)
{
    // Each parser answers nothing for a text it refuses.
    const auto parsed = [&](const auto &v) -> Result<Value> {
        // The generic lambda accepts any optional the parsers return.
        if (v)
            return Value(*v);
        return makeError(ErrorKind::BadValue, "\"" + std::string(text) + "\" does not convert");
    };
    switch (type) {
    case PropType::Boolean:
        return parsed(parseBoolean(text));
    case PropType::Integer:
        return parsed(parseInteger(text));
    case PropType::Number: {
        const auto d = parseNumber(text);
        // A double such as 1e39 parses, but singleValue refuses it as beyond float range.
        return parsed(d ? singleValue(*d) : std::nullopt);
    }
    case PropType::Color:
        return parsed(parseColor(text));
    case PropType::Text:
        return Value(std::string(text));
    case PropType::Picture:
        // Picture leaves the switch, and an empty optional makes it fail.
        break;
    }
    return parsed(std::optional<Value>());
}

Result<Value> convertValue(PropType type, const Value &value)
{
    switch (type) {
    case PropType::Boolean:
        // Each case returns a value already of the type unchanged, coerces the other scalars, and
        // otherwise breaks to the text fallback.
        if (value.isBool())
            return value;
        if (value.isInt() || value.isNumber())
            return Value(value.toDouble() != 0.0);
        break;
    case PropType::Integer:
        if (value.isInt())
            return value;
        // true becomes -1. Doubles round half to even and saturate, unlike the same number given
        // as text.
        if (value.isBool() || value.isNumber())
            return Value(value.toInt());
        break;
    case PropType::Number:
        if (value.isNumber()) {
            if (auto v = singleValue(value.toDouble()))
                return *v;
            return makeError(ErrorKind::BadValue, formatNumber(value.toDouble()) + " is beyond single precision");
        }
        // A whole number above 2^24 has more digits than single precision keeps.
        if (value.isInt() || value.isBool())
            return *singleValue(value.toDouble());
        break;
    case PropType::Color:
        if (value.isInt())
            return value;
        // A double colour is rounded and saturated by toInt.
        if (value.isNumber())
            return Value(value.toInt());
        break;
    case PropType::Text:
        if (!value.isPicture())
            return Value(value.toText());
        break;
    case PropType::Picture:
        // The empty value is accepted, so a picture property can be cleared.
        if (value.isPicture() || value.isEmpty())
            return value;
        break;
    }
    // Text meant for any other type is parsed: Value("12") converted to Integer gives 12.
    if (value.isText())
        return convertText(type, value.text());
    return makeError(ErrorKind::BadValue, "value does not convert");
}

std::string formatNumber(double d)
{
    // Also catches -0.0, because -0.0 == 0.0.
    if (d == 0.0)
        return "0";
    char buf[64];
    // %.7g keeps seven significant digits (1234.5678 gives "1234.568") but switches to an exponent
    // for magnitudes of 1e7 and above or below 1e-4.
    std::snprintf(buf, sizeof buf, "%.7g", d);
    std::string s(buf);
    if (s.find('e') != std::string::npos) {
        // Fixed notation replaces the exponent: 12345678 gives "12345678.0000000", which is
        // trimmed to "12345678", and 1e-9 gives "0.0000000", which is trimmed to "0".
        std::snprintf(buf, sizeof buf, "%.7f", d);
        s = buf;
    }
    // Zeros are stripped only after a '.', so "100" keeps its zeros.
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.')
            s.pop_back();
    }
    // A tiny negative number rounds to "-0", which reads back as zero and is written "0": one
    // text for zero keeps a write, read and write again the same.
    if (s == "-0")
        return "0";
    return s;
}

namespace {

bool isValBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Returns -1 for a non-hex character, which the caller's d < 0 test takes as the end of the
// digits.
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

// The sign at t[i], if one stands there, moved to out.
void takeSign(std::string_view t, size_t &i, std::string &out)
{
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        out.push_back(t[i++]);
}

// The decimal digits from t[i] on, moved to out; says whether there were any.
bool takeDigits(std::string_view t, size_t &i, std::string &out)
{
    const size_t start = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9')
        out.push_back(t[i++]);
    return i > start;
}

} // namespace

double leadingNumber(std::string_view text)
{
    // Blanks are removed everywhere, so "1 2 3" reads as 123.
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
            // With many digits, v wraps modulo 2^32.
            v = v * uint32_t(base) + uint32_t(d);
            ++digits;
        }
        // "&H" alone or "&Hz" reads as 0.
        if (digits == 0)
            return 0;
        // "&HFFFF" gives -1 and "&H8000" gives -32768, but "&H0FFFF" has five digits and gives
        // 65535. Six octal digits, as in "&O177777", also read as 16-bit.
        if (digits <= (base == 16 ? 4u : 6u) && v <= 0xFFFF)
            return double(int16_t(uint16_t(v)));
        return double(int32_t(v));
    }

    size_t i = 0;
    std::string number;
    takeSign(t, i, number);
    bool digits = takeDigits(t, i, number);
    if (i < t.size() && t[i] == '.') {
        number.push_back(t[i++]);
        // ".5" counts, since its fraction digits count, while "." and "-" alone read as 0.
        digits = takeDigits(t, i, number) || digits;
    }
    if (!digits)
        return 0;
    // An exponent counts only when digits follow it; "12e" reads as 12.
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
        size_t j = i + 1;
        // 'd' and 'D' are written as "e" so that from_chars can read them: "1D3" gives 1000.
        std::string exponent = "e";
        takeSign(t, j, exponent);
        if (takeDigits(t, j, exponent))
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
    // from_chars leaves d unchanged on overflow, so the magnitude is chosen here: "1e999" gives
    // the largest double and "1e-999" gives 0.
    if (ec == std::errc::result_out_of_range) {
        const bool tiny = number.find("e-") != std::string::npos;
        d = tiny ? 0.0 : std::numeric_limits<double>::max();
    }
    return negative ? -d : d;
}

} // namespace bd
