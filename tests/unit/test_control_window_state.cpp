#include "designer/control_window_state.h"
#include "launcher/launch_window_template.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace bd;

namespace {

// Every switch doInit and doUnInit touch, by name, so a table can say which are on.
std::vector<std::pair<const char *, bool>> switches(const ControlWindowState &s)
{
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

class ControlWindowStateTest : public testing::Test
{
protected:
    ControlWindowStateTest() { buildLaunchWindow(form); }

    void expectOnlyOn(std::initializer_list<std::string_view> on)
    {
        for (const auto &[name, value] : switches(state)) {
            const bool wanted = std::find(on.begin(), on.end(), std::string_view(name)) != on.end();
            EXPECT_EQ(value, wanted) << name;
        }
    }

    Form form;
    ControlWindowState state;
};

TEST_F(ControlWindowStateTest, AtStartOnlyTheMenusAndTheChooserAreActive)
{
    expectOnlyOn({"New", "Open", "chooser"});
    EXPECT_EQ(state.chooser.text(), "-- Choose a Control --");
    EXPECT_TRUE(state.chooserList.empty());
}

TEST_F(ControlWindowStateTest, DoInitEnablesTheProjectControlsAndListsEveryControlButFour)
{
    doInit(state, form);
    expectOnlyOn({"Design Mode", "Preview Mode", "Save button", "Save menu", "Compile", "chooser", "Find",
                  "To Back", "To Front", "Multi", "grid shown", "caption box", "Add Dependency", "Preferences",
                  "chkDrag", "chkArrowKeys", "Label3", "Label4", "speed list"});
    EXPECT_EQ(state.chooser.text(), "");
    EXPECT_EQ(state.chooserList.size(), form.controls().size() - 4);
    for (const char *working : {"lbl_surround", "File1", "txtReportHtml", "Timer1"})
        EXPECT_EQ(std::count(state.chooserList.begin(), state.chooserList.end(), working), 0) << working;
    EXPECT_TRUE(std::is_sorted(state.chooserList.begin(), state.chooserList.end(),
                               [](const std::string &a, const std::string &b) {
                                   std::string la = a, lb = b;
                                   std::transform(la.begin(), la.end(), la.begin(), ::tolower);
                                   std::transform(lb.begin(), lb.end(), lb.begin(), ::tolower);
                                   return la < lb;
                               }));
    // Letter case does not decide the order: cmdAdd comes before Command1.
    const auto at = [&](const char *n) { return std::find(state.chooserList.begin(), state.chooserList.end(), n); };
    EXPECT_LT(at("cmdAdd"), at("Command1"));

    // A second project lists afresh, without duplicates.
    doInit(state, form);
    EXPECT_EQ(state.chooserList.size(), form.controls().size() - 4);
}

TEST_F(ControlWindowStateTest, DoUnInitReturnsToNoProjectAndKeepsTheList)
{
    doInit(state, form);
    state.chooser.setText("lblTitle");
    doUnInit(state);
    expectOnlyOn({"New", "Open"});
    EXPECT_EQ(state.chooserList.size(), form.controls().size() - 4);
    EXPECT_EQ(state.chooser.text(), "lblTitle");
}

TEST_F(ControlWindowStateTest, FindBlinksTwentyTicksAndEndsVisible)
{
    doInit(state, form);
    for (bool hiddenBefore : {false, true}) {
        Control &title = *form.control("lblTitle");
        ASSERT_TRUE(title.setValue("Visible", Value(!hiddenBefore)));
        state.chooser.setText("lblTitle");
        ASSERT_TRUE(startFind(state, form));
        EXPECT_FALSE(state.chooserEnabled);
        EXPECT_FALSE(state.findEnabled);
        for (int tick = 1; tick < FindTicks; ++tick) {
            EXPECT_FALSE(findTick(state, form)) << tick;
            EXPECT_EQ(title.boolean("Visible"), hiddenBefore == (tick % 2 == 1)) << tick;
            EXPECT_EQ(state.findCounter, tick);
            EXPECT_FALSE(state.chooserEnabled);
        }
        EXPECT_TRUE(findTick(state, form));
        EXPECT_TRUE(title.boolean("Visible")) << hiddenBefore;
        EXPECT_EQ(state.findCounter, 0);
        EXPECT_TRUE(state.chooserEnabled);
        EXPECT_TRUE(state.findEnabled);
        EXPECT_FALSE(state.findRunning);
    }
}

TEST_F(ControlWindowStateTest, FindWithNothingChosenDoesNothing)
{
    doInit(state, form);
    for (const char *text : {"", "-- Choose a Control --", "noSuchControl"}) {
        state.chooser.setText(text);
        EXPECT_FALSE(startFind(state, form)) << text;
        EXPECT_TRUE(state.chooserEnabled);
        EXPECT_TRUE(state.findEnabled);
        EXPECT_FALSE(state.findRunning);
    }
}

TEST_F(ControlWindowStateTest, ClosingTheProjectEndsARunningBlink)
{
    doInit(state, form);
    state.chooser.setText("lblTitle");
    ASSERT_TRUE(startFind(state, form));
    (void)findTick(state, form);
    doUnInit(state);
    EXPECT_FALSE(state.findRunning);
    EXPECT_EQ(state.findCounter, 0);
    EXPECT_FALSE(state.chooserEnabled);
}

} // namespace
