/*
 * Tests the launcher's design checker against the launch-window template. checkActionString judges
 * one Tag or caption on its own, and checkDesign judges a whole config script. The fixture builds
 * the template form and a temporary dep folder holding exactly two files, so %DEPFOLDER%
 * references can be tested for existence and letter case. The table test matches expected reasons
 * by substring. The script tests check which line and control each finding names, and how
 * formatDesignCheck sums the result into a report.
 */
#include "core/form.h"
#include "core/zorder_list.h"
#include "launcher/action_check.h"
#include "launcher/config_script.h"
#include "launcher/design_check.h"
#include "launcher/launch_window_template.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

using namespace bd;

namespace {

// Each test gets a fresh template form and a fresh temporary folder, so no test sees another's
// files or property changes.
class DesignCheckTest : public testing::Test
{
protected:
    DesignCheckTest()
    {
        // The table rows name template controls such as lblTitle, wndPanel1 and cmdViewScore, so
        // the form must be built before any check runs.
        buildLaunchWindow(form);
        // Only manual.pdf and tool.exe exist under dep, which is why missing.pdf, setup.exe and
        // the differently cased Manual.PDF are expected to be reported.
        dir.write("dep/manual.pdf", "pdf");
        dir.write("dep/tool.exe", "program");
    }

    // The caption defaults to empty, so most rows test the Tag alone. The dep folder is passed
    // with its trailing slash.
    std::vector<ActionFinding> check(std::string_view tag, std::string_view caption = {})
    {
        return checkActionString(form, tag, caption, dir.folder() + "dep/");
    }

    test::TempDir dir;
    Form form;
};

TEST_F(DesignCheckTest, ActionStringsAreCheckedCommandByCommand)
{
    // One row per case: the action string, the caption it falls back to, and a fragment of the
    // single reason expected.
    const struct Row
    {
        const char *tag;
        const char *caption;
        const char *finding; // a part of the one reason expected; nullptr: none
    } rows[] = {
        // Commands that work.
        {"<OPTIONS>", "", nullptr},
        {"<ALERT> Hello|<CLOSE>", "", nullptr},
        {"<CLOSE NEXT>|", "", nullptr},
        {"<RELOAD CONFIG>|<ALERT> Done", "", nullptr},
        {"<BEHAVIOR> f.lblTitle.Caption Hello there", "", nullptr},
        {"<BEHAVIOR> f.wndPanel1.Visible !_GETPROPERTY(f.wndPanel1.Visible)", "", nullptr},
        {"<BEHAVIOR> f.lblTitle.Left 300", "", nullptr},
        {"<ALERT> _GETPROPERTY(f.lblTitle.Caption)", "", nullptr},
        {"<ALERT> Welcome to %TESTTITLE% in %ROOTFOLDER%", "", nullptr},
        {"%DEPFOLDER%\\manual.pdf", "", nullptr},
        {"<EXECUTE> %DEPFOLDER%\\tool.exe /quiet", "", nullptr},
        {"http://www.example.com", "", nullptr},
        {"", "http://www.example.com", nullptr},
        {"", "%DEPFOLDER%\\manual.pdf", nullptr},
        {"", "", nullptr},
        {"   ", "<ABOUT>", nullptr},
        // Keywords the launcher does not know do nothing.
        {"<OPTION>", "", "did you mean <OPTIONS>?"},
        {"<alert> Hello", "", "did you mean <ALERT>?"},
        {"<LAUNCH FLASHCARDS MODE>", "", "did you mean <LAUNCH FLASHCARD MODE>?"},
        {"<NOTHING LIKE IT>", "", "unknown keyword command"},
        // A keyword without its "<" is a document.
        {"OPTIONS>", "", "looks like the keyword <OPTIONS>"},
        {"View Score", "", "looks like the keyword <VIEW SCORE>"},
        // <BEHAVIOR>: control, property, value.
        {"<BEHAVIOR> f.lblNoSuch.Caption x", "", "names no control \"lblNoSuch\""},
        {"<BEHAVIOR> f.lblTitle.Colour 255", "", "has no property \"Colour\""},
        {"<BEHAVIOR> f.lblTitle.Visible maybe", "", "does not convert"},
        {"<BEHAVIOR> f.lblTitle.Left far", "", "does not convert"},
        {"<BEHAVIOR> f.lblTitle.Caption", "", "needs f.<control>.<property> <value>"},
        {"<BEHAVIOR> lblTitle Caption x", "", "needs f.<control>.<property> <value>"},
        // Property references and placeholders.
        {"<BEHAVIOR> f.wndPanel1.Visible !_GETPROPERTY(f.wndPanelX.Visible)", "", "cannot be read"},
        {"<ALERT> _GETPROPERTY(f.lblTitle.Caption) now", "", "closing parenthesis"},
        {"<ALERT> Title: _GETPROPERTY(f.lblTitle.Caption)", "", "makes up the whole text"},
        {"<ALERT> !_GETPROPERTY(f.lblTitle.Caption)", "", "cannot be read"},
        {"<ALERT> Welcome to %TESTTITEL%", "", "\"%TESTTITEL%\" is no placeholder"},
        {"<ALERT> %testtitle%", "", "\"%testtitle%\" is no placeholder"},
        {"<ALERT> see %DEPFOLDER%manual.pdf", "", "only with its backslash"},
        // Documents and programs under %DEPFOLDER%\ must be in the dep folder.
        {"%DEPFOLDER%\\missing.pdf", "", "not in the dep folder"},
        {"%DEPFOLDER%\\Manual.PDF", "", "differs in letter case"},
        {"<EXECUTE> %DEPFOLDER%\\setup.exe", "", "not in the dep folder"},
        {"<EXECUTE>", "", "names no program"},
        // An empty Tag makes the caption the action.
        {"", "Configure Options", "the Tag is empty, so the caption \"Configure Options\""},
    };
    // A failed ASSERT_EQ inside this loop returns from the whole test, so rows after the first
    // wrong count go unchecked.
    for (const Row &row : rows) {
        // Names the failing row in the output, since every row shares the same assertions.
        SCOPED_TRACE(std::string("tag \"") + row.tag + "\", caption \"" + row.caption + "\"");
        const auto findings = check(row.tag, row.caption);
        // A row expecting no finding reports each unexpected finding with its command and reason,
        // so one failure shows everything the checker objected to.
        if (!row.finding) {
            for (const auto &f : findings)
                ADD_FAILURE() << f.command << ": " << f.reason;
            continue;
        }
        // Faulty rows must yield exactly one finding. A second complaint about the same string
        // counts as a failure.
        ASSERT_EQ(findings.size(), 1u);
        // Matching a fragment rather than the whole reason lets the wording around it change
        // without breaking the table.
        EXPECT_NE(findings[0].reason.find(row.finding), std::string::npos) << findings[0].reason;
    }
}

TEST_F(DesignCheckTest, EachFaultyCommandOfAStringIsNamed)
{
    // Four commands joined by '|'. The alert and close are sound, and the unknown keyword and the
    // missing document are not. The findings are expected in string order, each carrying its own
    // command text.
    const auto findings = check("<ALERT> Hi|<OPTION>|%DEPFOLDER%\\gone.pdf|<CLOSE>");
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].command, "<OPTION>");
    EXPECT_EQ(findings[1].command, "%DEPFOLDER%\\gone.pdf");
}

TEST_F(DesignCheckTest, TheDesignersOwnSaveOfTheTemplatePassesWithNotesOnly)
{
    // What the designer's save writes for the untouched template: lines it writes by rule
    // (a list's Text, a drop-down's Height) are notes, and nothing is a fault.
    const std::string saved = writeDesign(form, ZOrderList());
    // A second, separately built template is checked, rather than the fixture's form that produced
    // the text.
    Form fresh;
    buildLaunchWindow(fresh);
    const DesignCheck result = checkDesign(fresh, saved, dir.folder() + "dep/");
    // Notes are allowed and faults are not. On failure the formatted report is printed to show
    // what was objected to.
    EXPECT_FALSE(result.hasFault()) << formatDesignCheck("x_cfg.txt", result);
    // At least one note is expected: the lines the save writes by rule.
    EXPECT_TRUE(std::any_of(result.findings.begin(), result.findings.end(), [](const DesignFinding &f) { return f.note; }));
    // With no faults, the report's summary names the file and says every line takes effect.
    EXPECT_NE(formatDesignCheck("x_cfg.txt", result).find("x_cfg.txt: every line takes effect ("), std::string::npos);
}

TEST_F(DesignCheckTest, ActionProblemsAreReportedWithTheLineThatSetTheTagAndTheControl)
{
    const std::string script = "f.lblTitle.Caption Fine\r\n"
                               "f.cmdViewScore.Tag <BEHAVIOR> f.lblNope.Visible True\r\n"
                               "f.lblNoSuch.Caption x\r\n";
    const DesignCheck result = checkDesign(form, script, dir.folder() + "dep/");
    ASSERT_TRUE(result.hasFault());
    ASSERT_EQ(result.findings.size(), 2u);
    // The action fault is tied to the line that set the Tag and to the control that owns it, not
    // to the control it names.
    EXPECT_EQ(result.findings[0].line, 2);
    EXPECT_EQ(result.findings[0].control, "cmdViewScore");
    EXPECT_NE(result.findings[0].reason.find("lblNope"), std::string::npos);
    EXPECT_EQ(result.findings[1].line, 3);
    // A fault in the script line itself names no owning control.
    EXPECT_TRUE(result.findings[1].control.empty());
    const std::string report = formatDesignCheck("p_cfg.txt", result);
    // The report prefixes each finding with file, line and owning control, and ends with a count
    // of problems.
    EXPECT_NE(report.find("p_cfg.txt:2: control cmdViewScore, action: "), std::string::npos) << report;
    EXPECT_NE(report.find("p_cfg.txt: 2 problems"), std::string::npos) << report;
}

TEST_F(DesignCheckTest, ControlsAStudentCannotReachAreNotChecked)
{
    // A hidden link and a parked one outside the window hold a broken action each.
    const std::string script = "f.lblLink1.Tag <OPTION>\r\n"
                               "f.lblLink2.Tag <OPTION>\r\n"
                               "f.lblLink2.Visible False\r\n";
    const DesignCheck parked = checkDesign(form, script, dir.folder() + "dep/");
    EXPECT_FALSE(parked.hasFault()) << formatDesignCheck("p", parked);
    Form shown;
    buildLaunchWindow(shown);
    // Moving lblLink1 to 600, 600 brings it inside the window, so only its action is reported.
    // lblLink2 is still hidden.
    const DesignCheck moved = checkDesign(shown, script + "f.lblLink1.Top 600\r\nf.lblLink1.Left 600\r\n",
                                          dir.folder() + "dep/");
    ASSERT_EQ(moved.findings.size(), 1u);
    EXPECT_EQ(moved.findings[0].control, "lblLink1");
    // A hidden link that an action shows can be clicked after all.
    Form shownByAction;
    buildLaunchWindow(shownByAction);
    // Here lblLink1 stays parked. cmdViewScore's behaviour can make lblLink2 visible, so
    // lblLink2's action is checked and is the single finding. The behaviour itself is sound.
    const DesignCheck behaviour =
        checkDesign(shownByAction, script + "f.cmdViewScore.Tag <BEHAVIOR> f.lblLink2.Visible True\r\n",
                    dir.folder() + "dep/");
    ASSERT_EQ(behaviour.findings.size(), 1u) << formatDesignCheck("p", behaviour);
    EXPECT_EQ(behaviour.findings[0].control, "lblLink2");
}

} // namespace
