/*
 * Tests undo and redo of design edits. First come the model's restore calls, which put a z-order,
 * value or item list back without the side effects an ordinary assignment would cause. Then come
 * DesignHistory steps: an edit, a record or an EditScope opens a step, records the properties that
 * change before and after, and closes it. Undo and redo apply those records and tell observers.
 * The tools (drag, nudger, To Front, grid editors, MultiTool, Find) are each expected to leave
 * exactly one step that leaves out unrelated changes made meanwhile. isModified compares the
 * history's position with the last markSaved point.
 */
#include "designer/design_history.h"
#include "designer/control_window_state.h"
#include "designer/text_editor.h"
#include "designer/direct_manipulation.h"
#include "designer/property_sheet.h"
#include "designer/selection_frame.h"
#include "fake_platform.h"
#include "launcher/launch_window_template.h"
#include "designer/multi_tool.h"

#include "design_surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace bd;

// ---- The model's restore operations ------------------------------------------------------

TEST(ControlModelRestore, ZOrderIsPutBackOnlyAsAnOrderOfTheSameControls)
{
    // Three labels and a panel on the window, plus one label inside the panel, which belongs to
    // the panel's z-order rather than the window's.
    Form form;
    Control &a = form.addControl("a", ControlKind::Label);
    Control &b = form.addControl("b", ControlKind::Label);
    Control &c = form.addControl("c", ControlKind::Label);
    Control &panel = form.addControl("panel", ControlKind::PictureBox);
    Control &inPanel = form.addControl("inPanel", ControlKind::Label, &panel);
    std::vector<std::string> told;
    // Collects only z-order notifications, to show which controls a restore reports.
    form.addObserver([&](Control &control, std::string_view property) {
        if (property == "ZOrder")
            told.push_back(control.name());
    });

    // Against the adding order a, b, c, panel, the order c, b, a, panel keeps b and the panel in
    // place, so only c and a are told.
    ASSERT_TRUE(form.restoreZOrder(nullptr, {&c, &b, &a, &panel}).ok());
    EXPECT_EQ(form.zOrder(nullptr), (std::vector<Control *>{&c, &b, &a, &panel}));
    EXPECT_EQ(told, (std::vector<std::string>{"c", "a"})) << "only the controls whose place changed";

    told.clear();
    // Each rejected list is not a permutation of the window's own children: one short, one
    // containing the panel's child, one with a duplicate.
    EXPECT_FALSE(form.restoreZOrder(nullptr, {&c, &b, &a}).ok()) << "one missing";
    EXPECT_FALSE(form.restoreZOrder(nullptr, {&c, &b, &a, &inPanel}).ok()) << "a control of another container";
    EXPECT_FALSE(form.restoreZOrder(nullptr, {&c, &b, &a, &a}).ok()) << "one twice";
    // A rejected restore leaves the order as it was and tells no observer.
    EXPECT_EQ(form.zOrder(nullptr), (std::vector<Control *>{&c, &b, &a, &panel}));
    EXPECT_TRUE(told.empty());
    // A container's own children are a valid order for that container.
    EXPECT_TRUE(form.restoreZOrder(&panel, {&inPanel}).ok());
}

TEST(ControlModelRestore, ValuesAndItemsGoBackWithoutKnockOnEffects)
{
    Form form;
    Control &one = form.addControl("optOne", ControlKind::OptionButton);
    Control &two = form.addControl("optTwo", ControlKind::OptionButton);
    Control &list = form.addControl("cmbList", ControlKind::ComboBox);
    (void)two.setValue("Value", Value(true));
    list.addItem("x");
    list.addItem("y");
    (void)list.setValue("ListIndex", Value(int32_t(1)));
    std::vector<std::string> told;
    form.addObserver([&](Control &control, std::string_view property) {
        told.push_back(control.name() + "." + std::string(property));
    });

    // restoreValue addresses a value by its index in the kind's property list, not by name.
    const int valueIndex = one.info().indexOf("Value");
    one.restoreValue(valueIndex, Value(true));
    EXPECT_TRUE(one.boolean("Value"));
    // Option buttons clear each other on assignment, so two staying true shows that restore skips
    // that rule.
    EXPECT_TRUE(two.boolean("Value")) << "an assignment would have cleared it";

    // Both -1 and one past the last stored value fall outside the range, and both restores are
    // dropped.
    one.restoreValue(-1, Value(false));
    one.restoreValue(int(one.storedValues().size()), Value(false));
    EXPECT_TRUE(one.boolean("Value")) << "an index outside the kind's properties is ignored";

    list.restoreItems({"z"});
    EXPECT_EQ(list.items(), std::vector<std::string>{"z"});
    // restoreItems replaces the list but leaves ListIndex at 1, even though only one item remains.
    EXPECT_EQ(list.integer("ListIndex"), 1) << "the index is a value of its own";
    // Each restore tells observers once, and items are reported under the property name List.
    EXPECT_EQ(told, (std::vector<std::string>{"optOne.Value", "cmbList.List"}));
}

// ---- Undo and redo of each kind of edit --------------------------------------------------

namespace {

class DesignHistoryTest : public test::DesignSurfaceTest
{
protected:
    // Counts each time the history applies a step back or forward, so tests can see that undo went
    // through the restore path.
    DesignHistoryTest() { history.setRestoreObserver([this] { ++restored; }); }

    int restored = 0;
};

} // namespace

// With AutoSize on and WordWrap off, a caption change also changes Width. The step has to capture
// that knock-on change.
TEST_F(DesignHistoryTest, PropertyChangeUndoesAndRedoesWithItsKnockOnEffects)
{
    // These setValue calls happen outside any step, so they are part of the starting design and
    // undo does not reach them.
    Control &label = c("lblTitle");
    (void)label.setValue("WordWrap", Value(false));
    (void)label.setValue("AutoSize", Value(true));
    const std::string caption = label.text("Caption");
    const double width = label.number("Width");

    ASSERT_TRUE(history.edit("Caption", [&] { (void)label.setProperty("Caption", "A much longer caption than before"); }));
    const double grown = label.number("Width");
    ASSERT_NE(grown, width) << "the auto-sized label took its caption's size";
    EXPECT_EQ(history.undoLabel(), "Caption");

    std::vector<std::string> told;
    // The observer is added after the edit, so it hears only what undo reports.
    form.addObserver([&](Control &control, std::string_view property) {
        told.push_back(control.name() + "." + std::string(property));
    });
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(label.text("Caption"), caption);
    // The width returns too, which shows that undo restores recorded values rather than re-running
    // the caption's autosize.
    EXPECT_EQ(label.number("Width"), width);
    EXPECT_NE(std::find(told.begin(), told.end(), "lblTitle.Caption"), told.end()) << "views hear of it";
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(history.redoLabel(), "Caption");

    ASSERT_TRUE(history.redo());
    EXPECT_EQ(label.text("Caption"), "A much longer caption than before");
    EXPECT_EQ(label.number("Width"), grown);
    // Only one step exists, so a second redo has nothing left.
    EXPECT_FALSE(history.redo());
}

TEST_F(DesignHistoryTest, ADragIsOneStep)
{
    const double left = at("imgLogo", "Left"), top = at("imgLogo", "Top");
    // doMove opens the step at mouse-down. Each dragMove with the button held moves within that
    // same step.
    ASSERT_TRUE(tools.drag().doMove(c("imgLogo"), LeftButton, {100, 100}));
    // x % 3 jitters the top, so the control also moves vertically during the drag.
    for (int x = 101; x <= 120; ++x)
        tools.drag().dragMove({x, 100 + x % 3}, LeftButton);
    EXPECT_FALSE(history.canUndo()) << "nothing to undo in the middle of a drag";
    EXPECT_FALSE(history.undo());
    // A move with no button ends the drag and closes the step, even at a new point.
    tools.drag().dragMove({120, 95}, NoButton);
    ASSERT_EQ(history.steps().size(), 1u);
    EXPECT_EQ(history.undoLabel(), EditLabels::Move);

    const double movedLeft = at("imgLogo", "Left"), movedTop = at("imgLogo", "Top");
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(at("imgLogo", "Left"), left);
    EXPECT_EQ(at("imgLogo", "Top"), top);
    ASSERT_TRUE(history.redo());
    EXPECT_EQ(at("imgLogo", "Left"), movedLeft);
    EXPECT_EQ(at("imgLogo", "Top"), movedTop);
}

TEST_F(DesignHistoryTest, ChoosingAControlRecordsNothingThoughTheFrameMoves)
{
    // A drag that never leaves its starting pixel, then focus on a drop-down: both only choose a
    // control.
    ASSERT_TRUE(tools.drag().doMove(c("imgLogo"), LeftButton, {100, 100}));
    tools.drag().dragMove({100, 100}, NoButton);
    tools.drag().focusEntered(c("lstTestList"));
    // Framing inside a step, from the back of the window to the front, is no design change.
    (void)c("lbl_surround").zorder(1);
    // The frame moves from the back to around lblTitle, but frame changes are left out of steps,
    // so edit reports that it recorded nothing.
    EXPECT_FALSE(history.edit("Frame", [&] { frameControl(form, c("lblTitle")); }));
    EXPECT_TRUE(history.steps().empty());
    EXPECT_FALSE(history.isModified());
}

TEST_F(DesignHistoryTest, UndoOfAReorderPutsBackTheOrderAndTheListText)
{
    const std::string listText = "ZORDER LIST\r\nf.lblLink1.zorder 1\r\n";
    // The z-order list starts with one line for lblLink1, which To Front rewrites and undo must
    // restore word for word.
    role.zorderList = ZOrderList(listText);
    Control &link = c("lblLink1");
    const std::vector<Control *> order = form.zOrder(link.container());
    tools.context().choose(link);

    ASSERT_TRUE(tools.toFront());
    const std::vector<Control *> reordered = form.zOrder(link.container());
    ASSERT_NE(reordered, order);
    EXPECT_EQ(history.undoLabel(), EditLabels::ToFront);

    // The frame is not part of the record: put it somewhere else first and it stays there.
    Control &frame = c("lbl_surround");
    (void)frame.zorder(1);
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(role.zorderList.text(), listText);
    std::vector<Control *> expected = order;
    // zorder(1) sent the frame to the end of the order after the step was recorded. Undo puts
    // every other control back and leaves the frame at the end.
    std::erase(expected, &frame);
    expected.push_back(&frame);
    EXPECT_EQ(form.zOrder(link.container()), expected);

    ASSERT_TRUE(history.redo());
    // Redo rewrites the list line to zorder 0 and puts lblLink1 at the front.
    EXPECT_EQ(role.zorderList.text(), "ZORDER LIST\r\nf.lblLink1.zorder 0\r\n");
    EXPECT_EQ(form.zOrder(link.container()).front(), &link);
}

TEST_F(DesignHistoryTest, AMultiObjectCommandUndoesAsAWhole)
{
    const std::vector<std::string> names = {"imgLogo", "lblTitle", "cmdLaunchLearningMode"};
    // The tool works on the listed controls whose checklist entries are ticked, so all three are
    // ticked first.
    MultiTool tool(form, names);
    for (const std::string &n : names)
        tool.checklist().setChecked(tool.checklist().indexOf(n), true);
    std::vector<double> lefts;
    for (const std::string &n : names)
        lefts.push_back(form.control(n)->number("Left"));

    // Align Lefts gives every ticked control the first one's Left. All three changes form one
    // step, so a single undo restores each original Left.
    ASSERT_TRUE(history.edit("Align Lefts", [&] { tool.doAlignLefts(); }));
    for (const std::string &n : names)
        EXPECT_EQ(form.control(n)->number("Left"), lefts[0]) << n;
    ASSERT_TRUE(history.undo());
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(form.control(names[i])->number("Left"), lefts[i]) << names[i];
    ASSERT_TRUE(history.redo());
    EXPECT_EQ(at("lblTitle", "Left"), lefts[0]);
}

TEST_F(DesignHistoryTest, NestedStepsJoinAndEmptyStepsAreNotKept)
{
    tools.context().choose(c("lblTitle"));
    const double left = at("lblTitle", "Left"), width = at("lblTitle", "Width");
    // The drag's step stays open until the mouse is released.
    ASSERT_TRUE(tools.drag().doMove(c("lblTitle"), LeftButton, {430, 20}));
    // A nudge while dragging changes the same control and joins the drag's step.
    tools.nudger().press(NudgeKeys{.shift = true, .right = true});
    tools.nudger().release({});
    tools.drag().dragMove({440, 20}, NoButton);
    ASSERT_EQ(history.steps().size(), 1u);
    EXPECT_EQ(history.undoLabel(), EditLabels::Move);
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(at("lblTitle", "Left"), left);
    // One undo restores both the Left from the drag and the Width from the nudge.
    EXPECT_EQ(at("lblTitle", "Width"), width);

    // An edit that changes nothing returns false and leaves no step.
    EXPECT_FALSE(history.edit("Nothing", [] {}));
    EXPECT_FALSE(history.commit()) << "a commit without a begin";
    // The earlier undo left a redo step. Neither the empty edit nor the stray commit discards it.
    EXPECT_TRUE(history.canRedo()) << "an empty step keeps the redo steps";
}

TEST_F(DesignHistoryTest, UndoKeepsWhatHappenedSinceToOtherProperties)
{
    ASSERT_TRUE(history.edit("Caption", [&] { (void)c("lblTitle").setProperty("Caption", "New"); }));
    // Preview Mode changes MousePointer and hides the frame after the caption step was recorded.
    selectPreviewMode();
    const int32_t pointer = c("lblTitle").integer("MousePointer");
    ASSERT_NE(pointer, PointerSizeAll);
    ASSERT_TRUE(history.undo());
    // Undo restores only the caption it recorded. The pointer and the hidden frame keep their
    // Preview values.
    EXPECT_EQ(c("lblTitle").integer("MousePointer"), pointer);
    EXPECT_FALSE(c("lbl_surround").boolean("Visible"));
}

TEST_F(DesignHistoryTest, ModifiedMeansAwayFromTheSavedPoint)
{
    EXPECT_FALSE(history.isModified()) << "a project just opened";
    ASSERT_TRUE(history.edit("Caption", [&] { (void)c("lblTitle").setProperty("Caption", "One"); }));
    EXPECT_TRUE(history.isModified());
    // The saved point is the current position in the history, so moving away from it in either
    // direction counts as modified.
    history.markSaved();
    EXPECT_FALSE(history.isModified());
    ASSERT_TRUE(history.undo());
    EXPECT_TRUE(history.isModified());
    ASSERT_TRUE(history.redo());
    EXPECT_FALSE(history.isModified());

    // Undo past the saved point and edit: the saved design can no longer be reached.
    ASSERT_TRUE(history.undo());
    ASSERT_TRUE(history.edit("Caption", [&] { (void)c("lblTitle").setProperty("Caption", "Two"); }));
    EXPECT_FALSE(history.canRedo());
    EXPECT_TRUE(history.isModified());
    ASSERT_TRUE(history.undo());
    // Back at the opened design, but the file on disk holds "One", so the design still counts as
    // modified.
    EXPECT_TRUE(history.isModified()) << "back at the opened design, but it was saved with \"One\"";
}

TEST_F(DesignHistoryTest, OpeningAProjectStartsAnEmptyHistory)
{
    ASSERT_TRUE(history.edit("Caption", [&] { (void)c("lblTitle").setProperty("Caption", "One"); }));
    Form other;
    buildLaunchWindow(other);
    ZOrderList otherList;
    // reset points the history at another form and z-order list and drops its steps and saved
    // point.
    history.reset(other, otherList);
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.isModified());
    ASSERT_TRUE(history.edit("Caption", [&] { (void)other.control("lblTitle")->setProperty("Caption", "Two"); }));
    ASSERT_TRUE(history.undo());
    // The old form keeps "One" because its step was dropped, and the new step's undo acts on the
    // other form only.
    EXPECT_EQ(c("lblTitle").text("Caption"), "One") << "the closed surface is left alone";
    EXPECT_NE(other.control("lblTitle")->text("Caption"), "Two");
}

TEST_F(DesignHistoryTest, EditScopeRecordsAnEditorSession)
{
    {
        // The scope opens a step on construction and closes it when the block ends, like an editor
        // that stays open while the user types.
        EditScope session(&history, "Tag");
        // Two records of the same property in one step merge into a single entry. Its before value
        // is taken before the first record.
        history.record([&] { (void)c("cmdLaunchLearningMode").setProperty("Tag", "<OPTIONS>"); });
        history.record([&] { (void)c("cmdLaunchLearningMode").setProperty("Tag", "<OPTIONS>|<CLOSE>"); });
        EXPECT_TRUE(history.inStep());
    }
    ASSERT_EQ(history.steps().size(), 1u);
    // One property entry, even though Tag changed twice.
    EXPECT_EQ(history.steps()[0].properties.size(), 1u);
    const std::string before = history.steps()[0].properties[0].before.text();
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(c("cmdLaunchLearningMode").text("Tag"), before);
}

// ---- One step per author operation, and nothing else in it -------------------------------

namespace {

class AuthorOperationTest : public DesignHistoryTest
{
protected:
    AuthorOperationTest()
    {
        // With the history attached, the grid's row editors and dialogs record into steps.
        grid.setHistory(&history);
        // Counts every notification the history sends, which the step test compares with the
        // number of steps, undos and redos.
        history.addObserver([this] { ++told; });
    }

    // Runs the operation and checks that it left exactly one step, which undo takes back to
    // the design as it was and redo brings again.
    void expectOneStep(const char *name, const std::function<void()> &operation)
    {
        // Labels any failure with the operation's name.
        SCOPED_TRACE(name);
        const size_t stepsBefore = history.steps().size();
        // Captures every control's properties and the z-order list, so any stray change shows in
        // the comparison.
        const DesignState before = DesignState::capture(form, role.zorderList);
        operation();
        // The operation must have closed its step. An editor still open would leave it open.
        EXPECT_FALSE(history.inStep());
        ASSERT_EQ(history.steps().size(), stepsBefore + 1);
        const DesignState after = DesignState::capture(form, role.zorderList);
        // Guards against an operation that silently did nothing, which would make the undo checks
        // pass trivially.
        ASSERT_FALSE(before == after);
        ASSERT_TRUE(history.undo());
        // Undo must return exactly to the captured design. Anything recorded twice or left out
        // would break the equality.
        EXPECT_TRUE(DesignState::capture(form, role.zorderList) == before);
        ASSERT_TRUE(history.redo());
        EXPECT_TRUE(DesignState::capture(form, role.zorderList) == after);
    }

    std::unique_ptr<MultiTool> multiOn(std::initializer_list<const char *> names)
    {
        // Builds the tool on just these controls and ticks each one, so its commands act on all of
        // them.
        std::vector<std::string> list(names.begin(), names.end());
        auto tool = std::make_unique<MultiTool>(form, list);
        for (const std::string &n : list)
            tool->checklist().setChecked(tool->checklist().indexOf(n), true);
        // Without the history the tool's commands would change the form without leaving a step.
        tool->setHistory(&history);
        return tool;
    }

    int told = 0;
};

} // namespace

TEST_F(AuthorOperationTest, EachOperationIsOneStep)
{
    expectOneStep("a drag", [&] {
        // Ten one-pixel moves, then release at the last point.
        ASSERT_TRUE(tools.drag().doMove(c("imgLogo"), LeftButton, {100, 100}));
        for (int x = 101; x <= 110; ++x)
            tools.drag().dragMove({x, 100}, LeftButton);
        tools.drag().dragMove({110, 100}, NoButton);
    });
    expectOneStep("a held nudge", [&] {
        // Ctrl+Right moves once on press and once on each timer step. Release closes the one step
        // for all three moves.
        choose("lblTitle");
        const NudgeKeys held{.ctrl = true, .right = true};
        ASSERT_TRUE(tools.nudger().press(held));
        ASSERT_TRUE(tools.nudger().step(held));
        ASSERT_TRUE(tools.nudger().step(held));
        tools.nudger().release({});
    });
    expectOneStep("To Front", [&] {
        // lblLink1 is sent to the back, changing both the form's order and the z-order list.
        choose("lblLink1");
        ASSERT_TRUE(tools.toBack());
    });
    expectOneStep("an editor session", [&] {
        choose("lblSummary");
        // The editor is a local of this lambda, so its session ends, and its step closes, when the
        // lambda returns.
        auto editor = grid.openRowEditor(PropertySheet::indexOf("Caption"));
        ASSERT_NE(editor, nullptr);
        auto &text = static_cast<TextEditor &>(*editor);
        text.setText("A");
        text.setText("AB");
        text.setText("ABC");
        // Three typed texts so far, and the step stays open while the editor exists.
        EXPECT_TRUE(history.inStep()) << "open as long as the editor";
    });
    expectOneStep("the colour dialog", [&] {
        choose("lblSummary");
        // The fake platform answers the next colour dialog with this colour.
        platform.colourAnswers.push_back(uint32_t(rgb(1, 2, 3)));
        // The colour row opens a dialog rather than an editor, so nothing is returned. The chosen
        // colour is applied as one step.
        EXPECT_EQ(grid.openRowEditor(PropertySheet::indexOf("BackColor")), nullptr);
    });
    // Each temporary tool is destroyed at the end of its lambda, after its command has closed its
    // step.
    expectOneStep("a layout command", [&] { multiOn({"imgLogo", "lblTitle"})->runLayoutCommand("tops"); });
    expectOneStep("a pad arrow", [&] { multiOn({"imgLogo", "lblTitle"})->pressPad(PadArrow::SizeRight); });
    expectOneStep("Advanced apply", [&] {
        const auto tool = multiOn({"lblTitle", "lblSummary"});
        tool->valueTab().setTargetProperty("Caption");
        tool->valueTab().setValueText("Same");
        tool->applyValue();
    });
    // Eight operations, each adding one step.
    EXPECT_EQ(history.steps().size(), 8u);
    // Each operation, its undo and its redo notify observers, so at least three notifications per
    // operation.
    EXPECT_GE(told, 8 * 3) << "each step, undo and redo is told";
}

TEST_F(AuthorOperationTest, WhatChangesMeanwhileIsNotPartOfTheStep)
{
    choose("lblSummary");
    const double titleLeft = at("lblTitle", "Left");
    const std::string caption = c("lblSummary").text("Caption");
    ControlWindowState window;
    window.projectOpen = true;
    {
        // The editor lives until the end of this block, so everything inside happens during its
        // session.
        auto editor = grid.openRowEditor(PropertySheet::indexOf("Caption"));
        auto &text = static_cast<TextEditor &>(*editor);
        text.setText("Typed");
        // While the editor is open a timer changes another property, and Find blinks the
        // control being edited.
        (void)c("lblTitle").setValue("Left", Value(titleLeft + 300));
        // Find blinks lblSummary by toggling its Visible, and three ticks run during the session.
        ASSERT_TRUE(startFind(window, form.control("lblSummary")));
        for (int tick = 0; tick < 3; ++tick)
            (void)findTick(window, &history);
        text.setText("Typed more");
    }
    ASSERT_EQ(history.steps().size(), 1u);
    // Neither the Left change nor Find's blinking is in the step. Only the caption is.
    ASSERT_EQ(history.steps()[0].properties.size(), 1u) << "the caption only";
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(c("lblSummary").text("Caption"), caption);
    // lblSummary is visible after undo, so Find's blinking left no recorded Visible value behind.
    EXPECT_TRUE(c("lblSummary").boolean("Visible"));
    EXPECT_EQ(at("lblTitle", "Left"), titleLeft + 300) << "the timer's change stays";
}

TEST_F(AuthorOperationTest, FindEndingOnAHiddenControlIsAStepOfItsOwnOrNoneInsideAnother)
{
    ControlWindowState window;
    window.projectOpen = true;
    (void)c("lblSummary").setValue("Visible", Value(false));
    const auto blink = [&] {
        ASSERT_TRUE(startFind(window, form.control("lblSummary")));
        // Ticks until findTick reports that the blink is over.
        while (!findTick(window, &history)) {
        }
    };
    blink();
    // Ending on a hidden control leaves it shown, and with no step open that change becomes a step
    // labelled Find.
    ASSERT_EQ(history.steps().size(), 1u);
    EXPECT_EQ(history.undoLabel(), "Find");
    ASSERT_TRUE(history.undo());
    EXPECT_FALSE(c("lblSummary").boolean("Visible"));

    // Ending while an editor session is open: shown, counted as a change, but not in the session.
    history.markSaved();
    {
        EditScope session(&history, "Tag");
        // The blink ends while the Tag session is open. Its Visible change is counted but kept out
        // of the session's step.
        blink();
        history.record([&] { (void)c("lblSummary").setProperty("Tag", "x"); });
    }
    EXPECT_TRUE(c("lblSummary").boolean("Visible"));
    EXPECT_TRUE(history.isModified());
    ASSERT_TRUE(history.undo());
    // Undoing the session restores Tag only, so the control stays shown.
    EXPECT_TRUE(c("lblSummary").boolean("Visible")) << "undoing the session leaves the blink's end";
}

TEST_F(AuthorOperationTest, ConsecutiveEditsOfOnePropertyMerge)
{
    // Each call opens one editor session that ends when the lambda returns.
    const auto session = [&](const char *control, const char *property, const char *text) {
        choose(control);
        auto editor = grid.openRowEditor(PropertySheet::indexOf(property));
        ASSERT_NE(editor, nullptr);
        static_cast<TextEditor &>(*editor).setText(text);
    };
    const std::string caption = c("lblSummary").text("Caption");
    session("lblSummary", "Caption", "One");
    session("lblSummary", "Caption", "Two");
    // A second session on the same control and property merges into the step before it.
    ASSERT_EQ(history.steps().size(), 1u) << "two sessions on one property";
    session("lblTitle", "Caption", "Other control");
    session("lblSummary", "Caption", "Three");
    // A session on lblTitle breaks the run, so the later lblSummary session starts a new step.
    ASSERT_EQ(history.steps().size(), 3u) << "another control in between";

    // The caption box's run of typing, with its key.
    for (const char *typed : {"W", "Wi", "Win"})
        (void)history.edit("Caption", [&] { (void)form.window().setValue("Caption", Value(std::string(typed))); },
                           "window.Caption");
    ASSERT_EQ(history.steps().size(), 4u);
    // The save point ends the run. The next edit with the same key starts a fresh step.
    history.markSaved();
    const std::string saved = form.window().text("Caption");
    (void)history.edit("Caption", [&] { (void)form.window().setValue("Caption", Value(std::string("Wind"))); },
                       "window.Caption");
    ASSERT_EQ(history.steps().size(), 5u) << "a save lies between";

    // Typed back to where the run began: the merged step is no change and goes.
    (void)history.edit("Caption", [&] { (void)form.window().setValue("Caption", Value(saved)); }, "window.Caption");
    EXPECT_EQ(history.steps().size(), 4u);
    EXPECT_FALSE(history.isModified());

    // Four steps are left. Undoing them all restores the caption lblSummary had at the start.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(history.undo());
    EXPECT_EQ(c("lblSummary").text("Caption"), caption);
}
