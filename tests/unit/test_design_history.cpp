#include "designer/design_history.h"
#include "designer/direct_manipulation.h"
#include "designer/property_sheet.h"
#include "designer/selection_frame.h"
#include "fake_platform.h"
#include "launcher/launch_window_template.h"
#include "project_tools/multi_tool.h"

#include "design_surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace bd;

// ---- The model's restore operations ------------------------------------------------------

TEST(ControlModelRestore, ZOrderIsPutBackOnlyAsAnOrderOfTheSameControls)
{
    Form form;
    Control &a = form.addControl("a", ControlKind::Label);
    Control &b = form.addControl("b", ControlKind::Label);
    Control &c = form.addControl("c", ControlKind::Label);
    Control &panel = form.addControl("panel", ControlKind::PictureBox);
    Control &inPanel = form.addControl("inPanel", ControlKind::Label, &panel);
    std::vector<std::string> told;
    form.addObserver([&](Control &control, std::string_view property) {
        if (property == "ZOrder")
            told.push_back(control.name());
    });

    ASSERT_TRUE(form.restoreZOrder(nullptr, {&c, &b, &a, &panel}).ok());
    EXPECT_EQ(form.zOrder(nullptr), (std::vector<Control *>{&c, &b, &a, &panel}));
    EXPECT_EQ(told, (std::vector<std::string>{"c", "a"})) << "only the controls whose place changed";

    told.clear();
    EXPECT_FALSE(form.restoreZOrder(nullptr, {&c, &b, &a}).ok()) << "one missing";
    EXPECT_FALSE(form.restoreZOrder(nullptr, {&c, &b, &a, &inPanel}).ok()) << "a control of another container";
    EXPECT_FALSE(form.restoreZOrder(nullptr, {&c, &b, &a, &a}).ok()) << "one twice";
    EXPECT_EQ(form.zOrder(nullptr), (std::vector<Control *>{&c, &b, &a, &panel}));
    EXPECT_TRUE(told.empty());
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

    const int valueIndex = one.info().indexOf("Value");
    one.restoreValue(valueIndex, Value(true));
    EXPECT_TRUE(one.boolean("Value"));
    EXPECT_TRUE(two.boolean("Value")) << "an assignment would have cleared it";

    one.restoreValue(-1, Value(false));
    one.restoreValue(int(one.storedValues().size()), Value(false));
    EXPECT_TRUE(one.boolean("Value")) << "an index outside the kind's properties is ignored";

    list.restoreItems({"z"});
    EXPECT_EQ(list.items(), std::vector<std::string>{"z"});
    EXPECT_EQ(list.integer("ListIndex"), 1) << "the index is a value of its own";
    EXPECT_EQ(told, (std::vector<std::string>{"optOne.Value", "cmbList.List"}));
}

// ---- Undo and redo of each kind of edit --------------------------------------------------

namespace {

class DesignHistoryTest : public test::DesignSurfaceTest
{
protected:
    DesignHistoryTest() { history.setRestoreObserver([this] { ++restored; }); }

    int restored = 0;
};

} // namespace

TEST_F(DesignHistoryTest, PropertyChangeUndoesAndRedoesWithItsKnockOnEffects)
{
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
    form.addObserver([&](Control &control, std::string_view property) {
        told.push_back(control.name() + "." + std::string(property));
    });
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(label.text("Caption"), caption);
    EXPECT_EQ(label.number("Width"), width);
    EXPECT_NE(std::find(told.begin(), told.end(), "lblTitle.Caption"), told.end()) << "views hear of it";
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(history.redoLabel(), "Caption");

    ASSERT_TRUE(history.redo());
    EXPECT_EQ(label.text("Caption"), "A much longer caption than before");
    EXPECT_EQ(label.number("Width"), grown);
    EXPECT_FALSE(history.redo());
}

TEST_F(DesignHistoryTest, ADragIsOneStep)
{
    const double left = at("imgLogo", "Left"), top = at("imgLogo", "Top");
    ASSERT_TRUE(tools.drag().doMove(c("imgLogo"), LeftButton, {100, 100}));
    for (int x = 101; x <= 120; ++x)
        tools.drag().dragMove({x, 100 + x % 3}, LeftButton);
    EXPECT_FALSE(history.canUndo()) << "nothing to undo in the middle of a drag";
    EXPECT_FALSE(history.undo());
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
    ASSERT_TRUE(tools.drag().doMove(c("imgLogo"), LeftButton, {100, 100}));
    tools.drag().dragMove({100, 100}, NoButton);
    tools.drag().focusEntered(c("lstTestList"));
    // Framing inside a step, from the back of the window to the front, is no design change.
    (void)c("lbl_surround").zorder(1);
    EXPECT_FALSE(history.edit("Frame", [&] { frameControl(form, c("lblTitle")); }));
    EXPECT_TRUE(history.steps().empty());
    EXPECT_FALSE(history.isModified());
}

TEST_F(DesignHistoryTest, UndoOfAReorderPutsBackTheOrderAndTheListText)
{
    const std::string listText = "ZORDER LIST\r\nf.lblLink1.zorder 1\r\n";
    state.zorderList = ZOrderList(listText);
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
    EXPECT_EQ(state.zorderList.text(), listText);
    std::vector<Control *> expected = order;
    std::erase(expected, &frame);
    expected.push_back(&frame);
    EXPECT_EQ(form.zOrder(link.container()), expected);

    ASSERT_TRUE(history.redo());
    EXPECT_EQ(state.zorderList.text(), "ZORDER LIST\r\nf.lblLink1.zorder 0\r\n");
    EXPECT_EQ(form.zOrder(link.container()).front(), &link);
}

TEST_F(DesignHistoryTest, AMultiObjectCommandUndoesAsAWhole)
{
    const std::vector<std::string> names = {"imgLogo", "lblTitle", "cmdLaunchLearningMode"};
    MultiTool tool(form, names);
    for (const std::string &n : names)
        tool.checklist().setChecked(tool.checklist().indexOf(n), true);
    std::vector<double> lefts;
    for (const std::string &n : names)
        lefts.push_back(form.control(n)->number("Left"));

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
    ASSERT_TRUE(tools.drag().doMove(c("lblTitle"), LeftButton, {430, 20}));
    // A nudge while dragging changes the same control and joins the drag's step.
    tools.nudger().press(NudgeKeys{.shift = true, .right = true});
    tools.nudger().release({});
    tools.drag().dragMove({440, 20}, NoButton);
    ASSERT_EQ(history.steps().size(), 1u);
    EXPECT_EQ(history.undoLabel(), EditLabels::Move);
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(at("lblTitle", "Left"), left);
    EXPECT_EQ(at("lblTitle", "Width"), width);

    EXPECT_FALSE(history.edit("Nothing", [] {}));
    EXPECT_FALSE(history.commit()) << "a commit without a begin";
    EXPECT_TRUE(history.canRedo()) << "an empty step keeps the redo steps";
}

TEST_F(DesignHistoryTest, UndoKeepsWhatHappenedSinceToOtherProperties)
{
    ASSERT_TRUE(history.edit("Caption", [&] { (void)c("lblTitle").setProperty("Caption", "New"); }));
    tools.selectPreviewMode();
    const int32_t pointer = c("lblTitle").integer("MousePointer");
    ASSERT_NE(pointer, PointerSizeAll);
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(c("lblTitle").integer("MousePointer"), pointer);
    EXPECT_FALSE(c("lbl_surround").boolean("Visible"));
}

TEST_F(DesignHistoryTest, ModifiedMeansAwayFromTheSavedPoint)
{
    EXPECT_FALSE(history.isModified()) << "a project just opened";
    ASSERT_TRUE(history.edit("Caption", [&] { (void)c("lblTitle").setProperty("Caption", "One"); }));
    EXPECT_TRUE(history.isModified());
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
    EXPECT_TRUE(history.isModified()) << "back at the opened design, but it was saved with \"One\"";
}

TEST_F(DesignHistoryTest, OpeningAProjectStartsAnEmptyHistory)
{
    ASSERT_TRUE(history.edit("Caption", [&] { (void)c("lblTitle").setProperty("Caption", "One"); }));
    Form other;
    buildLaunchWindow(other);
    ZOrderList otherList;
    history.reset(other, otherList);
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.isModified());
    ASSERT_TRUE(history.edit("Caption", [&] { (void)other.control("lblTitle")->setProperty("Caption", "Two"); }));
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(c("lblTitle").text("Caption"), "One") << "the closed surface is left alone";
    EXPECT_NE(other.control("lblTitle")->text("Caption"), "Two");
}

TEST_F(DesignHistoryTest, EditScopeRecordsAnEditorSession)
{
    {
        EditScope session(&history, "Tag");
        (void)c("cmdLaunchLearningMode").setProperty("Tag", "<OPTIONS>");
        (void)c("cmdLaunchLearningMode").setProperty("Tag", "<OPTIONS>|<CLOSE>");
        EXPECT_TRUE(history.inStep());
    }
    ASSERT_EQ(history.steps().size(), 1u);
    EXPECT_EQ(history.steps()[0].properties.size(), 1u);
    const std::string before = history.steps()[0].properties[0].before.text();
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(c("cmdLaunchLearningMode").text("Tag"), before);
}
