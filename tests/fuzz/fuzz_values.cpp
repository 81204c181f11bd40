// Value conversions of the script and the property grid: a text that converts gives a value
// whose text form converts again to the same text form, for every property type and for every
// conversion of the value to another type. Numbers stay within single precision.

#include "fuzz_support.h"

#include "core/value.h"

#include <cmath>
#include <limits>

using namespace bd;

namespace {

constexpr PropType Types[] = {PropType::Boolean, PropType::Integer, PropType::Number, PropType::Color,
                              PropType::Text};

// The text form of a converted value reads back to the same text form.
void checkStable(PropType type, const Value &value, std::string_view input)
{
    const std::string text = value.toText();
    if (type == PropType::Number) {
        const double d = value.toDouble();
        fuzz::check(std::fabs(d) <= double(std::numeric_limits<float>::max()), "a number stays within single precision",
                    input);
        fuzz::check(double(float(d)) == d, "a number holds single precision only", input);
        fuzz::check(text != "-0", "zero is written \"0\"", input);
    }
    const auto again = convertText(type, text);
    fuzz::check(again.ok(), "the text form of a value converts again", text);
    fuzz::check(again->toText() == text, "text -> value -> text is stable", text + " / " + again->toText());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const PropType type = Types[data[0] % std::size(Types)];
    const std::string_view text(reinterpret_cast<const char *>(data + 1), size - 1);

    const auto value = convertText(type, text);
    if (!value) {
        fuzz::check(value.error().kind == ErrorKind::BadValue, "a refused text is a bad value", text);
        return 0;
    }
    if (type == PropType::Text)
        fuzz::check(value->text() == text, "text stays as it is", text);
    checkStable(type, *value, text);

    // As an editor or the multi tool hands a typed value to a property of another type.
    for (PropType other : Types) {
        if (const auto converted = convertValue(other, *value))
            checkStable(other, *converted, text);
    }
    return 0;
}
