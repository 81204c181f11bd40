/*
 * Checks the fixed-length record files of a test installation: the catalogue config, the test-name
 * catalogue, the question file, the test definition and the result log. Readers cut records from
 * raw bytes at fixed offsets and trim spaces from text fields. Except for the test definition,
 * they create a missing file empty. Writers pad fields with spaces, and a trailing partial
 * question or result record counts when the record count rounds half to even past it. Sparse
 * multi-gigabyte files check that reading goes record by record.
 */
#include "core/record_file.h"
#include "delivery/test_files.h"
#include "launcher_folder.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/resource.h>

using namespace bd;
using bd::test::TempDir;

namespace {

const TextCodec Codec(100, 9);

// A record of the given length, zero-filled like fresh disk space, with texts put at offsets.
std::string record(size_t length, std::initializer_list<std::pair<size_t, std::string>> fields)
{
    // Zero fill, not spaces, so any field a test leaves unset reads as zero bytes, which the
    // readers must tell apart from blanks.
    std::string rec(length, '\0');
    for (const auto &[offset, text] : fields)
        rec.replace(offset, text.size(), text);
    return rec;
}

std::string xlpRecord(const std::string &name)
{
    // 100 filler bytes, then the name padded with spaces to its 50-byte field at offset 100, so
    // only the name field decides what readTestNames returns.
    return record(XlpTestRecordLength, {{0, std::string(100, 'x')}, {100, name + std::string(50 - name.size(), ' ')}});
}

std::string questionRecord(const std::string &category, int shift)
{
    // Tests pass a different shift for each record, and readQuestionCategories still decodes every
    // one, so no single shift is assumed for the file.
    std::string field = test::encodedByHand(category, shift);
    field.resize(CategoryWidth, ' ');
    return record(QuestionRecordLength, {{CategoryOffset, field}});
}

// Every byte value in turn, so that a writer that touches a byte it should keep shows it.
std::string patternedBytes(size_t length)
{
    std::string bytes(length, '\0');
    for (size_t i = 0; i < length; ++i)
        bytes[i] = char((i * 7 + 3) % 256);
    return bytes;
}

} // namespace

TEST(DataFiles, ReadingAMissingFileCreatesItEmpty)
{
    TempDir dir;
    const auto data = readDataFile(dir.file("lptest.dat"));
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->empty());
    EXPECT_TRUE(dir.exists("lptest.dat"));
    // Without its folder the file cannot be created, so the read fails instead of returning an
    // empty result.
    EXPECT_FALSE(readDataFile(dir.file("no-such-folder/lptest.dat")));

    EXPECT_TRUE(readTestNames(dir.file("xlptest.dat")).empty());
    EXPECT_TRUE(readQuestionCategories(dir.file("vqqd.dat"), Codec).empty());
    EXPECT_TRUE(readResultLog(dir.file("student.log")).empty());
    EXPECT_TRUE(touchLpTest(dir.file("lptest2.dat")));
    // Every reader above, and touchLpTest, leaves a zero-length file, not a padded record.
    for (const char *name : {"xlptest.dat", "vqqd.dat", "student.log", "lptest2.dat"})
        EXPECT_EQ(dir.read(name), "") << name;
}

TEST(CatalogueConfig, ReadsCopyrightAndTitleTrimmed)
{
    TempDir dir;
    {
        std::string rec(LpCfgRecordLength, ' ');
        rec.replace(0, 19, "  (c) Exam Press   ");
        rec.replace(100, 7, "skipped");
        rec.replace(140, 19, " Network+ Practice ");
        dir.write("lpcfg.dat", rec);
    }
    const CatalogueConfig config = readCatalogueConfig(dir.file("lpcfg.dat"));
    EXPECT_EQ(config.copyright, "(c) Exam Press");
    EXPECT_EQ(config.testTitle, "Network+ Practice");

    const CatalogueConfig missing = readCatalogueConfig(dir.file("other.dat"));
    EXPECT_EQ(missing.copyright, "");
    EXPECT_EQ(missing.testTitle, "");
    EXPECT_TRUE(dir.exists("other.dat"));

    // A file that ends inside the title field: what is there is read, the rest is no text.
    dir.write("short.dat", std::string(140, ' ') + "Short T");
    EXPECT_EQ(readCatalogueConfig(dir.file("short.dat")).testTitle, "Short T");
}

TEST(CatalogueConfig, WritesSpaceFilledRecords)
{
    TempDir dir;
    ASSERT_TRUE(writeCatalogueConfig(dir.file("lpcfg.dat"), {"Copyright Demo", "Demo Tests"}));
    const std::string bytes = dir.read("lpcfg.dat");
    ASSERT_EQ(bytes.size(), LpCfgRecordLength);
    EXPECT_EQ(bytes.substr(0, 100), "Copyright Demo" + std::string(86, ' '));
    EXPECT_EQ(bytes.substr(140, 50), "Demo Tests" + std::string(40, ' '));
    EXPECT_EQ(bytes.find('\0'), std::string::npos);
    const CatalogueConfig back = readCatalogueConfig(dir.file("lpcfg.dat"));
    EXPECT_EQ(back.copyright, "Copyright Demo");
    EXPECT_EQ(back.testTitle, "Demo Tests");

    ASSERT_TRUE(writeLpTest(dir.file("lptest.dat")));
    // writeLpTest writes one record of nothing but spaces.
    EXPECT_EQ(dir.read("lptest.dat"), std::string(LpTestRecordLength, ' '));
}

TEST(TestCatalogue, BlankNamesTakeNoPositionAndPartialRecordsAreNotRead)
{
    TempDir dir;
    // A trailing record cut short still holds a whole name field; it is not read all the same.
    const std::string partial = xlpRecord("Delta").substr(0, 400);
    dir.write("xlptest.dat", xlpRecord("  Alpha ") + xlpRecord("") + xlpRecord("Gamma") + partial);
    // Alpha is trimmed and the blank record is dropped, so Gamma takes the second position in the
    // list.
    EXPECT_EQ(readTestNames(dir.file("xlptest.dat")), (std::vector<std::string>{"Alpha", "Gamma"}));
}

TEST(TestCatalogue, ANameOfZeroBytesKeepsItsPosition)
{
    TempDir dir;
    // The exam product's tools leave an unused name field as zero bytes; only spaces are trimmed.
    const std::string zeroName = record(XlpTestRecordLength, {{0, std::string(100, 'x')}});
    dir.write("xlptest.dat", xlpRecord("Alpha") + zeroName + xlpRecord("Gamma"));
    const auto names = readTestNames(dir.file("xlptest.dat"));
    ASSERT_EQ(names.size(), 3u);
    // Trimming removes spaces only, so the zero-byte name survives as fifty zero bytes and holds
    // its place.
    EXPECT_EQ(names[1], std::string(50, '\0'));
    EXPECT_EQ(names[2], "Gamma"); // runs from folder 3
}

TEST(TestCatalogue, WrittenNamesReadBack)
{
    TempDir dir;
    // An empty name still gets a whole record, keeping Gamma third in the file; only the reader
    // drops the blank.
    ASSERT_TRUE(writeTestNames(dir.file("xlptest.dat"), {"Alpha", "", "Gamma"}));
    const std::string bytes = dir.read("xlptest.dat");
    ASSERT_EQ(bytes.size(), 3 * XlpTestRecordLength);
    EXPECT_EQ(bytes.substr(XlpTestRecordLength * 2 + 100, 50), "Gamma" + std::string(45, ' '));
    EXPECT_EQ(readTestNames(dir.file("xlptest.dat")), (std::vector<std::string>{"Alpha", "Gamma"}));
}

TEST(QuestionFile, CountsRecordsToTheNearestWholeNumberHalvesToEven)
{
    struct Case
    {
        int fullRecords;
        size_t partialLength;
        std::vector<std::string> expected;
    };
    // The record count is file length over QuestionRecordLength, rounded half to even: 1.5 becomes
    // 2 and 2.5 becomes 2. So the third case reads C and the fourth drops it. The category lies in
    // the first half of a record, so a counted half record still yields its category.
    const size_t half = QuestionRecordLength / 2;
    const Case cases[] = {
        {0, 0, {}},
        {1, half - 1, {"A"}},
        {1, half, {"A", "C"}},                // 1.5 rounds to 2
        {2, half, {"A", "B"}},                // 2.5 rounds to 2
        {1, half + 1, {"A", "C"}},
        {0, half + 1, {"C"}},
        {1, CategoryOffset + 10, {"A"}},      // under half: not read, even with a category in it
    };
    for (const Case &c : cases) {
        TempDir dir;
        std::string data;
        const char *names[] = {"A", "B"};
        for (int i = 0; i < c.fullRecords; ++i)
            data += questionRecord(names[i], i + 1);
        data += questionRecord("C", 4).substr(0, c.partialLength);
        dir.write("vqqd.dat", data);
        EXPECT_EQ(readQuestionCategories(dir.file("vqqd.dat"), Codec), c.expected)
            << c.fullRecords << " + " << c.partialLength;
    }
}

TEST(QuestionFile, DistinctCategoriesKeepCaseAndFirstPlace)
{
    TempDir dir;
    std::string data;
    int shift = 1;
    for (const char *c : {"Networking", "networking", "Security", "Networking", "", "security", ""})
        data += questionRecord(c, shift++);
    dir.write("vqqd.dat", data);
    const auto all = readQuestionCategories(dir.file("vqqd.dat"), Codec);
    EXPECT_EQ(all, (std::vector<std::string>{"Networking", "networking", "Security", "Networking", "", "security", ""}));
    // Distinct means exact match: case differences stay separate, each first position wins and the
    // empty category counts once.
    EXPECT_EQ(distinctCategories(all), (std::vector<std::string>{"Networking", "networking", "Security", "", "security"}));
}

namespace {

// The most memory the process has held so far, in MB.
long peakMegabytes()
{
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is read as kilobytes, so dividing by 1024 gives megabytes. It only rises, so the
    // difference across a block bounds what that block added.
    return usage.ru_maxrss / 1024;
}

// A sparse file of the given length holding bytes at a few offsets; it costs no disk space.
void writeSparse(const std::string &path, uint64_t length, std::initializer_list<std::pair<uint64_t, std::string>> parts)
{
    {
        std::ofstream out(path, std::ios::binary);
        for (const auto &[offset, bytes] : parts) {
            out.seekp(std::streamoff(offset));
            out.write(bytes.data(), std::streamsize(bytes.size()));
        }
    }
    // Growing the file this way leaves a hole that reads back as zero bytes.
    std::filesystem::resize_file(path, length);
}

} // namespace

TEST(DataFiles, FilesOfSeveralGigabytesAreReadByRecordNotWhole)
{
    // Read whole, these files would take gigabytes of memory (and abort the launcher where there
    // is less); read by record they cost about what small ones do.
    TempDir dir;
    const uint64_t questions = 170000; // 1.5 GB
    const uint64_t gigabyte = uint64_t(1) << 30, megabyte = uint64_t(1) << 20;
    const auto category = [](const char *text, int shift) {
        std::string field = test::encodedByHand(text, shift);
        field.resize(CategoryWidth, ' ');
        return field;
    };
    // Only the first and last of the 170000 records carry a category; those between are zero
    // bytes.
    writeSparse(dir.file("vqqd.dat"), questions * QuestionRecordLength,
                {{CategoryOffset, category("First", 2)},
                 {(questions - 1) * QuestionRecordLength + CategoryOffset, category("Last", 5)}});
    std::string description = test::encodedByHand("A big test", 3);
    description.resize(TestDefinition::DescriptionWidth, ' ');
    writeSparse(dir.file("test.dat"), 3 * gigabyte, {{TestDefinition::DescriptionOffset, description}});
    // Every record of the catalogue is a test name, zero bytes included, so the names are all kept:
    // a big catalogue is a long list, not a file read whole.
    std::string names(3 * XlpTestRecordLength, ' ');
    names.replace(100, 9, "Only test");
    // Three records of spaces with one name in the first; the blank ones are dropped, leaving one
    // name.
    writeSparse(dir.file("xlptest.dat"), uint64_t(names.size()), {{0, names}});
    std::string log(ResultRecordLength, ' ');
    // Kind at offset 40 and value at 42, the layout that WritesTheTestPlayersLayout pins down.
    writeInt16(log, 40, 1);
    writeSingle(log, 42, 7.0f);
    writeSparse(dir.file("student.log"), 64 * megabyte, {{0, log}});
    writeSparse(dir.file("lpcfg.dat"), 2 * gigabyte, {{140, "Big catalogue"}});

    const long before = peakMegabytes();
    // The zero-byte records in between decode to an empty category, which appears once, between
    // First and Last.
    EXPECT_EQ(readDistinctQuestionCategories(dir.file("vqqd.dat"), Codec),
              (std::vector<std::string>{"First", "", "Last"}));
    const auto def = TestDefinition::read(dir.file("test.dat"));
    ASSERT_TRUE(def);
    EXPECT_EQ(def->decodedField(TestDefinition::DescriptionOffset, TestDefinition::DescriptionWidth, Codec),
              "A big test");
    EXPECT_EQ(readTestNames(dir.file("xlptest.dat")), std::vector<std::string>{"Only test"});
    EXPECT_EQ(readCatalogueConfig(dir.file("lpcfg.dat")).testTitle, "Big catalogue");
    int64_t kindOne = 0;
    const int64_t records = forEachResultRecord(dir.file("student.log"), [&](const ResultRecord &r) { kindOne += r.kind == 1; });
    // Every record of the 64 MB log is visited and counted with the same half-to-even rounding,
    // but only the first has kind 1.
    EXPECT_EQ(records, roundedRecordCount(64 * megabyte, ResultRecordLength));
    EXPECT_EQ(kindOne, 1);
    // The peak may grow by under 48 MB across all five reads of files that together take several
    // gigabytes.
    EXPECT_LT(peakMegabytes() - before, 48);
}

TEST(QuestionFile, WrittenQuestionsAreSpaceFilledRecords)
{
    TempDir dir;
    const std::string encoded = test::encodedByHand("Cabling", 6);
    // writeQuestions takes categories already encoded and writes them unchanged into the category
    // field.
    ASSERT_TRUE(writeQuestions(dir.file("vqqd.dat"), {encoded, ""}));
    const std::string bytes = dir.read("vqqd.dat");
    ASSERT_EQ(bytes.size(), 2 * QuestionRecordLength);
    EXPECT_EQ(bytes.substr(CategoryOffset, CategoryWidth), encoded + std::string(CategoryWidth - encoded.size(), ' '));
    // Everything outside the category field is spaces, and a blank field reads back as the empty
    // category.
    EXPECT_EQ(bytes.substr(0, CategoryOffset), std::string(CategoryOffset, ' '));
    EXPECT_EQ(readQuestionCategories(dir.file("vqqd.dat"), Codec), (std::vector<std::string>{"Cabling", ""}));
}

TEST(TestDefinitionFile, WriteKeepsEveryByteItDidNotSet)
{
    TempDir dir;
    const std::string original = patternedBytes(TestDefinitionRecordLength);
    const std::string tail = "bytes after the record";
    dir.write("test.dat", original + tail);

    auto def = TestDefinition::read(dir.file("test.dat"));
    ASSERT_TRUE(def);
    // The record is kept byte for byte as read.
    EXPECT_EQ(def->record(), original);
    // setField pads the value with spaces to the field width, as the check below shows with on
    // followed by eight spaces.
    def.value().setField(TestDefinition::RuleSwitchOffset, TestDefinition::RuleSwitchWidth, "on");
    ASSERT_TRUE(def->write(dir.file("test.dat")));

    const std::string written = dir.read("test.dat");
    ASSERT_EQ(written.size(), original.size() + tail.size());
    EXPECT_EQ(written.substr(0, TestDefinition::RuleSwitchOffset), original.substr(0, TestDefinition::RuleSwitchOffset));
    EXPECT_EQ(written.substr(TestDefinition::RuleSwitchOffset, TestDefinition::RuleSwitchWidth), "on        ");
    const size_t after = TestDefinition::RuleSwitchOffset + TestDefinition::RuleSwitchWidth;
    EXPECT_EQ(written.substr(after, TestDefinitionRecordLength - after), original.substr(after));
    // Bytes past the record are written back as well, so the file keeps its length.
    EXPECT_EQ(written.substr(TestDefinitionRecordLength), tail);
    // Nothing of the atomic write is left beside the file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

TEST(TestDefinitionFile, ReadsFieldsAndShortFiles)
{
    TempDir dir;
    // Unlike the data-file readers, a missing definition is a failure and the file is not created.
    EXPECT_FALSE(TestDefinition::read(dir.file("test.dat")));
    EXPECT_FALSE(dir.exists("test.dat"));

    std::string description = test::encodedByHand("An introduction", 3);
    description.resize(TestDefinition::DescriptionWidth, ' ');
    // The file ends inside the maximum score field; the rest reads as zero bytes.
    dir.write("test.dat", std::string(20, ' ') + description + std::string(220, ' ') + "  6");
    const auto def = TestDefinition::read(dir.file("test.dat"));
    ASSERT_TRUE(def);
    EXPECT_EQ(def->record().size(), TestDefinitionRecordLength);
    EXPECT_EQ(def->decodedField(TestDefinition::DescriptionOffset, TestDefinition::DescriptionWidth, Codec),
              "An introduction");
    EXPECT_EQ(def->rawField(TestDefinition::MaximumScoreOffset, 4), std::string("  6\0", 4));
    EXPECT_EQ(def->record().back(), '\0');
}

TEST(TestDefinitionFile, AFreshRecordIsSpacesWithZeroNumbers)
{
    const TestDefinition def;
    const std::string &rec = def.record();
    ASSERT_EQ(rec.size(), TestDefinitionRecordLength);
    std::string expected(TestDefinitionRecordLength, ' ');
    // A fresh record is spaces except for the numeric runs, which hold zero bytes.
    for (size_t i = 0; i < std::size(TestDefinition::NumericRunOffsets); ++i)
        expected.replace(TestDefinition::NumericRunOffsets[i], TestDefinition::NumericRunWidths[i],
                         std::string(TestDefinition::NumericRunWidths[i], '\0'));
    EXPECT_EQ(rec, expected);
    EXPECT_EQ(rec.substr(15665, 6), std::string(6, '\0'));
    // The byte just before the run at 15665 stays a space, so that run starts exactly there.
    EXPECT_EQ(rec[15664], ' ');
    EXPECT_EQ(rec.substr(15813, 12), std::string(12, '\0'));
}

TEST(ResultLog, WritesTheTestPlayersLayout)
{
    TempDir dir;
    ASSERT_TRUE(writeResultLog(dir.file("student.log"), {{1, 7.5f, "3"}, {-2, -1.25f, "12345678901"}}));
    const std::string bytes = dir.read("student.log");
    ASSERT_EQ(bytes.size(), 2 * ResultRecordLength);
    // Bytes 0 to 19 are zero bytes and 20 to 39 spaces. Kind is a little-endian 16-bit integer at
    // 40 and value a single at 42, and the level takes 10 space-padded bytes at 136.
    EXPECT_EQ(bytes.substr(0, 20), std::string(20, '\0'));
    EXPECT_EQ(bytes.substr(20, 20), std::string(20, ' '));
    EXPECT_EQ(bytes.substr(40, 2), std::string("\x01\x00", 2));
    EXPECT_EQ(bytes.substr(42, 4), std::string("\x00\x00\xF0\x40", 4)); // 7.5 as a little-endian single
    EXPECT_EQ(bytes.substr(46, 90), std::string(90, ' '));
    EXPECT_EQ(bytes.substr(136, 10), "3         ");
    // Kind -2 is stored in two's complement as FE FF.
    EXPECT_EQ(bytes.substr(ResultRecordLength + 40, 2), std::string("\xFE\xFF", 2));
    EXPECT_EQ(bytes.substr(ResultRecordLength + 136, 10), "1234567890"); // cut at the width

    const auto records = readResultLog(dir.file("student.log"));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].kind, 1);
    EXPECT_EQ(records[0].value, 7.5f);
    EXPECT_EQ(records[0].level, "3");
    EXPECT_EQ(records[1].kind, -2);
    EXPECT_EQ(records[1].value, -1.25f);
}

TEST(ResultLog, CountsAPartialRecordToTheNearestWholeNumber)
{
    struct Case
    {
        size_t extra;
        size_t count;
    };
    // The cases put the halfway point at 73 extra bytes: 73 makes one and a half records, which
    // rounds half to even to 2, while 72 stays 1.
    for (const Case &c : {Case{0, 1}, Case{72, 1}, Case{73, 2}, Case{74, 2}}) {
        TempDir dir;
        std::string rec(ResultRecordLength, ' ');
        writeInt16(rec, 40, 1);
        writeSingle(rec, 42, 2.0f);
        dir.write("student.log", rec + rec.substr(0, c.extra));
        const auto records = readResultLog(dir.file("student.log"));
        ASSERT_EQ(records.size(), c.count) << c.extra;
        if (c.count == 2) {
            EXPECT_EQ(records[1].kind, 1);
            EXPECT_EQ(records[1].value, 2.0f);
            EXPECT_EQ(records[1].level, ""); // past the end of the file: no text
        }
    }
}

TEST(ResultFiles, AreKnownByNameInAnyCase)
{
    // Matching is by whole name in any case, so a prefix, suffix or other extension does not make
    // a result file.
    for (const char *name : {"student.log", "STUDENT.LOG", ".log", ".LOG", "Session_Score.htm"})
        EXPECT_TRUE(isResultFileName(name)) << name;
    for (const char *name : {"old.log", "student.log.bak", "test.dat", "log", "session_score.html"})
        EXPECT_FALSE(isResultFileName(name)) << name;
}
