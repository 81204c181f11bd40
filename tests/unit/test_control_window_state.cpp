/*
 * Checks which control-window switches are on in each state. It first tests the pure function
 * controlWindowEnablement over projectOpen, findRunning and neverOpened, then drives a
 * ControlWindowState with doInit, doUnInit, startFind and findTick against a form built by
 * buildLaunchWindow. Every check goes through expectOnlyOn, which walks all switches, so any
 * switch not named in the expected list must be off. Further tests check the chooser list's
 * contents and case-blind order, and how the Find blink ticks, alternates visibility and restores
 * the control when it ends.
 */
#include "designer/control_window_state.h"
#include "designer/selection.h"
#include "launcher/launch_window_template.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace bd;

namespace {

// Every switch of the control window, by name, so a table can say which are on.
std::vector<std::pair<const char *, bool>> switches(const ControlWindowEnablement &s)
{
    // The names here are the ones the expected lists use, and a switch left out of this list goes
    // unchecked by every test.
    return {
        {"Design Mode", s.designModeEnabled},  {"Preview Mode", s.previewModeEnabled},
        {"Save button", s.saveButtonEnabled},  {"Save menu", s.saveMenuEnabled},
        {"Compile", s.compileEnabled},         {"chooser", s.chooserEnabled},
        {"Find", s.findEnabled},               {"To Back", s.toBackEnabled},
        {"To Front", s.toFrontEnabled},        {"Multi", s.multiEnabled},
        {"grid shown", s.gridVisible},         {"caption box", s.captionBoxEnabled},
        {"Add Dependency", s.addDependenciesEnabled}, {"Preferences", s.preferencesEnabled},
        {"chkDrag", s.dragBoxEnabled},         {"chkArrowKeys", s.arrowKeysBoxEnabled},
        {"Label3", s.arrowKeysLabelEnabled},   {"Label4", s.speedLabelEnabled},
        {"speed list", s.speedListEnabled},    {"New", s.newEnabled},
        {"Open", s.openEnabled},
    };
}

void expectOnlyOn(const ControlWindowEnablement &e, std::initializer_list<std::string_view> on, const std::string &row)
{
    for (const auto &[name, value] : switches(e)) {
        // This compares by content through string_view, not by pointer. A misspelt name in an
        // expected list is therefore never matched, and that switch is expected to be off.
        const bool wanted = std::find(on.begin(), on.end(), std::string_view(name)) != on.end();
        EXPECT_EQ(value, wanted) << row << ": " << name;
    }
}

// Everything a loaded project enables.
const std::initializer_list<std::string_view> ProjectSwitches = {
    "Design Mode", "Preview Mode", "Save button", "Save menu", "Compile", "chooser", "Find", "To Back",
    "To Front", "Multi", "grid shown", "caption box", "Add Dependency", "Preferences", "chkDrag",
    "chkArrowKeys", "Label3", "Label4", "speed list"};
// This is ProjectSwitches without "chooser" and "Find", the two switches that a running Find turns
// off.
const std::initializer_list<std::string_view> BlinkSwitches = {
    "Design Mode", "Preview Mode", "Save button", "Save menu", "Compile", "To Back", "To Front", "Multi",
    "grid shown", "caption box", "Add Dependency", "Preferences", "chkDrag", "chkArrowKeys", "Label3",
    "Label4", "speed list"};

TEST(ControlWindowEnablementTable, FollowsFromAProjectBeingOpenAndFindRunning)
{
    struct Row
    {
        const char *name;
        bool projectOpen;
        bool findRunning;
        // This only changes the answer when no project is open. At start the chooser is on, and
        // after a close it is off.
        bool neverOpened;
        std::initializer_list<std::string_view> on;
    };
    const Row rows[] = {
        {"at start", false, false, true, {"New", "Open", "chooser"}},
        {"after a close", false, false, false, {"New", "Open"}},
        {"project open", true, false, false, ProjectSwitches},
        {"first project open", true, false, true, ProjectSwitches},
        {"Find running", true, true, false, BlinkSwitches},
        // A blink ends with its project; the two facts never meet without one, but the answer
        // is still the no-project one.
        {"closed while blinking", false, true, false, {"New", "Open"}},
    };
    // Each row's name is attached to its failures, so a wrong switch is reported as, for example,
    // "after a close: chooser".
    for (const Row &row : rows)
        expectOnlyOn(controlWindowEnablement(row.projectOpen, row.findRunning, row.neverOpened), row.on, row.name);
}

class ControlWindowStateTest : public testing::Test
{
protected:
    // Each test gets a freshly built form and a default ControlWindowState, which the first test
    // shows means no project is open.
    ControlWindowStateTest() { buildLaunchWindow(form); }

    void expectOnlyOn(std::initializer_list<std::string_view> on) { ::expectOnlyOn(state.enablement(), on, "state"); }
    // Reads a single switch through a pointer to member, such as
    // &ControlWindowEnablement::findEnabled.
    bool enabled(bool ControlWindowEnablement::*which) const { return state.enablement().*which; }

    Form form;
    ControlWindowState state;
};

TEST_F(ControlWindowStateTest, AtStartOnlyTheMenusAndTheChooserAreActive)
{
    expectOnlyOn({"New", "Open", "chooser"});
    EXPECT_TRUE(state.chooserList.empty());
}

TEST_F(ControlWindowStateTest, DoInitEnablesTheProjectControlsAndListsEveryControlButFour)
{
    doInit(state, form);
    expectOnlyOn(ProjectSwitches);
    // The four controls left out are exactly the ones named on the next line.
    EXPECT_EQ(state.chooserList.size(), form.controls().size() - 4);
    for (const char *working : {"lbl_surround", "File1", "txtReportHtml", "Timer1"})
        EXPECT_EQ(std::count(state.chooserList.begin(), state.chooserList.end(), working), 0) << working;
    // The comparator lowercases copies of both names, so the list must be sorted ignoring letter
    // case.
    EXPECT_TRUE(std::is_sorted(state.chooserList.begin(), state.chooserList.end(),
                               [](const std::string &a, const std::string &b) {
                                   std::string la = a, lb = b;
                                   std::transform(la.begin(), la.end(), la.begin(), ::tolower);
                                   std::transform(lb.begin(), lb.end(), lb.begin(), ::tolower);
                                   return la < lb;
                               }));
    // Letter case does not decide the order: cmdAdd comes before Command1.
    const auto at = [&](const char *n) { return std::find(state.chooserList.begin(), state.chooserList.end(), n); };
    // Lowercased, "cmdadd" beats "command1" at the fourth letter ('a' < 'm'). A case-sensitive
    // order would put 'C' before 'c'.
    EXPECT_LT(at("cmdAdd"), at("Command1"));

    // A second project lists afresh, without duplicates.
    doInit(state, form);
    // The size is unchanged, so doInit rebuilds the list rather than appending to it.
    EXPECT_EQ(state.chooserList.size(), form.controls().size() - 4);
}

TEST_F(ControlWindowStateTest, DoUnInitReturnsToNoProjectAndKeepsTheList)
{
    doInit(state, form);
    doUnInit(state);
    expectOnlyOn({"New", "Open"});
    // The chooser is off after the close, but its list keeps the entries from the last doInit.
    EXPECT_EQ(state.chooserList.size(), form.controls().size() - 4);
}

TEST_F(ControlWindowStateTest, FindBlinksOnScreenTwentyTicksAndEndsVisible)
{
    doInit(state, form);
    // Both passes share one state, so the second pass also checks that a finished blink can start
    // again.
    for (bool hiddenBefore : {false, true}) {
        Control &title = *form.control("lblTitle");
        ASSERT_TRUE(title.setValue("Visible", Value(!hiddenBefore)));
        ASSERT_TRUE(startFind(state, form.control("lblTitle")));
        EXPECT_FALSE(enabled(&ControlWindowEnablement::chooserEnabled));
        EXPECT_FALSE(enabled(&ControlWindowEnablement::findEnabled));
        EXPECT_EQ(state.find.control(), &title);
        // Ticks 1 to FindTicks-1 return false and the last tick returns true. shownNow is the
        // opposite of the design value on odd ticks: if lblTitle starts visible, tick 1 gives
        // false and tick 2 gives true.
        for (int tick = 1; tick < FindTicks; ++tick) {
            EXPECT_FALSE(findTick(state, nullptr)) << tick;
            EXPECT_EQ(state.find.shownNow(), std::optional<bool>(hiddenBefore == (tick % 2 == 1))) << tick;
            // The design keeps the author's value all along.
            EXPECT_EQ(title.boolean("Visible"), !hiddenBefore) << tick;
            EXPECT_EQ(state.find.counter(), tick);
            EXPECT_FALSE(enabled(&ControlWindowEnablement::chooserEnabled));
        }
        // The final tick ends the blink with Visible true, even when the control was hidden
        // before.
        EXPECT_TRUE(findTick(state, nullptr));
        EXPECT_TRUE(title.boolean("Visible")) << hiddenBefore;
        EXPECT_EQ(state.find.counter(), 0);
        EXPECT_EQ(state.find.shownNow(), std::nullopt);
        EXPECT_TRUE(enabled(&ControlWindowEnablement::chooserEnabled));
        EXPECT_TRUE(enabled(&ControlWindowEnablement::findEnabled));
        EXPECT_FALSE(state.find.running());
    }
}

TEST_F(ControlWindowStateTest, FindWithNothingChosenDoesNothing)
{
    doInit(state, form);
    // None of these texts names a control on the form, so startFind must refuse and leave both the
    // chooser and Find on.
    for (const char *text : {"", "-- Choose a Control --", "noSuchControl"}) {
        Selection selection;
        selection.choose(text);
        EXPECT_FALSE(startFind(state, selection.control(form))) << text;
        EXPECT_TRUE(enabled(&ControlWindowEnablement::chooserEnabled));
        EXPECT_TRUE(enabled(&ControlWindowEnablement::findEnabled));
        EXPECT_FALSE(state.find.running());
    }
}

TEST_F(ControlWindowStateTest, ClosingTheProjectEndsARunningBlink)
{
    doInit(state, form);
    ASSERT_TRUE(startFind(state, form.control("lblTitle")));
    (void)findTick(state, nullptr);
    doUnInit(state);
    EXPECT_FALSE(state.find.running());
    EXPECT_EQ(state.find.counter(), 0);
    // The chooser is off here because no project is open, not because of the blink.
    EXPECT_FALSE(enabled(&ControlWindowEnablement::chooserEnabled));
}

} // namespace
