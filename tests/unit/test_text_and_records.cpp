/*
 * Tests the text and fixed-length record helpers: code page conversion, line splitting, in-place
 * replacement in a text file, space-padded text fields, little-endian numbers, record counts, and
 * RecordReader, which reads fields and whole records from a file. Records are numbered from 1, and
 * any byte past the end of the data reads as zero. The counting, recordAt and reader tests each
 * check that rule. The reader tests write their files into a TempDir made fresh for each case.
 */
#include "core/record_file.h"
#include "core/text_file.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

using namespace bd;
using bd::test::TempDir;

TEST(CodePage, ConvertsWindows1252BothWays)
{
    // Mixes plain letters with bytes from the upper half of the code page; converting to UTF-8 and
    // back must return the same bytes.
    const std::string bytes = "caf\xE9 \x80 \x93quoted\x94 \x99";
    const std::string utf8 = cp1252ToUtf8(bytes);
    EXPECT_EQ(utf8, "caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cquoted\xE2\x80\x9D \xE2\x84\xA2");
    EXPECT_EQ(utf8ToCp1252(utf8), bytes);
    EXPECT_EQ(utf8ToCp1252("\xE4\xB8\xAD"), "?"); // outside the code page
}

TEST(TextLines, SplitsAtEveryKindOfLineBreak)
{
    // A trailing line break adds no empty last line, while an empty line between two others is
    // kept.
    EXPECT_EQ(splitLines("a\r\nb\r\n"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(splitLines("a\r\n\r\nb"), (std::vector<std::string>{"a", "", "b"}));
    // A lone line feed and a lone carriage return each end a line.
    EXPECT_EQ(splitLines("a\nb\rc"), (std::vector<std::string>{"a", "b", "c"}));
    // Empty input gives no lines at all, not one empty line.
    EXPECT_TRUE(splitLines("").empty());
}

TEST(TextRewrite, ReplacesExactlyAndAddsOneLineBreak)
{
    TempDir dir;
    dir.write("dep.txt", "Quiz\\a.gif\r\nquiz\\b.gif\r\n");
    // Matching is case-sensitive, so the lower-case second line stays as it is, and one extra line
    // break is appended after the text.
    ASSERT_TRUE(rewriteTextFile(dir.file("dep.txt"), "Quiz\\", "Exam\\"));
    EXPECT_EQ(dir.read("dep.txt"), "Exam\\a.gif\r\nquiz\\b.gif\r\n\r\n");
}

TEST(Records, FieldsAreSpaceFilledAndTrimmed)
{
    // Twelve zero bytes; the field covers offsets 2 to 7.
    std::string rec(12, '\0');
    writeTextField(rec, 2, 6, "ab");
    EXPECT_EQ(rec.substr(2, 6), "ab    ");
    // Text longer than the width is cut to its first six characters.
    writeTextField(rec, 2, 6, "toolongtext");
    EXPECT_EQ(rec.substr(2, 6), "toolon");
    writeTextField(rec, 2, 6, " x ");
    // Reading trims blanks on both sides of the field.
    EXPECT_EQ(readTextField(rec, 2, 6), "x");
    // Trailing zero bytes, as read past the end of a file, are trimmed like blanks.
    EXPECT_EQ(readTextField(std::string(" ab \0\0", 6), 0, 6), "ab"); // read past the end of a file
}

TEST(Records, NumbersAreLittleEndian)
{
    // Starts empty: each write grows the string to reach its offset.
    std::string rec;
    writeInt16(rec, 0, -2);
    writeInt32(rec, 2, 0x01020304);
    writeSingle(rec, 6, 1.5f);
    // Minus two is stored in two's complement with the low byte first, and the 32-bit value
    // likewise puts its lowest byte first.
    EXPECT_EQ(rec.substr(0, 6), std::string("\xFE\xFF\x04\x03\x02\x01", 6));
    EXPECT_EQ(readInt16(rec, 0), -2);
    EXPECT_EQ(readInt32(rec, 2), 0x01020304);
    EXPECT_EQ(readSingle(rec, 6), 1.5f);
}

TEST(Records, CountsAndPartialRecords)
{
    // size is the file length, len the record length, whole the count of complete records, and
    // rounded the count rounded to nearest with halves to even.
    struct Case { uint64_t size; size_t len; int64_t whole; int64_t rounded; };
    // For example, 219 is 1.5 records and rounds up to 2, 365 is 2.5 and rounds down to 2, 73 is
    // 0.5 and gives 0, and 511 is 3.5 and gives 4.
    for (const Case &c : {Case{0, 146, 0, 0}, Case{146, 146, 1, 1}, Case{219, 146, 1, 2}, Case{73, 146, 0, 0},
                          Case{365, 146, 2, 2}, Case{511, 146, 3, 4}, Case{220, 146, 1, 2}}) {
        EXPECT_EQ(wholeRecordCount(c.size, c.len), c.whole) << c.size;
        EXPECT_EQ(roundedRecordCount(c.size, c.len), c.rounded) << c.size;
    }
    const std::string data = "AAAABB";
    EXPECT_EQ(recordAt(data, 1, 4), "AAAA");
    // Record 2 holds only two bytes of data, so it is padded with zero bytes to the full length of
    // 4.
    EXPECT_EQ(recordAt(data, 2, 4), std::string("BB\0\0", 4));
    // Record 3 starts past the end of the data and reads as zero bytes throughout.
    EXPECT_EQ(recordAt(data, 3, 4), std::string(4, '\0'));
}

TEST(RecordReader, HandsOverEachFieldInBlocksOrOneByOne)
{
    // Short records are read in blocks, long ones a field at a time; both must give every
    // record's field in order, a partial last record padded with zero bytes, and nothing more.
    struct Case
    {
        size_t len;
        int64_t records; // whole records in the file
        size_t partial;  // bytes of one more record
        int64_t count;   // records asked for
    };
    const Case cases[] = {
        {146, 1000, 0, 1000},   // several blocks, the last one short
        {146, 3, 20, 4},        // a partial record: its field lies past the end
        {146, 3, 0, 5},         // asked for more than the file holds
        {9188, 40, 300, 41},    // long records: field by field
        {9188, 0, 0, 0},
    };
    for (const Case &c : cases) {
        TempDir dir;
        // Each record carries its own number in an 8-byte field a third of the way in, at offset
        // 48 for 146-byte records.
        const size_t offset = c.len / 3, width = 8;
        std::string data;
        for (int64_t n = 1; n <= c.records; ++n) {
            std::string rec(c.len, '.');
            writeTextField(rec, offset, width, std::to_string(n));
            data += rec;
        }
        // The extra bytes are dots, so a field that lies beyond them reads as zeros.
        data += std::string(c.partial, '.');
        dir.write("records.dat", data);

        auto reader = RecordReader::open(dir.file("records.dat"));
        ASSERT_TRUE(reader);
        EXPECT_EQ(reader->size(), data.size());
        std::vector<std::string> seen;
        const int64_t visited = reader->forEachField(c.count, c.len, offset, width,
                                                     [&](std::string_view f) { seen.emplace_back(f); });
        ASSERT_EQ(visited, c.count) << c.len << " " << c.records;
        ASSERT_EQ(seen.size(), size_t(c.count));
        for (int64_t n = 1; n <= c.count; ++n) {
            // Records past the whole ones must give an empty field, and the check below requires
            // raw zero bytes rather than blanks.
            const std::string expected = n <= c.records ? std::to_string(n) : std::string();
            EXPECT_EQ(readTextField(seen[size_t(n - 1)], 0, width), expected) << "record " << n;
            if (n > c.records) {
                EXPECT_EQ(seen[size_t(n - 1)], std::string(width, '\0')) << "record " << n;
            }
        }
        if (c.records > 0) {
            // The last whole record comes back byte for byte from its 1-based position.
            EXPECT_EQ(reader->record(c.records, c.len), data.substr(size_t(c.records - 1) * c.len, c.len));
        }
        // A record two past the end reads as zero bytes only.
        EXPECT_EQ(reader->record(c.records + 2, c.len), std::string(c.len, '\0'));
    }
}

TEST(RecordReader, ReachesRecordsPastFourGigabytes)
{
    // A sparse file: only the record written takes disk space.
    TempDir dir;
    const size_t len = 9188;
    const int64_t n = 500000; // starts past 4 GB, where a 32-bit offset wraps
    {
        std::ofstream out(dir.file("big.dat"), std::ios::binary);
        // Record n begins at (n - 1) * len, so the text lands 263 bytes into record 500000, at
        // about 4.59 GB.
        out.seekp(std::streamoff(uint64_t(n - 1) * len + 263));
        out << "far away";
    }
    // Extends the file to hold record n + 1, whose bytes are never written and read back as zeros.
    std::filesystem::resize_file(dir.file("big.dat"), uint64_t(n + 1) * len);
    auto reader = RecordReader::open(dir.file("big.dat"));
    ASSERT_TRUE(reader);
    char field[8];
    // readField fills exactly the eight bytes given, with no terminator, so the string is built
    // from an explicit length.
    ASSERT_TRUE(reader->readField(n, len, 263, sizeof field, field));
    EXPECT_EQ(std::string(field, sizeof field), "far away");
    EXPECT_EQ(reader->record(n, len).substr(263, 8), "far away");
    EXPECT_EQ(reader->record(n + 1, len), std::string(len, '\0'));
}

TEST(RecordReader, RefusesWhatIsNotARegularFile)
{
    TempDir dir;
    EXPECT_FALSE(RecordReader::open(dir.file("missing.dat")));
    // A directory opens no reader, just as a missing path does.
    EXPECT_FALSE(RecordReader::open(dir.path()));
}
