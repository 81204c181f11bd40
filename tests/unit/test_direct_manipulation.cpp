/*
 * Tests the direct-manipulation tools on the design surface. The first test covers which controls
 * hand mouse-down or focus to doMove. The drag tests move a control by the mouse's travel at 15
 * layout units per pixel, held inside its container's client area. Nudger moves or resizes the
 * chosen control from Ctrl, Shift and arrow keys, both on presses and on repeat ticks. The rubber
 * band catches controls and hands them to the host's MultiTool as a comma list. To Front and To
 * Back rewrite the z-order list. DesignModeSwitch saves each pointer and swaps in SizeAll. The
 * tests share the selection, the grid's row texts, the frame control lbl_surround and the history,
 * which counts steps.
 */
#include "designer/direct_manipulation.h"
#include "designer/property_sheet.h"
#include "designer/selection_frame.h"
#include "fake_platform.h"
#include "launcher/launch_window_template.h"
#include "designer/multi_tool.h"

#include "design_surface.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace bd;

namespace {

using test::DesignSurfaceTest;

// Formats a number the way the property grid writes it, so row texts can be compared with computed
// values.
std::string units(double v)
{
    return formatNumber(v);
}

} // namespace

// ---- Choosing and dragging -------------------------------------------------------------

TEST(DoMoveHooks, MouseDownReachesDoMoveFromEveryControlButTheFiveTheDesignLeavesOut)
{
    // Whether mouse-down, focus, or neither, reaches doMove for each named control.
    struct Case
    {
        const char *name;
        bool mouseDown;
        bool focus;
    };
    // The timer, Command1 and the frame get neither hook. The two drop-down lists are reached by
    // focus instead of mouse-down.
    const Case cases[] = {
        {"lblTitle", true, false},          {"cmdLaunchLearningMode", true, false},
        {"wndPanel1", true, false},         {"chkShuffle", true, false},
        {"lstCategoriesToUse", true, false}, {"Timer1", false, false},
        {"Command1", false, false},         {"lbl_surround", false, false},
        {"lstTestList", false, true},       {"cmbNumOfQuestions", false, true},
    };
    for (const Case &k : cases) {
        EXPECT_EQ(mouseDownCallsDoMove(k.name), k.mouseDown) << k.name;
        EXPECT_EQ(focusCallsDoMove(k.name), k.focus) << k.name;
    }
}

TEST_F(DesignSurfaceTest, DragMovesTheControlByTheMouseTravelInLayoutUnitsWithAnyButton)
{
    // Any of the three buttons can start a drag. Each pass starts from where the last one left
    // lblTitle.
    for (const MouseButtons button : {LeftButton, RightButton, MiddleButton}) {
        SCOPED_TRACE(button);
        const double left = at("lblTitle", "Left"), top = at("lblTitle", "Top");
        const SurfacePoint down{430, 20};
        // doMove chooses the control and fills the grid before anything moves.
        ASSERT_TRUE(tools.drag().doMove(c("lblTitle"), button, down));
        EXPECT_EQ(selection.name(), "lblTitle");
        EXPECT_EQ(row("Caption"), c("lblTitle").text("Caption")) << "the grid is filled when the drag starts";

        // From the down point (430, 20) to (440, 24) is 10 and 4 pixels, which is 150 and 60
        // layout units.
        tools.drag().dragMove({440, 24}, button);
        EXPECT_EQ(at("lblTitle", "Left"), left + 10 * 15);
        EXPECT_EQ(at("lblTitle", "Top"), top + 4 * 15);
        // The grid's Left and Top rows follow, and the frame goes along.
        EXPECT_EQ(row("Left"), units(left + 150));
        EXPECT_EQ(row("Top"), units(top + 60));
        EXPECT_EQ(at("lbl_surround", "Left"), left + 150 - SelectionFrameMargin);

        // Stale text in the Caption row shows whether the grid is refilled when the drag ends.
        grid.setValueBoxText(PropertySheet::indexOf("Caption"), "stale");
        // Travel is measured from the down point, not from the previous move: (417, 18) is 13
        // pixels left and 2 up of (430, 20).
        tools.drag().dragMove({417, 18}, button);
        tools.drag().dragMove({417, 18}, NoButton);
        EXPECT_FALSE(tools.drag().isDragging());
        EXPECT_EQ(at("lblTitle", "Left"), left - 13 * 15);
        EXPECT_EQ(at("lblTitle", "Top"), top - 2 * 15);
        EXPECT_EQ(row("Caption"), c("lblTitle").text("Caption")) << "the grid is filled again at the end";

        // Later mouse moves belong to no drag.
        tools.drag().dragMove({600, 300}, button);
        EXPECT_EQ(at("lblTitle", "Left"), left - 13 * 15);
    }
}

TEST_F(DesignSurfaceTest, RightButtonDragLastsUntilTheRightButtonIsUpWhateverTheLeftDoes)
{
    const double left = at("imgLogo", "Left");
    ASSERT_TRUE(tools.drag().doMove(c("imgLogo"), RightButton, {100, 100}));
    // The left button is pressed too, but the drag tracks only the right button that started it.
    tools.drag().dragMove({105, 100}, RightButton | LeftButton);
    // A mouse-down during the drag, even on another control, starts nothing new.
    EXPECT_TRUE(tools.drag().doMove(c("lblTitle"), RightButton | LeftButton, {105, 100}));
    EXPECT_EQ(tools.drag().control(), &c("imgLogo"));
    EXPECT_EQ(selection.name(), "imgLogo");
    tools.drag().dragMove({108, 100}, RightButton);
    EXPECT_TRUE(tools.drag().isDragging()) << "releasing the untracked left button ends nothing";
    tools.drag().dragMove({110, 100}, LeftButton);
    EXPECT_FALSE(tools.drag().isDragging()) << "the right button, the only tracked one, is up";
    // The last move was at 110, 10 pixels from the down point at 100, before the drag ended.
    EXPECT_EQ(at("imgLogo", "Left"), left + 10 * 15);
}

TEST_F(DesignSurfaceTest, ControlInAPanelStopsWhereTheCursorMeetsThePanelsEdge)
{
    // wndPanel1 lies at (2640, 1710), 5670 x 4500: pixels 176..553 across and 114..413 down.
    EXPECT_EQ(containerClientArea(form, &c("wndPanel1")), (PixelRect{176, 114, 554, 414}));
    const double left = at("chkShuffle", "Left"), top = at("chkShuffle", "Top");

    ASSERT_TRUE(tools.drag().doMove(c("chkShuffle"), LeftButton, {200, 160}));
    // The cursor is held at x = 553, so the travel is 353 pixels instead of 1800.
    tools.drag().dragMove({2000, 160}, LeftButton);
    EXPECT_EQ(at("chkShuffle", "Left"), left + (553 - 200) * 15) << "the cursor stops at the last pixel inside";
    tools.drag().dragMove({2000, 2000}, LeftButton);
    EXPECT_EQ(at("chkShuffle", "Top"), top + (413 - 160) * 15);
    // Coming back, the control is under the pointer again at once.
    tools.drag().dragMove({300, 160}, LeftButton);
    EXPECT_EQ(at("chkShuffle", "Left"), left + 100 * 15);
    EXPECT_EQ(at("chkShuffle", "Top"), top);
    // Both coordinates are held at the panel's top-left pixel (176, 114), giving negative travel.
    tools.drag().dragMove({-40, -40}, NoButton);
    EXPECT_EQ(at("chkShuffle", "Left"), left + (176 - 200) * 15);
    EXPECT_EQ(at("chkShuffle", "Top"), top + (114 - 160) * 15);
}

TEST_F(DesignSurfaceTest, ClientAreasFollowTheModelAndAreCutByTheAreasAroundThem)
{
    // With no container, the area is the window's client area, 752 by 497 pixels.
    EXPECT_EQ(containerClientArea(form, nullptr), (PixelRect{0, 0, 752, 497}));
    (void)c("wndPanel1").setValue("Left", Value(-300.0));
    (void)c("wndPanel1").setValue("Top", Value(6000.0));
    EXPECT_EQ(containerClientArea(form, &c("wndPanel1")), (PixelRect{0, 400, 358, 497}));

    // A control on the window stops at the window's edges.
    const double left = at("lblTitle", "Left");
    ASSERT_TRUE(tools.drag().doMove(c("lblTitle"), LeftButton, {430, 20}));
    // x = -100 is held at 0, so the travel is -430 pixels from the down point at 430.
    tools.drag().dragMove({-100, 20}, NoButton);
    EXPECT_EQ(at("lblTitle", "Left"), left - 430 * 15);
}

TEST_F(DesignSurfaceTest, WithDragOffAMouseDownOnlyChoosesAndFrames)
{
    tools.preferences().dragEnabled = false;
    const double left = at("lblTitle", "Left"), top = at("lblTitle", "Top");
    // With dragging off, doMove returns false, but it still chooses the control and frames it.
    EXPECT_FALSE(tools.drag().doMove(c("lblTitle"), LeftButton, {430, 20}));
    tools.drag().dragMove({500, 90}, LeftButton);
    tools.drag().dragMove({500, 90}, NoButton);
    EXPECT_EQ(at("lblTitle", "Left"), left);
    EXPECT_EQ(at("lblTitle", "Top"), top);
    EXPECT_EQ(selection.name(), "lblTitle");
    EXPECT_EQ(row("Left"), units(left));
    // The frame lies 15 units outside the control on each side, so it is 30 units taller than the
    // control.
    EXPECT_EQ(at("lbl_surround", "Left"), left - 15);
    EXPECT_EQ(at("lbl_surround", "Height"), at("lblTitle", "Height") + 30);
    // Choosing and framing alone leave no step.
    EXPECT_TRUE(history.steps().empty());
}

TEST_F(DesignSurfaceTest, MouseDownChoosesNothingOutsideDesignModeOrWhileTheChooserIsDisabled)
{
    test::FakeDesignHost host(tools.context());
    tools.context().host = &host;
    // The fake host reports the chooser disabled, so mouse-down neither drags nor chooses.
    host.chooserOn = false;
    EXPECT_FALSE(tools.drag().doMove(c("lblTitle"), LeftButton, {430, 20}));
    EXPECT_TRUE(selection.empty()) << "a Find blink is running";

    host.chooserOn = true;
    selectPreviewMode();
    // In Preview Mode neither mouse-down nor drop-down focus chooses.
    EXPECT_FALSE(tools.drag().doMove(c("lblTitle"), LeftButton, {430, 20}));
    tools.drag().focusEntered(c("lstTestList"));
    EXPECT_TRUE(selection.empty()) << "Preview Mode";
}

TEST_F(DesignSurfaceTest, FocusOnADropDownChoosesItWithoutMovingIt)
{
    const double left = at("lstTestList", "Left");
    // Focus chooses and fills the grid but starts no drag, so Left stays put.
    tools.drag().focusEntered(c("lstTestList"));
    EXPECT_EQ(selection.name(), "lstTestList");
    EXPECT_FALSE(tools.drag().isDragging());
    EXPECT_EQ(at("lstTestList", "Left"), left);
    EXPECT_EQ(row("Left"), units(left));
}

TEST_F(DesignSurfaceTest, TheControlWindowsChooserIsToldTheName)
{
    test::FakeDesignHost host(tools.context());
    tools.context().host = &host;
    ASSERT_TRUE(tools.drag().doMove(c("imgLogo"), LeftButton, {100, 100}));
    // cancel ends the drag without a button release. The host's chooser was told the name exactly
    // once.
    tools.drag().cancel();
    EXPECT_EQ(host.chosen, std::vector<std::string>{"imgLogo"});
    EXPECT_EQ(selection.name(), "imgLogo");
    EXPECT_FALSE(tools.drag().isDragging());
}

// ---- Nudging ---------------------------------------------------------------------------

namespace {
// Ctrl with Right, and Ctrl alone for releasing just the arrow.
constexpr NudgeKeys CtrlRight{.ctrl = true, .right = true};
constexpr NudgeKeys CtrlOnly{.ctrl = true};
} // namespace

TEST_F(DesignSurfaceTest, EachPressOfCtrlRightMovesOneStepAtOnce)
{
    choose("lblTitle");
    const double left = at("lblTitle", "Left");
    Nudger &nudger = tools.nudger();
    // Each press moves at once by one pixel, 15 units, and is its own step, so three presses give
    // 45 units and three steps.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(nudger.press(CtrlRight));
        nudger.release(CtrlOnly);
    }
    EXPECT_EQ(at("lblTitle", "Left"), left + 45);
    EXPECT_EQ(row("Left"), units(left + 45));
    EXPECT_EQ(at("lbl_surround", "Left"), left + 45 - 15);
    EXPECT_EQ(history.steps().size(), 3u);
}

TEST_F(DesignSurfaceTest, AHeldCombinationRepeatsOnEveryTickAndIsOneStep)
{
    choose("lblTitle");
    const double top = at("lblTitle", "Top");
    Nudger &nudger = tools.nudger();
    const NudgeKeys ctrlDown{.ctrl = true, .down = true};
    ASSERT_TRUE(nudger.press(ctrlDown));
    // The key's own auto-repeat arrives as a second press. It returns true but does not move
    // again: after two presses Top is up by 15, not 30.
    EXPECT_TRUE(nudger.press(ctrlDown)) << "a key's own repeat";
    EXPECT_EQ(at("lblTitle", "Top"), top + 15);
    // Each tick of the repeat timer moves one more step, so the total is 4 × 15 = 60.
    for (int tick = 0; tick < 3; ++tick)
        EXPECT_TRUE(nudger.step(ctrlDown));
    EXPECT_EQ(at("lblTitle", "Top"), top + 60);
    // Down without Ctrl no longer matches a nudge, so the step fails and the hold ends.
    EXPECT_FALSE(nudger.step(NudgeKeys{.down = true})) << "Ctrl let go: the timer stops";
    EXPECT_FALSE(nudger.holding());
    // The whole hold is one Move step, and undo returns Top to where it was before the first
    // press.
    ASSERT_EQ(history.steps().size(), 1u);
    EXPECT_EQ(history.undoLabel(), EditLabels::Move);
    EXPECT_TRUE(history.undo());
    EXPECT_EQ(at("lblTitle", "Top"), top);
}

TEST_F(DesignSurfaceTest, NudgeTableCtrlMovesShiftResizesCtrlWinsAndTheFirstArrowCounts)
{
    // Each combination and the single property it should change by how much.
    struct Case
    {
        const char *what;
        NudgeKeys keys;
        const char *property; // nullptr: nothing changes
        double change;
    };
    // Ctrl decides over Shift. With two arrows held, Up or Down is used rather than Left or Right.
    // An arrow alone or Ctrl alone does nothing, and press returns false.
    const Case cases[] = {
        {"Ctrl+Up", {.ctrl = true, .up = true}, "Top", -15},
        {"Ctrl+Down", {.ctrl = true, .down = true}, "Top", 15},
        {"Ctrl+Left", {.ctrl = true, .left = true}, "Left", -15},
        {"Ctrl+Right", {.ctrl = true, .right = true}, "Left", 15},
        {"Shift+Up", {.shift = true, .up = true}, "Height", -15},
        {"Shift+Down", {.shift = true, .down = true}, "Height", 15},
        {"Shift+Left", {.shift = true, .left = true}, "Width", -15},
        {"Shift+Right", {.shift = true, .right = true}, "Width", 15},
        {"Ctrl+Shift+Right", {.ctrl = true, .shift = true, .right = true}, "Left", 15},
        {"Ctrl+Up+Right", {.ctrl = true, .up = true, .right = true}, "Top", -15},
        {"Shift+Left+Down", {.shift = true, .down = true, .left = true}, "Height", 15},
        {"Right alone", {.right = true}, nullptr, 0},
        {"Ctrl alone", {.ctrl = true}, nullptr, 0},
    };
    choose("imgLogo");
    const char *place[] = {"Left", "Top", "Width", "Height"};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        // Records all four placement values before each case, so a change to any property other
        // than the expected one fails.
        std::map<std::string, double> before;
        for (const char *p : place)
            before[p] = at("imgLogo", p);
        EXPECT_EQ(tools.nudger().press(k.keys), k.property != nullptr);
        tools.nudger().release({});
        for (const char *p : place) {
            // Only the named property changes, by the case's amount. The rest must stay as they
            // were.
            const double expected = before[p] + (k.property && std::string(p) == k.property ? k.change : 0);
            EXPECT_EQ(at("imgLogo", p), expected) << p;
        }
        if (k.property) {
            EXPECT_EQ(row(k.property), units(at("imgLogo", k.property)));
        }
    }
}

TEST_F(DesignSurfaceTest, NudgingNeedsDesignModeAChosenControlAnOpenProjectAndTheArrowKeys)
{
    test::FakeDesignHost host(tools.context());
    tools.context().host = &host;
    // In the fake host this flag stands for an open project.
    bool &projectOpen = host.preferencesOn;
    const double left = at("lblTitle", "Left");

    tools.nudger().press(CtrlRight);
    tools.nudger().release({});
    EXPECT_EQ(at("lblTitle", "Left"), left) << "nothing chosen";

    // Neither a blank chooser text nor an unknown name finds a control to nudge.
    selection.choose("");
    tools.nudger().press(CtrlRight);
    tools.nudger().release({});
    selection.choose("lblNoSuchControl");
    tools.nudger().press(CtrlRight);
    tools.nudger().release({});
    EXPECT_EQ(at("lblTitle", "Left"), left) << "a blank chooser or an unknown name";

    choose("lblTitle");
    projectOpen = false;
    tools.nudger().press(CtrlRight);
    tools.nudger().release({});
    EXPECT_EQ(at("lblTitle", "Left"), left) << "no project open";

    projectOpen = true;
    // With the arrow keys turned off, neither presses nor timer steps do anything.
    tools.nudger().setArrowKeysEnabled(false);
    EXPECT_FALSE(tools.nudger().press(CtrlRight));
    EXPECT_FALSE(tools.nudger().step(CtrlRight));
    tools.nudger().release({});
    EXPECT_EQ(at("lblTitle", "Left"), left) << "arrow keys cleared";

    tools.nudger().setArrowKeysEnabled(true);
    selectPreviewMode();
    tools.nudger().press(CtrlRight);
    tools.nudger().release({});
    EXPECT_EQ(at("lblTitle", "Left"), left) << "Preview Mode";
    // None of the refused nudges left a step.
    EXPECT_TRUE(history.steps().empty());
}

TEST_F(DesignSurfaceTest, ClearingTheArrowKeysEndsAHold)
{
    choose("lblTitle");
    ASSERT_TRUE(tools.nudger().press(CtrlRight));
    // Turning the arrow keys off while a hold runs ends the hold and closes its step, leaving the
    // one step made by the press.
    tools.nudger().setArrowKeysEnabled(false);
    EXPECT_FALSE(tools.nudger().holding());
    EXPECT_FALSE(history.inStep());
    EXPECT_EQ(history.steps().size(), 1u);
}

TEST_F(DesignSurfaceTest, AWidthTheToolkitRefusesShowsWhatTheControlHas)
{
    choose("imgLogo");
    (void)c("imgLogo").setValue("Width", Value(0.0));
    tools.nudger().press(NudgeKeys{.shift = true, .left = true});
    tools.nudger().release({});
    // The width stays 0, and the grid row shows the value the control actually has.
    EXPECT_EQ(at("imgLogo", "Width"), 0);
    EXPECT_EQ(row("Width"), "0");
}

TEST(NudgeSpeed, EachChoiceGivesItsIntervalAndOtherTextsChangeNothing)
{
    DesignPreferences preferences;
    // The default speed gives 200.
    EXPECT_EQ(preferences.repeatInterval(), 200);
    const std::pair<const char *, int> table[] = {
        {"Very Slow", 500}, {"Slow", 300}, {"Medium", 200}, {"Fast", 100}, {"Very Fast", 1},
    };
    for (const auto &[choice, interval] : table) {
        // Each listed text is accepted and sets the repeat interval shown.
        EXPECT_TRUE(preferences.setSpeed(choice));
        EXPECT_EQ(preferences.repeatInterval(), interval) << choice;
    }
    // Texts are matched exactly: a lower-case form or an empty text is refused and keeps the last
    // speed.
    EXPECT_FALSE(preferences.setSpeed("very fast"));
    EXPECT_FALSE(preferences.setSpeed(""));
    EXPECT_EQ(preferences.speed, "Very Fast");
    EXPECT_EQ(preferences.repeatInterval(), 1);
}

// ---- Rubber band -----------------------------------------------------------------------

namespace {

// A bare surface with a few labels, placed on and around the band from (10, 10) to (100, 100)
// pixels, that is 150 to 1500 layout units.
class RubberBandTest : public testing::Test
{
protected:
    // One label or control to place: top-left corner in layout units, whether it is shown, its
    // kind and its width.
    struct Box
    {
        const char *name;
        double left, top;
        bool visible = true;
        ControlKind kind = ControlKind::Label;
        double width = 300;
    };

    RubberBandTest()
    {
        // The band runs from 150 to 1500 units. The edge cases sit at 150 or 1500, just outside
        // 150 at 100, or just inside at 151 or 1485. lblCornerInside is 9000 wide, so it reaches
        // far past the band while its corner lies inside.
        const Box boxes[] = {
            {"lblInside", 300, 300},
            {"lblOnLeftEdge", 150, 300},
            {"lblOnBottomEdge", 300, 1500},
            {"lblLeftOfIt", 100, 300},
            {"lblCornerInside", 1485, 1485, true, ControlKind::Label, 9000},
            {"lblHidden", 300, 300, false},
            {"Timer1", 300, 300, true, ControlKind::Timer},
            {"lblAlsoInside", 1000, 151},
        };
        for (const Box &b : boxes) {
            Control &c = form.addControl(b.name, b.kind);
            c.setInitial("Left", b.left);
            c.setInitial("Top", b.top);
            c.setInitial("Width", b.width);
            if (!b.visible)
                c.setInitial("Visible", false);
            names.push_back(b.name);
        }
        // The band works only in design mode, which the Preview case turns off.
        role.designMode = true;
        tools.context().host = &host;
        // Stands in for opening the multi-object tool: it records the band as it is while the tool
        // is open, ticks names from the selection text, and counts how many times it opens.
        host.multiTool = [this](const std::string &selection) {
            bandWhileOpen = tools.band().bandRect();
            MultiTool tool(form, names);
            tool.preCheck(selection);
            ticked.clear();
            for (int i = 0; i < tool.checklist().count(); ++i) {
                if (tool.checklist().isChecked(i))
                    ticked.push_back(tool.checklist().name(i));
            }
            ++opened;
        };
    }

    // A full gesture: press, a move to the midpoint, a move to the end, and release. It returns
    // the selection text the release produces.
    std::string band(SurfacePoint from, SurfacePoint to, MouseButtons button = LeftButton)
    {
        tools.band().mouseDown(button, from);
        tools.band().mouseMove(button, {(from.x + to.x) / 2, (from.y + to.y) / 2});
        tools.band().mouseMove(button, to);
        return tools.band().mouseUp(button, to);
    }

    test::FakePlatform platform;
    Form form;
    DesignerRole role;
    Selection selection;
    PropertyGrid grid{form, platform, selection};
    DirectManipulation tools{form, role, selection, grid, nullptr};
    test::FakeDesignHost host{tools.context()};
    std::vector<std::string> names;
    std::vector<std::string> ticked;
    std::optional<PixelRect> bandWhileOpen;
    int opened = 0;
};

} // namespace

TEST_F(RubberBandTest, CatchesShownControlsWhoseCornerLiesStrictlyInside)
{
    // The hidden label and the timer are left out, and so are controls with a corner on or outside
    // an edge. The names come in the order the controls were added, each followed by a comma.
    EXPECT_EQ(band({10, 10}, {100, 100}), "lblInside,lblCornerInside,lblAlsoInside,");
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(ticked, (std::vector<std::string>{"lblInside", "lblCornerInside", "lblAlsoInside"}));
    EXPECT_EQ(bandWhileOpen, (PixelRect{10, 10, 100, 100})) << "the band stays drawn while the tool is open";
    // After the release the band is cleared and its start and end points are reset.
    EXPECT_EQ(tools.band().bandRect(), std::nullopt);
    EXPECT_EQ(tools.band().start().x, 0);
    EXPECT_EQ(tools.band().end().y, 0);
}

TEST_F(RubberBandTest, GesturesThatCatchNothingOpenNothing)
{
    struct Case
    {
        const char *what;
        SurfacePoint from, to;
        MouseButtons button;
        bool designMode;
        const char *selection;
    };
    // A band drawn backwards catches the same controls. Starting on the surface's left or top
    // edge, catching no control, using the right button, or Preview Mode all give an empty
    // selection and open nothing.
    const Case cases[] = {
        {"drawn up and to the left", {100, 100}, {10, 10}, LeftButton, true, "lblInside,lblCornerInside,lblAlsoInside,"},
        {"from the left edge", {0, 10}, {100, 100}, LeftButton, true, ""},
        {"from the top edge", {10, 0}, {100, 100}, LeftButton, true, ""},
        {"around no control", {200, 200}, {300, 300}, LeftButton, true, ""},
        {"with the right button", {10, 10}, {100, 100}, RightButton, true, ""},
        {"in Preview Mode", {10, 10}, {100, 100}, LeftButton, false, ""},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        // Each case sets the mode itself, since the cases share one fixture.
        role.designMode = k.designMode;
        opened = 0;
        EXPECT_EQ(band(k.from, k.to, k.button), k.selection);
        EXPECT_EQ(opened, std::string(k.selection).empty() ? 0 : 1);
        EXPECT_EQ(tools.band().bandRect(), std::nullopt);
    }
}

TEST_F(RubberBandTest, AClickWithoutMovementSelectsAndDrawsNothing)
{
    // A press with no move draws no band.
    tools.band().mouseDown(LeftButton, {50, 50});
    EXPECT_EQ(tools.band().bandRect(), std::nullopt);
    EXPECT_EQ(tools.band().mouseUp(LeftButton, {50, 50}), "");
    EXPECT_EQ(opened, 0);
}

TEST_F(RubberBandTest, TheBandIsDrawnBetweenItsCornersWhicheverWayItIsDragged)
{
    tools.band().mouseDown(LeftButton, {100, 80});
    // The rectangle is built from the smaller and larger of each coordinate, so a band dragged up
    // and left still has its corners ordered.
    tools.band().mouseMove(LeftButton, {10, 20});
    EXPECT_EQ(tools.band().bandRect(), (PixelRect{10, 20, 100, 80}));
    // Moves without the left button leave the band where it was.
    tools.band().mouseMove(RightButton, {300, 300});
    EXPECT_EQ(tools.band().bandRect(), (PixelRect{10, 20, 100, 80})) << "moves without the left button";
    // From the start (100, 80) to (120, 30) gives left 100, top 30, right 120, bottom 80.
    tools.band().mouseMove(LeftButton, {120, 30});
    EXPECT_EQ(tools.band().bandRect(), (PixelRect{100, 30, 120, 80}));
}

// ---- To Front and To Back ----------------------------------------------------------------

TEST_F(DesignSurfaceTest, ToFrontAndToBackKeepOneLinePerControlAtTheEnd)
{
    // Lines for lblLink11 and lblLink1 are both present, so a name that is a prefix of another
    // must not match the wrong line.
    role.zorderList = ZOrderList("ZORDER LIST\r\nf.lblLink11.zorder 0\r\nf.lblLink1.zorder 1\r\nf.imgLogo.zorder 1\r\n");
    choose("lblLink1");
    ASSERT_TRUE(tools.toFront());
    // Pressing To Front twice still leaves one lblLink1 line, now at the end with zorder 0.
    // lblLink11's line is untouched.
    ASSERT_TRUE(tools.toFront());
    EXPECT_EQ(role.zorderList.text(),
              "ZORDER LIST\r\nf.lblLink11.zorder 0\r\nf.imgLogo.zorder 1\r\nf.lblLink1.zorder 0\r\n");
    EXPECT_EQ(form.zOrder(c("lblLink1").container()).front(), &c("lblLink1"));

    choose("lblLink11");
    // To Back removes lblLink11's earlier line and appends it with zorder 1.
    ASSERT_TRUE(tools.toBack());
    EXPECT_EQ(role.zorderList.text(),
              "ZORDER LIST\r\nf.imgLogo.zorder 1\r\nf.lblLink1.zorder 0\r\nf.lblLink11.zorder 1\r\n");
    EXPECT_EQ(form.zOrder(c("lblLink11").container()).back(), &c("lblLink11"));
}

TEST_F(DesignSurfaceTest, ToFrontWithNoControlChosenDoesNothing)
{
    role.zorderList = ZOrderList("ZORDER LIST\r\n");
    const std::vector<Control *> order = form.zOrder(nullptr);
    // The chooser's prompt text, an empty text and an unknown name all choose no control.
    for (const char *text : {"-- Choose a Control --", "", "lblNoSuchControl"}) {
        selection.choose(text);
        EXPECT_FALSE(tools.toFront()) << text;
        EXPECT_FALSE(tools.toBack()) << text;
    }
    // The list text, the form's order and the history are all unchanged.
    EXPECT_EQ(role.zorderList.text(), "ZORDER LIST\r\n");
    EXPECT_EQ(form.zOrder(nullptr), order);
    EXPECT_TRUE(history.steps().empty());
}

// ---- Preview Mode and Design Mode --------------------------------------------------------

namespace {

class ModeSwitchTest : public testing::Test
{
protected:
    ModeSwitchTest()
    {
        // The template gives each control its designed pointer, such as lblLink1's custom one.
        buildLaunchWindow(form);
    }

    // Every control's pointer, nothing for the controls without one.
    std::vector<std::optional<int32_t>> pointers() const
    {
        // One entry per control in form order, empty where the control has no MousePointer
        // property.
        std::vector<std::optional<int32_t>> all;
        for (const auto &c : form.controls()) {
            const auto p = c->property("MousePointer");
            all.push_back(p ? std::optional<int32_t>(p->toInt()) : std::nullopt);
        }
        return all;
    }
    bool frameVisible() { return form.control("lbl_surround")->boolean("Visible"); }

    Form form;
    DesignerRole role;
    DesignModeSwitch modes;
};

} // namespace

TEST_F(ModeSwitchTest, DesignModeGivesSizeAllPointersAndPreviewPutsTheDesignsBack)
{
    const auto original = pointers();
    // lblLink1 starts with a custom pointer, so restoring it back exactly is part of the check.
    ASSERT_EQ(form.control("lblLink1")->integer("MousePointer"), PointerCustom);

    modes.selectDesignMode(form, role);
    EXPECT_TRUE(role.designMode);
    EXPECT_TRUE(frameVisible());
    // Design Mode saves each control's pointer as text, with an empty string for controls that
    // have none.
    const auto &saved = modes.savedPointers();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->size(), 1000u);
    const auto designing = pointers();
    for (size_t i = 0; i < original.size(); ++i) {
        SCOPED_TRACE(form.controls()[i]->name());
        EXPECT_EQ((*saved)[i], original[i] ? std::to_string(*original[i]) : std::string());
        // In Design Mode every control with a pointer shows SizeAll.
        EXPECT_EQ(designing[i], original[i] ? std::optional<int32_t>(PointerSizeAll) : std::nullopt);
    }

    // Preview puts back the saved pointers and hides the frame.
    modes.selectPreviewMode(form, role);
    EXPECT_FALSE(role.designMode);
    EXPECT_FALSE(frameVisible());
    EXPECT_EQ(pointers(), original);
    EXPECT_EQ(form.control("lblLink1")->integer("MousePointer"), PointerCustom);
}

TEST_F(ModeSwitchTest, SelectingTheSelectedModeAgainChangesNothing)
{
    // Preview before Design was ever selected: no list, nothing touched.
    (void)form.control("lblTitle")->setValue("MousePointer", Value(3));
    (void)form.control("lbl_surround")->setValue("Visible", Value(true));
    // With no saved list yet, Preview leaves the set pointer and the visible frame alone.
    modes.selectPreviewMode(form, role);
    EXPECT_FALSE(modes.savedPointers().has_value());
    EXPECT_EQ(form.control("lblTitle")->integer("MousePointer"), 3);
    EXPECT_TRUE(frameVisible());

    modes.selectDesignMode(form, role);
    (void)form.control("lblTitle")->setValue("MousePointer", Value(5));
    // Design Mode is already on, so the second selection saves nothing. The 5 set in between
    // stays.
    modes.selectDesignMode(form, role);
    EXPECT_EQ(form.control("lblTitle")->integer("MousePointer"), 5) << "not recorded again";
    modes.selectPreviewMode(form, role);
    // Preview restores from the list saved when Design Mode was first entered, which recorded 3.
    EXPECT_EQ(form.control("lblTitle")->integer("MousePointer"), 3) << "the list of the change from Preview";
}
