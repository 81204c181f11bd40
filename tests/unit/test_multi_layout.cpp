#include "core/form.h"
#include "core/strings.h"
#include "launcher/launch_window_template.h"
#include "designer/multi_selection.h"
#include "designer/multi_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace bd;

namespace {

struct Box
{
    std::string name;
    double left, top, width, height;
    ControlKind kind = ControlKind::Label;
};

// A small design surface whose controls are listed in the checklist in the order given, so a
// case can put the reference first or last as it needs.
struct Surface
{
    explicit Surface(const std::vector<Box> &boxes)
    {
        for (const Box &b : boxes) {
            Control &c = form.addControl(b.name, b.kind);
            c.setInitial("Left", b.left);
            c.setInitial("Top", b.top);
            c.setInitial("Width", b.width);
            c.setInitial("Height", b.height);
            names.push_back(b.name);
        }
    }

    MultiTool &open(const std::vector<std::string> &ticked)
    {
        tool = std::make_unique<MultiTool>(form, names);
        for (const std::string &n : ticked)
            tool->checklist().setChecked(tool->checklist().indexOf(n), true);
        return *tool;
    }

    double get(const char *name, const char *property) const { return form.control(name)->number(property); }

    std::vector<double> all(const char *property) const
    {
        std::vector<double> values;
        for (const std::string &n : names) {
            if (form.control(n)) // the checklist may name a control that is gone
                values.push_back(get(n.c_str(), property));
        }
        return values;
    }

    Form form;
    std::vector<std::string> names;
    std::unique_ptr<MultiTool> tool;
};

// The control chooser's list for the template: every control but the selection frame and
// three working controls, sorted ignoring letter case.
std::vector<std::string> templateChooserList(const Form &form)
{
    std::vector<std::string> names;
    for (const auto &c : form.controls()) {
        const std::string lower = toLower(c->name());
        if (lower != "lbl_surround" && lower != "file1" && lower != "txtreporthtml" && lower != "timer1")
            names.push_back(c->name());
    }
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string &a, const std::string &b) { return toLower(a) < toLower(b); });
    return names;
}

} // namespace

// --- The checklist ---------------------------------------------------------------------------

TEST(MultiChecklist, PreCheckTicksEveryListedNameAndUnticksNothing)
{
    struct Case
    {
        const char *list;
        std::vector<std::string> tickedBefore;
        std::vector<std::string> tickedAfter;
    };
    const std::vector<std::string> names = {"imgLogo", "lblLink1", "lblLink11", "lblTitle", "Logo"};
    const std::vector<Case> cases = {
        {"lblTitle,imgLogo,", {}, {"imgLogo", "lblTitle", "Logo"}}, // Logo ends a listed name
        {"lblTitle,", {"lblLink1"}, {"lblLink1", "lblTitle"}},       // earlier ticks stay
        {"lblLink11,", {}, {"lblLink11"}},                            // the comma keeps lblLink1 out
        {"LBLTITLE,", {}, {}},                                        // the search minds letter case
        {"lblTitle", {}, {}},                                         // every name needs its comma
        {",", {"imgLogo"}, {"imgLogo"}},
    };
    for (const Case &c : cases) {
        MultiChecklist list(names);
        for (const auto &n : c.tickedBefore)
            list.setChecked(list.indexOf(n), true);
        list.preCheck(c.list);
        EXPECT_EQ(list.checkedNames(), c.tickedAfter) << c.list;
    }
}

TEST(MultiChecklist, ReferenceIsTheFirstTickedEntryInListOrderNotTheFirstTicked)
{
    MultiChecklist list({"a", "b", "c"});
    std::vector<int> told;
    list.setObserver([&](int index) { told.push_back(index); });

    EXPECT_FALSE(list.referenceName());
    list.setChecked(2, true);
    list.setChecked(1, true);
    EXPECT_EQ(list.referenceName(), "b");

    list.checkAll();
    EXPECT_EQ(list.checkedNames(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(list.referenceName(), "a");
    list.uncheckAll();
    EXPECT_TRUE(list.checkedNames().empty());
    EXPECT_FALSE(list.referenceName());

    list.setChecked(1, false); // no change, nothing to tell
    list.setChecked(7, true);  // not an entry
    EXPECT_EQ(told, (std::vector<int>{2, 1, -1, -1}));
}

// --- Align and make same size ----------------------------------------------------------------

TEST(MultiLayout, AlignAndSameSizeFollowTheReference)
{
    struct Case
    {
        const char *word;
        std::vector<Box> boxes; // checklist order; all ticked, so the first is the reference
        const char *property;
        std::vector<double> expected;
    };
    const std::vector<Case> cases = {
        {"rights", {{"A", 300, 0, 100, 50}, {"B", 120, 0, 200, 50}}, "Left", {300, 200}},
        {"lefts", {{"A", 300, 0, 100, 50}, {"B", 120, 0, 200, 50}}, "Left", {300, 300}},
        {"centers", {{"A", 100, 0, 201, 50}, {"B", 900, 0, 100, 50}}, "Left", {100, 150.5}},
        {"centers", {{"A", 100, 0, 200, 50}, {"B", 900, 0, 101, 50}}, "Left", {100, 149.5}},
        {"tops", {{"A", 0, 45, 10, 100}, {"B", 0, 900, 10, 30}}, "Top", {45, 45}},
        {"middles", {{"A", 0, 100, 10, 201}, {"B", 0, 900, 10, 100}}, "Top", {100, 150.5}},
        {"bottoms", {{"A", 0, 100, 10, 300}, {"B", 0, 900, 10, 60}}, "Top", {100, 340}},
        {"widths", {{"A", 0, 0, 345, 60}, {"B", 0, 0, 10, 20}}, "Width", {345, 345}},
        {"widths", {{"A", 0, 0, 345, 60}, {"B", 0, 0, 10, 20}}, "Height", {60, 20}},
        {"height", {{"A", 0, 0, 345, 60}, {"B", 0, 0, 10, 20}}, "Height", {60, 60}},
        {"height", {{"A", 0, 0, 345, 60}, {"B", 0, 0, 10, 20}}, "Width", {345, 10}},
        {"both", {{"A", 0, 0, 345, 60}, {"B", 0, 0, 10, 20}}, "Width", {345, 345}},
        {"both", {{"A", 0, 0, 345, 60}, {"B", 0, 0, 10, 20}}, "Height", {60, 60}},
        {"no such word", {{"A", 300, 0, 100, 50}, {"B", 120, 0, 200, 50}}, "Left", {300, 120}},
    };
    for (const Case &c : cases) {
        Surface s(c.boxes);
        s.open(s.names).runLayoutCommand(c.word);
        EXPECT_EQ(s.all(c.property), c.expected) << c.word << " " << c.property;
    }
}

TEST(MultiLayout, UntickedControlsStayAndTheReferenceIsTheFirstTicked)
{
    Surface s({{"A", 10, 0, 100, 50}, {"B", 300, 0, 100, 50}, {"C", 120, 0, 200, 50}, {"D", 77, 0, 5, 5}});
    MultiTool &tool = s.open({"C", "B"}); // B comes first in the list: it is the reference
    tool.doAlignRights();
    EXPECT_EQ(s.all("Left"), (std::vector<double>{10, 300, 200, 77}));

    tool.checklist().uncheckAll();
    tool.doAlignLefts();
    tool.doMakeSameSize("both");
    tool.doHorizontalSpacing();
    EXPECT_EQ(s.all("Left"), (std::vector<double>{10, 300, 200, 77}));
    EXPECT_EQ(s.all("Width"), (std::vector<double>{100, 100, 200, 5}));
}

TEST(MultiLayout, AControlThatRefusesAPropertyIsSkippedAndTheRestGoOn)
{
    // A drop-down's height follows its font, and the checklist may name a control that is gone.
    Surface s({{"A", 0, 0, 300, 90}, {"cmbB", 50, 0, 100, 315, ControlKind::ComboBox}, {"C", 900, 0, 10, 20}});
    s.names.insert(s.names.begin() + 1, "ghost");
    MultiTool &tool = s.open({"A", "ghost", "cmbB", "C"});

    tool.doMakeSameSize("both");
    EXPECT_EQ(s.get("cmbB", "Width"), 300); // width still taken
    EXPECT_EQ(s.get("cmbB", "Height"), 315);
    EXPECT_EQ(s.get("C", "Width"), 300);
    EXPECT_EQ(s.get("C", "Height"), 90);

    // A width below zero is refused: that control keeps its width, the others shrink.
    Surface t({{"A", 0, 0, 300, 90}, {"B", 0, 0, 15, 90}});
    MultiTool &shrink = t.open(t.names);
    shrink.sizeBox().setText("2");
    shrink.pressPad(PadArrow::SizeLeft);
    EXPECT_EQ(t.all("Width"), (std::vector<double>{270, 15}));
}

TEST(MultiLayout, LayoutWritesGoThroughTheModelSoViewsHearOfThem)
{
    Surface s({{"A", 100, 0, 10, 10}, {"B", 250, 0, 10, 10}, {"C", 100, 0, 10, 10}});
    std::vector<std::string> heard;
    s.form.addObserver([&](Control &c, std::string_view p) { heard.push_back(c.name() + "." + std::string(p)); });
    s.open(s.names).doAlignLefts();
    EXPECT_EQ(heard, (std::vector<std::string>{"B.Left"})); // A and C were already there
}

// --- Spacing ---------------------------------------------------------------------------------

TEST(MultiLayout, SpacingSpreadsPositionsWithWholeStepsRoundedHalfToEven)
{
    struct Case
    {
        const char *why;
        std::vector<double> lefts; // checklist order
        std::vector<double> expected;
    };
    const std::vector<Case> cases = {
        {"middle goes half-way", {100, 160, 400}, {100, 250, 400}},
        {"whole step leaves the last gap longer", {0, 5, 10, 25}, {0, 8, 16, 25}},
        {"step 2.5 rounds down to even", {0, 1, 5}, {0, 2, 5}},
        {"step 3.5 rounds up to even", {0, 6, 7}, {0, 4, 7}},
        {"span 10.5 rounds to 10", {0, 9, 10.5}, {0, 5, 10.5}},
        {"start 1.5 rounds to 2", {1.5, 3, 9.5}, {1.5, 6, 9.5}},
        {"start 2.5 rounds to 2", {2.5, 3, 10.5}, {2.5, 6, 10.5}},
        {"order comes from positions, not the list", {400, 100, 160}, {400, 100, 250}},
        // Sorted 30, 45, 60, 990, 1000: the step 970 / 4 = 242.5 rounds to 242.
        {"uneven gaps, several inner controls", {1000, 30, 45, 990, 60}, {1000, 30, 272, 756, 514}},
        {"one control", {300}, {300}},
        {"two controls", {300, 17}, {300, 17}},
        // A control off the window's left edge, and a left that Centers made, keep their order.
        {"negative first position", {-15, 100, 400}, {-15, 193, 400}},
        {"fractional position", {100, 400, 150.5}, {100, 400, 250}},
    };
    for (const Case &c : cases) {
        std::vector<Box> boxes;
        std::vector<Box> tall;
        const char *names[] = {"c0", "c1", "c2", "c3", "c4"};
        for (size_t i = 0; i < c.lefts.size(); ++i) {
            boxes.push_back({names[i], c.lefts[i], 7, 40, 40});
            tall.push_back({names[i], 7, c.lefts[i], 40, 40});
        }
        Surface across(boxes);
        across.open(across.names).runLayoutCommand("make equal horizontally");
        EXPECT_EQ(across.all("Left"), c.expected) << c.why;
        EXPECT_EQ(across.all("Top"), std::vector<double>(c.lefts.size(), 7)) << c.why;

        Surface down(tall);
        down.open(down.names).runLayoutCommand("make equal vertically");
        EXPECT_EQ(down.all("Top"), c.expected) << c.why << " (vertically)";
    }
}

// Equal positions sort by name ignoring letter case: "a" before "B" although "B" < "a" in
// plain byte order, so "a" keeps its place as the first and "B" moves.
TEST(MultiLayout, SpacingBreaksTiesByNameIgnoringCase)
{
    Surface s({{"B", 100, 0, 10, 10}, {"a", 100, 0, 10, 10}, {"C", 400, 0, 10, 10}});
    s.open(s.names).doHorizontalSpacing();
    EXPECT_EQ(s.all("Left"), (std::vector<double>{250, 100, 400}));
}

TEST(MultiLayout, SpacingSkipsControlsItCannotMove)
{
    Surface s({{"A", 0, 0, 10, 10}, {"B", 10, 0, 10, 10}, {"C", 20, 0, 10, 10}, {"D", 90, 0, 10, 10}});
    s.names.insert(s.names.begin() + 1, "ghost"); // listed, but not on the surface
    s.open(s.names).doHorizontalSpacing();
    EXPECT_EQ(s.all("Left"), (std::vector<double>{0, 30, 60, 90}));
}

// Only the first 501 ticked entries, in checklist order, take part.
TEST(MultiLayout, SpacingTakesAtMost501Controls)
{
    std::vector<Box> boxes;
    for (int i = 0; i < MultiTool::SpacingLimit + 2; ++i)
        boxes.push_back({"c" + std::to_string(1000 + i), 1, 0, 10, 10});
    boxes[0].left = 0;
    boxes[500].left = 1000; // the last that counts
    boxes[501].left = 5000; // beyond the limit: would be the last
    boxes[502].left = 7;
    Surface s(boxes);
    s.open(s.names).doHorizontalSpacing();
    const std::vector<double> lefts = s.all("Left");
    EXPECT_EQ(lefts[0], 0);
    EXPECT_EQ(lefts[1], 2); // step 1000 / 500
    EXPECT_EQ(lefts[499], 998);
    EXPECT_EQ(lefts[500], 1000);
    EXPECT_EQ(lefts[501], 5000);
    EXPECT_EQ(lefts[502], 7);
}

// --- Order -----------------------------------------------------------------------------------

TEST(MultiLayout, ZorderTakesTheTickedControlsOneAfterAnother)
{
    Surface s({{"A", 0, 0, 1, 1}, {"B", 0, 0, 1, 1}, {"C", 0, 0, 1, 1}, {"D", 0, 0, 1, 1}});
    const auto order = [&] {
        std::string names;
        for (const Control *c : s.form.zOrder(nullptr))
            names += c->name();
        return names;
    };
    MultiTool &tool = s.open({"A", "B", "C"});
    tool.runLayoutCommand("to front");
    EXPECT_EQ(order(), "CBAD");
    tool.runLayoutCommand("to back");
    EXPECT_EQ(order(), "DABC");
    tool.doZorder("2"); // no such position
    EXPECT_EQ(order(), "DABC");
}

// --- Move and resize pads --------------------------------------------------------------------

TEST(MultiLayout, PrecisionBoxKeepsANumberFromZeroTo99)
{
    struct Case
    {
        const char *typed;
        const char *shown;
        double pixels;
    };
    for (const Case &c : {Case{"2", "2", 2}, Case{"150", "99", 99}, Case{"99.5", "99", 99},
                          Case{"0.5", "0", 0}, Case{"", "0", 0}, Case{"abc", "0", 0},
                          Case{"-3", "0", 0}, Case{"12abc", "12", 12}, Case{" 7", "7", 7},
                          Case{"1 5", "15", 15}, Case{"1.50", "1.5", 1.5}, Case{"2.0", "2", 2},
                          Case{"1e1", "10", 10}, Case{"1e", "1", 1}, Case{"3.2.1", "3.2", 3.2},
                          Case{"1e999", "99", 99}}) {
        PrecisionBox box;
        EXPECT_EQ(box.text(), "1");
        EXPECT_EQ(box.setText(c.typed), c.shown) << '"' << c.typed << '"';
        EXPECT_EQ(box.pixels(), c.pixels) << '"' << c.typed << '"';
    }
}

// Typed key by key over the selected "1", as the author does: each key lands at the end of what
// the box shows after the previous one.
TEST(MultiLayout, PrecisionBoxTakesAFractionTypedKeyByKey)
{
    struct Case
    {
        const char *typed;
        std::vector<std::string> shownAfterEachKey;
        double moveRight; // layout units one press of the move-right arrow moves
    };
    const std::vector<Case> cases = {
        {"0.5", {"0", "0.", "0"}, 0},
        {"1.5", {"1", "1.", "1.5"}, 22.5},
        {"2.25", {"2", "2.", "2.2", "2.25"}, 33.75},
        {"150", {"1", "15", "99"}, 1485},
        {"abc", {"0", "0", "0"}, 0},
        {".5", {".", "0"}, 0},
        {"99.5", {"9", "99", "99.", "99"}, 1485},
        {"3.", {"3", "3."}, 45},
        {"0.0", {"0", "0.", "0"}, 0},
    };
    const Box a{"A", 300, 400, 500, 600};
    for (const Case &c : cases) {
        Surface s({a});
        MultiTool &tool = s.open({"A"});
        PrecisionBox &box = tool.moveBox();
        std::string shown;
        const std::string typed = c.typed;
        for (size_t i = 0; i < typed.size(); ++i) {
            shown = box.setText(shown + typed[i]);
            EXPECT_EQ(shown, c.shownAfterEachKey.at(i)) << '"' << c.typed << "\" key " << i;
        }
        EXPECT_EQ(box.text(), c.shownAfterEachKey.back()) << '"' << c.typed << '"';
        tool.pressPad(PadArrow::MoveRight);
        EXPECT_EQ(s.get("A", "Left"), 300 + c.moveRight) << '"' << c.typed << '"';
    }
}

// A pasted or otherwise given text that ends in a point keeps it only where the typing of a
// fraction could have left it: after a number the rule already shows as it stands.
TEST(MultiLayout, PrecisionBoxKeepsATrailingPointOnlyAfterANumberInItsOwnForm)
{
    struct Case
    {
        const char *given;
        const char *shown;
    };
    for (const Case &c : {Case{"0.", "0."}, Case{"1.", "1."}, Case{"99.", "99."}, Case{".", "."},
                          Case{"150.", "99"}, Case{"1.5.", "1.5"}, Case{"abc.", "0"}, Case{" 7.", "7"},
                          Case{"01.", "1"}, Case{"-3.", "0"}}) {
        PrecisionBox box;
        EXPECT_EQ(box.setText(c.given), c.shown) << '"' << c.given << '"';
    }
}

TEST(MultiLayout, PadsStepEveryTickedControlByPrecisionTimes15)
{
    struct Case
    {
        PadArrow arrow;
        const char *precision;
        const char *property;
        double change;
    };
    const std::vector<Case> cases = {
        {PadArrow::MoveUp, "2", "Top", -30},       {PadArrow::MoveDown, "1", "Top", 15},
        {PadArrow::MoveLeft, "3", "Left", -45},    {PadArrow::MoveRight, "2", "Left", 30},
        {PadArrow::SizeUp, "4", "Height", -60},    {PadArrow::SizeDown, "1.5", "Height", 22.5},
        {PadArrow::SizeLeft, "1", "Width", -15},   {PadArrow::SizeRight, "99", "Width", 1485},
        {PadArrow::MoveRight, "0.5", "Left", 0},   {PadArrow::SizeRight, "150", "Width", 1485},
    };
    const Box a{"A", 300, 400, 500, 600}, b{"B", 1000, 1100, 1200, 1300}, c{"C", 1, 2, 3, 4};
    for (const Case &k : cases) {
        Surface s({a, b, c});
        MultiTool &tool = s.open({"A", "B"});
        const bool moves = k.arrow <= PadArrow::MoveRight;
        (moves ? tool.moveBox() : tool.sizeBox()).setText(k.precision);
        (moves ? tool.sizeBox() : tool.moveBox()).setText("7"); // the other box plays no part
        tool.pressPad(k.arrow);

        const auto moved = [&](const Box &from) {
            const std::string p = k.property;
            return std::vector<double>{from.left + (p == "Left" ? k.change : 0), from.top + (p == "Top" ? k.change : 0),
                                       from.width + (p == "Width" ? k.change : 0),
                                       from.height + (p == "Height" ? k.change : 0)};
        };
        const auto now = [&](const char *name) {
            return std::vector<double>{s.get(name, "Left"), s.get(name, "Top"), s.get(name, "Width"), s.get(name, "Height")};
        };
        EXPECT_EQ(now("A"), moved(a)) << k.precision << " " << k.property;
        EXPECT_EQ(now("B"), moved(b)) << k.precision << " " << k.property;
        EXPECT_EQ(now("C"), (std::vector<double>{1, 2, 3, 4})); // not ticked
    }
}

TEST(MultiLayout, ButtonWordsAndPadTableAreWired)
{
    const auto &pads = padButtons();
    for (size_t i = 0; i < pads.size(); ++i)
        EXPECT_EQ(size_t(pads[i].arrow), i);
    EXPECT_STREQ(pads[size_t(PadArrow::MoveRight)].buttonName, "Command8");
    EXPECT_STREQ(pads[size_t(PadArrow::SizeRight)].buttonName, "Command9");

    // Every button's command word runs something: the word of each changes the surface.
    for (const LayoutButton &b : layoutButtons()) {
        Surface s({{"A", 10, 20, 30, 40}, {"B", 500, 600, 70, 80}, {"C", 900, 900, 90, 90}});
        std::vector<std::string> heard;
        s.form.addObserver([&](Control &, std::string_view p) { heard.push_back(std::string(p)); });
        s.open(s.names).runLayoutCommand(b.commandWord);
        EXPECT_FALSE(heard.empty()) << b.caption;
    }
}

// --- Applying a value to many controls -------------------------------------------------------

TEST(MultiValue, DerivedValueIsAppliedToEveryTickedControlThatHasTheProperty)
{
    Surface s({{"lblA", 0, 0, 10, 10}, {"imgB", 0, 0, 10, 10, ControlKind::Image}, {"txtC", 0, 0, 10, 10, ControlKind::TextBox},
               {"lblD", 0, 0, 10, 10}});
    ASSERT_TRUE(s.form.control("lblD")->setProperty("BackColor", "16777215"));
    MultiTool &tool = s.open({"lblA", "imgB", "txtC"});
    MultiValueTab &tab = tool.valueTab();

    tab.setSourceControl("lblD");
    EXPECT_EQ(tab.valueText(), ""); // no property chosen yet: the field keeps its text
    tab.setSourceProperty("BackColor");
    EXPECT_EQ(tab.valueText(), "16777215");

    EXPECT_FALSE(tab.applyEnabled());
    tab.apply(); // disabled: nothing happens
    EXPECT_NE(s.form.control("lblA")->integer("BackColor"), 16777215);

    tab.setTargetProperty("BackColor");
    ASSERT_TRUE(tab.applyEnabled());
    tab.apply();
    EXPECT_EQ(s.form.control("lblA")->integer("BackColor"), 16777215);
    EXPECT_EQ(s.form.control("txtC")->integer("BackColor"), 16777215); // after the image, which lacks it
    EXPECT_FALSE(s.form.control("imgB")->hasProperty("BackColor"));

    tab.setValueText("255"); // edited after deriving: the edited text is applied
    tab.apply();
    EXPECT_EQ(s.form.control("lblA")->integer("BackColor"), 255);
    EXPECT_EQ(s.form.control("lblD")->integer("BackColor"), 16777215); // the source is not ticked
}

TEST(MultiValue, ValueFieldShowsClassicTextAndKeepsItsTextWhenAReadFails)
{
    struct Case
    {
        const char *control;
        const char *property;
        const char *shown;
    };
    for (const Case &c : {Case{"lblA", "Visible", "True"}, Case{"lblA", "Left", "120.5"},
                          Case{"lblA", "ForeColor", "-2147483630"}, // a system colour
                          Case{"lblA", "FontName", "Tahoma"}, Case{"lblA", "Alignment", "0"},
                          Case{"imgB", "Caption", "typed"}, // images have no caption
                          Case{"lblA", "Index", "typed"},   // no control has an index
                          Case{"", "Left", "typed"},        // no control chosen
                          Case{"lblA", "", "typed"}}) {     // no property chosen
        Surface s({{"lblA", 120.5, 0, 10, 10}, {"imgB", 0, 0, 10, 10, ControlKind::Image}});
        MultiValueTab &tab = s.open({}).valueTab();
        tab.setValueText("typed");
        tab.setSourceControl(c.control);
        tab.setSourceProperty(c.property);
        EXPECT_EQ(tab.valueText(), c.shown) << c.control << "." << c.property;
    }
}

TEST(MultiValue, TextIsConvertedByEachControlAndRefusalsSkipOnlyThatControl)
{
    struct Case
    {
        const char *property;
        const char *value;
        std::vector<std::string> changed; // of lblA, imgB, cmdC, lblD (lblD is not ticked)
    };
    const std::vector<Case> cases = {
        {"Visible", "True", {"lblA", "imgB", "cmdC"}},
        {"Caption", "Unit 3\r\nReview", {"lblA", "cmdC"}}, // images have no caption
        {"Left", "1234.5", {"lblA", "imgB", "cmdC"}},
        {"Left", "12,5", {}},
        {"Index", "3", {}},
        {"BackStyle", "0", {"lblA"}},
        {"Tag", "<OPTIONS>", {"lblA", "imgB", "cmdC"}},
    };
    for (const Case &c : cases) {
        Surface s({{"lblA", 0, 0, 10, 10}, {"imgB", 0, 0, 10, 10, ControlKind::Image},
                   {"cmdC", 0, 0, 10, 10, ControlKind::FlatButton}, {"lblD", 0, 0, 10, 10}});
        for (const char *n : {"lblA", "imgB", "cmdC", "lblD"})
            s.form.control(n)->setInitial("Visible", false);
        std::vector<std::string> changed;
        s.form.addObserver([&](Control &ctl, std::string_view p) {
            if (equalsNoCase(p, c.property))
                changed.push_back(ctl.name());
        });
        MultiValueTab &tab = s.open({"lblA", "imgB", "cmdC"}).valueTab();
        tab.setValueText(c.value); // typed, or edited after deriving
        tab.setTargetProperty(c.property);
        tab.apply();
        EXPECT_EQ(changed, c.changed) << c.property << " " << c.value;
        for (const std::string &n : changed)
            EXPECT_EQ(s.form.control(n)->text(c.property), c.value) << n;
    }
}

// --- The rubber band's selection list --------------------------------------------------------

TEST(MultiSelection, BandCatchesShownControlsWhoseCornerIsStrictlyInside)
{
    Form form;
    Control &a = form.addControl("lblA", ControlKind::Label);
    Control &b = form.addControl("lblB", ControlKind::Label);
    Control &hidden = form.addControl("lblHidden", ControlKind::Label);
    Control &timer = form.addControl("Timer1", ControlKind::Timer);
    Control &panel = form.addControl("wndPanel1", ControlKind::PictureBox);
    Control &inPanel = form.addControl("chkIn", ControlKind::CheckBox, &panel);
    const auto place = [](Control &c, double left, double top) {
        c.setInitial("Left", left);
        c.setInitial("Top", top);
    };
    place(a, 1000, 1000);
    place(b, 3000, 1000); // on the band's right edge below
    place(hidden, 1500, 1500);
    hidden.setInitial("Visible", false);
    place(timer, 1200, 1200);
    place(panel, 2000, 2000);
    place(inPanel, 300, 300); // 2300, 2300 on the window

    struct Case
    {
        BandPoint start, end;
        const char *list;
    };
    const std::vector<Case> cases = {
        {{900, 900}, {3000, 2400}, "lblA,wndPanel1,chkIn,"},
        {{3000, 2400}, {900, 900}, "lblA,wndPanel1,chkIn,"}, // dragged up and to the left
        {{900, 900}, {3001, 2400}, "lblA,lblB,wndPanel1,chkIn,"},
        {{1000, 900}, {3001, 2400}, "lblB,wndPanel1,chkIn,"}, // lblA's corner on the edge
        {{0, 900}, {3001, 2400}, ""},                          // a band from the window's edge
        {{900, 900}, {900, 900}, ""},
        {{250, 250}, {400, 400}, ""}, // the panel's child is not where its own Left/Top say
    };
    for (const Case &c : cases)
        EXPECT_EQ(rubberBandSelection(form, c.start, c.end), c.list) << c.start.x << "," << c.start.y;

    panel.setInitial("Visible", false); // a hidden panel hides what it holds
    EXPECT_EQ(rubberBandSelection(form, {900, 900}, {3000, 2400}), "lblA,");
    EXPECT_FALSE(selectionOpensMultiTool(""));
    EXPECT_TRUE(selectionOpensMultiTool("lblA,"));
}

TEST(MultiSelection, BandOnTheTemplateTicksTheCaughtControlsForTheTool)
{
    Form form;
    buildLaunchWindow(form);
    Control *frame = form.control("lbl_surround");
    ASSERT_TRUE(frame);
    // The selection frame lies in the band too; the checklist does not list it.
    const Control *title = form.control("lblTitle");
    frame->setInitial("Left", title->number("Left") - 15);
    frame->setInitial("Top", title->number("Top") - 15);

    const BandPoint start{title->number("Left") - 30, title->number("Top") - 60};
    const BandPoint end{title->number("Left") + 60, title->number("Top") + 60};
    const std::string list = rubberBandSelection(form, start, end);
    EXPECT_EQ(list, "lbl_surround,lblTitle,lblTitleShadow,");

    MultiTool tool(form, templateChooserList(form));
    ASSERT_EQ(tool.checklist().count(), TemplateControlCount - 4);
    tool.preCheck(list);
    EXPECT_EQ(tool.checklist().checkedNames(), (std::vector<std::string>{"lblTitle", "lblTitleShadow"}));

    tool.runLayoutCommand("tops");
    EXPECT_EQ(form.control("lblTitleShadow")->number("Top"), title->number("Top"));
}
