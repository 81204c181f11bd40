/*
 * Tests how text and typed values become property values and how those values are written back as
 * text. A parameterised table runs convertText over each property type. Further tests check the
 * text forms toText produces and round trips through text at single precision. They also check
 * that numbers beyond single-precision range are refused. PrintTo and the name generator give each
 * table case its own name in test listings and failures.
 */
#include "core/value.h"

#include <gtest/gtest.h>

#include <limits>

using namespace bd;

// One table row: the case's name, the target type, the input text, whether conversion succeeds,
// and the value expected when it does.
struct ConversionCase
{
    const char *name;
    PropType type;
    const char *text;
    bool converts;
    // Left as an empty Value in rows that must fail, since only the error kind is checked there.
    Value expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ConversionCase &c, std::ostream *os)
{
    *os << c.name;
}

class Conversions : public testing::TestWithParam<ConversionCase>
{
};

TEST_P(Conversions, ConvertsLikeTheClassicToolkit)
{
    const auto &c = GetParam();
    auto r = convertText(c.type, c.text);
    ASSERT_EQ(r.ok(), c.converts) << c.text;
    if (c.converts) {
        EXPECT_EQ(r.value(), c.expected) << c.text << " gave " << r.value().toText();
    } else {
        // Every refusal must be reported as BadValue, never as some other kind of error.
        EXPECT_EQ(r.error().kind, ErrorKind::BadValue);
    }
}

// Integers round halves to even (2.5 gives 2, 3.5 gives 4), and &H introduces hex. A comma is
// never a decimal separator, and numbers must fit in single precision. 4194304 is 0x400000 and
// gives rgb(0, 0, 64). -2147483643 and 2147483653 share the 32-bit pattern 0x80000005 with the hex
// case, and 2^32 no longer fits.
INSTANTIATE_TEST_SUITE_P(
    Table, Conversions,
    testing::Values(
        ConversionCase{"TrueAnyCase", PropType::Boolean, "tRuE", true, Value(true)},
        ConversionCase{"FalseWord", PropType::Boolean, "False", true, Value(false)},
        ConversionCase{"ZeroIsFalse", PropType::Boolean, "0", true, Value(false)},
        ConversionCase{"NonZeroIsTrue", PropType::Boolean, "-1", true, Value(true)},
        ConversionCase{"FractionIsTrue", PropType::Boolean, "0.5", true, Value(true)},
        ConversionCase{"EmptyIsNoBoolean", PropType::Boolean, "", false, Value()},
        ConversionCase{"WordIsNoBoolean", PropType::Boolean, "yes", false, Value()},
        ConversionCase{"BlanksAroundBoolean", PropType::Boolean, " True ", true, Value(true)},
        ConversionCase{"Integer", PropType::Integer, "2", true, Value(2)},
        ConversionCase{"IntegerHalfToEven", PropType::Integer, "2.5", true, Value(2)},
        ConversionCase{"IntegerHalfUpToEven", PropType::Integer, "3.5", true, Value(4)},
        ConversionCase{"IntegerHex", PropType::Integer, "&H10", true, Value(16)},
        ConversionCase{"IntegerEmpty", PropType::Integer, "", false, Value()},
        ConversionCase{"IntegerComma", PropType::Integer, "1,5", false, Value()},
        ConversionCase{"NumberWithDot", PropType::Number, "14.25", true, Value(14.25)},
        ConversionCase{"NumberNegative", PropType::Number, "-15", true, Value(-15.0)},
        ConversionCase{"NumberCommaIsNotDecimal", PropType::Number, "14,25", false, Value()},
        ConversionCase{"NumberEmpty", PropType::Number, "", false, Value()},
        ConversionCase{"NumberLargestSingle", PropType::Number, "3.4028234e38", true, Value(3.4028234663852886e38)},
        ConversionCase{"NumberBeyondSingle", PropType::Number, "3.5e38", false, Value()},
        ConversionCase{"NegativeNumberBeyondSingle", PropType::Number, "-1e39", false, Value()},
        ConversionCase{"ColorDecimal", PropType::Color, "4194304", true, Value(rgb(0, 0, 64))},
        ConversionCase{"ColorSystemSigned", PropType::Color, "-2147483643", true, Value(systemColor(5))},
        ConversionCase{"ColorSystemUnsigned", PropType::Color, "2147483653", true, Value(systemColor(5))},
        ConversionCase{"ColorHex", PropType::Color, "&H00C0C000&", true, Value(rgb(0, 192, 192))},
        ConversionCase{"ColorHexSystem", PropType::Color, "&H80000005&", true, Value(systemColor(5))},
        ConversionCase{"ColorTooLarge", PropType::Color, "4294967296", false, Value()},
        ConversionCase{"EmptyText", PropType::Text, "", true, Value("")},
        ConversionCase{"TextKeepsBlanksAndDots", PropType::Text, "  Unit 3.1. ", true, Value("  Unit 3.1. ")},
        ConversionCase{"PictureNeverFromText", PropType::Picture, "logo.gif", false, Value()}),
    [](const testing::TestParamInfo<ConversionCase> &info) { return std::string(info.param.name); });

// Whole numbers are written without a decimal point, a system colour as its signed 32-bit value,
// and 0.1 as its shortest form.
TEST(ValueText, UsesTheToolkitsTextForms)
{
    EXPECT_EQ(Value(true).toText(), "True");
    EXPECT_EQ(Value(false).toText(), "False");
    EXPECT_EQ(Value(6270.0).toText(), "6270");
    EXPECT_EQ(Value(14.25).toText(), "14.25");
    EXPECT_EQ(Value(-15.0).toText(), "-15");
    EXPECT_EQ(Value(double(float(8.25))).toText(), "8.25");
    EXPECT_EQ(Value(systemColor(5)).toText(), "-2147483643");
    EXPECT_EQ(Value(0.1).toText(), "0.1");
}

// Writing a value, reading it back and writing again must give the same text each time.
TEST(ValueText, WriteReadWriteGivesTheSameText)
{
    struct Case
    {
        const char *text;
        const char *written;
    };
    // A negative number too small for seven decimals used to be written "-0", which read back
    // as zero and was then written "0".
    for (const Case &c : {Case{"-0", "0"}, Case{"-0.00000001", "0"}, Case{"-1e-30", "0"}, Case{"0.00001", "0.00001"},
                          Case{"-0.0000002", "-0.0000002"}, Case{"12345678", "12345678"},
                          Case{"3.4028234e38", "340282346638528859811704183484516925440"}}) {
        const auto first = convertText(PropType::Number, c.text);
        ASSERT_TRUE(first) << c.text;
        EXPECT_EQ(first->toText(), c.written) << c.text;
        const auto second = convertText(PropType::Number, first->toText());
        ASSERT_TRUE(second) << c.text;
        EXPECT_EQ(second->toText(), c.written) << c.text;
    }
}

TEST(ValueText, TypedNumbersBeyondSinglePrecisionAreRefused)
{
    // Doubles above single range are refused whatever their sign, and infinity is refused too.
    for (double d : {1e39, -1e39, 1e300, std::numeric_limits<double>::infinity()}) {
        const auto r = convertValue(PropType::Number, Value(d));
        ASSERT_FALSE(r) << d;
        EXPECT_EQ(r.error().kind, ErrorKind::BadValue);
    }
    // A value inside the range is kept, rounded to the nearest single.
    EXPECT_EQ(convertValue(PropType::Number, Value(-3e38)).value(), Value(double(float(-3e38))));
}

TEST(ValueText, WholeNumbersGivenToANumberPropertyKeepSinglePrecision)
{
    // Kept whole, 16777217 was written as such and read back as 16777216.
    for (int32_t i : {16777217, -2147483643, 2147483647}) {
        // 16777217 is 2^24 + 1, which single precision cannot hold, so the stored value is
        // 16777216.
        const auto r = convertValue(PropType::Number, Value(i));
        ASSERT_TRUE(r) << i;
        EXPECT_EQ(r->toDouble(), double(float(i))) << i;
        // The text of the rounded value must read back to the same text.
        EXPECT_EQ(convertText(PropType::Number, r->toText())->toText(), r->toText()) << i;
    }
}

TEST(ValueText, NumbersSurviveAWriteAndReadAsSinglePrecision)
{
    for (double d : {0.0, 8.25, 15.75, 7455.0, 1.0 / 3.0, 123456.7, -45.5}) {
        // formatNumber writes the single, and reading that text and writing it again must not
        // change it.
        const Value stored = convertText(PropType::Number, formatNumber(float(d))).value();
        EXPECT_EQ(stored.toText(), convertText(PropType::Number, stored.toText()).value().toText()) << d;
    }
}
