#include "core/record_file.h"
#include "core/text_file.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace bd;
using bd::test::TempDir;

TEST(CodePage, ConvertsWindows1252BothWays)
{
    const std::string bytes = "caf\xE9 \x80 \x93quoted\x94 \x99";
    const std::string utf8 = cp1252ToUtf8(bytes);
    EXPECT_EQ(utf8, "caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cquoted\xE2\x80\x9D \xE2\x84\xA2");
    EXPECT_EQ(utf8ToCp1252(utf8), bytes);
    EXPECT_EQ(utf8ToCp1252("\xE4\xB8\xAD"), "?"); // outside the code page
}

TEST(TextLines, SplitsAtEveryKindOfLineBreak)
{
    EXPECT_EQ(splitLines("a\r\nb\r\n"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(splitLines("a\r\n\r\nb"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(splitLines("a\nb\rc"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(splitLines("").empty());
}

TEST(TextRewrite, ReplacesExactlyAndAddsOneLineBreak)
{
    TempDir dir;
    dir.write("dep.txt", "Quiz\\a.gif\r\nquiz\\b.gif\r\n");
    ASSERT_TRUE(rewriteTextFile(dir.file("dep.txt"), "Quiz\\", "Exam\\"));
    EXPECT_EQ(dir.read("dep.txt"), "Exam\\a.gif\r\nquiz\\b.gif\r\n\r\n");
}

TEST(Records, FieldsAreSpaceFilledAndTrimmed)
{
    std::string rec(12, '\0');
    writeTextField(rec, 2, 6, "ab");
    EXPECT_EQ(rec.substr(2, 6), "ab    ");
    writeTextField(rec, 2, 6, "toolongtext");
    EXPECT_EQ(rec.substr(2, 6), "toolon");
    writeTextField(rec, 2, 6, " x ");
    EXPECT_EQ(readTextField(rec, 2, 6), "x");
    EXPECT_EQ(readTextField(std::string(" ab \0\0", 6), 0, 6), "ab"); // read past the end of a file
}

TEST(Records, NumbersAreLittleEndian)
{
    std::string rec;
    writeInt16(rec, 0, -2);
    writeInt32(rec, 2, 0x01020304);
    writeSingle(rec, 6, 1.5f);
    EXPECT_EQ(rec.substr(0, 6), std::string("\xFE\xFF\x04\x03\x02\x01", 6));
    EXPECT_EQ(readInt16(rec, 0), -2);
    EXPECT_EQ(readInt32(rec, 2), 0x01020304);
    EXPECT_EQ(readSingle(rec, 6), 1.5f);
}

TEST(Records, CountsAndPartialRecords)
{
    struct Case { uint64_t size; size_t len; int64_t whole; int64_t rounded; };
    for (const Case &c : {Case{0, 146, 0, 0}, Case{146, 146, 1, 1}, Case{219, 146, 1, 2}, Case{73, 146, 0, 0},
                          Case{365, 146, 2, 2}, Case{511, 146, 3, 4}, Case{220, 146, 1, 2}}) {
        EXPECT_EQ(wholeRecordCount(c.size, c.len), c.whole) << c.size;
        EXPECT_EQ(roundedRecordCount(c.size, c.len), c.rounded) << c.size;
    }
    const std::string data = "AAAABB";
    EXPECT_EQ(recordAt(data, 1, 4), "AAAA");
    EXPECT_EQ(recordAt(data, 2, 4), std::string("BB\0\0", 4));
    EXPECT_EQ(recordAt(data, 3, 4), std::string(4, '\0'));
}
