/*
 * Checks how a run's results become one line of the score history. weightedTotal sums the result
 * records, and scoreEntryValues turns that total and the definition's maximum and passing scores
 * into texts and percentages. fillReportTemplate puts those values into an HTML template, and
 * recordScore reads a run folder and appends the filled entry to scorelog.htm. writeRun lays out a
 * run folder, and record calls recordScore with a fixed codec, template and timestamp text, so
 * each expected history can be written out literally.
 */
#include "core/text_file.h"
#include "delivery/score_history.h"
#include "launcher_folder.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace bd;
using bd::test::TempDir;

namespace {

const TextCodec Codec(100, 9);
// The exact opening recordScore writes into a new history, CR LF breaks included; expected files
// below are built as Head followed by the entries.
const std::string Head = "<html><head><title>Score Record</title></head>\r\n\r\n";
// A template small enough to read in a failure message; every placeholder once.
const std::string Template = "[%TESTNAME%|%DATE%|%DETAILS%|%SCORE%|%PASSING%|%SPCT%|%RPCT%]";

// Kind 1: its value counts in full and any level text is ignored, so plain(40) adds 40.
ResultRecord plain(float value)
{
    return {1, value, ""};
}
// Kind 2: its value counts only for a level of 1 to 6, which weightedTotal reads from the level
// text.
ResultRecord weighted(float value, std::string level)
{
    return {2, value, std::move(level)};
}

// A run folder as the test player leaves it: a result log and the test definition.
void writeRun(const TempDir &dir, const std::string &folder, const std::vector<ResultRecord> &log,
              const std::string &maximum, const std::string &passing, const std::string &logName = "student.log")
{
    std::filesystem::create_directories(dir.file(folder));
    ASSERT_TRUE(writeResultLog(dir.file(folder + "/" + logName), log));
    TestDefinition def;
    // Both scores go into the definition as encoded text; the entries below show them back as
    // plain numbers such as 42, so recordScore decodes these fields.
    def.setField(TestDefinition::MaximumScoreOffset, TestDefinition::MaximumScoreWidth, test::encodedByHand(maximum, 4));
    def.setField(TestDefinition::PassingScoreOffset, TestDefinition::PassingScoreWidth, test::encodedByHand(passing, 7));
    ASSERT_TRUE(def.write(dir.file(folder + "/test.dat")));
}

// Every call shares the layout, codec, template and timestamp text, so entries differ only by
// folder, name and details; folderText is given with backslashes.
Status record(const TempDir &dir, std::string_view folderText, std::string_view testName = "Quiz",
              std::string_view details = "d")
{
    return recordScore(FolderLayout(dir.folder(), "x"), folderText, details, testName, Template, Codec, "1/2/2024, 10:00:00");
}

} // namespace

TEST(WeightedTotal, AddsValuesByKindAndLevelAndCutsToTheWholePart)
{
    struct Case
    {
        const char *name;
        std::vector<ResultRecord> records;
        int64_t total;
    };
    // Traced from the cases: a level-3 record of 10 adds 5 and a level-6 one adds 10. Level 2.5
    // rounds to 2 and adds 3 from 10, while 3.5 rounds to 4 and adds 66 from 100. The sum is cut
    // toward minus infinity, so -0.5 gives -1 and 7.9 gives 7.
    const Case cases[] = {
        {"one plain record", {plain(7.9f)}, 7},
        {"levels 1 to 6", {weighted(10, "1"), weighted(10, "2"), weighted(10, "3"), weighted(10, "4"),
                           weighted(10, "5"), weighted(10, "6")}, 34},
        {"levels outside 1 to 6", {weighted(10, "0"), weighted(10, "7"), weighted(10, "")}, 0},
        {"other kinds", {{3, 10, "1"}, {0, 10, "6"}, {-1, 10, "6"}}, 0},
        {"level text trimmed", {weighted(10, " 3 ")}, 5},
        {"level rounded half to even", {weighted(10, "2.5"), weighted(100, "3.5")}, 3 + 66},
        {"level with trailing text", {weighted(10, "6abc")}, 10},
        {"plain records ignore the level", {{1, 4.5f, "9"}, {1, 4.5f, "x"}}, 9},
        {"negative totals go down", {plain(-0.5f)}, -1},
        {"nothing", {}, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(weightedTotal(c.records), c.total) << c.name;
}

TEST(ScoreEntry, PercentagesOfTheMaximumScore)
{
    struct Case
    {
        int64_t total;
        const char *maximum;
        const char *passing;
        int64_t scorePercent;
        int64_t passingPercent;
    };
    // Percentages divide total times 100 by the maximum and drop the remainder: 59 of 60 gives 98.
    // A maximum of 61.5 rounds half to even to 62, so 45 gives 72 and 42 gives 67. A blank, zero
    // or non-numeric maximum gives 0 for both, and so does a negative total.
    const Case cases[] = {
        {45, "60", "42", 75, 70},
        {90, "60", "42", 150, 70},  // above the maximum: a bar wider than its cell
        {59, "60", "41", 98, 68},   // the remainder is dropped
        {0, "60", "42", 0, 70},     // a score of 0 is 0%
        {-5, "60", "42", 0, 70},
        {45, "60", "", 75, 0},
        {45, "0", "42", 0, 0},      // no maximum to divide by
        {45, "", "42", 0, 0},
        {45, "abc", "42", 0, 0},
        {45, "60.5", "42", 75, 70}, // the maximum taken as a whole number, halves to even
        {45, "61.5", "42", 72, 67},
    };
    for (const Case &c : cases) {
        const ScoreEntryValues v = scoreEntryValues(c.total, c.maximum, c.passing);
        EXPECT_EQ(v.scorePercent, c.scorePercent) << c.total << "/" << c.maximum;
        EXPECT_EQ(v.passingPercent, c.passingPercent) << c.passing << "/" << c.maximum;
        EXPECT_EQ(v.score, std::to_string(c.total));
        EXPECT_EQ(v.passing, c.passing);
    }
}

TEST(ReportTemplate, IsTheFiftyOneLineScoreTable)
{
    const std::string t = defaultReportTemplate();
    const auto lines = splitLines(t);
    EXPECT_EQ(lines.size(), 51u);
    // Every break is CR LF: stripping the pairs leaves no lone CR or LF.
    std::string withoutPairs;
    // On a CR followed by LF the index skips the LF too, so any CR or LF left in withoutPairs
    // stands alone.
    for (size_t i = 0; i < t.size(); ++i) {
        if (t.compare(i, 2, "\r\n") == 0)
            ++i;
        else
            withoutPairs += t[i];
    }
    EXPECT_EQ(withoutPairs.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 50);

    for (std::string_view p : {TestNamePlaceholder, DatePlaceholder, DetailsPlaceholder, ScorePlaceholder,
                               PassingPlaceholder, ScorePercentPlaceholder, PassingPercentPlaceholder}) {
        const size_t at = t.find(p);
        ASSERT_NE(at, std::string::npos) << p;
        EXPECT_EQ(t.find(p, at + 1), std::string::npos) << p << " appears twice";
    }
    for (const char *piece : {"width=\"%SPCT%\"", "width=\"%RPCT%\"", "id=\"AutoNumber1\"", "id=\"AutoNumber2\"",
                              "id=\"AutoNumber3\"", "bgcolor=\"#003399\"", "bgcolor=\"#006699\"", "Your Score",
                              "Passing Score", "Taken %DATE%<br>", "Details: %DETAILS%", "cellpadding=\"6\""})
        EXPECT_NE(t.find(piece), std::string::npos) << piece;
    EXPECT_EQ(lines.front().rfind("<table", 0), 0u);
    EXPECT_EQ(lines[lines.size() - 2], "</table>");
    EXPECT_EQ(lines.back(), "&nbsp;");
    // The score bar comes before the passing bar.
    EXPECT_LT(t.find("%SPCT%"), t.find("%RPCT%"));
    EXPECT_LT(t.find("Your Score"), t.find("Passing Score"));
}

TEST(ReportTemplate, PlaceholdersAreReplacedInOrderAndNamesEscaped)
{
    ScoreEntryValues v;
    v.score = "45";
    v.passing = "4<2";
    v.scorePercent = 75;
    v.passingPercent = 70;
    struct Case
    {
        const char *testName;
        const char *details;
        const char *expected;
    };
    // fillReportTemplate fills the placeholders one at a time in template order, over the whole
    // text built so far, so a value is rewritten only by placeholders after its own. The test name
    // and passing text are HTML-escaped, but the details keep their markup.
    const Case cases[] = {
        {"Quiz", "a<br>b", "[Quiz|today|a<br>b|45|4&lt;2|75%|70%]"},
        // A later placeholder inside an earlier value is replaced as well.
        {"Quiz %SCORE% %RPCT%", "%SPCT%", "[Quiz 45 70%|today|75%|45|4&lt;2|75%|70%]"},
        // An earlier placeholder inside a later value is not.
        {"Quiz", "%TESTNAME%", "[Quiz|today|%TESTNAME%|45|4&lt;2|75%|70%]"},
        {"<b>R&D \"1\"</b>", "", "[&lt;b&gt;R&amp;D &quot;1&quot;&lt;/b&gt;|today||45|4&lt;2|75%|70%]"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fillReportTemplate(Template, c.testName, "today", c.details, v), c.expected) << c.testName;
}

TEST(ReportTemplate, HtmlEscapeCoversTheFourSpecialCharacters)
{
    EXPECT_EQ(htmlEscape("a & b < c > d \"e\" 'f'"), "a &amp; b &lt; c &gt; d &quot;e&quot; 'f'");
    // An entity already in the text is not recognised, so its & is escaped again.
    EXPECT_EQ(htmlEscape("&amp;"), "&amp;amp;");
    EXPECT_EQ(htmlEscape(""), "");
}

TEST(RecordScore, StartsTheHistoryWithItsHeadLineAndAppendsEntries)
{
    TempDir dir;
    // 40 from the plain record and 5 from the level-3 one make 45, which is 75% of 60; 42 of 60 is
    // 70%.
    writeRun(dir, "play", {plain(40), weighted(10, "3")}, "60", "42");
    ASSERT_TRUE(record(dir, "\\play\\", "First"));
    const std::string first = "[First|1/2/2024, 10:00:00|d|45|42|75%|70%]\r\n";
    EXPECT_EQ(dir.read("scorelog.htm"), Head + first);

    writeRun(dir, "3", {plain(12)}, "60", "42");
    // The second entry is appended after the first: 12 of 60 is 20%.
    ASSERT_TRUE(record(dir, "\\3\\", "Third", "x<br>y"));
    EXPECT_EQ(dir.read("scorelog.htm"), Head + first + "[Third|1/2/2024, 10:00:00|x<br>y|12|42|20%|70%]\r\n");
}

TEST(RecordScore, AFileWithoutTheHtmlTagIsStartedAfresh)
{
    struct Case
    {
        const char *existing;
        bool kept;
    };
    const Case cases[] = {
        {"", false},
        {"notes\r\n", false},
        {"<HTML>\r\n", false},                 // the check is case-sensitive
        {"<html><body>old\r\n", true},
        {"<ht\r\nml>old\r\n", true},           // lines are joined before the check
    };
    for (const Case &c : cases) {
        TempDir dir;
        dir.write("scorelog.htm", c.existing);
        ASSERT_TRUE(record(dir, "\\play\\"));
        // No run folder is written, so each case records the all-zero entry and only the text kept
        // before it differs.
        const std::string entry = "[Quiz|1/2/2024, 10:00:00|d|0|0|0%|0%]\r\n";
        EXPECT_EQ(dir.read("scorelog.htm"), (c.kept ? std::string(c.existing) : Head) + entry) << c.existing;
    }
}

TEST(RecordScore, FallsBackToTheAlternativeLogAndToZeroValues)
{
    TempDir dir;
    // No student.log: it is created empty and ".log" is read instead.
    writeRun(dir, "play", {plain(30)}, "60", "42", ".log");
    // 30 of 60 gives 50%; the newly created student.log stays empty, so that score came from .log.
    ASSERT_TRUE(record(dir, "\\play\\"));
    EXPECT_TRUE(dir.exists("play/student.log"));
    EXPECT_EQ(dir.read("play/student.log"), "");

    // Neither log holds a record: the entry shows zeros, whatever the test definition says.
    TempDir empty;
    writeRun(empty, "2", {}, "60", "42");
    ASSERT_TRUE(record(empty, "\\2\\"));
    // With student.log empty, recordScore goes on to .log, creates it and still finds no record.
    EXPECT_TRUE(empty.exists("2/.log"));

    const std::string entries[] = {dir.read("scorelog.htm"), empty.read("scorelog.htm")};
    EXPECT_EQ(entries[0], Head + "[Quiz|1/2/2024, 10:00:00|d|30|42|50%|70%]\r\n");
    EXPECT_EQ(entries[1], Head + "[Quiz|1/2/2024, 10:00:00|d|0|0|0%|0%]\r\n");
}

TEST(RecordScore, ReadsARunFolderWhoseFilesWereNamedOnWindows)
{
    TempDir dir;
    writeRun(dir, "play", {plain(30)}, "60", "42", "Student.log");
    std::filesystem::rename(dir.file("play/test.dat"), dir.file("play/TEST.DAT"));
    ASSERT_TRUE(record(dir, "\\play\\"));
    EXPECT_EQ(dir.read("scorelog.htm"), Head + "[Quiz|1/2/2024, 10:00:00|d|30|42|50%|70%]\r\n");
    // Student.log and TEST.DAT are found under their own case, so no lower-case copies are made
    // beside them.
    EXPECT_FALSE(dir.exists("play/student.log"));
    EXPECT_FALSE(dir.exists("play/test.dat"));
}

TEST(RecordScore, ABlankMaximumScoreGivesZeroPercent)
{
    TempDir dir;
    writeRun(dir, "play", {plain(45)}, "", "42");
    ASSERT_TRUE(record(dir, "\\play\\"));
    EXPECT_EQ(dir.read("scorelog.htm"), Head + "[Quiz|1/2/2024, 10:00:00|d|45|42|0%|0%]\r\n");
}

TEST(RecordScore, EscapesTheTestNameButKeepsTheDetailsMarkup)
{
    TempDir dir;
    writeRun(dir, "play", {plain(45)}, "60", "42");
    // The name is escaped as it goes in, and its %SCORE% is then filled by the later score
    // placeholder, giving &amp;45. The &amp; in the details passes through unchanged.
    ASSERT_TRUE(record(dir, "\\play\\", "A<script>&%SCORE%", "Used: -R&amp;D <br>Set: "));
    EXPECT_EQ(dir.read("scorelog.htm"),
              Head + "[A&lt;script&gt;&amp;45|1/2/2024, 10:00:00|Used: -R&amp;D <br>Set: |45|42|75%|70%]\r\n");
}

TEST(ScoreHistoryTexts, MessagesKeepTheirLayout)
{
    const auto lines = splitLines(NoScoreHistoryText);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[3].substr(lines[3].size() - 11), ".          ");
    EXPECT_TRUE(NoScoreHistoryText.ends_with("          \r\n\r\n"));
    EXPECT_TRUE(DeleteScoreHistoryQuestion.ends_with("?"));
}
