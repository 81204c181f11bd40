/*
 * Turns a finished run's result log into an HTML entry appended to the score history. recordScore
 * sums the log's records with WeightedTotal and reads the maximum and passing scores from the
 * run's test definition. scoreEntryValues turns these into the entry's values, and
 * fillReportTemplate puts them into the report template. The entry goes after the existing history
 * when that history carries the marker, otherwise after a fresh head line, and the whole file is
 * written at once by writeFileAtomic. The message builders join their parts as paragraphs for
 * message boxes.
 */
#include "score_history.h"

#include "core/value.h"

#include "core/strings.h"
#include "core/text_file.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <optional>

namespace bd {

namespace {

// Weights of a kind-2 record by its level; other levels add nothing.
constexpr int16_t PlainKind = 1;
constexpr int16_t WeightedKind = 2;
// Index 0 belongs to level 1, so only levels 1 to 6 have a weight.
constexpr double LevelWeights[] = {0.2, 0.33, 0.5, 0.66, 0.75, 1.0};
constexpr int FirstLevel = 1;

constexpr int64_t PercentScale = 100;

// Line by line, the way the authoring tool laid the table out. The bar widths are the two
// percentages, so a score above the maximum draws a bar wider than its cell.
constexpr std::string_view ReportTemplateLines[] = {
    R"(<table border="0" cellpadding="6" cellspacing="0" style="border-collapse: collapse" bordercolor="#111111")",
    R"(width="99%" id="AutoNumber1" height="138">)",
    R"(  <tr>)",
    R"(    <td width="100%" colspan="5" style="border-left: 1px solid #808080; border-right: 1px solid #808080; border-top: 1px solid #808080" bgcolor="#808080" height="13">)",
    R"(    <b><font face="Verdana" size="1" color="#FFFFFF">%TESTNAME%</font></b></td>)",
    R"(  </tr>)",
    R"(  <tr>)",
    R"(    <td width="2%" style="border-left: 1px solid #808080; border-right: 0px solid #808080" height="24"></td>)",
    R"(    <td width="98%" colspan="4" style="border-right: 1px solid #808080" height="24">)",
    R"(    <font face="Verdana" size="1">)",
    R"(    Taken %DATE%<br>)",
    R"(    Details: %DETAILS%</font></td>)",
    R"(  </tr>)",
    R"(  <tr>)",
    R"(    <td width="1%" style="border-left: 1px solid #808080" height="21"></td>)",
    R"(    <td width="15%" style="border-left: 1px solid #C0C0C0; border-top: 1px solid #C0C0C0" bgcolor="#EFEFEF" height="22">)",
    R"(    <font face="Verdana" size="1">Your Score</font></td>)",
    R"(    <td width="68%" style="border-top: 1px solid #C0C0C0" bgcolor="#EFEFEF" height="22">)",
    R"(    <table border="1" cellpadding="0" cellspacing="0" style="border-collapse: collapse" bordercolor="#111111")",
    R"(    width="%SPCT%" id="AutoNumber2" bordercolorlight="#C0C0C0" bordercolordark="#C0C0C0" bgcolor="#003399">)",
    R"(      <tr>)",
    R"(        <td width="100%">&nbsp;</td>)",
    R"(      </tr>)",
    R"(    </table>)",
    R"(    </td>)",
    R"(    <td width="11%" style="border-right: 1px solid #C0C0C0; border-top: 1px solid #C0C0C0" bgcolor="#EFEFEF" height="22">)",
    R"(    <b><font face="Verdana" size="1">%SCORE%</font></b></td>)",
    R"(    <td width="2%" style="border-right: 1px solid #808080" height="21"></td>)",
    R"(  </tr>)",
    R"(  <tr>)",
    R"(    <td width="1%" style="border-left: 1px solid #808080" height="22"></td>)",
    R"(    <td width="18%" style="border-left: 1px solid #C0C0C0; border-bottom: 1px solid #C0C0C0" bgcolor="#EFEFEF" height="22">)",
    R"(    <font face="Verdana" size="1">Passing Score</font></td>)",
    R"(    <td width="68%" style="border-bottom: 1px solid #C0C0C0" bgcolor="#EFEFEF" height="22">)",
    R"(    <table border="1" cellpadding="0" cellspacing="0" style="border-collapse: collapse" bordercolor="#111111")",
    R"(    width="%RPCT%" id="AutoNumber3" bordercolorlight="#C0C0C0" bordercolordark="#C0C0C0" bgcolor="#006699">)",
    R"(      <tr>)",
    R"(        <td width="100%">&nbsp;</td>)",
    R"(      </tr>)",
    R"(    </table>)",
    R"(    </td>)",
    R"(    <td width="11%" style="border-right: 1px solid #C0C0C0; border-bottom: 1px solid #C0C0C0" bgcolor="#EFEFEF" height="22">)",
    R"(    <b><font face="Verdana" size="1">%PASSING%</font></b></td>)",
    R"(    <td width="2%" style="border-right: 1px solid #808080" height="22"></td>)",
    R"(  </tr>)",
    R"(  <tr>)",
    R"(    <td width="100%" colspan="5" style="border-left: 1px solid #808080; border-right: 1px solid #808080; border-bottom: 1px solid #808080" height="1">)",
    R"(    <font size="1">&nbsp;</font></td>)",
    R"(  </tr>)",
    R"(</table>)",
    R"(&nbsp;)",
};

// To the nearest whole number, halves to the even neighbour; out-of-range values saturate.
int64_t wholeNumber(double d)
{
    // NaN gives 0. Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    if (std::isnan(d))
        return 0;
    const double r = halfEven(d);
    // Values at or beyond ±9.2e18 saturate here, before the cast to int64_t.
    if (r >= 9.2e18)
        return std::numeric_limits<int64_t>::max();
    if (r <= -9.2e18)
        return std::numeric_limits<int64_t>::min();
    return int64_t(r);
}

// The share of a positive number in the maximum, in whole percent, the remainder dropped.
int64_t percentOf(double number, int64_t maximum)
{
    // Zero, negative and NaN numbers give 0. So does a zero maximum, which keeps the division
    // below from dividing by zero.
    if (!(number > 0) || maximum == 0)
        return 0;
    // The number is scaled before the division: 47 of 60 gives 4700 / 60 = 78, with the .33
    // dropped by integer division.
    return wholeNumber(number * double(PercentScale)) / maximum;
}

// Paragraphs of a message box, separated by an empty line.
std::string paragraphs(std::initializer_list<std::string_view> parts)
{
    std::string out;
    for (std::string_view part : parts) {
        // An empty first part adds nothing, so no break goes before the next part.
        if (!out.empty())
            out += std::string(CrLf) + std::string(CrLf);
        out += part;
    }
    return out;
}

} // namespace

std::string defaultReportTemplate()
{
    std::string out;
    for (size_t i = 0; i < std::size(ReportTemplateLines); ++i) {
        // The lines are joined by CrLf, with no break after the last one.
        if (i > 0)
            out += CrLf;
        out += ReportTemplateLines[i];
    }
    return out;
}

std::string scoreNotRecordedMessage(const Error &reason)
{
    // The reason's message is passed through textFromPath before it is shown.
    return paragraphs({ScoreNotRecordedText, textFromPath(reason.message), ScoreHistoryKeptText});
}

std::string scoreHistoryNotDeletedMessage(const Error &reason)
{
    return paragraphs({ScoreHistoryNotDeletedText, textFromPath(reason.message)});
}

std::string htmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        // Only these four characters change; everything else, including %, is copied unchanged.
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

void WeightedTotal::add(const ResultRecord &r)
{
    // The total is single precision, as the exam product keeps it; each weighted addend is
    // formed in double precision and rounded when it is added.
    if (r.kind == PlainKind) {
        // Plain records add their value unweighted, in single precision.
        m_total = m_total + r.value;
    } else if (r.kind == WeightedKind) {
        const int64_t level = wholeNumber(leadingNumber(r.level));
        // For example, level "3" gives weight 0.5, so a value of 10 adds 5. Levels outside 1 to 6,
        // and kinds other than 1 and 2, add nothing.
        if (level >= FirstLevel && level < FirstLevel + int64_t(std::size(LevelWeights)))
            m_total = float(double(m_total) + double(r.value) * LevelWeights[level - FirstLevel]);
    }
}

int64_t WeightedTotal::whole() const
{
    // An infinite or NaN total gives 0. Otherwise the total is rounded down, so 12.7 gives 12.
    if (!std::isfinite(m_total))
        return 0;
    return wholeNumber(std::floor(double(m_total)));
}

int64_t weightedTotal(const std::vector<ResultRecord> &records)
{
    WeightedTotal total;
    for (const ResultRecord &r : records)
        total.add(r);
    return total.whole();
}

ScoreEntryValues scoreEntryValues(int64_t total, std::string_view maximumText, std::string_view passingText)
{
    ScoreEntryValues v;
    v.score = std::to_string(total);
    // The passing score is kept as its text, while both percentages use the leading number of each
    // text.
    v.passing = std::string(passingText);
    const int64_t maximum = wholeNumber(leadingNumber(maximumText));
    v.scorePercent = percentOf(double(total), maximum);
    v.passingPercent = percentOf(leadingNumber(passingText), maximum);
    return v;
}

std::string fillReportTemplate(std::string_view reportTemplate, std::string_view testName, std::string_view dateText,
                               std::string_view detailsHtml, const ScoreEntryValues &values)
{
    std::string out(reportTemplate);
    out = replaceAll(out, TestNamePlaceholder, htmlEscape(testName));
    out = replaceAll(out, DatePlaceholder, htmlEscape(dateText));
    // detailsHtml goes in unescaped, because detailsText has already escaped its parts. The score
    // is made of digits and needs no escaping.
    out = replaceAll(out, DetailsPlaceholder, detailsHtml);
    out = replaceAll(out, ScorePlaceholder, values.score);
    out = replaceAll(out, PassingPlaceholder, htmlEscape(values.passing));
    out = replaceAll(out, ScorePercentPlaceholder, std::to_string(values.scorePercent) + "%");
    out = replaceAll(out, PassingPercentPlaceholder, std::to_string(values.passingPercent) + "%");
    return out;
}

Status recordScore(const FolderLayout &layout, std::string_view folderText, std::string_view detailsHtml,
                   std::string_view testName, std::string_view reportTemplate, const TextCodec &codec,
                   std::string_view dateText)
{
    const std::string &workingFolder = layout.workingFolder();
    std::string relative = pathFromText(folderText);
    const char separator = char(std::filesystem::path::preferred_separator);
    // When the working folder ends in a separator and the relative folder starts with one, one of
    // them is dropped so the join does not double it.
    if (!workingFolder.empty() && workingFolder.back() == separator && !relative.empty() && relative.front() == separator)
        relative.erase(0, 1);
    const std::string runFolder = workingFolder + relative;

    // Summed as the log is read: a log of any length costs one record of memory.
    WeightedTotal total;
    const auto add = [&total](const ResultRecord &r) { total.add(r); };
    int64_t records = forEachResultRecord(runFolder + ResultLogFileName, add);
    // The alternative log is read only when the main log gives no records.
    if (records == 0)
        records = forEachResultRecord(runFolder + AlternativeLogFileName, add);

    ScoreEntryValues values;
    // With no records the test definition is not read, and the entry uses the values as
    // ScoreEntryValues default-constructs them.
    if (records != 0) {
        const TestDefinition def = TestDefinition::fromBytes(
            readDataRecord(runFolder + TestDefinitionFileName, 1, TestDefinitionRecordLength));
        values = scoreEntryValues(
            total.whole(),
            def.decodedField(TestDefinition::MaximumScoreOffset, TestDefinition::MaximumScoreWidth, codec),
            def.decodedField(TestDefinition::PassingScoreOffset, TestDefinition::PassingScoreWidth, codec));
    }

    const std::string logPath = layout.scoreLog();
    // A missing history reads as empty rather than being created empty first: should the write
    // fail, no empty history is left behind to hide the "not found" message.
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as present and is read.
    const bool present = std::filesystem::symlink_status(logPath, ec).type() != std::filesystem::file_type::not_found;
    Result<std::string> existing = present ? readWholeFile(logPath) : Result<std::string>(std::string());
    // A history that exists but cannot be read stops the recording with its error, before anything
    // is written.
    if (!existing)
        return existing.error();
    // Read the way the history has always been checked: its lines joined without breaks.
    std::string joined;
    for (const std::string &line : splitLines(*existing))
        joined += line;
    // Without the marker the old content is not kept: the history starts over from the head line
    // and an empty line.
    std::string content = joined.find(ScoreLogMarker) != std::string::npos
                              ? std::move(existing.value())
                              : std::string(ScoreLogHeadLine) + std::string(CrLf) + std::string(CrLf);

    content += fillReportTemplate(reportTemplate, testName, dateText, detailsHtml, values);
    // Each entry ends with CrLf, so the next entry starts on a new line.
    content += CrLf;
    return writeFileAtomic(logPath, content);
}

} // namespace bd
