/*
 * Checks loadSettings, which reads an INI-style file of codec, flash-card and path settings. It
 * also checks validateCodecConstants, which refuses a marker offset and shift range that the codec
 * or the launcher's own texts cannot take. A missing file gives the defaults and is not created; a
 * bad value or line makes loadSettings fail, and the tests look for a piece of its message.
 * codecRoundTrip is then tried on each launcher text to show which shift breaks which text.
 */
#include "delivery/codec.h"
#include "delivery/settings.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

using namespace bd;
using bd::test::TempDir;

TEST(SettingsFile, AMissingFileGivesTheDefaults)
{
    TempDir dir;
    const auto s = loadSettings(dir.file("none.ini"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->markerOffset, defaults::MarkerOffset);
    EXPECT_EQ(s->shiftRange, defaults::ShiftRange);
    EXPECT_EQ(s->exclusionMarker, defaults::ExclusionMarker);
    EXPECT_EQ(s->subsetMarker, defaults::SubsetMarker);
    EXPECT_TRUE(s->sharedFolder.empty());
    EXPECT_FALSE(dir.exists("none.ini"));
}

TEST(SettingsFile, ReadsSectionsKeysAndComments)
{
    TempDir dir;
    // Section and key names match in any case and lines may end in CR LF or LF. Lines starting
    // with ; or # are skipped and values are trimmed. marker_offset under [other] does not reach
    // the codec, so 120 stands.
    dir.write("bd.ini", "; installation settings\r\n"
                        "[Codec]\r\n"
                        "  Marker_Offset = 120 \r\n"
                        "shift_range=5\r\n"
                        "\r\n"
                        "# markers as stored\n"
                        "[flashcards]\n"
                        "exclusion_marker = abc=def\n"
                        "subset_marker=xyz\n"
                        "[paths]\n"
                        "shared_folder = /srv/exam data\n"
                        "compile_parent=/opt/bd\n"
                        "[other]\n"
                        "marker_offset = 7\n");
    const auto s = loadSettings(dir.file("bd.ini"));
    ASSERT_TRUE(s) << s.error().message;
    EXPECT_EQ(s->markerOffset, 120);
    EXPECT_EQ(s->shiftRange, 5);
    EXPECT_EQ(s->exclusionMarker, "abc=def"); // only the first "=" separates key and value
    EXPECT_EQ(s->subsetMarker, "xyz");
    EXPECT_EQ(s->sharedFolder, "/srv/exam data");
    EXPECT_EQ(s->compileParent, "/opt/bd");
}

TEST(SettingsFile, RefusesWhatBreaksTheCodecOrTheSyntax)
{
    struct Case
    {
        const char *text;
        const char *why; // a piece of the message
    };
    // 240 with shift range 9 goes past 255; 31 is below the lowest offset, 32.
    const Case cases[] = {
        {"[codec]\nmarker_offset=240\nshift_range=9\n", "255"},
        {"[codec]\nmarker_offset=31\n", "32"},
        {"[codec]\nshift_range=0\n", "at least 1"},
        {"[codec]\nshift_range=nine\n", "no whole number"},
        {"[codec]\nmarker_offset\n", "key = value"},
    };
    for (const Case &c : cases) {
        TempDir dir;
        dir.write("bd.ini", c.text);
        const auto s = loadSettings(dir.file("bd.ini"));
        ASSERT_FALSE(s) << c.text;
        EXPECT_NE(s.error().message.find(c.why), std::string::npos) << s.error().message;
    }
}

TEST(SettingsFile, CodecConstantsAtTheirLimits)
{
    struct Case
    {
        int markerOffset;
        int shiftRange;
        bool ok;
    };
    // The cases fit offset plus twice the shift range staying within 32 to 255. 237 + 18 = 255
    // passes, 238 + 18 = 256 fails and 235 + 20 = 255 passes; both int extremes are refused.
    for (const Case &c : {Case{237, 9, true}, Case{238, 9, false}, Case{32, 9, true}, Case{31, 9, false},
                          Case{235, 10, true}, Case{100, 1, true}, Case{100, 0, false}, Case{100, -5, false},
                          Case{2147483647, 1, false}, Case{-2147483647 - 1, 1, false}}) {
        EXPECT_EQ(validateCodecConstants(c.markerOffset, c.shiftRange).ok(), c.ok)
            << c.markerOffset << " " << c.shiftRange;
    }
}

TEST(SettingsFile, ShiftRangesThatBreakTheLaunchersOwnTextsAreRefusedWithTheReason)
{
    struct Case
    {
        int shiftRange;
        const char *why; // a piece of the message
    };
    // A line feed (code 10) cannot be shifted by 11 or more; with 17, "1" would end in a blank;
    // from 49 on, "0" and "1" no longer encode at all; 2^30 used to overflow the range rule.
    const Case cases[] = {
        {11, "with shift 11 the rule text cannot be encoded (its character of code 10"},
        {17, "the largest shift range that works is 10"},
        {50, "the largest shift range that works is 10"},
        {77, "the largest shift range that works is 10"},
        {1 << 30, "must not exceed 255"},
    };
    for (const Case &c : cases) {
        const Status st = validateCodecConstants(100, c.shiftRange);
        ASSERT_FALSE(st) << c.shiftRange;
        EXPECT_NE(st.error().message.find(c.why), std::string::npos) << st.error().message;

        TempDir dir;
        // The file path must fail with the same reason as validateCodecConstants, so a refused
        // setting says why.
        dir.write("bd.ini", "[codec]\nshift_range=" + std::to_string(c.shiftRange) + "\n");
        const auto s = loadSettings(dir.file("bd.ini"));
        ASSERT_FALSE(s) << c.shiftRange;
        EXPECT_NE(s.error().message.find(c.why), std::string::npos) << s.error().message;
    }
    EXPECT_TRUE(validateCodecConstants(100, 10));
    EXPECT_TRUE(validateCodecConstants(defaults::MarkerOffset, defaults::ShiftRange));
}

TEST(SettingsFile, EachLauncherTextFailsAtTheShiftThatBreaksIt)
{
    // Each text on its own, so that every reason shows up, not only the first one met.
    const TextCodec codec(100, 77);
    // Finds the launcher text by its what label and returns its failure message, or empty on
    // success. A label that matches nothing yields a message that none of the expectations
    // accepts.
    const auto reasonFor = [&](std::string_view what, int shift) {
        for (const LauncherText &t : launcherTexts()) {
            if (t.what == what) {
                const Status st = codecRoundTrip(codec, shift, t);
                return st ? std::string() : st.error().message;
            }
        }
        return std::string("no such text");
    };
    // Only 17 breaks the switch 1 with a trailing blank, not 16 or 18, while the switch 0 already
    // breaks at 16.
    EXPECT_EQ(reasonFor("the switch \"1\"", 16), "");
    EXPECT_NE(reasonFor("the switch \"1\"", 17).find("would end in a blank"), std::string::npos);
    EXPECT_EQ(reasonFor("the switch \"1\"", 18), "");
    EXPECT_NE(reasonFor("the switch \"0\"", 16).find("would end in a blank"), std::string::npos);
    EXPECT_NE(reasonFor("the switch \"0\"", 49).find("cannot be encoded"), std::string::npos);
    EXPECT_NE(reasonFor("the switch \"1\"", 50).find("cannot be encoded"), std::string::npos);
    EXPECT_EQ(reasonFor("the flash-card rule text", 10), "");
    EXPECT_NE(reasonFor("the flash-card rule text", 11).find("code 10"), std::string::npos);
    // Shifts 1 to 10 round-trip for every text, which is why 10 is reported as the largest shift
    // range that works.
    for (const LauncherText &t : launcherTexts()) {
        for (int shift = 1; shift <= 10; ++shift)
            EXPECT_TRUE(codecRoundTrip(codec, shift, t)) << t.what << " " << shift;
    }
}
