/*
 * Checks the property grid itself. It covers how the grid fills its value boxes, swatches and
 * selection frame from the chosen control, which editor each row opens or refuses, and how the
 * scroll position moves. It also checks the sheet that maps rows to properties. The fixture builds
 * the launch window on a fake platform and prepares the grid; choose changes the selection and
 * then tells the grid, which refills from it. The fake platform records message boxes and colour
 * dialogs and answers the dialogs from a queue, so refusals and cancels can be seen without a
 * screen.
 */
#include "designer/property_grid.h"
#include "designer/property_sheet.h"
#include "designer/selection_frame.h"
#include "fake_platform.h"
#include "launcher/launch_window_template.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace bd;

namespace {

class PropertyGridTest : public testing::Test
{
protected:
    PropertyGridTest()
    {
        buildLaunchWindow(form, platform);
        grid.prepare();
    }

    // The selection has to change first, because selectionChanged is what refills the grid from
    // it.
    void choose(std::string name)
    {
        selection.choose(std::move(name));
        grid.selectionChanged();
    }

    Control &c(const char *name) { return *form.control(name); }

    // Collects the names of rows whose value box is blank. Comparing by name lets a failing case
    // show which properties went missing.
    std::set<std::string> emptyRows() const
    {
        std::set<std::string> rows;
        for (int row = 0; row < GridRowCount; ++row) {
            if (grid.valueBoxText(row).empty())
                rows.insert(PropertySheet::propertyName(row));
        }
        return rows;
    }

    // Gives every text property the control has a non-empty value, so that an empty row can
    // only mean the control lacks the property.
    static void fillTexts(Control &control)
    {
        for (const char *name : {"Caption", "Text", "Tag", "ToolTipText"})
            (void)control.setProperty(name, "x");
    }

    test::FakePlatform platform;
    Form form;
    Selection selection;
    PropertyGrid grid{form, platform, selection};
};

} // namespace

TEST_F(PropertyGridTest, LabelRowsShowEachPropertyInItsTextForm)
{
    struct Row
    {
        const char *property;
        const char *set; // nullptr: the label lacks it
        const char *shown;
    };
    // Rows are listed in grid order, so the table also checks propertyName. Booleans show as True
    // or False whatever form they were set in: -1 and true give True, 0 gives False. Numbers keep
    // their fraction here (8.25, 120.5), whereas the numeric editor rounds them when it opens.
    const Row rows[GridRowCount] = {
        {"Alignment", "2", "2"},
        {"AutoSize", "False", "False"},
        {"BackColor", "4194304", "4194304"},
        {"BackStyle", "1", "1"},
        {"BorderStyle", "1", "1"},
        {"Caption", "Unit 3.1. Review", "Unit 3.1. Review"},
        {"Enabled", "True", "True"},
        {"FontBold", "-1", "True"},
        {"FontItalic", "0", "False"},
        {"FontName", "Arial Black", "Arial Black"},
        {"FontUnderline", "False", "False"},
        {"FontStrikethru", "true", "True"},
        {"FontSize", "8.25", "8.25"},
        {"ForeColor", "-2147483640", "-2147483640"}, // system colour 8, window text
        {"Height", "285", "285"},
        {"Index", nullptr, ""},
        {"Left", "6270", "6270"},
        {"MousePointer", "99", "99"},
        {"TabIndex", "7", "7"},
        {"Tag", "<ABOUT>|<CLOSE>", "<ABOUT>|<CLOSE>"},
        {"Text", nullptr, ""},
        {"ToolTipText", "Read me", "Read me"},
        {"Top", "120.5", "120.5"},
        {"Visible", "False", "False"},
        {"WordWrap", "True", "True"},
        {"Width", "4815", "4815"},
    };
    Control &label = c("lblTitle");
    for (const Row &r : rows) {
        if (r.set) {
            ASSERT_TRUE(label.setProperty(r.property, r.set)) << r.property;
        }
    }

    choose("lblTitle");

    for (int row = 0; row < GridRowCount; ++row) {
        EXPECT_STREQ(PropertySheet::propertyName(row), rows[row].property) << row;
        EXPECT_EQ(grid.valueBoxText(row), rows[row].shown) << rows[row].property;
    }
}

TEST_F(PropertyGridTest, RowsAControlLacksStayEmpty)
{
    struct Case
    {
        const char *control; // nullptr: the launch window itself
        std::set<std::string> empty;
    };
    const Case cases[] = {
        {"cmdLaunchLearningMode", // the flat button has no colours, styles or pointer of its own
         {"Alignment", "AutoSize", "BackColor", "BackStyle", "BorderStyle", "ForeColor", "Index", "MousePointer",
          "Text", "WordWrap"}},
        {"imgLogo",
         {"Alignment", "AutoSize", "BackColor", "BackStyle", "Caption", "FontBold", "FontItalic", "FontName",
          "FontUnderline", "FontStrikethru", "FontSize", "ForeColor", "Index", "TabIndex", "Text", "WordWrap"}},
        {"wndPanel1", {"Alignment", "BackStyle", "Caption", "Index", "Text", "WordWrap"}},
        {"chkShuffle", {"AutoSize", "BackStyle", "BorderStyle", "Index", "Text", "WordWrap"}},
        {nullptr, {"Alignment", "AutoSize", "BackStyle", "Index", "TabIndex", "Text", "ToolTipText", "WordWrap"}},
    };
    // doFillProperties does nothing while the selection is empty, so some control is chosen first.
    // The control passed in is then filled, whichever one is chosen.
    selection.choose("lblTitle");
    for (const Case &k : cases) {
        Control &control = k.control ? c(k.control) : form.window();
        fillTexts(control);
        grid.doFillProperties(control);
        EXPECT_EQ(emptyRows(), k.empty) << control.name();
    }
}

TEST_F(PropertyGridTest, FillingFramesTheControl)
{
    Control &frame = c("lbl_surround");
    const bool visibleBefore = frame.boolean("Visible");
    Control &label = c("lblTitle");
    ASSERT_TRUE(label.setProperty("Left", "600"));
    ASSERT_TRUE(label.setProperty("Top", "300"));
    ASSERT_TRUE(label.setProperty("Width", "2000"));
    ASSERT_TRUE(label.setProperty("Height", "400"));

    // With the label at 600, 300 and 2000 by 400, the frame sits 15 outside it: 585, 285 and 2030
    // by 430.
    choose("lblTitle");

    EXPECT_EQ(frame.number("Left"), 585);
    EXPECT_EQ(frame.number("Top"), 285);
    EXPECT_EQ(frame.number("Width"), 2030);
    EXPECT_EQ(frame.number("Height"), 430);
    // The frame goes first in its container's z-order, while its Visible flag is left as it was.
    EXPECT_EQ(form.zOrder(frame.container()).front(), &frame);
    EXPECT_EQ(frame.boolean("Visible"), visibleBefore);
}

TEST_F(PropertyGridTest, TheFrameGoesIntoTheContainerOfTheControlItFrames)
{
    // A panel's controls are placed in the panel's numbers: the frame must lie in the same panel
    // to surround them, and back in the window for the window's own controls.
    Control &frame = c("lbl_surround");
    Control &check = c("chkShuffle");
    ASSERT_EQ(check.container(), form.control("wndPanel1"));

    choose("chkShuffle");
    EXPECT_EQ(frame.container(), check.container());
    EXPECT_EQ(frame.number("Left"), check.number("Left") - SelectionFrameMargin);
    EXPECT_EQ(frame.number("Top"), check.number("Top") - SelectionFrameMargin);
    EXPECT_EQ(form.zOrder(check.container()).front(), &frame);
    // The frame is moved, not duplicated: once it is in the panel, it is gone from the window's
    // own order, which zOrder(nullptr) gives.
    EXPECT_EQ(std::count(form.zOrder(nullptr).begin(), form.zOrder(nullptr).end(), &frame), 0);

    choose("lblTitle");
    EXPECT_EQ(frame.container(), nullptr);
    EXPECT_EQ(form.zOrder(nullptr).front(), &frame);
    const auto &panelOrder = form.zOrder(check.container());
    EXPECT_EQ(std::count(panelOrder.begin(), panelOrder.end(), &frame), 0);
}

TEST_F(PropertyGridTest, FillingDoesNothingWhileNothingIsChosen)
{
    ASSERT_TRUE(selection.empty());
    const double frameTop = c("lbl_surround").number("Top");
    // Called directly with nothing chosen, the fill touches neither the rows nor the frame.
    grid.doFillProperties(c("lblTitle"));
    EXPECT_EQ(emptyRows().size(), size_t(GridRowCount));
    EXPECT_EQ(c("lbl_surround").number("Top"), frameTop);

    // A blank chooser or an unknown name chooses nothing, so nothing is filled either.
    for (const char *text : {"", "lblNoSuchLabel"}) {
        choose(text);
        EXPECT_EQ(emptyRows().size(), size_t(GridRowCount)) << text;
    }
}

TEST_F(PropertyGridTest, SwatchesShowTheColoursAndKeepThemForAControlWithout)
{
    // Both swatches start grey, at 224, 224, 224, before anything is chosen.
    EXPECT_EQ(grid.swatchColour(Swatch::Back), rgb(224, 224, 224));
    EXPECT_EQ(grid.swatchColour(Swatch::Fore), rgb(224, 224, 224));
    std::vector<std::pair<GridChange, int>> told;
    // Only swatch changes are kept. They arrive back colour first, then fore colour.
    grid.setObserver([&](GridChange change, int row) {
        if (change == GridChange::Swatch)
            told.emplace_back(change, row);
    });

    ASSERT_TRUE(c("lblTitle").setValue("BackColor", Value(rgb(0, 0, 64))));
    ASSERT_TRUE(c("lblTitle").setValue("ForeColor", Value(systemColor(SysButtonText))));
    choose("lblTitle");
    EXPECT_EQ(grid.swatchColour(Swatch::Back), rgb(0, 0, 64));
    EXPECT_EQ(grid.swatchColour(Swatch::Fore), systemColor(SysButtonText));
    EXPECT_EQ(told, (std::vector<std::pair<GridChange, int>>{{GridChange::Swatch, BackColorRow},
                                                             {GridChange::Swatch, ForeColorRow}}));

    // The flat button has neither colour: both swatches keep the label's.
    choose("cmdLaunchLearningMode");
    EXPECT_EQ(grid.swatchColour(Swatch::Back), rgb(0, 0, 64));
    EXPECT_EQ(grid.swatchColour(Swatch::Fore), systemColor(SysButtonText));

    // A plain command button has a back colour but no fore colour: only that swatch stays.
    ASSERT_TRUE(c("Command1").setValue("BackColor", Value(rgb(255, 255, 255))));
    choose("Command1");
    EXPECT_EQ(grid.swatchColour(Swatch::Back), rgb(255, 255, 255));
    EXPECT_EQ(grid.swatchColour(Swatch::Fore), systemColor(SysButtonText));
}

TEST_F(PropertyGridTest, EachRowOpensItsEditorOrIsRefused)
{
    // C choice, T text, N numeric, A action, K colour dialog, ! "Unsupported Property".
    const auto opened = [&](const char *name) {
        choose(name);
        std::string kinds;
        for (int row = 0; row < GridRowCount; ++row) {
            const size_t messages = platform.messages.size();
            const size_t dialogs = platform.colourDialogs.size();
            const auto editor = grid.openRowEditor(row);
            if (editor) {
                EXPECT_EQ(editor->row(), row);
                EXPECT_EQ(editor->caption(), std::string(name) + "." + PropertySheet::propertyName(row));
                // The letters follow the order of the editor kinds, so kind() indexes them
                // directly.
                const char letters[] = {'C', 'T', 'N', 'A', 'K'};
                kinds += letters[int(editor->kind())];
            } else if (platform.colourDialogs.size() > dialogs) {
                kinds += 'K';
            } else if (platform.messages.size() > messages) {
                kinds += '!';
            } else {
                // A ? means the row neither opened, asked for a colour nor showed a message.
                kinds += '?';
            }
        }
        return kinds;
    };
    // One letter per row in grid order. For the label, rows 2 and 13 (the colours) open the
    // dialog, and rows 15 (Index) and 20 (Text) are refused.
    EXPECT_EQ(opened("lblTitle"), "CCKCCTCCCCCCNKN!NCNA!TNCCN");
    EXPECT_EQ(opened("cmdLaunchLearningMode"), "!!!!!TCCCCCCN!N!N!NA!TNC!N");
    EXPECT_EQ(opened("lstTestList"), "!!K!!!CCCCCCNKN!NCNATTNC!N");
}

TEST_F(PropertyGridTest, RefusedRowsShowTheUnsupportedPropertyMessage)
{
    struct Case
    {
        const char *chooser;
        int row;
    };
    // Left is set beyond what the numeric scroll bar can hold, so that row is refused and the
    // value stays at 40000 rather than being clamped.
    ASSERT_TRUE(c("lblTitle").setProperty("Left", "40000"));
    const Case cases[] = {
        {"-- Choose a Control --", 5}, // nothing chosen yet
        {"", 5},                       // the chooser right after a project opens
        {"lblNoSuchLabel", 5},
        {"lblTitle", IndexRow}, // no control array in the template
        {"lblTitle", 20},       // a label has no Text
        {"cmdLaunchLearningMode", BackColorRow},
        {"lblTitle", LeftRow}, // beyond what the numeric editor's scroll bar can hold
    };
    for (const Case &k : cases) {
        // The grid is not told of the change; the refusals depend only on the chosen name and the
        // row.
        selection.choose(k.chooser);
        platform.messages.clear();
        EXPECT_EQ(grid.openRowEditor(k.row), nullptr) << k.chooser << " " << k.row;
        ASSERT_EQ(platform.messages.size(), 1u) << k.chooser << " " << k.row;
        EXPECT_EQ(platform.messages[0].text, "This control does not support the selected property");
        EXPECT_EQ(platform.messages[0].title, "Unsupported Property");
        EXPECT_EQ(platform.messages[0].icon, MessageIcon::Information);
        EXPECT_EQ(platform.messages[0].buttons, MessageButtons::Ok);
    }
    // No case reached the colour dialog, although one case is a colour row: the flat button
    // refuses it first.
    EXPECT_TRUE(platform.colourDialogs.empty());
    EXPECT_EQ(c("lblTitle").number("Left"), 40000);
}

TEST_F(PropertyGridTest, ColourDialogWritesThePickedColourOrNothingOnCancel)
{
    choose("lblTitle");
    const int32_t back = c("lblTitle").integer("BackColor");
    const int32_t fore = c("lblTitle").integer("ForeColor");
    const std::string backText = grid.valueBoxText(BackColorRow);

    // Cancelled: no change and no message.
    EXPECT_EQ(grid.openRowEditor(BackColorRow), nullptr);
    EXPECT_EQ(c("lblTitle").integer("BackColor"), back);
    EXPECT_EQ(grid.valueBoxText(BackColorRow), backText);
    EXPECT_TRUE(platform.messages.empty());

    // Answers are used in order: the first goes to BackColor and the second to ForeColor.
    platform.colourAnswers = {uint32_t(rgb(1, 2, 3)), uint32_t(rgb(255, 0, 128))};
    EXPECT_EQ(grid.openRowEditor(BackColorRow), nullptr);
    EXPECT_EQ(grid.openRowEditor(ForeColorRow), nullptr);
    EXPECT_EQ(c("lblTitle").integer("BackColor"), rgb(1, 2, 3));
    // The value box shows the packed number with red lowest: 3*65536 + 2*256 + 1 = 197121. In the
    // same way, 128*65536 + 255 = 8388863.
    EXPECT_EQ(grid.valueBoxText(BackColorRow), "197121");
    EXPECT_EQ(grid.swatchColour(Swatch::Back), rgb(1, 2, 3));
    EXPECT_EQ(c("lblTitle").integer("ForeColor"), rgb(255, 0, 128));
    EXPECT_EQ(grid.valueBoxText(ForeColorRow), "8388863");
    EXPECT_EQ(grid.swatchColour(Swatch::Fore), rgb(255, 0, 128));
    // Confirms that ForeColor really changed, so the earlier match cannot hold by chance.
    EXPECT_NE(fore, rgb(255, 0, 128));
    // The dialog is not given the control's colour.
    EXPECT_EQ(platform.colourDialogs, (std::vector<uint32_t>{0, 0, 0}));
}

TEST_F(PropertyGridTest, ScrollBarStaysInItsRange)
{
    std::vector<int> told;
    grid.setObserver([&](GridChange change, int) {
        if (change == GridChange::Scroll)
            told.push_back(grid.scrollValue());
    });
    // The top of the range is -30, and the sheet top follows the scroll value. One small step down
    // reaches -345, so the step is 315.
    EXPECT_EQ(grid.scrollValue(), -30);
    grid.setScrollValue(grid.scrollValue() - GridLayout::ScrollSmallStep);
    EXPECT_EQ(grid.sheetTop(), -345);
    // Values past either end are clamped, to -4270 at the bottom and -30 at the top.
    grid.setScrollValue(-99999);
    EXPECT_EQ(grid.scrollValue(), -4270);
    // Setting -4270 again is not reported, so told holds only the three values that actually
    // changed.
    grid.setScrollValue(-4270);
    grid.setScrollValue(500);
    EXPECT_EQ(grid.scrollValue(), -30);
    EXPECT_EQ(told, (std::vector<int>{-345, -4270, -30}));
}

TEST_F(PropertyGridTest, ARowReachedByTheKeyboardIsScrolledJustIntoView)
{
    struct Case
    {
        int from;
        int row;
        int scrolled;
    };
    // A row already in view leaves the scroll alone. A row below the view scrolls until its bottom
    // meets the viewport's bottom, and a row above scrolls until its top meets the top; row 0 goes
    // all the way to -30. Rows out of range, -1 and GridRowCount, change nothing.
    for (const Case &k : {Case{-30, 0, -30}, Case{-30, 11, -30}, Case{-30, 12, -270}, Case{-30, 25, -4170},
                          Case{-4270, 25, -4270}, Case{-4270, 5, -1500}, Case{-4270, 0, -30},
                          Case{-1500, 5, -1500}, Case{-1500, 4, -1200}, Case{-1500, 16, -1500}, Case{-1500, 17, -1770},
                          Case{-1500, GridRowCount, -1500}, Case{-1500, -1, -1500}}) {
        grid.setScrollValue(k.from);
        grid.scrollRowIntoView(k.row);
        EXPECT_EQ(grid.scrollValue(), k.scrolled) << "row " << k.row << " from " << k.from;
        // The whole row lies inside the viewport; only the first row keeps the 15 units that
        // the top of the scroll range leaves above it.
        if (k.row >= 0 && k.row < GridRowCount) {
            EXPECT_GE(grid.sheetTop() + GridLayout::rowTop(k.row), k.row == 0 ? -15.0 : 0.0) << k.row;
            EXPECT_LE(grid.sheetTop() + GridLayout::rowTop(k.row) + GridLayout::RowHeight, GridLayout::ViewportHeight)
                << k.row;
        }
    }
}

TEST_F(PropertyGridTest, SheetRowsFollowTheControlKindAndWriteThroughTheModel)
{
    // indexOf ignores case and returns -1 for a name the grid does not show.
    EXPECT_EQ(PropertySheet::indexOf("fontname"), FontNameRow);
    EXPECT_EQ(PropertySheet::indexOf("TAG"), TagRow);
    EXPECT_EQ(PropertySheet::indexOf("Stretch"), -1);

    std::vector<std::string> announced;
    form.addObserver([&](Control &control, std::string_view property) {
        announced.push_back(control.name() + "." + std::string(property));
    });
    // imgLogo has a Tag but no Caption, which is row 5. Rows outside 0 to GridRowCount - 1 are
    // reported missing too.
    const PropertySheet sheet(c("imgLogo"));
    EXPECT_TRUE(sheet.hasProperty(TagRow));
    EXPECT_FALSE(sheet.hasProperty(5));
    EXPECT_FALSE(sheet.hasProperty(GridRowCount));
    EXPECT_FALSE(sheet.property(-1).ok());
    // Writing a missing property fails with NoSuchProperty. A write that succeeds goes through the
    // form, so its observer hears it exactly once.
    EXPECT_EQ(sheet.setProperty(5, "x").error().kind, ErrorKind::NoSuchProperty);
    EXPECT_TRUE(sheet.setProperty(TagRow, "<VIEW SCORE>|x"));
    EXPECT_EQ(c("imgLogo").text("Tag"), "<VIEW SCORE>|x");
    EXPECT_EQ(announced, (std::vector<std::string>{"imgLogo.Tag"}));
}
