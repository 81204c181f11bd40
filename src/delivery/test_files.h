#pragma once

#include "core/folder_layout.h"
#include "core/record_file.h"
#include "core/result.h"
#include "delivery/codec.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bd {

// Record layouts of the exam product's catalogue and test files: fixed-length records without a
// header, space-filled text fields, little-endian numbers. Readers create a missing file empty,
// as the exam product's launcher always has; every rewrite is atomic.

inline constexpr size_t LpTestRecordLength = 7150;
inline constexpr size_t LpCfgRecordLength = 230;
inline constexpr size_t XlpTestRecordLength = 650;
inline constexpr size_t TestDefinitionRecordLength = 15925;
inline constexpr size_t QuestionRecordLength = 9188;
inline constexpr size_t ResultRecordLength = 146;

inline constexpr const char *TestDefinitionFileName = "test.dat";
inline constexpr const char *QuestionFileName = "vqqd.dat";
inline constexpr const char *ResultLogFileName = "student.log";
inline constexpr const char *AlternativeLogFileName = ".log";
inline constexpr const char *SessionScoreFileName = "session_score.htm";
inline constexpr const char *ScriptMarkerFileName = "SCR_";

// Opens for reading the way the exam product does: a missing file is created empty first. The
// file is found by its exact name, else regardless of letter case (findDataFile).
Result<std::string> readDataFile(const std::string &path);
// The same opening for the record readers, which read only the records and fields they use:
// a question file of several gigabytes costs no more memory than a small one.
Result<RecordReader> openDataFile(const std::string &path);
// Record n of a data file opened that way; a file that cannot be read gives zero bytes, as a
// record past the end does.
std::string readDataRecord(const std::string &path, int64_t n, size_t length);

// lpcfg.dat, first record.
struct CatalogueConfig
{
    std::string copyright; // offset 0, width 100
    std::string testTitle; // offset 140, width 50
};
CatalogueConfig readCatalogueConfig(const std::string &path);
Status writeCatalogueConfig(const std::string &path, const CatalogueConfig &config);

// lptest.dat: only its first record is read, and nothing uses it.
Status touchLpTest(const std::string &path);
Status writeLpTest(const std::string &path);

// xlptest.dat: the non-empty, trimmed test names of the whole records, in order.
std::vector<std::string> readTestNames(const std::string &path);
Status writeTestNames(const std::string &path, const std::vector<std::string> &names);

// test.dat: one record; the launcher changes a few fields of the play copy and writes every
// other byte back exactly as read.
class TestDefinition
{
public:
    static constexpr size_t DescriptionOffset = 20, DescriptionWidth = 2000;
    static constexpr size_t MaximumScoreOffset = 2240, MaximumScoreWidth = 10;
    static constexpr size_t PassingScoreOffset = 2380, PassingScoreWidth = 10;
    static constexpr size_t RuleTextOffset = 10395, RuleTextWidth = 4005;
    static constexpr size_t RuleSwitchOffset = 15400, RuleSwitchWidth = 10;
    static constexpr size_t SecondSwitchOffset = 15495, SecondSwitchWidth = 10;
    static constexpr size_t BackButtonFirstOffset = 15515, BackButtonSecondOffset = 15520;
    static constexpr size_t CumulativeScoreOffset = 15540, ShowAnswersOffset = 15545;
    static constexpr size_t AnswerAFirstOffset = 15555, AnswerASecondOffset = 15560;
    static constexpr size_t AnswerBFirstOffset = 15570, AnswerBSecondOffset = 15575;
    static constexpr size_t SwitchWidth = 5;
    static constexpr size_t ShuffleOffset = 15585, ShuffleWidth = 10;

    // Runs of binary numbers inside the record; a fresh record holds zero there, not spaces.
    static constexpr size_t NumericRunOffsets[] = {15665, 15746, 15813};
    static constexpr size_t NumericRunWidths[] = {6, 12, 12};

    TestDefinition() : m_record(blankRecord()) {}
    // Both find the file regardless of letter case as findDataFile does.
    static Result<TestDefinition> read(const std::string &path); // a missing file is an error here
    // The first record of the given bytes; a short one is padded with zero bytes, as a read past
    // the end of the file gives them.
    static TestDefinition fromBytes(std::string_view data);
    // Atomic. Replaces only the first record of the target: bytes after it stay as they were.
    Status write(const std::string &path) const;

    // Plain text of a field (trimmed), and a text put into a field (space-filled, cut).
    std::string field(size_t offset, size_t width) const;
    void setField(size_t offset, size_t width, std::string_view text);
    // The field's bytes as stored, untrimmed: what the decoder expects.
    std::string rawField(size_t offset, size_t width) const;
    std::string decodedField(size_t offset, size_t width, const TextCodec &codec) const;
    const std::string &record() const { return m_record; }

private:
    static std::string blankRecord();
    std::string m_record;
};

// vqqd.dat: the decoded, trimmed category of every question record, in file order, counted the
// exam product's way (file length / record length, to the nearest whole number). Only the
// category field of each record is read. A read that fails ends the list there.
inline constexpr size_t CategoryOffset = 263, CategoryWidth = 65;
// Hands each category to visit as it is read; returns how many were read.
int64_t forEachQuestionCategory(const std::string &path, const TextCodec &codec,
                                const std::function<void(std::string &&)> &visit);
std::vector<std::string> readQuestionCategories(const std::string &path, const TextCodec &codec);
// Distinct categories in the order of their first question (exact, case-sensitive).
std::vector<std::string> distinctCategories(const std::vector<std::string> &categories);
// The same straight from the question file, without holding every question's category.
std::vector<std::string> readDistinctQuestionCategories(const std::string &path, const TextCodec &codec);
// Writes one record per question with the category field encoded; the rest space-filled.
Status writeQuestions(const std::string &path, const std::vector<std::string> &encodedCategories);

// student.log records.
struct ResultRecord
{
    int16_t kind = 0;   // offset 40
    float value = 0;    // offset 42
    std::string level;  // offset 136, width 10
};
// Counted the exam product's way: file length / record length, to the nearest whole number.
// Read record by record; a read that fails ends the log there.
std::vector<ResultRecord> readResultLog(const std::string &path);
// Hands each record to visit as it is read, without holding the log; returns how many were read.
int64_t forEachResultRecord(const std::string &path, const std::function<void(const ResultRecord &)> &visit);
// The test player's own leading numbers (offset 0, width 20) are written as zero bytes.
Status writeResultLog(const std::string &path, const std::vector<ResultRecord> &records);

// student.log, .log and session_score.htm (any letter case): the test player's results, which a
// play copy leaves behind and certification mode clears.
bool isResultFileName(std::string_view fileName);

} // namespace bd
