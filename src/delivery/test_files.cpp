#include "test_files.h"

#include "core/record_file.h"
#include "core/strings.h"
#include "core/text_file.h"

#include <algorithm>
#include <filesystem>

namespace bd {

namespace {

constexpr size_t CopyrightOffset = 0, CopyrightWidth = 100;
constexpr size_t TestTitleOffset = 140, TestTitleWidth = 50;
constexpr size_t TestNameOffset = 100, TestNameWidth = 50;

constexpr size_t PlayerNumbersOffset = 0, PlayerNumbersWidth = 20;
constexpr size_t ResultKindOffset = 40;
constexpr size_t ResultValueOffset = 42;
constexpr size_t ResultLevelOffset = 136, ResultLevelWidth = 10;

// Every field of these records is text, so a blank record is all spaces.
std::string blankTextRecord(size_t length)
{
    return std::string(length, ' ');
}

std::string joinRecords(const std::vector<std::string> &records)
{
    std::string out;
    for (const std::string &r : records)
        out += r;
    return out;
}

} // namespace

Result<std::string> readDataFile(const std::string &path)
{
    const std::string file = findDataFile(path);
    if (auto st = ensureFileExists(file); !st)
        return st.error();
    return readWholeFile(file);
}

CatalogueConfig readCatalogueConfig(const std::string &path)
{
    const std::string data = readDataFile(path).valueOr({});
    const std::string rec = recordAt(data, 1, LpCfgRecordLength);
    CatalogueConfig config;
    config.copyright = readTextField(rec, CopyrightOffset, CopyrightWidth);
    config.testTitle = readTextField(rec, TestTitleOffset, TestTitleWidth);
    return config;
}

Status writeCatalogueConfig(const std::string &path, const CatalogueConfig &config)
{
    std::string rec = blankTextRecord(LpCfgRecordLength);
    writeTextField(rec, CopyrightOffset, CopyrightWidth, config.copyright);
    writeTextField(rec, TestTitleOffset, TestTitleWidth, config.testTitle);
    return writeFileAtomic(path, rec);
}

Status touchLpTest(const std::string &path)
{
    auto data = readDataFile(path);
    if (!data)
        return data.error();
    return {};
}

Status writeLpTest(const std::string &path)
{
    return writeFileAtomic(path, blankTextRecord(LpTestRecordLength));
}

std::vector<std::string> readTestNames(const std::string &path)
{
    const std::string data = readDataFile(path).valueOr({});
    std::vector<std::string> names;
    const int64_t count = wholeRecordCount(data.size(), XlpTestRecordLength);
    for (int64_t n = 1; n <= count; ++n) {
        // Whole records hold no bytes from past the end of the file, so only spaces are trimmed: a
        // name of zero bytes is a name, and keeps its list position and its folder number.
        const std::string rec = recordAt(data, n, XlpTestRecordLength);
        std::string name(trimSpaces(std::string_view(rec).substr(TestNameOffset, TestNameWidth)));
        if (!name.empty())
            names.push_back(std::move(name));
    }
    return names;
}

Status writeTestNames(const std::string &path, const std::vector<std::string> &names)
{
    std::vector<std::string> records;
    records.reserve(names.size());
    for (const std::string &name : names) {
        std::string rec = blankTextRecord(XlpTestRecordLength);
        writeTextField(rec, TestNameOffset, TestNameWidth, name);
        records.push_back(std::move(rec));
    }
    return writeFileAtomic(path, joinRecords(records));
}

std::string TestDefinition::blankRecord()
{
    std::string rec = blankTextRecord(TestDefinitionRecordLength);
    for (size_t i = 0; i < std::size(NumericRunOffsets); ++i)
        std::fill_n(rec.begin() + long(NumericRunOffsets[i]), NumericRunWidths[i], '\0');
    return rec;
}

TestDefinition TestDefinition::fromBytes(std::string_view data)
{
    TestDefinition def;
    def.m_record = recordAt(data, 1, TestDefinitionRecordLength);
    return def;
}

Result<TestDefinition> TestDefinition::read(const std::string &givenPath)
{
    const std::string path = findDataFile(givenPath);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return makeError(ErrorKind::Io, "the test definition \"" + path + "\" is missing");
    auto data = readWholeFile(path);
    if (!data)
        return data.error();
    return fromBytes(*data);
}

Status TestDefinition::write(const std::string &givenPath) const
{
    // A copy made on Windows may spell the name in capitals; that file is the one to change.
    const std::string path = findDataFile(givenPath);
    // The exam product writes record 1 in place, so whatever follows it in the file survives.
    std::string bytes = m_record;
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) {
        auto old = readWholeFile(path);
        if (!old)
            return old.error();
        if (old->size() > bytes.size())
            bytes.append(*old, bytes.size());
    }
    return writeFileAtomic(path, bytes);
}

std::string TestDefinition::field(size_t offset, size_t width) const
{
    return readTextField(m_record, offset, width);
}

void TestDefinition::setField(size_t offset, size_t width, std::string_view text)
{
    writeTextField(m_record, offset, width, text);
}

std::string TestDefinition::rawField(size_t offset, size_t width) const
{
    if (offset >= m_record.size())
        return {};
    return m_record.substr(offset, width);
}

std::string TestDefinition::decodedField(size_t offset, size_t width, const TextCodec &codec) const
{
    return codec.decode(rawField(offset, width));
}

std::vector<std::string> readQuestionCategories(const std::string &path, const TextCodec &codec)
{
    const std::string data = readDataFile(path).valueOr({});
    std::vector<std::string> categories;
    const int64_t count = roundedRecordCount(data.size(), QuestionRecordLength);
    for (int64_t n = 1; n <= count; ++n) {
        const std::string rec = recordAt(data, n, QuestionRecordLength);
        // The decoder hands back its result already trimmed of spaces.
        categories.push_back(codec.decode(rec.substr(CategoryOffset, CategoryWidth)));
    }
    return categories;
}

std::vector<std::string> distinctCategories(const std::vector<std::string> &categories)
{
    std::vector<std::string> out;
    for (const std::string &c : categories) {
        if (std::find(out.begin(), out.end(), c) == out.end())
            out.push_back(c);
    }
    return out;
}

Status writeQuestions(const std::string &path, const std::vector<std::string> &encodedCategories)
{
    std::vector<std::string> records;
    records.reserve(encodedCategories.size());
    for (const std::string &category : encodedCategories) {
        std::string rec = blankTextRecord(QuestionRecordLength);
        writeTextField(rec, CategoryOffset, CategoryWidth, category);
        records.push_back(std::move(rec));
    }
    return writeFileAtomic(path, joinRecords(records));
}

std::vector<ResultRecord> readResultLog(const std::string &path)
{
    const std::string data = readDataFile(path).valueOr({});
    std::vector<ResultRecord> records;
    const int64_t count = roundedRecordCount(data.size(), ResultRecordLength);
    for (int64_t n = 1; n <= count; ++n) {
        const std::string rec = recordAt(data, n, ResultRecordLength);
        ResultRecord r;
        r.kind = readInt16(rec, ResultKindOffset);
        r.value = readSingle(rec, ResultValueOffset);
        r.level = readTextField(rec, ResultLevelOffset, ResultLevelWidth);
        records.push_back(std::move(r));
    }
    return records;
}

Status writeResultLog(const std::string &path, const std::vector<ResultRecord> &records)
{
    std::vector<std::string> out;
    out.reserve(records.size());
    for (const ResultRecord &r : records) {
        std::string rec = blankTextRecord(ResultRecordLength);
        std::fill_n(rec.begin() + long(PlayerNumbersOffset), PlayerNumbersWidth, '\0');
        writeInt16(rec, ResultKindOffset, r.kind);
        writeSingle(rec, ResultValueOffset, r.value);
        writeTextField(rec, ResultLevelOffset, ResultLevelWidth, r.level);
        out.push_back(std::move(rec));
    }
    return writeFileAtomic(path, joinRecords(out));
}

bool isResultFileName(std::string_view fileName)
{
    const std::string lower = toLower(fileName);
    return lower == toLower(ResultLogFileName) || lower == AlternativeLogFileName ||
           lower == toLower(SessionScoreFileName);
}

} // namespace bd
