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
    for (const Case &c : {Case{237, 9, true}, Case{238, 9, false}, Case{32, 9, true}, Case{31, 9, false},
                          Case{100, 1, true}, Case{100, 0, false}, Case{100, 77, true}, Case{100, 78, false}}) {
        EXPECT_EQ(validateCodecConstants(c.markerOffset, c.shiftRange).ok(), c.ok)
            << c.markerOffset << " " << c.shiftRange;
    }
}
