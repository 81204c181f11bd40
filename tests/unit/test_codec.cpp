#include "core/strings.h"
#include "delivery/codec.h"

#include <gtest/gtest.h>

#include <string>

using namespace bd;

namespace {

const TextCodec Codec(100, 9);

} // namespace

TEST(TextCodec, OneCharacterRoundTripsForEveryShiftDigit)
{
    for (int k = 1; k <= Codec.shiftRange(); ++k) {
        const auto encoded = Codec.encodeWithShift("1", k);
        ASSERT_TRUE(encoded) << k;
        ASSERT_EQ(encoded->size(), 4u) << k;
        const std::string marker(1, char(Codec.markerOffset() + k));
        const std::string shifted(1, char('1' - k));
        EXPECT_EQ(*encoded, marker + shifted + marker + shifted) << k;
        EXPECT_EQ(Codec.decode(*encoded), "1") << k;
    }
}

// The exam product reads these bytes, so they are pinned here as worked out by hand from the
// encoding's steps (marker offset 100): the marker 100 + k, every character's code minus k, then
// the last two characters of that output once more. A round trip alone cannot see the repeated
// pair, because the decoder drops it unread.
TEST(TextCodec, EncodesToTheExactBytesWorkedOutByHand)
{
    struct Case
    {
        std::string text;
        int shift;
        std::string bytes;
    };
    const Case cases[] = {
        // One text under every shift digit: marker, Q u i z each lowered by k, then "iz" lowered.
        {"Quiz", 1, "ePthyhy"},
        {"Quiz", 2, "fOsgxgx"},
        {"Quiz", 3, "gNrfwfw"},
        {"Quiz", 4, "hMqevev"},
        {"Quiz", 5, "iLpdudu"},
        {"Quiz", 6, "jKoctct"},
        {"Quiz", 7, "kJnbsbs"},
        {"Quiz", 8, "lImarar"},
        {"Quiz", 9, "mHl`q`q"},
        // Two characters: the repeated pair is the whole shifted text, not the marker and t1.
        {"ab", 5, "i\\]\\]"},
        {"10", 2, "f/./."},
        {"Cat", 1, "eB`s`s"},
        {"Rule", 9, "mIlc\\c\\"},
        // A code above 127 and the line ends of a rule text keep their exact byte values.
        {"Caf\xE9", 4, "h?]b\xE5" "b\xE5"},
        {"Use ALL\r\n", 3, "gRpb\x1D>II\n\x07\n\x07"},
        // Blanks around the text are not encoded.
        {"  Cat ", 1, "eB`s`s"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Codec.encodeWithShift(c.text, c.shift), c.bytes) << c.text << " shift " << c.shift;
        EXPECT_EQ(Codec.decode(c.bytes + "     "), trimSpaces(c.text)) << c.bytes;
    }
}

TEST(TextCodec, TextsRoundTripInsideASpaceFilledField)
{
    const std::string texts[] = {"Networking Basics", "ab", "caf\xE9 \x93quoted\x94", "Rule\r\nUse ALL\r\n\r\n"};
    for (const std::string &text : texts) {
        for (int k = 1; k <= Codec.shiftRange(); ++k) {
            const auto encoded = Codec.encodeWithShift(text, k);
            ASSERT_TRUE(encoded) << text << " " << k;
            EXPECT_EQ(encoded->size(), text.size() + 3);
            // The field holds the encoded text filled out with spaces, as it is stored.
            EXPECT_EQ(Codec.decode(*encoded + std::string(20, ' ')), text) << k;
        }
    }
}

TEST(TextCodec, TrimsBeforeEncodingAndAfterDecoding)
{
    EXPECT_EQ(Codec.encodeWithShift("   abc  ", 3), Codec.encodeWithShift("abc", 3));
    EXPECT_EQ(Codec.encodeWithShift("     ", 3), std::string());
    // Inner spaces at the ends of the decoded body are trimmed again.
    EXPECT_EQ(Codec.decode(*Codec.encodeWithShift("x", 2) + "   "), "x");
}

TEST(TextCodec, BlankAndUnreadableFieldsDecodeToEmpty)
{
    struct Case
    {
        std::string field;
        std::string expected;
    };
    const Case cases[] = {
        {"", ""},
        {std::string(10, ' '), ""},
        {std::string("\0abcd", 5), ""},            // a first character of code 0
        {"ab", ""},                                 // too short to hold marker and repeat
        {"\xFF\xFF\xFF\xFF", ""},                   // every shifted code leaves the 8-bit range
        {"eA\xFF" "B\xFF" "B", "B"},                // shift 1: the 0xFF bytes are dropped
        {"bxyzyz", "vwx"},                          // a marker below the offset shifts down
    };
    for (const Case &c : cases)
        EXPECT_EQ(Codec.decode(c.field), c.expected) << c.field;

    // Whatever the first byte, decoding gives at most the body between marker and repeat.
    for (int first = 0; first < 256; ++first) {
        const std::string field = std::string(1, char(first)) + "\x01\x80\xFE xyz";
        EXPECT_LE(Codec.decode(field).size(), field.size() - 3) << first;
    }
}

TEST(TextCodec, CharactersBelowTheShiftCannotBeEncoded)
{
    EXPECT_FALSE(Codec.encodeWithShift("a\x01", 2));
    EXPECT_FALSE(Codec.encodeWithShift("\x03", 4));
    // A code equal to the shift still encodes (to code 0).
    EXPECT_TRUE(Codec.encodeWithShift("\x03", 3));
    // A text that starts with code 0 is passed through unchanged.
    EXPECT_EQ(Codec.encodeWithShift(std::string("\0ab", 3), 5), std::string("\0ab", 3));
}

TEST(ClassicRandomGenerator, StartsFromTheToolkitsDefaultSequence)
{
    ClassicRandom random;
    EXPECT_NEAR(random.next(), 0.7055475, 1e-7);
    EXPECT_NEAR(random.next(), 0.5334240, 1e-7);
    EXPECT_NEAR(random.next(), 0.5795186, 1e-7);
    random.reset();
    EXPECT_NEAR(random.next(), 0.7055475, 1e-7);
}

TEST(ClassicRandomGenerator, StirringDrawsAsManyNumbersAsTheHourSays)
{
    struct Case
    {
        const char *time;
        int draws;
    };
    for (const Case &c : {Case{"13:45:10", 13}, Case{"9:05:00", 9}, Case{" 9:05 PM", 9}, Case{"00:30", 0}, Case{"", 0}, Case{"ab", 0}}) {
        ClassicRandom stirred, reference;
        stirRandom(stirred, c.time);
        for (int i = 0; i < c.draws; ++i)
            reference.next();
        EXPECT_EQ(stirred.next(), reference.next()) << c.time;
    }
}

TEST(TextCodec, EncodeDrawsTheShiftFromTheStirredGenerator)
{
    ClassicRandom random, reference;
    for (const char *time : {"07:00", "07:00", "23:59"}) {
        stirRandom(reference, time);
        const int k = int(reference.next() * Codec.shiftRange()) + 1;
        EXPECT_EQ(Codec.encode("Security", random, time), Codec.encodeWithShift("Security", k)) << time;
    }
    // Two encodings of the same text usually differ and both decode to it.
    const auto first = Codec.encode("Networking", random, "10:00");
    const auto second = Codec.encode("Networking", random, "10:00");
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(Codec.decode(*first), "Networking");
    EXPECT_EQ(Codec.decode(*second), "Networking");
    EXPECT_EQ(Codec.encode("   ", random, "10:00"), std::string());
}
