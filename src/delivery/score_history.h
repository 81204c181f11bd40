#pragma once

#include "core/result.h"
#include "delivery/codec.h"
#include "delivery/test_files.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bd {

// The score history: one HTML entry per learning or certification run, appended to
// scorelog.htm in the working folder, oldest first.

inline constexpr std::string_view ScoreLogHeadLine = "<html><head><title>Score Record</title></head>";
// A file without this text is not a score history yet and is started afresh.
inline constexpr std::string_view ScoreLogMarker = "<html>";

inline constexpr std::string_view NoScoreHistoryTitle = "No Score History Available";
inline constexpr std::string_view NoScoreHistoryText =
    "The Score History was not found.\r\n\r\n"
    "This means that you have not yet taken any tests,\r\n"
    "or, you have recently deleted the score history file.          \r\n\r\n";
inline constexpr std::string_view DeleteScoreHistoryTitle = "Delete Score History?";
inline constexpr std::string_view DeleteScoreHistoryQuestion = "Are you sure you want to delete your score history?";

// Failures the student has to know of: a run whose score could not be written, a history that
// could not be deleted. The reason (naming the file) goes between the lines.
inline constexpr std::string_view ScoreNotRecordedText = "The score of this test could not be recorded in the Score History.";
inline constexpr std::string_view ScoreHistoryKeptText = "The Score History is unchanged.";
inline constexpr std::string_view ScoreHistoryNotDeletedText = "The Score History could not be deleted.";
// The reason is a file error as the core forms it (its path in the file system's encoding).
std::string scoreNotRecordedMessage(const Error &reason);
std::string scoreHistoryNotDeletedMessage(const Error &reason);

// Placeholders of the report template, in the order they are replaced. A value that carries a
// later placeholder has it replaced too, as the template has always behaved.
inline constexpr std::string_view TestNamePlaceholder = "%TESTNAME%";
inline constexpr std::string_view DatePlaceholder = "%DATE%";
inline constexpr std::string_view DetailsPlaceholder = "%DETAILS%";
inline constexpr std::string_view ScorePlaceholder = "%SCORE%";
inline constexpr std::string_view PassingPlaceholder = "%PASSING%";
inline constexpr std::string_view ScorePercentPlaceholder = "%SPCT%";
inline constexpr std::string_view PassingPercentPlaceholder = "%RPCT%";

// The working folder (with its trailing separator) + scorelog.htm.

// The default text of the report template: one HTML table of 51 lines with CR LF line ends
// (no line break after the last line), drawing the score and passing bars.
std::string defaultReportTemplate();

// Replaces &, <, > and " by their entities so that a name from a data file is shown as text.
std::string htmlEscape(std::string_view text);

// The weighted total of a result log, cut to its whole part: kind 1 adds its value, kind 2 adds
// its value weighted by its level (1..6), everything else adds nothing.
int64_t weightedTotal(const std::vector<ResultRecord> &records);
// The same, summed record by record as a log is read.
class WeightedTotal
{
public:
    void add(const ResultRecord &record);
    int64_t whole() const;

private:
    float m_total = 0;
};

// What an entry shows. Texts are plain (not yet escaped); percentages without the "%".
struct ScoreEntryValues
{
    std::string score = "0";
    std::string passing = "0";
    int64_t scorePercent = 0;
    int64_t passingPercent = 0;
};

// The values of a run with records. The maximum and passing scores are the decoded texts of the
// test definition. A maximum that is blank or 0 has no share to divide by; the percentages are
// then 0 rather than a failure.
ScoreEntryValues scoreEntryValues(int64_t total, std::string_view maximumText, std::string_view passingText);

// One entry: the template with its placeholders replaced in their fixed order. The test name,
// date and passing score are escaped here. detailsHtml is inserted as it is: it is an HTML
// fragment (the details carry a "<br>" of their own), so whoever builds it escapes the names in
// it (detailsText of learning_texts.h does).
std::string fillReportTemplate(std::string_view reportTemplate, std::string_view testName, std::string_view dateText,
                               std::string_view detailsHtml, const ScoreEntryValues &values);

// Reads the result log of the run folder (student.log, or .log when student.log holds no
// record), scores it against the folder's test definition and appends one entry to the score
// history, starting the file with its head line when it is not a score history yet.
// folderText is the run folder relative to the working folder as the exam product writes it
// ("\play\" or "\3\"); its backslashes become the platform's separator. detailsHtml as in
// fillReportTemplate. The rewrite of scorelog.htm is atomic: when it fails (a full disk, a
// failing rename, a history that cannot be read) the error names the file and the history stays
// as it was.
Status recordScore(const FolderLayout &layout, std::string_view folderText, std::string_view detailsHtml,
                   std::string_view testName, std::string_view reportTemplate, const TextCodec &codec,
                   std::string_view dateText);

} // namespace bd
