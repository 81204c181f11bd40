/*
 * Tests the Form and Control model: lookup of controls and properties in any case, the property
 * set each kind declares, and validation that fails with an error kind and changes nothing. It
 * also checks the change notices sent to observers registered with addObserver, and the behaviour
 * of option buttons, lists and combos. Further tests cover z-order and containers, auto-size from
 * a caption measurer or a picture, tab order, and a flat button's state and caption centring.
 * Recorder turns each notice into "control.property", so tests compare exact notice sequences in
 * the order they were sent.
 */
#include "core/form.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace bd;

namespace {

// Registers its observer when constructed. The lambda captures this, so the Recorder must stay in
// place for as long as the form can still send notices.
struct Recorder
{
    explicit Recorder(Form &form)
    {
        form.addObserver([this](Control &c, std::string_view p) { changes.push_back(c.name() + "." + std::string(p)); });
    }
    std::vector<std::string> changes;
};

} // namespace

// Lookup ignores case but not blanks: " lblTitle" finds nothing. Name can be read like any other
// property.
TEST(ControlModel, PropertyNamesIgnoreCaseAndControlNamesToo)
{
    Form form;
    Control &title = form.addControl("lblTitle", ControlKind::Label);
    EXPECT_TRUE(title.setProperty("caption", "Hello"));
    EXPECT_EQ(title.text("CAPTION"), "Hello");
    EXPECT_EQ(form.control("LBLTITLE"), &title);
    EXPECT_EQ(form.control(" lblTitle"), nullptr);
    EXPECT_EQ(title.property("Name").value().text(), "lblTitle");
}

// Each kind declares its own set. An Image has Stretch but neither Caption nor BackColor, a
// FlatButton has State but no MousePointer, a Timer has Interval but no Visible, and the window
// has WindowState.
TEST(ControlModel, KindsDeclareTheirOwnProperties)
{
    Form form;
    Control &image = form.addControl("imgLogo", ControlKind::Image);
    Control &button = form.addControl("cmdGo", ControlKind::FlatButton);
    Control &timer = form.addControl("Timer1", ControlKind::Timer);
    struct Case { Control *c; const char *prop; bool has; };
    for (const Case &k : {Case{&image, "Stretch", true}, Case{&image, "Caption", false},
                          Case{&image, "BackColor", false}, Case{&button, "Caption", true},
                          Case{&button, "MousePointer", false}, Case{&button, "State", true},
                          Case{&timer, "Interval", true}, Case{&timer, "Visible", false},
                          Case{&form.window(), "WindowState", true}}) {
        EXPECT_EQ(k.c->hasProperty(k.prop), k.has) << k.c->name() << "." << k.prop;
    }
}

// Each failing set returns an error whose kind tells the cause: an unknown property, a value out
// of range or not parsed, or a property that exists but cannot be set. None of them sends a
// notice. MousePointer refuses 16 and 98 but accepts 99.
TEST(ControlModel, FailuresSayWhyAndChangeNothing)
{
    Form form;
    Control &label = form.addControl("lblTitle", ControlKind::Label);
    Recorder rec(form);
    struct Case { const char *prop; const char *text; ErrorKind kind; };
    for (const Case &c : {Case{"Stretch", "True", ErrorKind::NoSuchProperty},
                          Case{"Visible", "", ErrorKind::BadValue},
                          Case{"Visible", "maybe", ErrorKind::BadValue},
                          Case{"Left", "12,5", ErrorKind::BadValue},
                          Case{"Alignment", "3", ErrorKind::BadValue},
                          Case{"MousePointer", "16", ErrorKind::BadValue},
                          Case{"MousePointer", "98", ErrorKind::BadValue},
                          Case{"Name", "other", ErrorKind::NotSettable},
                          Case{"MouseIcon", "x.cur", ErrorKind::NotSettable}}) {
        auto status = label.setProperty(c.prop, c.text);
        ASSERT_FALSE(status) << c.prop << " " << c.text;
        EXPECT_EQ(status.error().kind, c.kind) << c.prop << " " << c.text;
    }
    EXPECT_TRUE(rec.changes.empty());
    EXPECT_FALSE(label.property("Picture"));
    EXPECT_TRUE(label.setProperty("MousePointer", "99"));
}

// Setting Caption to "A" a second time changes nothing and sends no notice. The window reports its
// changes under the name "frm2".
TEST(ControlModel, NotifiesOnlyRealChanges)
{
    Form form;
    Control &label = form.addControl("lblTitle", ControlKind::Label);
    Recorder rec(form);
    ASSERT_TRUE(label.setProperty("caption", "A"));
    ASSERT_TRUE(label.setProperty("Caption", "A"));
    ASSERT_TRUE(form.window().setProperty("width", "9000"));
    EXPECT_EQ(rec.changes, (std::vector<std::string>{"lblTitle.Caption", "frm2.Width"}));
}

// Setting optB clears optA in the same panel, while optC, which sits directly on the form, keeps
// its value.
TEST(ControlModel, OptionButtonsAreExclusivePerContainer)
{
    Form form;
    Control &panel = form.addControl("wndPanel1", ControlKind::PictureBox);
    Control &a = form.addControl("optA", ControlKind::OptionButton, &panel);
    Control &b = form.addControl("optB", ControlKind::OptionButton, &panel);
    Control &outside = form.addControl("optC", ControlKind::OptionButton);
    ASSERT_TRUE(outside.setProperty("Value", "True"));
    ASSERT_TRUE(a.setProperty("Value", "True"));
    ASSERT_TRUE(b.setProperty("Value", "True"));
    EXPECT_FALSE(a.boolean("Value"));
    EXPECT_TRUE(b.boolean("Value"));
    EXPECT_TRUE(outside.boolean("Value"));
}

// A check box accepts only 0, 1 and 2 as its value.
TEST(ControlModel, CheckBoxValueIsZeroOneOrTwo)
{
    Form form;
    Control &chk = form.addControl("chkShuffle", ControlKind::CheckBox);
    EXPECT_TRUE(chk.setProperty("Value", "2"));
    EXPECT_EQ(chk.integer("Value"), 2);
    EXPECT_FALSE(chk.setProperty("Value", "3"));
    EXPECT_FALSE(chk.setProperty("Value", "True")); // True is -1 to the toolkit
}

// ListIndex starts at -1. Text that matches an item selects it, and unmatched text sets -1. With 3
// items, index 3 is out of range. Removing item 0 while index 1 is selected moves the selection to
// 0, and clearItems resets it to -1.
TEST(ControlModel, ListsKeepIndexAndComboText)
{
    Form form;
    Control &combo = form.addControl("cmbNumOfQuestions", ControlKind::ComboBox);
    Control &list = form.addControl("lstTestList2", ControlKind::ListBox);
    for (const char *item : {"ALL", "5", "10"}) {
        combo.addItem(item);
        list.addItem(item);
    }
    EXPECT_EQ(combo.integer("ListIndex"), -1);
    EXPECT_EQ(combo.integer("ListCount"), 3);
    ASSERT_TRUE(combo.setProperty("ListIndex", "2"));
    EXPECT_EQ(combo.text("Text"), "10");
    ASSERT_TRUE(combo.setProperty("Text", "5"));
    EXPECT_EQ(combo.integer("ListIndex"), 1);
    ASSERT_TRUE(combo.setProperty("Text", "typed"));
    EXPECT_EQ(combo.integer("ListIndex"), -1);
    EXPECT_FALSE(combo.setProperty("ListIndex", "3"));
    EXPECT_FALSE(combo.setProperty("Height", "300")); // a drop-down's height follows its font

    ASSERT_TRUE(list.setProperty("ListIndex", "1"));
    EXPECT_EQ(list.text("Text"), "5");
    list.removeItem(0);
    EXPECT_EQ(list.integer("ListIndex"), 0);
    list.clearItems();
    EXPECT_EQ(list.integer("ListIndex"), -1);
}

// Replacing all items sends one List notice, whatever the item count.
TEST(ControlModel, SettingAllItemsNotifiesOnce)
{
    // A view rebuilds its list on every "List" notice: one per item would make filling a list
    // quadratic in its length.
    Form form;
    Control &list = form.addControl("lstCategoriesToUse", ControlKind::ListBox);
    list.setItems({"a", "b"});
    ASSERT_TRUE(list.setProperty("ListIndex", "1"));
    Recorder recorder(form);
    std::vector<std::string> many;
    for (int i = 0; i < 1000; ++i)
        many.push_back("Category " + std::to_string(i));
    list.setItems(many);
    // The choice is undone first (its own notice), then the items change once.
    EXPECT_EQ(recorder.changes, (std::vector<std::string>{"lstCategoriesToUse.ListIndex", "lstCategoriesToUse.List"}));
    EXPECT_EQ(list.items(), many);
    EXPECT_EQ(list.integer("ListCount"), 1000);
    EXPECT_EQ(list.integer("ListIndex"), -1);
}

// Each container keeps its own front-to-back list; the panel's child does not appear among the
// form's. a.zorder(1) moves a to the end. Any argument other than 0 or 1 is refused.
TEST(ControlModel, ZOrderIsPerContainerFrontToBack)
{
    Form form;
    Control &a = form.addControl("lblA", ControlKind::Label);
    Control &b = form.addControl("lblB", ControlKind::Label);
    Control &panel = form.addControl("wndPanel1", ControlKind::PictureBox);
    Control &inner = form.addControl("lblInner", ControlKind::Label, &panel);
    EXPECT_EQ(form.zOrder(nullptr), (std::vector<Control *>{&a, &b, &panel}));
    ASSERT_TRUE(a.zorder(1));
    EXPECT_EQ(form.zOrder(nullptr), (std::vector<Control *>{&b, &panel, &a}));
    ASSERT_TRUE(a.zorder(0));
    EXPECT_EQ(form.zOrder(nullptr).front(), &a);
    EXPECT_EQ(form.zOrder(&panel), (std::vector<Control *>{&inner}));
    EXPECT_FALSE(a.zorder(2));
}

// The selection frame is brought to the front on every step of a drag: a z-order call that
// leaves the order as it is must not make the views restack (and repaint) the whole container.
TEST(ControlModel, AZOrderCallThatChangesNothingAnnouncesNothing)
{
    Form form;
    Control &a = form.addControl("lblA", ControlKind::Label);
    Control &b = form.addControl("lblB", ControlKind::Label);
    Recorder recorder(form);
    // a is already in front and b already at the back, so neither call sends a notice. Of the two
    // b.zorder(0) calls, only the first moves b and notifies.
    ASSERT_TRUE(a.zorder(0));
    ASSERT_TRUE(b.zorder(1));
    EXPECT_TRUE(recorder.changes.empty());
    ASSERT_TRUE(b.zorder(0));
    ASSERT_TRUE(b.zorder(0));
    EXPECT_EQ(recorder.changes, std::vector<std::string>{"lblB.ZOrder"});
    EXPECT_EQ(form.zOrder(nullptr), (std::vector<Control *>{&b, &a}));
}

// A moved control goes to the front of its new container's list and leaves its old one, with one
// Container notice.
TEST(ControlModel, AControlMovesBetweenContainersInFront)
{
    Form form;
    Control &a = form.addControl("lblA", ControlKind::Label);
    Control &panel = form.addControl("wndPanel1", ControlKind::PictureBox);
    Control &inner = form.addControl("wndInner", ControlKind::PictureBox, &panel);
    Control &deep = form.addControl("lblDeep", ControlKind::Label, &inner);
    std::vector<std::string> notices;
    form.addObserver([&](Control &c, std::string_view property) { notices.push_back(c.name() + "." + std::string(property)); });

    ASSERT_TRUE(form.moveToContainer(a, &inner));
    EXPECT_EQ(a.container(), &inner);
    EXPECT_EQ(form.zOrder(&inner), (std::vector<Control *>{&a, &deep}));
    EXPECT_EQ(form.zOrder(nullptr), (std::vector<Control *>{&panel}));
    EXPECT_EQ(notices, (std::vector<std::string>{"lblA.Container"}));
    ASSERT_TRUE(form.moveToContainer(a, nullptr));
    EXPECT_EQ(form.zOrder(nullptr), (std::vector<Control *>{&a, &panel}));
    EXPECT_EQ(form.zOrder(&inner), (std::vector<Control *>{&deep}));

    // Refused, and nothing changes: the window, a label as container, a panel into itself or
    // into a panel it holds.
    notices.clear();
    // Refused: moving the window, using a label as a container, a panel into itself, and a panel
    // into a panel it holds.
    EXPECT_FALSE(form.moveToContainer(form.window(), &panel));
    EXPECT_FALSE(form.moveToContainer(deep, &a));
    EXPECT_FALSE(form.moveToContainer(panel, &panel));
    EXPECT_FALSE(form.moveToContainer(panel, &inner));
    EXPECT_EQ(panel.container(), nullptr);
    EXPECT_EQ(deep.container(), &inner);
    EXPECT_TRUE(notices.empty());
}

// The measurer gives 100 twips per character and 200 per line. "abcdef" is therefore 600 by 200
// unwrapped. Wrapped at width 250 it takes ceil(600 / 250) = 3 lines, so 600 high.
TEST(ControlModel, AutoSizedLabelTakesItsCaptionsSize)
{
    Form form;
    form.setCaptionMeasurer([](const Control &c, bool wrap, double width) {
        const double w = double(c.text("Caption").size()) * 100;
        return wrap ? SizeTwips{width, std::max(1.0, std::ceil(w / width)) * 200} : SizeTwips{w, 200};
    });
    Control &label = form.addControl("lblLink1", ControlKind::Label);
    ASSERT_TRUE(label.setProperty("Width", "1000"));
    ASSERT_TRUE(label.setProperty("Caption", "abcdef"));
    EXPECT_EQ(label.number("Width"), 1000); // AutoSize off: nothing moves
    ASSERT_TRUE(label.setProperty("AutoSize", "True"));
    EXPECT_EQ(label.number("Width"), 600);
    EXPECT_EQ(label.number("Height"), 200);
    ASSERT_TRUE(label.setProperty("Width", "250"));
    ASSERT_TRUE(label.setProperty("WordWrap", "True"));
    EXPECT_EQ(label.number("Width"), 250); // word wrap keeps the width and grows downward
    EXPECT_EQ(label.number("Height"), 600);
}

// Unstretched, the image takes the picture's size: 40 by 20 pixels comes out as 600 by 300 twips,
// 15 per pixel here. While stretched it keeps the width it had, 1215.
TEST(ControlModel, ImageTakesThePicturesSizeUnlessStretched)
{
    Form form;
    Control &image = form.addControl("imgLogo", ControlKind::Image);
    auto pic = std::make_shared<Picture>();
    pic->widthPx = 40;
    pic->heightPx = 20;
    ASSERT_TRUE(image.setProperty("Stretch", "True"));
    image.setInitial("Picture", Value(PicturePtr(pic)));
    EXPECT_EQ(image.number("Width"), 1215); // stretched: keeps its own size
    ASSERT_TRUE(image.setProperty("Stretch", "False"));
    EXPECT_EQ(image.number("Width"), 600);
    EXPECT_EQ(image.number("Height"), 300);
}

// Click fires only when ListIndex itself is set to a new value. Setting the combo's text to "A"
// and removing a list item both move the position with no Click. Removing item 0 also shifts
// lstTestList2 from 1 to 0 before its List notice.
TEST(ControlModel, SettingAListsPositionIsItsClick)
{
    Form form;
    Control &combo = form.addControl("lstTestList", ControlKind::ComboBox);
    Control &list = form.addControl("lstTestList2", ControlKind::ListBox);
    for (const char *item : {"A", "B", "C"}) {
        combo.addItem(item);
        list.addItem(item);
    }
    Recorder rec(form);
    ASSERT_TRUE(list.setProperty("ListIndex", "1"));
    ASSERT_TRUE(list.setProperty("ListIndex", "1")); // no move, no click
    ASSERT_TRUE(combo.setProperty("ListIndex", "2"));
    // A combo's text finding an entry, or items going, move the position without a click.
    ASSERT_TRUE(combo.setProperty("Text", "A"));
    list.removeItem(0);
    EXPECT_EQ(rec.changes, (std::vector<std::string>{"lstTestList2.ListIndex", "lstTestList2.Click",
                                                     "lstTestList.ListIndex", "lstTestList.Text", "lstTestList.Click",
                                                     "lstTestList.Text", "lstTestList.ListIndex",
                                                     "lstTestList2.ListIndex", "lstTestList2.List"}));
}

// Tab order sorts by TabIndex, and among equal numbers the one set most recently comes first. An
// image has no TabIndex at all.
TEST(ControlModel, TabOrderFollowsTabIndexAndTheLastNumberSetWinsTies)
{
    Form form;
    Control &a = form.addControl("cmdA", ControlKind::FlatButton);
    Control &b = form.addControl("cmdB", ControlKind::FlatButton);
    Control &c = form.addControl("lstC", ControlKind::ListBox);
    ASSERT_FALSE(form.addControl("imgNoTab", ControlKind::Image).hasProperty("TabIndex"));
    const auto names = [&] {
        std::vector<std::string> out;
        for (const Control *k : form.tabOrder())
            out.push_back(k->name());
        return out;
    };
    ASSERT_TRUE(a.setProperty("TabIndex", "0"));
    ASSERT_TRUE(b.setProperty("TabIndex", "1"));
    ASSERT_TRUE(c.setProperty("TabIndex", "2"));
    EXPECT_EQ(names(), (std::vector<std::string>{"cmdA", "cmdB", "lstC"}));
    // A script line giving lstC the number 0 puts it ahead of cmdA, which keeps its number.
    ASSERT_TRUE(c.setProperty("TabIndex", "0"));
    EXPECT_EQ(names(), (std::vector<std::string>{"lstC", "cmdA", "cmdB"}));
    EXPECT_EQ(a.integer("TabIndex"), 0);
    // Setting the same number again still counts as the latest.
    Recorder rec(form);
    ASSERT_TRUE(a.setProperty("TabIndex", "0"));
    EXPECT_EQ(names(), (std::vector<std::string>{"cmdA", "lstC", "cmdB"}));
    EXPECT_EQ(rec.changes, std::vector<std::string>{"cmdA.TabIndex"});
}

// State 2 keeps the resting state that state 1 chose, while state 0 sets its own. Font attributes
// leave captionCentredIn unchanged. A change of size, width or caption re-centres the caption in
// the current font, so after FontSize 9 the value stays at 14 until Caption is set.
TEST(ControlModel, AFlatButtonRemembersWhatTheOrderOfItsChangesMade)
{
    Form form;
    Control &button = form.addControl("cmdGo", ControlKind::FlatButton);
    const FontValues templateFont = button.fontValues();
    ASSERT_TRUE(button.setProperty("State", "1"));
    ASSERT_TRUE(button.setProperty("State", "2"));
    EXPECT_EQ(button.restingState(), 1); // 2 keeps the resting look that 1 chose
    ASSERT_TRUE(button.setProperty("State", "0"));
    EXPECT_EQ(button.restingState(), 0);

    // A font attribute leaves the caption where it was centred; the caption or the size centres
    // it again in the font as it then stands.
    ASSERT_TRUE(button.setProperty("FontSize", "14"));
    ASSERT_TRUE(button.setProperty("FontBold", "True"));
    EXPECT_EQ(button.captionCentredIn(), templateFont);
    ASSERT_TRUE(button.setProperty("Width", "2000"));
    EXPECT_EQ(button.captionCentredIn(), button.fontValues());
    ASSERT_TRUE(button.setProperty("FontSize", "9"));
    EXPECT_EQ(button.captionCentredIn().size, 14);
    ASSERT_TRUE(button.setProperty("Caption", "Go"));
    EXPECT_EQ(button.captionCentredIn().size, 9);
}
