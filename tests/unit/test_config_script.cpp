/*
 * Tests how launcher script lines are cut into a kind, control, property and value, and how those
 * lines change a form built from the launch window template. parseScriptLine always feeds
 * applyScriptLine. writeDesign turns a Form and a ZOrderList back into script text, and reading
 * that text back must give the same text. ZOrderList holds the script's tail from its first exact
 * "ZORDER LIST" line and is rewritten as controls are reordered. checkScript and checkScriptFile
 * list each line that has no effect, with its 1-based line number and a reason, including scripts
 * saved as UTF-16 or holding stray zero bytes.
 */
#include "core/text_file.h"
#include "fake_platform.h"
#include "launcher/config_script.h"
#include "launcher/launch_window_template.h"
#include "launcher/script_check.h"

#include <gtest/gtest.h>

using namespace bd;

// One row of the parse table: a display name, the raw line, and the kind and three fields
// parseScriptLine must return. A field the case does not expect is the empty string, so each row
// also pins what is left empty.
struct ParseCase
{
    const char *name;
    const char *line;
    ScriptLineKind kind;
    const char *control;
    const char *property;
    const char *value;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ParseCase &c, std::ostream *os)
{
    *os << c.name;
}

class ScriptReader : public testing::TestWithParam<ParseCase>
{
};

// All four fields are compared, so a wrong split is caught even when the kind comes out right.
TEST_P(ScriptReader, CutsLinesLikeTheLauncher)
{
    const auto &c = GetParam();
    const ScriptLine line = parseScriptLine(c.line);
    EXPECT_EQ(line.kind, c.kind);
    EXPECT_EQ(line.control, c.control);
    EXPECT_EQ(line.property, c.property);
    EXPECT_EQ(line.value, c.value);
}

// Worked split: "f.lblTitle.Caption   two" is cut at the first blank after the property, so the
// value keeps the two further blanks as "  two". "f.caption Acme Inc. Practice" holds a second
// dot, so it reads as a control line with control "caption Acme Inc" and value "Practice". The
// text before the first dot is never checked ("x.Width"). The lambda makes each case's name the
// test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptReader,
    testing::Values(
        ParseCase{"Comment", "'f.lblTitle.Caption x", ScriptLineKind::Comment, "", "", ""},
        ParseCase{"Blank", "", ScriptLineKind::Skipped, "", "", ""},
        ParseCase{"SectionLine", "ZORDER LIST", ScriptLineKind::Skipped, "", "", ""},
        ParseCase{"FormLine", "f.width 11280", ScriptLineKind::FormLine, "", "width", "11280"},
        ParseCase{"FirstPartIgnored", "x.Width 9000", ScriptLineKind::FormLine, "", "Width", "9000"},
        ParseCase{"FormLineWithDotIsAControlLine", "f.caption Acme Inc. Practice", ScriptLineKind::ControlLine,
                  "caption Acme Inc", "", "Practice"},
        ParseCase{"ValueKeepsDots", "f.lblTitle.Caption Unit 3.1. Review", ScriptLineKind::ControlLine, "lblTitle",
                  "Caption", "Unit 3.1. Review"},
        ParseCase{"NoBlankMeansEmptyValue", "f.lblTitle.Caption", ScriptLineKind::ControlLine, "lblTitle",
                  "Caption", ""},
        ParseCase{"OneBlankThenNothing", "f.lblTitle.Caption ", ScriptLineKind::ControlLine, "lblTitle", "Caption",
                  ""},
        ParseCase{"ExtraBlanksBelongToTheValue", "f.lblTitle.Caption   two", ScriptLineKind::ControlLine, "lblTitle",
                  "Caption", "  two"},
        ParseCase{"ControlNameNotTrimmed", "f. lblTitle.Caption x", ScriptLineKind::ControlLine, " lblTitle",
                  "Caption", "x"},
        ParseCase{"ZOrderAnyCase", "f.lblTitle.ZORDER 1", ScriptLineKind::ZOrderLine, "lblTitle", "ZORDER", "1"},
        ParseCase{"ZOrderLower", "f.lblLink1.zorder 0", ScriptLineKind::ZOrderLine, "lblLink1", "zorder", "0"}),
    [](const testing::TestParamInfo<ParseCase> &info) { return std::string(info.param.name); });

// Each test gets a fresh form built from the template in SetUp. run parses and applies one line
// and returns its status. c dereferences the lookup without a check, so tests must only name
// controls the template has.
class ScriptOnTemplate : public testing::Test
{
protected:
    void SetUp() override { buildLaunchWindow(form); }
    Status run(std::string_view line) { return applyScriptLine(form, parseScriptLine(line)); }
    Control &c(const char *name) { return *form.control(name); }
    Form form;
};

// The steps build on one another in order: each Caption line overwrites the one before it, and an
// empty value after no blank clears it. The last two lines show that control and property names
// match in any case ("LBLTITLE", "fontsize"), and that the number -2147483643 is stored as
// systemColor(5).
TEST_F(ScriptOnTemplate, LinesSetTheWindowAndItsControls)
{
    EXPECT_TRUE(run("f.lblTitle.Caption Unit 3.1. Review"));
    EXPECT_EQ(c("lblTitle").text("Caption"), "Unit 3.1. Review");
    EXPECT_TRUE(run("f.lblTitle.Caption   two"));
    EXPECT_EQ(c("lblTitle").text("Caption"), "  two");
    EXPECT_TRUE(run("f.lblTitle.Caption"));
    EXPECT_EQ(c("lblTitle").text("Caption"), "");
    EXPECT_TRUE(run("x.Width 9000"));
    EXPECT_EQ(form.window().number("Width"), 9000);
    EXPECT_TRUE(run("f.caption Acme"));
    EXPECT_EQ(form.window().text("Caption"), "Acme");
    EXPECT_TRUE(run("f.lblTitle.ForeColor -2147483643"));
    EXPECT_EQ(c("lblTitle").integer("ForeColor"), systemColor(5));
    EXPECT_TRUE(run("f.LBLTITLE.fontsize 14.25"));
    EXPECT_EQ(c("lblTitle").number("FontSize"), 14.25);
}

// The written design serves as a snapshot. Each line here is either refused (unknown control or
// property, bad value, a zorder other than 0 or 1, a float out of range, a comma decimal) or
// ignored (a comment, the section heading, a line with no dot). Writing again must therefore give
// the same text.
TEST_F(ScriptOnTemplate, BadLinesChangeNothing)
{
    const std::string before = writeDesign(form, ZOrderList());
    for (const char *line : {"f.lblTitle.Visible", "f.caption Acme Inc. Practice", "f.lblNoSuch.Caption x",
                             "f.lblTitle.Stretch True", "f.imgLogo.Index 3", "f.lblTitle.zorder", "f.lblTitle.zorder 2",
                             "f.lblTitle.Left 12,5", "f.lblTitle.FontSize 1e39", "f.lblTitle.Width -3.5e38",
                             "ZORDER LIST", "'f.lblTitle.Caption gone", "nodots here"}) {
        (void)run(line);
    }
    EXPECT_EQ(writeDesign(form, ZOrderList()), before);
}

// zorder 1 sends the control to the back, the last entry of the front-to-back list. zorder 0
// brings it to the front.
TEST_F(ScriptOnTemplate, ZOrderLinesMoveWithinTheContainer)
{
    ASSERT_TRUE(run("f.lblTitle.ZORDER 1"));
    EXPECT_EQ(form.zOrder(nullptr).back()->name(), "lblTitle");
    ASSERT_TRUE(run("f.lblTitle.zorder 0"));
    EXPECT_EQ(form.zOrder(nullptr).front()->name(), "lblTitle");
}

// writeDesign lays out one block per control in a fixed vocabulary order, then the four window
// lines, then the section passed in, taken as given.
TEST_F(ScriptOnTemplate, WriterEmitsTheVocabularyInOrderThenWindowLinesThenSection)
{
    const std::string text = writeDesign(form, ZOrderList("f.lblTitle.zorder 0\r\n"));
    const auto lines = splitLines(text);

    // The label block: vocabulary order, only properties a label has.
    std::vector<std::string> titleProps;
    for (const auto &l : lines) {
        // Only lblTitle's property lines are kept; its zorder line is skipped. substr(11) skips
        // the 11 characters of "f.lblTitle." and stops at the first blank, leaving the property
        // name.
        if (l.rfind("f.lblTitle.", 0) == 0 && l.find(".zorder") == std::string::npos)
            titleProps.push_back(l.substr(11, l.find(' ') - 11));
    }
    EXPECT_EQ(titleProps, (std::vector<std::string>{"BackStyle", "BackColor", "BorderStyle", "Enabled", "FontBold",
                                                    "FontItalic", "FontName", "FontUnderline", "FontStrikethru",
                                                    "FontSize", "ForeColor", "Height", "Left", "MousePointer",
                                                    "TabIndex", "Tag", "ToolTipText", "Top", "Visible", "WordWrap",
                                                    "Width", "Caption", "Alignment", "AutoSize"}));

    // Never written: the four working controls and the panels' visibility.
    for (const auto &l : lines) {
        // None of these prefixes may begin any written line.
        for (const char *hidden : {"f.lbl_surround.", "f.File1.", "f.txtReportHtml.", "f.Timer1.",
                                   "f.wndPanel1.Visible", "f.wndPanel2.Visible", "f.wndPanel3.Visible"}) {
            EXPECT_NE(l.rfind(hidden, 0), 0u) << l;
        }
    }

    // The text ends with CRLF, yet the last element is the zorder line, so splitLines gives no
    // empty trailing element. The last six lines are therefore the four window lines, the heading,
    // and the one recorded line.
    ASSERT_GE(lines.size(), 6u);
    const size_t n = lines.size();
    EXPECT_EQ(lines[n - 6], "f.width 11280");
    EXPECT_EQ(lines[n - 5], "f.height 7455");
    EXPECT_EQ(lines[n - 4], "f.windowstate 0");
    EXPECT_EQ(lines[n - 3], "f.caption Welcome to %TESTTITLE%");
    EXPECT_EQ(lines[n - 2], "ZORDER LIST");
    EXPECT_EQ(lines[n - 1], "f.lblTitle.zorder 0");
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

// fromScript keeps everything from the first line that is exactly the heading, including later
// comments and a second heading. A script without such a line gives an empty list.
TEST(ZOrderListTest, IsTheScriptsTailFromItsFirstSectionLine)
{
    EXPECT_TRUE(ZOrderList::fromScript("f.lblTitle.Caption x\r\n").empty());
    EXPECT_EQ(ZOrderList::fromScript("a\r\nZORDER LIST\r\nf.x.zorder 1\r\n'kept\r\nZORDER LIST\r\n").text(),
              "ZORDER LIST\r\nf.x.zorder 1\r\n'kept\r\nZORDER LIST\r\n");
    // The section line is matched exactly: a lower-case one is an ordinary line.
    EXPECT_TRUE(ZOrderList::fromScript("zorder list\r\nf.x.zorder 1\r\n").empty());
}

// record drops any existing line for that control and appends a new one at the end, so recording
// twice leaves one line. The match is on the whole name: recording "lblLink1" keeps "lblLink11".
// It is also case-sensitive, so "f.LBLTITLE" stays beside the new line.
TEST(ZOrderListTest, ReorderingKeepsOneLineAPerControlAtTheEnd)
{
    ZOrderList list(std::string("ZORDER LIST\r\nf.lblLink11.zorder 1\r\nf.lblLink1.zorder 1\r\nf.lblTitle.zorder 0\r\n"));
    list.record("lblLink1", 0);
    list.record("lblLink1", 0);
    EXPECT_EQ(list.text(), "ZORDER LIST\r\nf.lblLink11.zorder 1\r\nf.lblTitle.zorder 0\r\nf.lblLink1.zorder 0\r\n");
    list.record("lblTitle", 1);
    EXPECT_EQ(list.text(), "ZORDER LIST\r\nf.lblLink11.zorder 1\r\nf.lblLink1.zorder 0\r\nf.lblTitle.zorder 1\r\n");
    // Letter case counts: a line written as f.LBLTITLE stays.
    ZOrderList cased(std::string("f.LBLTITLE.zorder 0\r\n"));
    cased.record("lblTitle", 0);
    EXPECT_EQ(cased.text(), "f.LBLTITLE.zorder 0\r\nf.lblTitle.zorder 0\r\n");
}

// textForSave gives "" for an empty list and puts the heading in front of a list that lacks it.
// ensureHeading adds the heading once, however often it is called, and a list that already has one
// is left unchanged.
TEST(ZOrderListTest, SaveGivesTheListItsHeadingOnce)
{
    EXPECT_EQ(ZOrderList().textForSave(), "");
    ZOrderList list;
    list.record("lblTitle", 0);
    EXPECT_EQ(list.textForSave(), "ZORDER LIST\r\nf.lblTitle.zorder 0\r\n");
    list.ensureHeading();
    list.ensureHeading();
    EXPECT_EQ(list.text(), "ZORDER LIST\r\nf.lblTitle.zorder 0\r\n");
    EXPECT_EQ(ZOrderList(std::string("ZORDER LIST\r\nx\r\n")).textForSave(), "ZORDER LIST\r\nx\r\n");
}

// Round trip: write the template, apply each written line to a second fresh template form, then
// write again; the two texts must match byte for byte. build gives both forms the same measurer,
// or none, so sizes worked out from text and font agree between the passes.
TEST(ScriptRoundTrip, TemplateWriteReadWriteIsIdentical)
{
    // Without a measurer, and with one that depends on the font as well as the text.
    const auto roundTrip = [](Platform *measuring) {
        const auto build = [measuring](Form &form) {
            if (measuring)
                buildLaunchWindow(form, *measuring);
            else
                buildLaunchWindow(form);
        };
        Form original;
        build(original);
        const std::string first = writeDesign(original, ZOrderList());

        Form fresh;
        build(fresh);
        for (const auto &line : splitLines(first))
            (void)applyScriptLine(fresh, parseScriptLine(line));
        EXPECT_EQ(writeDesign(fresh, ZOrderList()), first);
    };
    roundTrip(nullptr);
    test::FontMeasuringPlatform platform;
    roundTrip(&platform);
}

// Only a line that is exactly the heading starts the section. The same words inside a caption or a
// value, even at the end of a line, start nothing.
TEST(ScriptRoundTrip, TheZOrderSectionBeginsALine)
{
    // A caption holding the section's words must not start the section: the list would take
    // every line after it, and each save would write them once more.
    const std::string script = "f.caption Acme PracZORDER LIST\r\n"
                               "f.lblTitle.Caption See the ZORDER LIST\r\n"
                               "ZORDER LIST\r\n"
                               "f.lblLink1.zorder 0\r\n";
    EXPECT_EQ(ZOrderList::fromScript(script).text(), "ZORDER LIST\r\nf.lblLink1.zorder 0\r\n");
    EXPECT_EQ(ZOrderList::fromScript("ZORDER LIST\r\n").text(), "ZORDER LIST\r\n");
    EXPECT_EQ(ZOrderList::fromScript("f.caption ZORDER LIST\r\n").text(), "");

    // Acts like loading a script: each line is collected into captured with CRLF and applied, then
    // the design is written with the section found in that captured text. Feeding the result back
    // in must give it again, so a second save adds nothing.
    const auto readAndWrite = [](const std::string &text) {
        Form form;
        buildLaunchWindow(form);
        std::string captured;
        for (const auto &line : splitLines(text)) {
            captured += line + "\r\n";
            (void)applyScriptLine(form, parseScriptLine(line));
        }
        return writeDesign(form, ZOrderList::fromScript(captured));
    };
    const std::string written = readAndWrite(script);
    // The caption line comes out as the last window line, directly before the one real section.
    EXPECT_NE(written.find("f.caption Acme PracZORDER LIST\r\nZORDER LIST\r\nf.lblLink1.zorder 0\r\n"),
              std::string::npos);
    EXPECT_EQ(readAndWrite(written), written);
}

TEST(ScriptCheck, ListsEveryLineWithoutEffectAndWhy)
{
    Form form;
    buildLaunchWindow(form);
    const std::vector<std::string> lines = {
        "'a comment",
        "",
        "f.lblTitle.Caption Fine",
        "f.lblNoSuch.Caption x",
        "f.lblTitle.Stretch True",
        "f.lblTitle.Visible maybe",
        "f.caption Acme Inc. Practice",
        "nodot line",
        "ZORDER LIST",
        "f.lblTitle.zorder 0",
    };
    const auto problems = checkScript(form, lines);
    ASSERT_EQ(problems.size(), 5u);
    EXPECT_EQ(problems[0].lineNumber, 4);
    EXPECT_NE(problems[0].reason.find("no such control"), std::string::npos);
    EXPECT_NE(problems[1].reason.find("no such property"), std::string::npos);
    EXPECT_NE(problems[2].reason.find("does not convert"), std::string::npos);
    EXPECT_EQ(problems[3].lineNumber, 7);
    EXPECT_NE(problems[3].reason.find("holds a dot"), std::string::npos);
    EXPECT_NE(problems[4].reason.find("no dot"), std::string::npos);
}

// Control names are not trimmed, so a name with a blank before or after it finds no control. The
// reason then names those blanks rather than only saying that no such control exists. Each case
// builds its own form.
TEST(ScriptCheck, NamesTheRealCauseOfAControlThatIsNotFound)
{
    struct Case
    {
        const char *line;
        const char *reason;
    };
    const Case cases[] = {
        {"f.lblUtility9 .Caption x", "\"lblUtility9 \" has a blank after it"},
        {"f. lblTitle.Caption x", "\" lblTitle\" has a blank before it"},
        {"f. cmdLink2 .Caption x", "blanks before and after it"},
        {"f.caption Acme Inc. Practice", "a window line whose value holds a dot"},
        {"f.lblNo Such.Caption x", "no such control: no control named \"lblNo Such\""},
    };
    for (const Case &c : cases) {
        Form form;
        buildLaunchWindow(form);
        const auto problems = checkScript(form, {c.line});
        ASSERT_EQ(problems.size(), 1u) << c.line;
        EXPECT_NE(problems[0].reason.find(c.reason), std::string::npos) << c.line << ": " << problems[0].reason;
    }
}

namespace {
// The text as UTF-16 of the given byte order, each ASCII character followed or preceded by zero.
std::string utf16(std::string_view ascii, bool littleEndian, bool mark)
{
    // The mark is the byte pair FF FE for little-endian and FE FF for big-endian. Each byte of the
    // text is then paired with a zero byte on the side that byte order puts it.
    std::string out = mark ? (littleEndian ? std::string("\xFF\xFE") : std::string("\xFE\xFF")) : std::string();
    for (char c : ascii) {
        out += littleEndian ? c : '\0';
        out += littleEndian ? '\0' : c;
    }
    return out;
}
} // namespace

TEST(ScriptCheck, AScriptSavedAsUtf16IsReportedLineByLine)
{
    const std::string script = "f.lblTitle.Caption Fine\r\n"
                               "f.lblNoSuch.Caption x\r\n"
                               "'a comment\r\n"
                               "\r\n"
                               "f.lblLink1.Top 6600\r\n";
    for (const bool littleEndian : {true, false}) {
        for (const bool mark : {true, false}) {
            Form form;
            buildLaunchWindow(form);
            const auto problems = checkScriptFile(form, utf16(script, littleEndian, mark));
            ASSERT_EQ(problems.size(), 3u) << littleEndian << mark;
            const int numbers[] = {1, 2, 5};
            for (size_t i = 0; i < 3; ++i) {
                EXPECT_EQ(problems[i].lineNumber, numbers[i]);
                EXPECT_NE(problems[i].reason.find("not in the expected single-byte encoding"), std::string::npos);
                EXPECT_EQ(problems[i].line.find('\0'), std::string::npos);
            }
            EXPECT_EQ(problems[0].line, "f.lblTitle.Caption Fine");
            EXPECT_NE(problems[1].reason.find("even then: no such control"), std::string::npos);
            EXPECT_EQ(problems[2].reason.find("even then"), std::string::npos);
        }
    }

    // Stray zero bytes in a single-byte script are named too, and the report stays one text.
    Form form;
    buildLaunchWindow(form);
    // The length 48 is given explicitly because the literal holds a zero byte, which would
    // otherwise end the string: 25 bytes for the first line and its CRLF, plus 23 for the second.
    const auto problems = checkScriptFile(form, std::string("f.lblTitle.Caption Fine\r\nf.lbl\0Title.Caption x\r\n", 48));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].lineNumber, 2);
    EXPECT_NE(problems[0].reason.find("zero bytes"), std::string::npos);
    // formatProblems writes the zero byte as the two characters backslash and 0, so the report
    // holds no raw zero.
    const std::string report = formatProblems("dep/x_cfg.txt", problems);
    EXPECT_EQ(report.find('\0'), std::string::npos);
    EXPECT_NE(report.find("f.lbl\\0Title.Caption x"), std::string::npos);
}
