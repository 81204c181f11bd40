/*
 * Checks the property editors that the grid opens for a chosen control: numeric, choice, action
 * and text. Each test builds the launch window on a fake platform and opens a row through the
 * fixture's open helper. It then drives the editor the way the dialog would and compares four
 * things: the editor's own text, the control's property, the grid's value box and the selection
 * frame. Writes reach the control through the form, whose observer records each change as
 * name.property=value, so a test can count how often the model was told. The parsers for numbers
 * and choice names are checked on their own, without a form.
 */
#include "designer/action_editor.h"
#include "designer/choice_editor.h"
#include "designer/numeric_editor.h"
#include "designer/property_grid.h"
#include "designer/property_sheet.h"
#include "designer/text_editor.h"
#include "fake_platform.h"
#include "launcher/launch_window_template.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

using namespace bd;

namespace {

// The row numbers follow the grid's property order, which the grid tests list in full: 0 is
// Alignment, 5 Caption, 12 FontSize and 23 Visible.
constexpr int AlignmentRow = 0;
constexpr int AutoSizeRow = 1;
constexpr int BackStyleRow = 3;
constexpr int BorderStyleRow = 4;
constexpr int CaptionRow = 5;
constexpr int FontBoldRow = 7;
constexpr int FontSizeRow = 12;
constexpr int HeightRow = 14;
constexpr int MousePointerRow = 17;
constexpr int TextRow = 20;
constexpr int VisibleRow = 23;

// Each test gets a fresh launch window, selection and grid. The grid is declared last so that the
// form, platform and selection it is built from already exist.
class PropertyEditorTest : public testing::Test
{
protected:
    PropertyEditorTest()
    {
        buildLaunchWindow(form, platform);
        // The observer reads the property back as text after each change, so an entry holds the
        // value the model kept, not the text that was typed.
        form.addObserver([this](Control &control, std::string_view property) {
            announced.push_back(control.name() + "." + std::string(property) + "=" + control.text(property));
        });
    }

    // Chooses the control and tells the grid, then clears announced so that only writes made while
    // the editor opens are counted. A row of the wrong kind fails the test and returns null, which
    // callers stop on with ASSERT_TRUE.
    template<typename E>
    std::unique_ptr<E> open(const char *control, int row)
    {
        selection.choose(control);
        grid.selectionChanged();
        announced.clear();
        std::unique_ptr<PropertyEditor> editor = grid.openRowEditor(row);
        if (!dynamic_cast<E *>(editor.get())) {
            ADD_FAILURE() << "row " << row << " of " << control << " opened no editor of the expected kind";
            return nullptr;
        }
        // The dynamic_cast has already proved the type, so release hands ownership to the typed
        // pointer.
        return std::unique_ptr<E>(static_cast<E *>(editor.release()));
    }

    Control &c(const char *name) { return *form.control(name); }
    // lbl_surround is the frame the grid moves around the chosen control; tests compare its
    // geometry with the control's at a 15-unit margin.
    Control &frame() { return c("lbl_surround"); }

    test::FakePlatform platform;
    Form form;
    Selection selection;
    PropertyGrid grid{form, platform, selection};
    std::vector<std::string> announced; // control.property=value, as the model announced them
};

} // namespace

// --- Numeric editor ---------------------------------------------------------------------------

TEST_F(PropertyEditorTest, NumericTextIsClampedRoundedAndWrittenAsShown)
{
    struct Case
    {
        const char *before; // typed first, to put the scroll bar somewhere
        const char *typed;
        const char *text; // the text box afterwards; also what the control and the grid get
        int32_t scroll;
    };
    // Each case starts from Left = 100, so the scroll bar sits at 100 unless before moves it. The
    // range is -32767 to 32767, and text outside it is clamped by its leading number, so 99999abc
    // and 1e5 both become 32767. A fraction is rewritten only when rounding moves the bar. From
    // 12, typing 12.6 rounds to 13 and the text becomes 13; 12.4 rounds to 12, the bar stays and
    // 12.4 is written as typed. From 100, 12.5 rounds to the even 12, the bar moves and the text
    // becomes 12.
    const Case cases[] = {
        {"", "-40000", "-32767", -32767},
        {"", "40000", "32767", 32767},
        {"", "99999abc", "32767", 32767}, // the clamp reads the leading number
        {"", "1e5", "32767", 32767},
        {"", "", "0", 0},
        {"", "1234", "1234", 1234},
        {"", "-32767", "-32767", -32767},
        {"", "32767", "32767", 32767},
        {"12", "12.6", "13", 13},     // the scroll bar moves and rewrites the text
        {"12", "12.4", "12.4", 12},   // the scroll bar stays, the fraction is written
        {"", "12.5", "12", 12},       // a half goes to the even neighbour
        {"", "13.5", "14", 14},
        {"12", "12.5", "12.5", 12},
        {"", "-0.5", "0", 0},
    };
    // Left is reset and the editor reopened on each pass, so no case inherits the scroll value of
    // the case before it.
    for (const Case &k : cases) {
        ASSERT_TRUE(c("lblTitle").setProperty("Left", "100"));
        auto editor = open<NumericEditor>("lblTitle", LeftRow);
        ASSERT_TRUE(editor);
        ASSERT_EQ(editor->text(), "100");
        if (*k.before)
            editor->setText(k.before);
        editor->setText(k.typed);
        EXPECT_EQ(editor->text(), k.text) << k.typed;
        EXPECT_EQ(editor->scrollValue(), k.scroll) << k.typed;
        EXPECT_EQ(c("lblTitle").text("Left"), k.text) << k.typed;
        EXPECT_EQ(grid.valueBoxText(LeftRow), k.text) << k.typed;
        // The frame tracks every write and stays 15 units left of the control, whatever value
        // ended up there.
        EXPECT_EQ(frame().number("Left"), c("lblTitle").number("Left") - 15) << k.typed;
    }
}

TEST_F(PropertyEditorTest, NumericRewriteRunsAgainBeforeTheOuterChangeGoesOn)
{
    ASSERT_TRUE(c("lblTitle").setProperty("Left", "100"));
    auto editor = open<NumericEditor>("lblTitle", LeftRow);
    ASSERT_TRUE(editor);
    std::vector<std::string> shown;
    // The editor observer fires on each text or scroll change. shown therefore records three steps
    // in order: the typed 40000 while the bar is still at 100, then the clamped text, then the bar
    // catching up.
    editor->setObserver([&] { shown.push_back(editor->text() + "@" + std::to_string(editor->scrollValue())); });
    std::vector<std::string> boxes;
    // Only value-box changes on the Left row are kept; other rows or kinds of change may fire as
    // well.
    grid.setObserver([&](GridChange change, int row) {
        if (change == GridChange::ValueBox && row == LeftRow)
            boxes.push_back(grid.valueBoxText(row));
    });

    editor->setText("40000");

    // The dialog sees the typed text replaced; the model and the grid never see it.
    EXPECT_EQ(shown, (std::vector<std::string>{"40000@100", "32767@100", "32767@32767"}));
    EXPECT_EQ(boxes, (std::vector<std::string>{"32767"}));
    // The first count proves that the clamped value was announced. The second proves that no other
    // Left value, such as 40000, was announced before it.
    EXPECT_EQ(std::count(announced.begin(), announced.end(), "lblTitle.Left=32767"), 1);
    EXPECT_EQ(std::count_if(announced.begin(), announced.end(),
                            [](const std::string &a) { return a.rfind("lblTitle.Left=", 0) == 0; }),
              1);
}

TEST_F(PropertyEditorTest, NumericTextThatIsNoNumberChangesNothingUntilItIsOne)
{
    // None of these strings is a whole number: a bare sign, letters, digits followed by letters,
    // blanks, a sign with a point, or a sign after a digit. Each leading number lies inside the
    // range, so the clamp leaves the text as typed.
    for (const char *bad : {"-", "abc", "12abc", "   ", "-.", "1-"}) {
        ASSERT_TRUE(c("lblTitle").setProperty("Left", "100"));
        auto editor = open<NumericEditor>("lblTitle", LeftRow);
        ASSERT_TRUE(editor);
        const double frameLeft = frame().number("Left");
        // open cleared the list before the editor opened, so anything the opening itself wrote is
        // still here. Clearing again leaves only what the bad text causes.
        announced.clear();

        editor->setText(bad);

        EXPECT_EQ(editor->text(), bad);
        EXPECT_EQ(editor->scrollValue(), 100) << bad;
        EXPECT_EQ(c("lblTitle").number("Left"), 100) << bad;
        EXPECT_EQ(grid.valueBoxText(LeftRow), "100") << bad;
        EXPECT_EQ(frame().number("Left"), frameLeft) << bad;
        EXPECT_TRUE(announced.empty()) << bad;
    }

    // A negative number typed a character at a time gets written once it is one.
    ASSERT_TRUE(c("lblTitle").setProperty("Left", "100"));
    auto editor = open<NumericEditor>("lblTitle", LeftRow);
    ASSERT_TRUE(editor);
    // A lone - changes nothing. -5 is then a whole number inside the range, so both the bar and
    // the control take it.
    editor->setText("-");
    editor->setText("-5");
    EXPECT_EQ(editor->scrollValue(), -5);
    EXPECT_EQ(c("lblTitle").number("Left"), -5);
    EXPECT_EQ(grid.valueBoxText(LeftRow), "-5");
}

TEST_F(PropertyEditorTest, NumericEditorWritesTheWholeNumberWhenItOpens)
{
    // A font size of 8.25 becomes 8 the moment the editor opens.
    ASSERT_TRUE(c("lblTitle").setProperty("FontSize", "8.25"));
    auto editor = open<NumericEditor>("lblTitle", FontSizeRow);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->scrollValue(), 8);
    EXPECT_EQ(editor->text(), "8");
    // The control's own value is rewritten, not just the editor's text, so opening the editor
    // alone drops the fraction.
    EXPECT_EQ(c("lblTitle").text("FontSize"), "8");
    EXPECT_EQ(grid.valueBoxText(FontSizeRow), "8");

    // At 0 the scroll bar does not move, so the text box starts empty and nothing is written.
    ASSERT_TRUE(c("lblTitle").setProperty("Left", "0"));
    editor = open<NumericEditor>("lblTitle", LeftRow);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->scrollValue(), 0);
    EXPECT_EQ(editor->text(), "");
    // open cleared announced, so an empty list here means that opening at 0 wrote nothing at all.
    EXPECT_TRUE(announced.empty());
}

TEST_F(PropertyEditorTest, NumericScrollBarWritesItsValue)
{
    ASSERT_TRUE(c("lblTitle").setProperty("Left", "100"));
    auto editor = open<NumericEditor>("lblTitle", LeftRow);
    ASSERT_TRUE(editor);
    // 100 plus LargeStep gives 110, so the step is 10. The frame follows to 110 - 15 = 95.
    editor->setScrollValue(editor->scrollValue() + NumericEditor::LargeStep);
    EXPECT_EQ(editor->text(), "110");
    EXPECT_EQ(c("lblTitle").number("Left"), 110);
    EXPECT_EQ(frame().number("Left"), 95);
    // 99999 is past Maximum, so the bar stops there and the control gets 32767.
    editor->setScrollValue(99999);
    EXPECT_EQ(editor->scrollValue(), NumericEditor::Maximum);
    EXPECT_EQ(c("lblTitle").number("Left"), 32767);
}

TEST_F(PropertyEditorTest, NumericWriteTheControlRefusesIsIgnored)
{
    // A drop-down's height follows its font: the write fails and the box shows the text anyway.
    const double height = c("cmbNumOfQuestions").number("Height");
    auto editor = open<NumericEditor>("cmbNumOfQuestions", HeightRow);
    ASSERT_TRUE(editor);
    editor->setText("500");
    // The bar and the value box still take 500 while the control keeps its old height, so after a
    // refused write the editor and grid disagree with the model.
    EXPECT_EQ(editor->scrollValue(), 500);
    EXPECT_EQ(grid.valueBoxText(HeightRow), "500");
    EXPECT_EQ(c("cmbNumOfQuestions").number("Height"), height);
}

TEST(NumericText, LeadingNumberAndWholeNumber)
{
    struct Case
    {
        const char *text;
        double leading;
        std::optional<int32_t> whole;
    };
    // leadingNumber reads as much of a number as it can and gives 0 when there is none.
    // wholeNumber needs the whole text to be one number and rounds half to even (-2.5 gives -2, .5
    // gives 0). The leading reader skips inner spaces, so " 1 2" reads as 12, but such text is no
    // whole number. &H marks hex: &H10 is 16 for both, while &HFFFF reads as -1 leading but 65535
    // whole. An exponent counts, as in 1e5, but a dangling e does not.
    const Case cases[] = {
        {"12", 12, 12},       {"12abc", 12, std::nullopt}, {"-", 0, std::nullopt},
        {"abc", 0, std::nullopt}, {" 1 2", 12, std::nullopt}, {"12.5", 12.5, 12},
        {"13.5", 13.5, 14},   {"-2.5", -2.5, -2},          {"1e5", 100000, 100000},
        {"12e", 12, std::nullopt}, {"&H10", 16, 16},       {"&HFFFF", -1, 65535},
        {"", 0, std::nullopt}, {".5", 0.5, 0},              {"+7", 7, 7},
    };
    for (const Case &k : cases) {
        EXPECT_EQ(leadingNumber(k.text), k.leading) << k.text;
        EXPECT_EQ(wholeNumber(k.text), k.whole) << k.text;
    }
}

// --- Choice editor ----------------------------------------------------------------------------

TEST_F(PropertyEditorTest, ChoicePicksWriteTheirNumber)
{
    struct Case
    {
        const char *control;
        int row;
        const char *pick;
        const char *box;      // what the grid shows after the pick
        const char *property; // the property's own text form afterwards
    };
    // Visible and AutoSize keep a True or False text form while the grid shows their number; the
    // other rows show the number in both places. Hand maps to 99, outside the 0 to 15 run of the
    // other pointers.
    const Case cases[] = {
        {"lblTitle", AlignmentRow, "Center", "2", "2"},
        {"lblTitle", AlignmentRow, "Left Justify", "0", "0"},
        {"lblTitle", VisibleRow, "False", "0", "False"},
        {"lblTitle", VisibleRow, "True", "1", "True"},
        {"lblTitle", MousePointerRow, "Hand", "99", "99"},
        {"lblTitle", MousePointerRow, "Size All", "15", "15"},
        {"lblTitle", BackStyleRow, "Transparent", "0", "0"},
        {"lblTitle", BorderStyleRow, "Fixed Single", "1", "1"},
        {"lblTitle", AutoSizeRow, "True", "1", "True"},
        {"cmdLaunchLearningMode", FontBoldRow, "True", "1", "True"},
    };
    for (const Case &k : cases) {
        auto editor = open<ChoiceEditor>(k.control, k.row);
        ASSERT_TRUE(editor);
        // A choice editor opens with empty text, so opening one never writes a pick.
        EXPECT_EQ(editor->text(), "");
        EXPECT_TRUE(announced.empty()) << "opening wrote " << announced.front();
        editor->setText(k.pick);
        EXPECT_EQ(grid.valueBoxText(k.row), k.box) << k.pick;
        // propertyName maps the row back to its property, so the control is read by name rather
        // than by row.
        EXPECT_EQ(c(k.control).text(PropertySheet::propertyName(k.row)), k.property) << k.pick;
    }
}

TEST(ChoiceValues, EveryNameStandsForItsNumberWhateverTheRow)
{
    // Names from different rows share numbers, so the mapping ignores which row offered the name:
    // False, Left Justify, Transparent, Default and None are all 0.
    const std::pair<const char *, int32_t> names[] = {
        {"False", 0},      {"Left Justify", 0}, {"Transparent", 0}, {"Default", 0}, {"None", 0},
        {"True", 1},       {"Right Justify", 1}, {"Opaque", 1},     {"Arrow", 1},   {"Fixed Single", 1},
        {"Center", 2},     {"Cross", 2},        {"I-Beam", 3},      {"Icon", 4},    {"Size", 5},
        {"Size NE SW", 6}, {"Size N S", 7},     {"Size NW SE", 8},  {"Size W E", 9}, {"Up Arrow", 10},
        {"Hourglass", 11}, {"No Drop", 12},     {"Arrow and Hourglass", 13}, {"Arrow and Question", 14},
        {"Size All", 15},  {"Hand", 99},
    };
    for (const auto &[name, number] : names) {
        EXPECT_EQ(choiceNumber(name), number) << name;
        EXPECT_EQ(choiceValue(name), Value(number)) << name;
    }
    // Matching is exact. Different case, an empty string or a doubled space matches no name, and
    // the text passes through as a string Value instead.
    for (const char *text : {"Tahoma", "center", "", "Size  All"}) {
        EXPECT_EQ(choiceNumber(text), std::nullopt) << text;
        EXPECT_EQ(choiceValue(text), Value(std::string(text))) << text;
    }
    // Every name a choice row offers has its number.
    for (const GridRow &row : gridRows()) {
        if (row.editor == EditorKind::Choice) {
            for (const char *choice : row.choices)
                EXPECT_TRUE(choiceNumber(choice)) << row.property << " " << choice;
        }
    }
}

TEST_F(PropertyEditorTest, ChoiceListsAreSorted)
{
    auto editor = open<ChoiceEditor>("lblTitle", AlignmentRow);
    ASSERT_TRUE(editor);
    // Items are sorted by name, not by number: Center (2) comes before Left Justify (0).
    EXPECT_EQ(editor->items(), (std::vector<std::string>{"Center", "Left Justify", "Right Justify"}));
    editor = open<ChoiceEditor>("lblTitle", MousePointerRow);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->items(),
              (std::vector<std::string>{"Arrow", "Arrow and Hourglass", "Arrow and Question", "Cross", "Default",
                                        "Hand", "Hourglass", "I-Beam", "Icon", "No Drop", "Size", "Size All",
                                        "Size N S", "Size NE SW", "Size NW SE", "Size W E", "Up Arrow"}));
}

TEST_F(PropertyEditorTest, FontRowOffersTheScreenFontsAndOpensOnTheCurrentName)
{
    // The names are sorted without regard to case, so arial comes first, although plain byte order
    // would put it last.
    grid.setFontSource([] { return std::vector<std::string>{"Verdana", "arial", "Tahoma", "Courier New"}; });
    ASSERT_TRUE(c("lblTitle").setProperty("FontName", "Tahoma"));
    auto editor = open<ChoiceEditor>("lblTitle", FontNameRow);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->items(), (std::vector<std::string>{"arial", "Courier New", "Tahoma", "Verdana"}));
    // Unlike the other choice rows, the font row opens showing the current name.
    EXPECT_EQ(editor->text(), "Tahoma");
    EXPECT_EQ(grid.valueBoxText(FontNameRow), "Tahoma");
    EXPECT_TRUE(announced.empty()); // the same name written back changes nothing

    editor->setText("Courier New");
    EXPECT_EQ(c("lblTitle").text("FontName"), "Courier New");
    EXPECT_EQ(grid.valueBoxText(FontNameRow), "Courier New");
}

TEST_F(PropertyEditorTest, ChoiceTheControlRefusesOrNoControlChosenLeavesItAlone)
{
    // A check box aligns left or right only.
    const int32_t alignment = c("chkShuffle").integer("Alignment");
    auto editor = open<ChoiceEditor>("chkShuffle", AlignmentRow);
    ASSERT_TRUE(editor);
    // The check box refuses Center. The control keeps its old alignment, yet the grid shows 2 as
    // if the pick had landed.
    editor->setText("Center");
    EXPECT_EQ(c("chkShuffle").integer("Alignment"), alignment);
    EXPECT_EQ(grid.valueBoxText(AlignmentRow), "2");

    // The choice was cleared while the editor was open: the grid still shows the pick.
    editor = open<ChoiceEditor>("lblTitle", AlignmentRow);
    ASSERT_TRUE(editor);
    const int32_t before = c("lblTitle").integer("Alignment");
    selection.clear();
    // The pick always differs from the current alignment, so an unchanged value can only mean the
    // write was skipped.
    editor->setText(before == 2 ? "Left Justify" : "Center");
    EXPECT_EQ(c("lblTitle").integer("Alignment"), before);
    EXPECT_EQ(grid.valueBoxText(AlignmentRow), before == 2 ? "0" : "2");
}

// --- Action editor ----------------------------------------------------------------------------

TEST_F(PropertyEditorTest, ActionEditorOffersTheFourteenCommandsSorted)
{
    auto editor = open<ActionEditor>("lblTitle", TagRow);
    ASSERT_TRUE(editor);
    const std::set<std::string> expected = {
        "<CLOSE>",  "<OPTIONS>", "<CATEGORIES>", "<VIEW SCORE>", "<DELETE SCORE>", "<ABOUT>",
        "<LAUNCH LEARNING MODE>", "<LAUNCH CERTIFICATION MODE>", "<LAUNCH FLASHCARD MODE>", "<ALERT> {text}",
        "<BEHAVIOR> f.{control}.{property} {value}", "<RELOAD CONFIG>", "<CLOSE NEXT>|", "<EXECUTE>",
    };
    // commands() gives the drop-down's order. The set comparison checks which commands are there,
    // the size check rules out duplicates, and the first and last entries pin the sort.
    const auto &commands = editor->commands();
    EXPECT_EQ(std::set<std::string>(commands.begin(), commands.end()), expected);
    EXPECT_EQ(commands.size(), expected.size());
    EXPECT_EQ(commands.front(), "<ABOUT>");
    EXPECT_EQ(commands.back(), "<VIEW SCORE>");
}

TEST_F(PropertyEditorTest, ActionCommandIsInsertedAtTheCaretReplacingTheSelection)
{
    ASSERT_TRUE(c("lblTitle").setProperty("Tag", "abc<OPTIONS>xyz"));
    auto editor = open<ActionEditor>("lblTitle", TagRow);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), "abc<OPTIONS>xyz");
    // The editor opens on the control's Tag with the caret at the start.
    EXPECT_EQ(editor->selectionStart(), 0);
    EXPECT_TRUE(announced.empty());

    editor->setSelection(3, 9); // "<OPTIONS>"
    // The 14-character command replaces the 9 characters of <OPTIONS>, and the caret lands after
    // it: 3 + 14 = 17, with nothing selected.
    editor->setCommandText("<ALERT> {text}");
    EXPECT_EQ(editor->text(), "abc<ALERT> {text}xyz");
    EXPECT_EQ(editor->selectionStart(), 17);
    EXPECT_EQ(editor->selectionLength(), 0);
    // The next command goes in at 17, before xyz. Each insert writes the whole text to the control
    // and the grid.
    editor->setCommandText("<CLOSE NEXT>|");
    EXPECT_EQ(editor->text(), "abc<ALERT> {text}<CLOSE NEXT>|xyz");
    EXPECT_EQ(c("lblTitle").text("Tag"), "abc<ALERT> {text}<CLOSE NEXT>|xyz");
    EXPECT_EQ(grid.valueBoxText(TagRow), "abc<ALERT> {text}<CLOSE NEXT>|xyz");

    // Typing into the text box writes as well.
    editor->setText("<ABOUT>");
    EXPECT_EQ(c("lblTitle").text("Tag"), "<ABOUT>");
}

TEST_F(PropertyEditorTest, ActionDropDownTypingInsertsEachGrowingText)
{
    ASSERT_TRUE(c("lblTitle").setProperty("Tag", ""));
    auto editor = open<ActionEditor>("lblTitle", TagRow);
    ASSERT_TRUE(editor);
    // Each call inserts its full text at the caret instead of replacing what the previous call
    // inserted, so a followed by ab gives a + ab = aab.
    editor->setCommandText("a");
    editor->setCommandText("ab");
    EXPECT_EQ(editor->text(), "aab");
    EXPECT_EQ(c("lblTitle").text("Tag"), "aab");

    // With nothing chosen the grid follows, the control does not.
    selection.clear();
    editor->setCommandText("<ABOUT>");
    EXPECT_EQ(grid.valueBoxText(TagRow), "aab<ABOUT>");
    EXPECT_EQ(c("lblTitle").text("Tag"), "aab");
}

// --- Text editor ------------------------------------------------------------------------------

TEST_F(PropertyEditorTest, TextEditorFramesALabelThatGrowsWithItsCaption)
{
    Control &label = c("lblTitle");
    // With word wrap off and auto size on, the label's width follows its caption; the loop relies
    // on this to see the width change each time.
    ASSERT_TRUE(label.setProperty("WordWrap", "False"));
    ASSERT_TRUE(label.setProperty("AutoSize", "True"));
    ASSERT_TRUE(label.setProperty("Caption", "Hi"));
    auto editor = open<TextEditor>("lblTitle", CaptionRow);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), "Hi");

    double lastWidth = label.number("Width");
    // The captions grow and then shrink, so every step changes the width.
    for (const char *caption : {"Hello", "Hello, world", "H"}) {
        editor->setText(caption);
        EXPECT_EQ(label.text("Caption"), caption);
        EXPECT_EQ(grid.valueBoxText(CaptionRow), caption);
        EXPECT_NE(label.number("Width"), lastWidth) << caption;
        lastWidth = label.number("Width");
        // The frame stays 15 units outside each edge: its left is 15 less, and its width and
        // height are 30 more.
        EXPECT_EQ(frame().number("Left"), label.number("Left") - 15) << caption;
        EXPECT_EQ(frame().number("Width"), label.number("Width") + 30) << caption;
        EXPECT_EQ(frame().number("Height"), label.number("Height") + 30) << caption;
    }
}

TEST_F(PropertyEditorTest, TextEditorStopsAtThePromptAndSurvivesARefusedWrite)
{
    auto editor = open<TextEditor>("lblTitle", CaptionRow);
    ASSERT_TRUE(editor);
    const std::string caption = c("lblTitle").text("Caption");
    // With the selection cleared, the text editor writes nowhere. Both the control and the grid
    // keep the old caption, whereas the choice and action editors still updated the grid.
    selection.clear();
    editor->setText("Changed");
    EXPECT_EQ(c("lblTitle").text("Caption"), caption);
    EXPECT_EQ(grid.valueBoxText(CaptionRow), caption);

    // A list's Text can be read but not set.
    editor = open<TextEditor>("lstCategoriesToUse", TextRow);
    ASSERT_TRUE(editor);
    // The refused write leaves the list's Text empty while the grid shows the typed text.
    editor->setText("Practice Test 1");
    EXPECT_EQ(c("lstCategoriesToUse").text("Text"), "");
    EXPECT_EQ(grid.valueBoxText(TextRow), "Practice Test 1");
}
