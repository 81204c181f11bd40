/*
 * Checks the launch window template that buildLaunchWindow puts into a Form: the control names and
 * their order, each control's kind and container, default property values, and the layout in the
 * window's own units. Small helpers build ranges of numbered names, join name lists, and model
 * rectangles with overlap and containment tests. These let the layout rules be checked across all
 * controls rather than as fixed numbers: what shows lies inside the window, spares are parked
 * apart, columns and panels have no overlaps, and sizes fit their text. The last test pins the
 * shared rule that recognises image controls by name.
 */
#include "core/strings.h"
#include "delivery/score_history.h"
#include "launcher/launch_window_template.h"
#include "core/template_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace bd;

namespace {

// Scripts, action strings and linked-image files address controls by these names, and start-up,
// applying a design and project save visit them in this order.
const std::vector<std::string> ExpectedOrder = {
    "lstTestList2", "Timer1", "wndPanel2", "cmbNumOfQuestions", "lstCategoriesNotToUse", "lstCategoriesToUse",
    "cmdRemove", "cmdRemoveAll", "cmdAdd", "cmdAddAll", "cmdApplyConfigureCategories", "cmdClose2",
    "lblUseTheseCategories", "lblDoNotUseTheseCategories", "lblConfigureCategoriesTitlebarCaption",
    "lblNumOfQuestionsPerCategory", "lblConfigureCategoriesTitlebar", "wndPanel3", "cmdClose3", "cmdClose4",
    "cmdLink6", "imgLink6", "lblLink6", "lblAboutCaption", "lblAboutCopyright", "lblAboutTestName", "imgAboutLogo",
    "lblAboutWindowTitlebarCaption", "lblAboutWindowTitlebar", "txtReportHtml", "wndPanel1", "optAlwaysShowAnswer",
    "optNeverShowAnswer", "optSometimesShowAnswer", "chkShowScore", "chkCheat", "chkEnableBack", "chkShuffle",
    "chkMissedOnly", "cmdClose1", "cmdApplyTestOptions", "lblMissedQuestionsSummary",
    "lblTestOptionsTitlebarCaption", "lblTestOptionsTitleBar", "lstTestList", "cmdLink1", "cmdLaunchFlashcards",
    "Command1", "File1", "cmdLaunchCertificationMode", "cmdViewScore", "cmdDeleteScore", "cmdLaunchLearningMode",
    "cmdLink2", "cmdLink3", "cmdLink4", "cmdLink5", "cmdLink7", "cmdLink8", "cmdLink9", "cmdLink10", "cmdLink11",
    "lblSelectedTest", "lbl_surround", "lblUtility12", "lblUtility11", "lblUtility10", "lblUtility9", "lblUtility8",
    "lblUtility7", "lblUtility6", "lblUtility5", "lblUtility4", "lblUtility3", "lblUtility2", "lblUtility1",
    "imgLink7", "imgLink8", "imgLink9", "imgLink10", "imgLink11", "lblLink17", "lblLink18", "lblLink19",
    "lblLink20", "lblLink21", "lblLink12", "lblLink13", "lblLink14", "lblLink15", "lblLink16", "lblLink7",
    "lblLink8", "lblLink9", "lblLink10", "lblLink11", "imgLink5", "imgLink4", "imgLink3", "imgLink2", "imgLink1",
    "lblDivider2", "lblDivider1", "lblLink5", "lblLink4", "lblLink3", "lblLink2", "lblLink1", "lblAdditionalTools",
    "lblInternetLink", "lblPracticeTests", "lblScoreHistorySummary", "lblFlashCardsSummary",
    "lblCertificationModeSummary", "lblLearningModeSummary", "lblArrow2", "lblArrow1", "imgAbout", "imgCategories",
    "imgScores", "imgOptions", "imgCertificationMode", "lblCertificationMode", "imgLearningMode", "lblLearningMode",
    "lblScoreHistory", "lblFlashcards", "imgScoreHistory", "imgFlashCards", "lblChooseCategoriesLink",
    "lblConfigureOptionsLink", "lblSummary", "lblCopyRight", "lblBottomStrip", "lblTitle", "lblTitleShadow",
    "imgHoverIcons", "lblTitlebar1", "lblTitlebar2", "lblColumn2Backdrop", "lblColumn3Backdrop",
    "lblColumn1Backdrop", "imgLogo", "lblTopWhiteArea",
};

// The template window's size, the same values WindowDefaults reads back. WindowArea is built from
// them.
constexpr double WindowWidth = 11280;
constexpr double WindowHeight = 7455;

// Builds stem+first through stem+last, both ends included; a first above last gives an empty list.
// For example, range("imgLink", 1, 3) yields imgLink1, imgLink2 and imgLink3.
std::vector<std::string> range(const std::string &stem, int first, int last)
{
    std::vector<std::string> names;
    for (int n = first; n <= last; ++n)
        names.push_back(stem + std::to_string(n));
    return names;
}

// Appends b after a and keeps both orders and any duplicates. a is taken by value, so the result
// is built in that copy.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A rectangle in the units of Left, Top, Width and Height. right and bottom lie just past the last
// covered point.
struct Rect
{
    double left, top, width, height;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
    // The comparisons are strict, so boxes that only touch do not overlap: one ending at 100 and
    // one starting at 100 are apart.
    bool overlaps(const Rect &o) const
    {
        return left < o.right() && o.left < right() && top < o.bottom() && o.top < bottom();
    }
    // The comparisons are inclusive, so a rectangle equal to o, or sharing one of its edges,
    // counts as inside.
    bool inside(const Rect &o) const
    {
        return left >= o.left && top >= o.top && right() <= o.right() && bottom() <= o.bottom();
    }
};

// Lets gtest print a Rect in failure messages.
std::ostream &operator<<(std::ostream &os, const Rect &r)
{
    return os << "(" << r.left << ", " << r.top << ", " << r.width << " x " << r.height << ")";
}

// The whole window from the origin, the bound for every top-level control.
const Rect WindowArea{0, 0, WindowWidth, WindowHeight};

class LaunchWindowTemplate : public testing::Test
{
protected:
    void SetUp() override { buildLaunchWindow(form); }

    // Throws instead of returning null, so a misspelled name fails the test with the name in the
    // message rather than crashing.
    Control &c(const std::string &name)
    {
        Control *control = form.control(name);
        if (!control)
            throw std::runtime_error("no control " + name);
        return *control;
    }

    Rect rect(const std::string &name) { return rectOf(c(name)); }
    // For a control inside a panel these values are relative to the panel. That is why panel
    // children are compared with a rectangle at 0,0 of the panel's size.
    static Rect rectOf(const Control &k)
    {
        return {k.number("Left"), k.number("Top"), k.number("Width"), k.number("Height")};
    }

    Form form;
};

// The controls each of the three panels must hold. Any control not listed here must have no
// container.
const std::map<std::string, std::vector<std::string>> PanelChildren = {
    {"wndPanel1",
     {"optAlwaysShowAnswer", "optNeverShowAnswer", "optSometimesShowAnswer", "chkShowScore", "chkCheat",
      "chkEnableBack", "chkShuffle", "chkMissedOnly", "cmdClose1", "cmdApplyTestOptions", "lblMissedQuestionsSummary",
      "lblTestOptionsTitlebarCaption", "lblTestOptionsTitleBar"}},
    {"wndPanel2",
     {"cmbNumOfQuestions", "lstCategoriesNotToUse", "lstCategoriesToUse", "cmdRemove", "cmdRemoveAll", "cmdAdd",
      "cmdAddAll", "cmdApplyConfigureCategories", "cmdClose2", "lblUseTheseCategories", "lblDoNotUseTheseCategories",
      "lblConfigureCategoriesTitlebarCaption", "lblNumOfQuestionsPerCategory", "lblConfigureCategoriesTitlebar"}},
    {"wndPanel3",
     {"cmdClose3", "cmdClose4", "cmdLink6", "imgLink6", "lblLink6", "lblAboutCaption", "lblAboutCopyright",
      "lblAboutTestName", "imgAboutLogo", "lblAboutWindowTitlebarCaption", "lblAboutWindowTitlebar"}},
};

// The title bar control of each panel, whose place, height and colour the panel layout test
// checks.
const std::map<std::string, std::string> PanelTitleBars = {
    {"wndPanel1", "lblTestOptionsTitleBar"},
    {"wndPanel2", "lblConfigureCategoriesTitlebar"},
    {"wndPanel3", "lblAboutWindowTitlebar"},
};

// The spare link controls: 21 labels, 11 images and 11 buttons.
const std::vector<std::string> LinkLabels = range("lblLink", 1, 21);
const std::vector<std::string> LinkImages = range("imgLink", 1, 11);
const std::vector<std::string> LinkButtons = range("cmdLink", 1, 11);

// Spare controls parked outside the page until a design moves them in, and the extras that
// start hidden.
const std::vector<std::string> OutOfSight = LinkLabels + LinkImages + LinkButtons + range("lblUtility", 1, 12)
                                        + std::vector<std::string>{"lblSelectedTest", "Command1", "File1",
                                                                   "txtReportHtml", "lbl_surround",
                                                                   "lblInternetLink", "lstTestList2"};

// Bands drawn edge to edge may run past the frame; everything else must fit.
const std::set<std::string> FullBleedBands = {"lblTopWhiteArea",    "lblTitlebar1",       "lblTitlebar2",
                                              "lblColumn1Backdrop", "lblColumn2Backdrop", "lblColumn3Backdrop",
                                              "lblBottomStrip"};

// A linear search, which is enough for the short name lists here.
bool contains(const std::vector<std::string> &names, const std::string &name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

TEST_F(LaunchWindowTemplate, CreatesEveryControlOnceInTemplateOrder)
{
    std::vector<std::string> names;
    std::set<std::string> folded;
    for (const auto &control : form.controls()) {
        names.push_back(control->name());
        folded.insert(toLower(control->name()));
    }
    // Order matters, not just membership: start-up, applying a design and project save walk the
    // controls in this order.
    EXPECT_EQ(names, ExpectedOrder);
    // Names are looked up without regard to case, so they must differ in more than case.
    EXPECT_EQ(folded.size(), names.size());
    // TemplateControlCount must agree with the number of controls actually built.
    EXPECT_EQ(int(names.size()), TemplateControlCount);
}

TEST_F(LaunchWindowTemplate, KindsFollowTheNamesAndTheFlatButtonFamily)
{
    using K = ControlKind;
    // Explicit kinds are tried first, so lstTestList is a ComboBox despite its list prefix, and
    // lbl_surround is a Shape. Every other name takes its kind from its img, cmd, chk, opt or lbl
    // prefix.
    const std::map<std::string, K> explicitKinds = {
        {"Command1", K::CommandButton},     {"lstTestList", K::ComboBox},    {"cmbNumOfQuestions", K::ComboBox},
        {"lstTestList2", K::ListBox},       {"lstCategoriesToUse", K::ListBox},
        {"lstCategoriesNotToUse", K::ListBox}, {"txtReportHtml", K::TextBox}, {"File1", K::FileListBox},
        {"Timer1", K::Timer},               {"wndPanel1", K::PictureBox},    {"wndPanel2", K::PictureBox},
        {"wndPanel3", K::PictureBox},       {"lbl_surround", K::Shape},
    };
    int images = 0;
    for (const auto &control : form.controls()) {
        const std::string &name = control->name();
        // Window is only a starting value; each path below either replaces it or skips the
        // control.
        K expected = K::Window;
        if (auto it = explicitKinds.find(name); it != explicitKinds.end())
            expected = it->second;
        else if (startsWith(name, "img"))
            expected = K::Image;
        else if (startsWith(name, "cmd"))
            expected = K::FlatButton;
        else if (startsWith(name, "chk"))
            expected = K::CheckBox;
        else if (startsWith(name, "opt"))
            expected = K::OptionButton;
        else if (startsWith(name, "lbl"))
            expected = K::Label;
        else {
            // A name matching no rule fails here rather than being compared with the placeholder
            // kind.
            ADD_FAILURE() << "no kind expected for " << name;
            continue;
        }
        EXPECT_EQ(control->kind(), expected) << name;
        images += control->kind() == K::Image;
    }
    // Linked images and image double-clicks rely on exactly these 22 "img" controls.
    EXPECT_EQ(images, 22);

    // All of these also fall under the cmd rule above. Naming them checks that none of them became
    // a CommandButton like Command1.
    for (const std::string name : {"cmdLaunchLearningMode", "cmdLaunchCertificationMode", "cmdLaunchFlashcards",
                                   "cmdViewScore", "cmdDeleteScore", "cmdClose4", "cmdApplyTestOptions",
                                   "cmdApplyConfigureCategories", "cmdAdd", "cmdAddAll", "cmdRemove",
                                   "cmdRemoveAll"}) {
        EXPECT_EQ(c(name).kind(), K::FlatButton) << name;
    }
}

TEST_F(LaunchWindowTemplate, PanelsAreHiddenWhitePictureBoxesHoldingTheirControls)
{
    std::map<std::string, std::string> holderOf;
    // The panels themselves are top level, start hidden, keep their drawing with AutoRedraw, and
    // are white.
    for (const auto &[panel, children] : PanelChildren) {
        for (const auto &child : children)
            holderOf[child] = panel;
        Control &p = c(panel);
        EXPECT_EQ(p.container(), nullptr) << panel;
        EXPECT_FALSE(p.boolean("Visible")) << panel;
        EXPECT_TRUE(p.boolean("AutoRedraw")) << panel;
        EXPECT_EQ(p.integer("BackColor"), rgb(255, 255, 255)) << panel;
    }
    // Every control is compared with the map, so a child the map lacks, or a parent the template
    // sets in error, fails.
    for (const auto &control : form.controls()) {
        const auto it = holderOf.find(control->name());
        const Control *expected = it == holderOf.end() ? nullptr : form.control(it->second);
        EXPECT_EQ(control->container(), expected) << control->name();
    }
    // The panels stack in the window like any other control: front to back in control order.
    const auto &front = form.zOrder(&c("wndPanel3"));
    ASSERT_FALSE(front.empty());
    EXPECT_EQ(front.front()->name(), "cmdClose3");
    EXPECT_EQ(front.back()->name(), "lblAboutWindowTitlebar");
}

TEST_F(LaunchWindowTemplate, WindowDefaults)
{
    const Control &w = form.window();
    // The caption is stored with its placeholder unexpanded.
    EXPECT_EQ(w.name(), "frm2");
    EXPECT_EQ(w.text("Caption"), "Welcome to %TESTTITLE%");
    EXPECT_EQ(w.number("Width"), 11280);
    EXPECT_EQ(w.number("Height"), 7455);
    EXPECT_EQ(w.integer("BackColor"), rgb(248, 248, 248));
    EXPECT_EQ(w.text("FontName"), "Tahoma");
    EXPECT_EQ(w.number("FontSize"), 8.25);
    EXPECT_EQ(w.integer("BorderStyle"), 1);
    EXPECT_TRUE(w.boolean("AutoRedraw"));
    EXPECT_FALSE(w.boolean("MaxButton"));
    EXPECT_TRUE(w.boolean("MinButton"));
}

TEST_F(LaunchWindowTemplate, DefaultsOfTheTemplate)
{
    struct Case
    {
        const char *control;
        const char *property;
        Value expected;
    };
    // Each value is compared exactly, so the type counts: positions are doubles such as 3510.0,
    // check boxes hold 0 or 1 as integers, and option buttons hold booleans.
    const Case cases[] = {
        // Options panel choices the learning mode reads.
        {"chkShuffle", "Value", 1},
        {"chkEnableBack", "Value", 1},
        {"chkCheat", "Value", 1},
        {"chkShowScore", "Value", 1},
        {"chkMissedOnly", "Value", 0},
        {"optAlwaysShowAnswer", "Value", false},
        {"optSometimesShowAnswer", "Value", true},
        {"optNeverShowAnswer", "Value", false},
        {"chkEnableBack", "Caption", "Enable the \"Back\" button and the \"Mark Question\" feature"},
        {"optNeverShowAnswer", "Caption", "Don't show me the correct answers until the end of the test"},
        {"lblMissedQuestionsSummary", "ForeColor", rgb(128, 128, 128)},
        // Test lists.
        {"lstTestList", "Text", "lstTestList"},
        {"lstTestList", "FontBold", true},
        {"lstTestList", "ForeColor", rgb(255, 255, 255)},
        {"lstTestList", "BackColor", rgb(0, 53, 68)},
        {"lstTestList", "Left", 3510.0},
        {"lstTestList", "Top", 2115.0},
        {"lstTestList", "Width", 4095.0},
        {"lstTestList2", "Visible", false},
        {"lstTestList2", "Left", 855.0},
        {"lstTestList2", "Height", 1020.0},
        {"cmbNumOfQuestions", "Text", "ALL"},
        // Action strings.
        {"imgOptions", "Tag", "<OPTIONS>"},
        {"imgCategories", "Tag", "<CATEGORIES>"},
        {"imgScores", "Tag", "<VIEW SCORE>"},
        {"imgAbout", "Tag", "<ABOUT>"},
        {"lblConfigureOptionsLink", "Tag", "<OPTIONS>"},
        {"lblChooseCategoriesLink", "Tag", "<CATEGORIES>"},
        {"cmdLaunchLearningMode", "Tag", "<LAUNCH LEARNING MODE>"},
        {"cmdLaunchCertificationMode", "Tag", "<LAUNCH CERTIFICATION MODE>"},
        {"cmdLaunchFlashcards", "Tag", "<LAUNCH FLASHCARD MODE>"},
        {"cmdViewScore", "Tag", "<VIEW SCORE>"},
        {"cmdDeleteScore", "Tag", "<DELETE SCORE>"},
        {"cmdDeleteScore", "Caption", "Delete Score Hisrory"},
        {"lblLink6", "Tag", "hello there"},
        {"lblLink6", "Visible", false},
        {"imgLink6", "Visible", false},
        {"cmdLink6", "Visible", false},
        {"cmdLink6", "Width", 1695.0},
        {"cmdLink6", "Caption", "cmdLink6"},
        {"cmdLink10", "Caption", "cmdLink10"},
        {"cmdLink10", "Width", 855.0},
        {"imgLearningMode", "Tag", ""},
        // Top area and bars.
        {"lblTitle", "Caption", "..."},
        {"lblTitle", "FontName", "Arial Black"},
        {"lblTitle", "FontSize", 14.25},
        {"lblTitle", "Alignment", 2},
        {"lblTitle", "ForeColor", rgb(0, 0, 64)},
        {"lblTitle", "BackStyle", 0},
        {"lblTitleShadow", "ForeColor", rgb(224, 224, 224)},
        {"lblTitleShadow", "Top", 135.0},
        {"lblTitle", "Top", 105.0},
        {"imgCategories", "Left", 7890.0},
        {"imgCategories", "Top", 1350.0},
        {"imgAbout", "Top", 1380.0},
        {"imgHoverIcons", "Width", 4500.0},
        {"lblTitlebar1", "BackColor", rgb(0, 53, 68)},
        {"lblTitlebar2", "BackColor", rgb(128, 128, 128)},
        {"lblTitlebar2", "Left", 7650.0},
        {"lblPracticeTests", "Caption", "Practice Tests"},
        {"lblPracticeTests", "ForeColor", rgb(255, 255, 255)},
        {"lblAdditionalTools", "FontBold", true},
        {"lblColumn2Backdrop", "BackColor", rgb(238, 238, 238)},
        {"lblColumn3Backdrop", "BackColor", rgb(223, 223, 223)},
        {"lblDivider1", "Left", 3720.0},
        {"lblDivider2", "Width", 15.0},
        {"lblDivider2", "BackColor", rgb(192, 192, 192)},
        {"lblBottomStrip", "Top", 7125.0},
        {"lblCopyRight", "ForeColor", rgb(64, 64, 64)},
        {"lblInternetLink", "Visible", false},
        {"lblInternetLink", "Alignment", 1},
        // Columns.
        {"lblArrow1", "Caption", "4"},
        {"lblArrow1", "FontName", "Marlett"},
        {"lblArrow2", "ForeColor", rgb(0, 92, 113)},
        {"cmdLaunchLearningMode", "Width", 1950.0},
        {"cmdLaunchCertificationMode", "Width", 2100.0},
        {"cmdViewScore", "Height", 330.0},
        {"lblSummary", "Left", 3960.0},
        {"lblSummary", "Height", 2760.0},
        {"lblSummary", "FontBold", true},
        {"lblSummary", "BackStyle", 0},
        // Panels.
        {"wndPanel1", "Left", 2640.0},
        {"wndPanel2", "Width", 8760.0},
        {"wndPanel3", "Height", 5010.0},
        {"lblTestOptionsTitleBar", "BackColor", rgb(0, 92, 113)},
        {"lblAboutWindowTitlebarCaption", "Caption", "About"},
        {"lblConfigureCategoriesTitlebarCaption", "ForeColor", rgb(255, 255, 255)},
        {"cmdClose2", "Caption", "X"},
        {"cmdClose2", "Width", 285.0},
        {"cmdClose4", "Caption", "Close"},
        {"cmdRemoveAll", "Caption", "<<"},
        {"cmdAdd", "Caption", ">"},
        {"cmdAddAll", "Height", 285.0},
        {"lstCategoriesNotToUse", "Left", 4770.0},
        {"imgAboutLogo", "Width", 5760.0},
        {"lblAboutCopyright", "ForeColor", rgb(0, 92, 113)},
        {"lblAboutCaption", "Width", 5160.0},
        // Spares and working controls.
        {"lblUtility7", "Caption", "lblUtility7"},
        {"lblUtility7", "ForeColor", rgb(0, 0, 0)},
        {"lblSelectedTest", "Caption", "lblSelectedTest"},
        {"lblSelectedTest", "FontSize", 9.75},
        {"lblSelectedTest", "Top", 8835.0},
        {"imgLink3", "Left", 11880.0},
        {"imgLink3", "Width", 510.0},
        {"Timer1", "Interval", 100},
        {"txtReportHtml", "MultiLine", true},
        {"txtReportHtml", "Visible", false},
        {"txtReportHtml", "Text", Value(defaultReportTemplate())},
        {"File1", "Visible", false},
        {"Command1", "Caption", "Command1"},
        {"lbl_surround", "Left", 6240.0},
        {"lbl_surround", "Top", 99999.0},
        {"lbl_surround", "Shape", 0},
        {"lbl_surround", "BackStyle", 0},
    };
    for (const Case &t : cases) {
        // On a mismatch both values are printed with toText, so the message shows what is stored
        // next to what is expected.
        const Value actual = c(t.control).get(t.property);
        EXPECT_EQ(actual, t.expected) << t.control << "." << t.property << " is " << actual.toText() << ", not "
                                      << t.expected.toText();
    }
}

TEST_F(LaunchWindowTemplate, DropDownsStartWithTheirListsAndText)
{
    Control &count = c("cmbNumOfQuestions");
    // The drop-down starts with 13 fixed counts and ALL shown.
    EXPECT_EQ(count.items(), (std::vector<std::string>{"ALL", "5", "10", "15", "20", "25", "30", "40", "50", "100",
                                                       "150", "200", "250"}));
    EXPECT_EQ(count.text("Text"), "ALL");
    // The catalogue load fills the test lists.
    EXPECT_TRUE(c("lstTestList").items().empty());
    EXPECT_TRUE(c("lstTestList2").items().empty());
}

TEST_F(LaunchWindowTemplate, LinkCursorMarksExactlyTheLinks)
{
    // The link cursor is a built-in picture, 32 by 32, with an empty data buffer.
    const PicturePtr cursor = linkCursorPicture();
    ASSERT_TRUE(cursor);
    EXPECT_EQ(linkCursorPicture(), cursor); // one shared picture, so start-up can hand it on by identity
    EXPECT_EQ(cursor->sourcePath, ":/cursors/link");
    EXPECT_EQ(cursor->widthPx, 32);
    EXPECT_EQ(cursor->heightPx, 32);
    EXPECT_TRUE(cursor->data.empty());

    // The link set is every spare link label and link image, plus three named link labels and four
    // images with actions. Among controls that have a MousePointer, these get 99 and the shared
    // cursor, and all others keep 0 and no icon.
    const std::vector<std::string> links =
        LinkLabels + LinkImages
        + std::vector<std::string>{"lblInternetLink", "lblConfigureOptionsLink", "lblChooseCategoriesLink",
                                   "imgOptions", "imgCategories", "imgScores", "imgAbout"};
    for (const auto &control : form.controls()) {
        if (!control->hasProperty("MousePointer"))
            continue;
        const bool link = contains(links, control->name());
        // Comparing the icon with the cursor compares picture pointers, so each link must hold the
        // one shared object, not an equal copy.
        EXPECT_EQ(control->integer("MousePointer"), link ? 99 : 0) << control->name();
        EXPECT_EQ(control->get("MouseIcon").picture(), link ? cursor : nullptr) << control->name();
    }
}

TEST_F(LaunchWindowTemplate, LinksHeadingsAndSummariesShareTheirLooks)
{
    // Link labels share one font, underline, colour, transparent background and AutoSize, and each
    // has a caption. Spare link labels carry no tag except lblLink6, whose template tag is set
    // elsewhere.
    for (const auto &name : LinkLabels + std::vector<std::string>{"lblInternetLink", "lblConfigureOptionsLink",
                                                                  "lblChooseCategoriesLink"}) {
        const Control &k = c(name);
        EXPECT_EQ(k.text("FontName"), "Tahoma") << name;
        EXPECT_EQ(k.number("FontSize"), 8.25) << name;
        EXPECT_TRUE(k.boolean("FontUnderline")) << name;
        EXPECT_EQ(k.integer("ForeColor"), rgb(0, 0, 192)) << name;
        EXPECT_EQ(k.integer("BackStyle"), 0) << name;
        EXPECT_TRUE(k.boolean("AutoSize")) << name;
        EXPECT_FALSE(k.text("Caption").empty()) << name;
        if (startsWith(name, "lblLink") && name != "lblLink6") {
            EXPECT_EQ(k.text("Tag"), "") << name;
        }
    }
    // The four section headings share a larger font and AutoSize; the summaries below them wrap
    // their text.
    for (const std::string name : {"lblLearningMode", "lblCertificationMode", "lblFlashcards", "lblScoreHistory"}) {
        const Control &k = c(name);
        EXPECT_EQ(k.text("FontName"), "Arial Narrow") << name;
        EXPECT_EQ(k.number("FontSize"), 15.75) << name;
        EXPECT_EQ(k.integer("ForeColor"), rgb(0, 0, 64)) << name;
        EXPECT_TRUE(k.boolean("AutoSize")) << name;
        EXPECT_EQ(k.integer("BackStyle"), 0) << name;
    }
    for (const std::string name : {"lblLearningModeSummary", "lblCertificationModeSummary", "lblFlashCardsSummary",
                                   "lblScoreHistorySummary"}) {
        const Control &k = c(name);
        EXPECT_EQ(k.text("FontName"), "Tahoma") << name;
        EXPECT_EQ(k.integer("ForeColor"), rgb(0, 53, 68)) << name;
        EXPECT_EQ(k.integer("BackStyle"), 0) << name;
        EXPECT_TRUE(k.boolean("WordWrap")) << name;
    }
    // The four section pictures are 480 square and carry no action string, so clicking them runs
    // nothing.
    for (const std::string name : {"imgLearningMode", "imgCertificationMode", "imgFlashCards", "imgScoreHistory"}) {
        EXPECT_EQ(rect(name).width, 480) << name;
        EXPECT_EQ(rect(name).height, 480) << name;
        EXPECT_EQ(c(name).text("Tag"), "") << name;
    }
    // No image of the template brings a picture of its own.
    for (const auto &control : form.controls()) {
        if (control->kind() == ControlKind::Image) {
            EXPECT_FALSE(control->get("Picture").picture()) << control->name();
        }
    }
}

TEST_F(LaunchWindowTemplate, OnlyTheNamedLabelsShowAmpersandsLiterally)
{
    // UseMnemonic is checked on every label: it is on everywhere except these labels, which show
    // '&' as it stands.
    const std::vector<std::string> literal = {"lblTitle",        "lblTitleShadow",   "lblSummary",
                                              "lblCopyRight",    "lblSelectedTest",  "lblAboutTestName",
                                              "lblAboutCopyright", "lblAboutCaption"};
    for (const auto &control : form.controls()) {
        if (control->kind() == ControlKind::Label) {
            EXPECT_EQ(control->boolean("UseMnemonic"), !contains(literal, control->name())) << control->name();
        }
    }
}

TEST_F(LaunchWindowTemplate, EverythingTheStudentSeesLiesInsideTheWindow)
{
    for (const auto &control : form.controls()) {
        const std::string &name = control->name();
        // Only top-level controls in view are checked here. Panel children, the timer and the
        // parked spares are skipped, and the children are checked afterwards against their own
        // panel.
        if (control->container() || control->kind() == ControlKind::Timer || contains(OutOfSight, name))
            continue;
        const Rect r = rectOf(*control);
        if (FullBleedBands.count(name)) {
            // Starts at the frame (give or take the three pixels a band tucks under it) and shows.
            EXPECT_GE(r.left, -45) << name;
            EXPECT_GE(r.top, 0) << name;
            EXPECT_TRUE(r.overlaps(WindowArea)) << name;
        } else {
            // Panels included: when a command opens one, all of it must be in view.
            EXPECT_TRUE(r.inside(WindowArea)) << name << " at " << r;
        }
    }
    for (const auto &[panel, children] : PanelChildren) {
        // Children are placed relative to their panel, so their bound starts at 0,0 with the
        // panel's width and height.
        const Rect inner{0, 0, rect(panel).width, rect(panel).height};
        for (const auto &child : children)
            EXPECT_TRUE(rect(child).inside(inner)) << child << " at " << rect(child) << " in " << panel;
    }
}

TEST_F(LaunchWindowTemplate, SparesWaitOutOfSight)
{
    for (const auto &name : OutOfSight) {
        const Control &k = c(name);
        // A spare passes if it lies wholly outside the window, is hidden, or sits in a hidden
        // panel. lbl_surround, for example, is parked at Top 99999.
        const bool hiddenByPanel = k.container() && !k.container()->boolean("Visible");
        const bool outside = !rectOf(k).overlaps(WindowArea);
        EXPECT_TRUE(outside || !k.boolean("Visible") || hiddenByPanel) << name << " at " << rectOf(k);
    }
    // Parked spares are spread out, so that an author can pick each one.
    std::vector<std::string> parked;
    // Parked spares are the top-level visible ones, and no two of them may overlap, checked pair
    // by pair.
    for (const auto &name : OutOfSight) {
        if (!c(name).container() && c(name).boolean("Visible"))
            parked.push_back(name);
    }
    for (size_t i = 0; i < parked.size(); ++i) {
        for (size_t j = i + 1; j < parked.size(); ++j)
            EXPECT_FALSE(rect(parked[i]).overlaps(rect(parked[j]))) << parked[i] << " and " << parked[j];
    }
}

TEST_F(LaunchWindowTemplate, ColumnsHoldTheirContentWithoutOverlap)
{
    struct Column
    {
        const char *backdrop;
        std::vector<std::string> content;
    };
    const std::vector<Column> columns = {
        {"lblColumn1Backdrop",
         {"imgLearningMode", "lblLearningMode", "lblLearningModeSummary", "lblArrow1", "lblConfigureOptionsLink",
          "lblArrow2", "lblChooseCategoriesLink", "cmdLaunchLearningMode"}},
        {"lblColumn2Backdrop",
         {"imgCertificationMode", "lblCertificationMode", "lblCertificationModeSummary", "cmdLaunchCertificationMode",
          "lblSummary"}},
        {"lblColumn3Backdrop",
         {"imgFlashCards", "lblFlashcards", "lblFlashCardsSummary", "cmdLaunchFlashcards", "imgScoreHistory",
          "lblScoreHistory", "lblScoreHistorySummary", "cmdViewScore", "cmdDeleteScore"}},
    };
    // The list bar ends at 2475 and the strip starts at 7125, so the usable band is 4650 tall. Its
    // middle, used below, is (2475 + 7125) / 2 = 4800.
    const double listBarBottom = rect("lblTitlebar1").bottom();
    const double stripTop = rect("lblBottomStrip").top;
    EXPECT_EQ(listBarBottom, 2475);
    for (const Column &col : columns) {
        const Rect back = rect(col.backdrop);
        EXPECT_EQ(back.width, 3915) << col.backdrop;
        // The backdrop fills the whole height between the list bar and the bottom strip.
        EXPECT_LE(back.top, listBarBottom) << col.backdrop;
        EXPECT_GE(back.bottom(), stripTop) << col.backdrop;
        // The usable area takes the backdrop's left and width but the shared vertical band, so
        // content may not slip under the list bar or the strip even where the backdrop does.
        const Rect usable{back.left, listBarBottom, back.width, stripTop - listBarBottom};
        for (size_t i = 0; i < col.content.size(); ++i) {
            const Rect r = rect(col.content[i]);
            // Content must also be visible, so a hidden control cannot pass by lying in the
            // column.
            EXPECT_TRUE(c(col.content[i]).boolean("Visible")) << col.content[i];
            EXPECT_TRUE(r.inside(usable)) << col.content[i] << " at " << r << " outside " << col.backdrop;
            for (size_t j = i + 1; j < col.content.size(); ++j)
                EXPECT_FALSE(r.overlaps(rect(col.content[j]))) << col.content[i] << " and " << col.content[j];
        }
    }
    // Column 2 ends exactly where column 3 starts (3735 + 3915 = 7650). Column 1, starting at -45,
    // reaches 3870 and overlaps the first 135 of column 2.
    EXPECT_EQ(rect("lblColumn1Backdrop").left, -45);
    EXPECT_EQ(rect("lblColumn2Backdrop").left, 3735);
    EXPECT_EQ(rect("lblColumn3Backdrop").left, 7650);

    // Flash cards take the upper half of the third column, score history the lower half.
    const double middle = (listBarBottom + stripTop) / 2;
    for (const std::string name : {"imgFlashCards", "lblFlashcards", "lblFlashCardsSummary", "cmdLaunchFlashcards"})
        EXPECT_LE(rect(name).bottom(), middle) << name;
    for (const std::string name : {"imgScoreHistory", "lblScoreHistory", "lblScoreHistorySummary", "cmdViewScore",
                                   "cmdDeleteScore"})
        EXPECT_GE(rect(name).top, middle) << name;

    // Each heading sits to the right of its picture, level with the picture's middle; the summary
    // starts below both, and each arrow leads into its link.
    const std::vector<std::array<std::string, 3>> sections = {
        {"imgLearningMode", "lblLearningMode", "lblLearningModeSummary"},
        {"imgCertificationMode", "lblCertificationMode", "lblCertificationModeSummary"},
        {"imgFlashCards", "lblFlashcards", "lblFlashCardsSummary"},
        {"imgScoreHistory", "lblScoreHistory", "lblScoreHistorySummary"},
    };
    for (const auto &[image, heading, summary] : sections) {
        const Rect img = rect(image), head = rect(heading), sum = rect(summary);
        // The heading must straddle the picture's middle. For example, a picture at top 2700 and
        // 480 tall has its middle at 2940, so the heading needs its top above 2940 and its bottom
        // below it. The summary starts below both and lines up with the picture's left edge.
        const double imageMiddle = img.top + img.height / 2;
        EXPECT_GE(head.left, img.right()) << heading;
        EXPECT_LT(head.top, imageMiddle) << heading;
        EXPECT_GT(head.bottom(), imageMiddle) << heading;
        EXPECT_GE(sum.top, std::max(img.bottom(), head.bottom())) << summary;
        EXPECT_EQ(sum.left, img.left) << summary;
    }
    for (const auto &[arrowName, link] : {std::pair{"lblArrow1", "lblConfigureOptionsLink"},
                                          std::pair{"lblArrow2", "lblChooseCategoriesLink"}}) {
        // Each arrow ends at or before its link's left edge and spans the link's vertical middle.
        const Rect a = rect(arrowName), l = rect(link);
        EXPECT_LE(a.right(), l.left) << arrowName;
        EXPECT_LT(a.top, l.top + l.height / 2) << arrowName;
        EXPECT_GT(a.bottom(), l.top + l.height / 2) << arrowName;
    }
}

TEST_F(LaunchWindowTemplate, PanelsAreLaidOutWithoutOverlap)
{
    for (const auto &[panel, children] : PanelChildren) {
        // Every panel's title bar sits at 75,75, is 405 tall and has the same colour, so the three
        // panels look alike.
        const std::string &bar = PanelTitleBars.at(panel);
        const Rect barRect = rect(bar);
        EXPECT_EQ(barRect.left, 75) << bar;
        EXPECT_EQ(barRect.top, 75) << bar;
        EXPECT_EQ(barRect.height, 405) << bar;
        EXPECT_EQ(c(bar).integer("BackColor"), rgb(0, 92, 113)) << bar;

        std::vector<std::string> onBar, body;
        for (const auto &child : children) {
            if (child == bar)
                continue;
            (rect(child).overlaps(barRect) ? onBar : body).push_back(child);
        }
        // Only the title and the close box sit on the bar, and the close box closes its right end.
        EXPECT_EQ(onBar.size(), 2u) << panel;
        for (const auto &name : onBar) {
            EXPECT_TRUE(rect(name).inside(barRect)) << name;
            if (startsWith(name, "cmdClose")) {
                EXPECT_EQ(c(name).text("Caption"), "X") << name;
                // The close box must be an 'X' ending within 60 of the bar's right end. The other
                // control on the bar, the caption, must sit at 255,180 in bold.
                EXPECT_LE(barRect.right() - rect(name).right(), 60) << name;
            } else {
                EXPECT_EQ(rect(name).left, 255) << name;
                EXPECT_EQ(rect(name).top, 180) << name;
                EXPECT_TRUE(c(name).boolean("FontBold")) << name;
            }
        }
        // Body controls must not overlap one another; the bar and the controls on it are already
        // excluded.
        for (size_t i = 0; i < body.size(); ++i) {
            for (size_t j = i + 1; j < body.size(); ++j)
                EXPECT_FALSE(rect(body[i]).overlaps(rect(body[j]))) << body[i] << " and " << body[j];
        }
    }
    // Each list's caption stands above it.
    for (const auto &[caption, list] : {std::pair{"lblUseTheseCategories", "lstCategoriesToUse"},
                                        std::pair{"lblDoNotUseTheseCategories", "lstCategoriesNotToUse"}}) {
        // Each caption shares its list's left edge and ends at or above the list's top.
        EXPECT_EQ(rect(caption).left, rect(list).left) << caption;
        EXPECT_LE(rect(caption).bottom(), rect(list).top) << caption;
    }
    // The move buttons stand between the lists.
    for (const std::string name : {"cmdRemove", "cmdRemoveAll", "cmdAdd", "cmdAddAll"}) {
        // Each move button lies wholly between the right edge of one list and the left edge of the
        // other.
        EXPECT_GE(rect(name).left, rect("lstCategoriesToUse").right()) << name;
        EXPECT_LE(rect(name).right(), rect("lstCategoriesNotToUse").left) << name;
    }
}

TEST_F(LaunchWindowTemplate, SizesFitTheirText)
{
    // Tahoma 8.25 averages a little under five pixels a character in running text and draws
    // 13-pixel lines; a size below these cannot hold its caption.
    constexpr double MinTwipsPerChar = 4.5 * 15;
    // The pixel figures above are converted at 15 units per pixel: 4.5 × 15 = 67.5 per character
    // and 13 × 15 = 195 per line.
    constexpr double TahomaLine = 195;
    for (const auto &control : form.controls()) {
        const Control &k = *control;
        if (!k.hasProperty("Caption") || k.isWindow())
            continue;
        const std::string text = k.text("Caption");
        // Only captioned controls in the default font at 8.25 or larger are measured; the window's
        // own caption is skipped.
        if (text.empty() || k.text("FontName") != "Tahoma" || k.number("FontSize") < 8.25)
            continue;
        const Rect r = rectOf(k);
        EXPECT_GE(r.height, TahomaLine) << k.name();
        // A label may wrap, so its width counts once for each whole line that fits in its height.
        // A label 400 tall holds floor(400 / 195) = 2 lines, so twice its width must cover 67.5
        // per character of the caption. Other kinds count one line.
        const double lines = k.kind() == ControlKind::Label ? std::max(1.0, std::floor(r.height / TahomaLine)) : 1;
        EXPECT_GE(r.width * lines, double(text.size()) * MinTwipsPerChar) << k.name() << " \"" << text << "\"";
    }
}

TEST_F(LaunchWindowTemplate, TabOrderFollowsTheLaunchFlow)
{
    std::set<int32_t> seen;
    for (const auto &control : form.controls()) {
        if (control->hasProperty("TabIndex")) {
            // Inserting into the set fails on a repeat, so each TabIndex must be unique across the
            // form.
            EXPECT_TRUE(seen.insert(control->integer("TabIndex")).second) << control->name();
        }
    }
    // The test list takes TabIndex 0, so focus starts there.
    EXPECT_EQ(c("lstTestList").integer("TabIndex"), 0);

    const std::vector<std::vector<std::string>> flows = {
        {"lstTestList", "cmdLaunchLearningMode", "cmdLaunchCertificationMode", "cmdLaunchFlashcards", "cmdViewScore",
         "cmdDeleteScore"},
        {"chkShuffle", "chkEnableBack", "chkCheat", "chkShowScore", "optAlwaysShowAnswer", "optSometimesShowAnswer",
         "optNeverShowAnswer", "chkMissedOnly", "cmdApplyTestOptions"},
        {"lstCategoriesToUse", "cmdRemove", "cmdRemoveAll", "cmdAdd", "cmdAddAll", "lstCategoriesNotToUse",
         "cmbNumOfQuestions", "cmdApplyConfigureCategories"},
        // The two panel links follow the buttons of the page, the link labels their buttons.
        {"cmdDeleteScore", "lblConfigureOptionsLink", "lblChooseCategoriesLink"},
        {"cmdLink11", "lblLink1", "lblLink2", "lblLink10", "lblLink21", "lblInternetLink", "Command1"},
    };
    for (const auto &flow : flows) {
        // Within each flow the values only need to rise. Gaps are allowed, and flows may
        // interleave.
        for (size_t i = 1; i < flow.size(); ++i)
            EXPECT_LT(c(flow[i - 1]).integer("TabIndex"), c(flow[i]).integer("TabIndex")) << flow[i];
    }
}

// The command line and the design surface ask the same question with the same answer.
TEST(TemplateNames, AnImageControlIsNamedImgInAnyLetterCase)
{
    // The three letters match in any case, and the bare 'img' counts. A shorter name, 'img' later
    // in the name, a different third letter and the empty name all fail.
    const std::pair<const char *, bool> cases[] = {
        {"imgLogo", true}, {"IMGLOGO", true}, {"ImgLink1", true}, {"img", true},
        {"im", false},     {"lblImg", false}, {"", false},        {"imx", false},
    };
    for (const auto &[name, image] : cases)
        EXPECT_EQ(names::isImageControl(name), image) << name;
}
