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

// One record per item, blank and then filled in by fill(record, item); the whole file written at once.
template <typename Item, typename Fill>
Status writeRecords(const std::string &path, const std::vector<Item> &items, size_t length, Fill fill)
{
    std::string out;
    out.reserve(items.size() * length);
    for (const Item &item : items) {
        std::string rec = blankTextRecord(length);
        fill(rec, item);
        out += rec;
    }
    return writeFileAtomic(path, out);
}

} // namespace

Result<std::string> readDataFile(const std::string &path)
{
    const std::string file = findDataFile(path);
    if (auto st = ensureFileExists(file); !st)
        return st.error();
    return readWholeFile(file);
}

Result<RecordReader> openDataFile(const std::string &path)
{
    const std::string file = findDataFile(path);
    if (auto st = ensureFileExists(file); !st)
        return st.error();
    return RecordReader::open(file);
}

std::string readDataRecord(const std::string &path, int64_t n, size_t length)
{
    const auto file = openDataFile(path);
    return file ? file->record(n, length) : std::string(length, '\0');
}

CatalogueConfig readCatalogueConfig(const std::string &path)
{
    const std::string rec = readDataRecord(path, 1, LpCfgRecordLength);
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
    const auto file = openDataFile(path);
    if (!file)
        return file.error();
    (void)file->record(1, LpTestRecordLength);
    return {};
}

Status writeLpTest(const std::string &path)
{
    return writeFileAtomic(path, blankTextRecord(LpTestRecordLength));
}

std::vector<std::string> readTestNames(const std::string &path)
{
    std::vector<std::string> names;
    const auto file = openDataFile(path);
    if (!file)
        return names;
    // Only spaces are trimmed: a name of zero bytes is a name, and keeps its list position and its
    // folder number.
    file->forEachField(wholeRecordCount(file->size(), XlpTestRecordLength), XlpTestRecordLength, TestNameOffset,
                       TestNameWidth, [&](std::string_view field) {
                           std::string name(trimSpaces(field));
                           if (!name.empty())
                               names.push_back(std::move(name));
                       });
    return names;
}

Status writeTestNames(const std::string &path, const std::vector<std::string> &names)
{
    return writeRecords(path, names, XlpTestRecordLength, [](std::string &rec, const std::string &name) {
        writeTextField(rec, TestNameOffset, TestNameWidth, name);
    });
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
    auto file = RecordReader::open(path);
    if (!file)
        return file.error();
    TestDefinition def;
    if (!file->readField(1, TestDefinitionRecordLength, 0, TestDefinitionRecordLength, def.m_record.data()))
        return makeError(ErrorKind::Io, file->failure());
    return def;
}

Status TestDefinition::write(const std::string &givenPath) const
{
    // A copy made on Windows may spell the name in capitals; that file is the one to change.
    const std::string path = findDataFile(givenPath);
    // The exam product writes record 1 in place, so whatever follows it in the file survives.
    return writeFileAtomicKeepingTail(path, m_record);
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

int64_t forEachQuestionCategory(const std::string &path, const TextCodec &codec,
                                const std::function<void(std::string &&)> &visit)
{
    const auto file = openDataFile(path);
    if (!file)
        return 0;
    // A question record is over 9 KB, of which the launcher wants 65 bytes: reading the field
    // where it lies is what keeps a large question file cheap. The decoder hands back its
    // result already trimmed of spaces.
    return file->forEachField(roundedRecordCount(file->size(), QuestionRecordLength), QuestionRecordLength,
                              CategoryOffset, CategoryWidth,
                              [&](std::string_view field) { visit(codec.decode(field)); });
}

std::vector<std::string> readQuestionCategories(const std::string &path, const TextCodec &codec)
{
    std::vector<std::string> categories;
    forEachQuestionCategory(path, codec, [&](std::string &&c) { categories.push_back(std::move(c)); });
    return categories;
}

namespace {

// How many questions the file holds, as far as its size tells before it is read: room to keep
// their categories.
size_t questionCountHint(const std::string &path)
{
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(findDataFile(path), ec);
    return ec ? 0 : size_t(size / QuestionRecordLength);
}

// Keeps the first of equal texts, in the order they come. A question file may give every
// question a category of its own, so this is an open-addressing table of positions in the
// list: no allocation per text beyond the list's own. Each slot keeps the upper half of its
// text's hash beside the position, so a probe reads one slot and compares a text only when the
// hashes agree; sized for the texts expected, the table is never rebuilt on the way.
class DistinctTexts
{
public:
    explicit DistinctTexts(size_t expected = 0)
    {
        // A file's record count is an upper bound; a huge sparse file must not claim gigabytes.
        expected = std::min<size_t>(expected, size_t(1) << 20);
        m_texts.reserve(expected);
        m_hashes.reserve(expected);
        size_t slots = 64;
        while (slots < expected * 2)
            slots *= 2;
        m_slots.assign(slots, 0);
    }
    void add(std::string text)
    {
        if ((m_texts.size() + 1) * 2 > m_slots.size())
            grow();
        const size_t hash = std::hash<std::string_view>{}(text);
        const uint64_t tag = uint64_t(hash) >> 32 << 32;
        const size_t mask = m_slots.size() - 1;
        for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const uint64_t taken = m_slots[slot];
            if (taken == 0) {
                m_slots[slot] = tag | uint64_t(m_texts.size() + 1);
                m_hashes.push_back(hash);
                m_texts.push_back(std::move(text));
                return;
            }
            if ((taken & ~PositionMask) == tag && m_texts[(taken & PositionMask) - 1] == text)
                return;
        }
    }
    std::vector<std::string> take() { return std::move(m_texts); }

private:
    static constexpr uint64_t PositionMask = 0xFFFFFFFFu;

    void grow()
    {
        m_slots.assign(std::max<size_t>(64, m_slots.size() * 2), 0);
        const size_t mask = m_slots.size() - 1;
        for (size_t i = 0; i < m_hashes.size(); ++i) {
            size_t slot = m_hashes[i] & mask;
            while (m_slots[slot] != 0)
                slot = (slot + 1) & mask;
            m_slots[slot] = (uint64_t(m_hashes[i]) >> 32 << 32) | uint64_t(i + 1);
        }
    }

    std::vector<uint64_t> m_slots; // 0 free, else the hash's upper half and a position in m_texts plus one
    std::vector<size_t> m_hashes;
    std::vector<std::string> m_texts;
};

} // namespace

std::vector<std::string> distinctCategories(const std::vector<std::string> &categories)
{
    DistinctTexts distinct(categories.size());
    for (const std::string &c : categories)
        distinct.add(c);
    return distinct.take();
}

std::vector<std::string> readDistinctQuestionCategories(const std::string &path, const TextCodec &codec)
{
    DistinctTexts distinct(questionCountHint(path));
    forEachQuestionCategory(path, codec, [&](std::string &&c) { distinct.add(std::move(c)); });
    return distinct.take();
}

Status writeQuestions(const std::string &path, const std::vector<std::string> &encodedCategories)
{
    return writeRecords(path, encodedCategories, QuestionRecordLength, [](std::string &rec, const std::string &category) {
        writeTextField(rec, CategoryOffset, CategoryWidth, category);
    });
}

int64_t forEachResultRecord(const std::string &path, const std::function<void(const ResultRecord &)> &visit)
{
    const auto file = openDataFile(path);
    if (!file)
        return 0;
    return file->forEachField(roundedRecordCount(file->size(), ResultRecordLength), ResultRecordLength, 0,
                              ResultRecordLength, [&](std::string_view rec) {
                                  ResultRecord r;
                                  r.kind = readInt16(rec, ResultKindOffset);
                                  r.value = readSingle(rec, ResultValueOffset);
                                  r.level = readTextField(rec, ResultLevelOffset, ResultLevelWidth);
                                  visit(r);
                              });
}

std::vector<ResultRecord> readResultLog(const std::string &path)
{
    std::vector<ResultRecord> records;
    forEachResultRecord(path, [&](const ResultRecord &r) { records.push_back(r); });
    return records;
}

Status writeResultLog(const std::string &path, const std::vector<ResultRecord> &records)
{
    return writeRecords(path, records, ResultRecordLength, [](std::string &rec, const ResultRecord &r) {
        std::fill_n(rec.begin() + long(PlayerNumbersOffset), PlayerNumbersWidth, '\0');
        writeInt16(rec, ResultKindOffset, r.kind);
        writeSingle(rec, ResultValueOffset, r.value);
        writeTextField(rec, ResultLevelOffset, ResultLevelWidth, r.level);
    });
}

bool isResultFileName(std::string_view fileName)
{
    const std::string lower = toLower(fileName);
    return lower == toLower(ResultLogFileName) || lower == AlternativeLogFileName ||
           lower == toLower(SessionScoreFileName);
}

} // namespace bd
