// Each reader of the exam product's record files on any file content: whole or rounded record
// counts as the format says, trimmed fields no wider than their width, and what a writer makes
// of the result reads back the same. The first byte picks the file, the rest is its content.

#include "fuzz_support.h"

#include "core/record_file.h"
#include "delivery/codec.h"
#include "delivery/settings.h"
#include "delivery/test_files.h"

#include <algorithm>
#include <cstring>
#include <set>

using namespace bd;

namespace {

// Holds when the field fits the width and has no space at either end; an empty field always holds.
bool trimmedWithin(const std::string &field, size_t width)
{
    return field.size() <= width && (field.empty() || (field.front() != ' ' && field.back() != ' '));
}

// Reads whatever the arbitrary content yields, then checks the write-and-read round trip of that
// result, not of the raw bytes.
void catalogueConfig(const std::string &path, std::string_view content)
{
    const CatalogueConfig c = readCatalogueConfig(path);
    fuzz::check(trimmedWithin(c.copyright, 100) && trimmedWithin(c.testTitle, 50), "lpcfg.dat fields are trimmed",
                content);
    fuzz::check(bool(writeCatalogueConfig(path, c)), "lpcfg.dat can be written again", content);
    const CatalogueConfig back = readCatalogueConfig(path);
    fuzz::check(back.copyright == c.copyright && back.testTitle == c.testTitle, "lpcfg.dat reads back as written",
                content);
}

// Every name must be non-empty, so the name count may fall below the whole-record count when
// records yield no name.
void testNames(const std::string &path, std::string_view content)
{
    const std::vector<std::string> names = readTestNames(path);
    fuzz::check(int64_t(names.size()) <= wholeRecordCount(content.size(), XlpTestRecordLength),
                "xlptest.dat gives at most one name per whole record", content);
    for (const std::string &name : names)
        fuzz::check(!name.empty() && trimmedWithin(name, 50), "test names are trimmed and not empty", content);
    fuzz::check(bool(writeTestNames(path, names)), "xlptest.dat can be written again", content);
    fuzz::check(readTestNames(path) == names, "xlptest.dat reads back as written", content);
}

// The file always exists, written just before, so reading must succeed; the record has the fixed
// length whatever the content's length, and its first bytes match the content up to the shorter of
// the two, leaving any padding beyond a short file unchecked.
void testDefinition(const std::string &path, std::string_view content)
{
    const auto def = TestDefinition::read(path);
    fuzz::check(def.ok(), "an existing test.dat reads", content);
    fuzz::check(def->record().size() == TestDefinitionRecordLength, "test.dat is one record", content);
    fuzz::check(def->record().compare(0, std::min(content.size(), TestDefinitionRecordLength), content, 0,
                                      TestDefinitionRecordLength) == 0,
                "test.dat's record holds the file's bytes", content);
    // Each decoded field plus the codec's three extra characters must fit the field's width, since
    // an encoded text is three characters longer than its plain text.
    const TextCodec codec = TextCodec::fromSettings();
    using TD = TestDefinition;
    const std::string description = def->decodedField(TD::DescriptionOffset, TD::DescriptionWidth, codec);
    fuzz::check(description.size() + 3 <= TD::DescriptionWidth, "the description fits its field", content);
    const std::string maximum = def->decodedField(TD::MaximumScoreOffset, TD::MaximumScoreWidth, codec);
    fuzz::check(maximum.size() + 3 <= TD::MaximumScoreWidth, "the maximum score fits its field", content);
}

// Unlike the test names, the category count is compared with the rounded record count, and it must
// equal it rather than stay below it.
void questions(const std::string &path, std::string_view content)
{
    const std::vector<std::string> categories = readQuestionCategories(path, TextCodec::fromSettings());
    fuzz::check(int64_t(categories.size()) == roundedRecordCount(content.size(), QuestionRecordLength),
                "vqqd.dat gives one category per rounded record", content);
    for (const std::string &c : categories)
        fuzz::check(trimmedWithin(c, CategoryWidth - 3), "categories are trimmed and fit their field", content);
    // The distinct list must hold no repeats and the same set of values as all categories, in the
    // order of each category's first question.
    const std::vector<std::string> distinct = distinctCategories(categories);
    fuzz::check(std::set<std::string>(distinct.begin(), distinct.end()).size() == distinct.size() &&
                    std::set<std::string>(categories.begin(), categories.end()).size() == distinct.size(),
                "distinct categories hold each category once", content);
    for (size_t i = 1; i < distinct.size(); ++i) {
        // Finds the first question holding a category; the order check needs its first occurrence
        // to come strictly before the next distinct category's.
        const auto first = [&](const std::string &c) { return std::find(categories.begin(), categories.end(), c); };
        fuzz::check(first(distinct[i - 1]) < first(distinct[i]), "distinct categories keep their first question's order",
                    content);
    }
}

// Values are compared bit for bit with memcmp, so a NaN read back still equals itself and a
// negative zero must stay negative.
void resultLog(const std::string &path, std::string_view content)
{
    const std::vector<ResultRecord> records = readResultLog(path);
    fuzz::check(int64_t(records.size()) == roundedRecordCount(content.size(), ResultRecordLength),
                "student.log gives one record per rounded record", content);
    for (const ResultRecord &r : records)
        fuzz::check(trimmedWithin(r.level, 10), "levels are trimmed", content);
    fuzz::check(bool(writeResultLog(path, records)), "student.log can be written again", content);
    const std::vector<ResultRecord> back = readResultLog(path);
    fuzz::check(back.size() == records.size(), "student.log keeps its record count", content);
    for (size_t i = 0; i < back.size(); ++i) {
        fuzz::check(back[i].kind == records[i].kind && back[i].level == records[i].level &&
                        std::memcmp(&back[i].value, &records[i].value, sizeof(float)) == 0,
                    "student.log reads back as written", content);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Without the first byte no reader can be picked.
    if (size < 1)
        return 0;
    const std::string_view content(reinterpret_cast<const char *>(data + 1), size - 1);
    fuzz::emptyScratchFolder();
    const std::string path = fuzz::scratchFolder() + "data.dat";
    fuzz::writeFile(path, content);
    // The first byte modulo 6 picks one of the six files; every byte after it is that file's
    // content.
    switch (data[0] % 6) {
    case 0: catalogueConfig(path, content); break;
    case 1: testNames(path, content); break;
    case 2: testDefinition(path, content); break;
    case 3: questions(path, content); break;
    case 4: resultLog(path, content); break;
    case 5:
        // Touching lptest.dat must succeed and leave its bytes exactly as written.
        fuzz::check(bool(touchLpTest(path)) && fuzz::readFile(path) == content, "lptest.dat is only read", content);
        break;
    }
    return 0;
}
