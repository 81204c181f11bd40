#include "launcher/launch_window_template.h"
#include "core/template_names.h"

#include "delivery/score_history.h"

#include <array>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bd {

namespace {

// The template's control order. Start-up, applying a design and project save all walk the
// controls in this order, and it is the front-to-back stacking within each container, so it is
// written out name by name rather than derived from the layout below.
constexpr std::array<std::string_view, TemplateControlCount> ControlOrder = {
    "lstTestList2", "Timer1",
    // Categories panel.
    "wndPanel2", "cmbNumOfQuestions", "lstCategoriesNotToUse", "lstCategoriesToUse", "cmdRemove", "cmdRemoveAll",
    "cmdAdd", "cmdAddAll", "cmdApplyConfigureCategories", "cmdClose2", "lblUseTheseCategories",
    "lblDoNotUseTheseCategories", "lblConfigureCategoriesTitlebarCaption", "lblNumOfQuestionsPerCategory",
    "lblConfigureCategoriesTitlebar",
    // About panel.
    "wndPanel3", "cmdClose3", "cmdClose4", "cmdLink6", "imgLink6", "lblLink6", "lblAboutCaption", "lblAboutCopyright",
    "lblAboutTestName", "imgAboutLogo", "lblAboutWindowTitlebarCaption", "lblAboutWindowTitlebar",
    "txtReportHtml",
    // Options panel.
    "wndPanel1", "optAlwaysShowAnswer", "optNeverShowAnswer", "optSometimesShowAnswer", "chkShowScore", "chkCheat",
    "chkEnableBack", "chkShuffle", "chkMissedOnly", "cmdClose1", "cmdApplyTestOptions", "lblMissedQuestionsSummary",
    "lblTestOptionsTitlebarCaption", "lblTestOptionsTitleBar",
    // The window's own controls.
    "lstTestList", "cmdLink1", "cmdLaunchFlashcards", "Command1", "File1", "cmdLaunchCertificationMode",
    "cmdViewScore", "cmdDeleteScore", "cmdLaunchLearningMode", "cmdLink2", "cmdLink3", "cmdLink4", "cmdLink5",
    "cmdLink7", "cmdLink8", "cmdLink9", "cmdLink10", "cmdLink11", "lblSelectedTest", "lbl_surround",
    "lblUtility12", "lblUtility11", "lblUtility10", "lblUtility9", "lblUtility8", "lblUtility7", "lblUtility6",
    "lblUtility5", "lblUtility4", "lblUtility3", "lblUtility2", "lblUtility1",
    "imgLink7", "imgLink8", "imgLink9", "imgLink10", "imgLink11",
    "lblLink17", "lblLink18", "lblLink19", "lblLink20", "lblLink21",
    "lblLink12", "lblLink13", "lblLink14", "lblLink15", "lblLink16",
    "lblLink7", "lblLink8", "lblLink9", "lblLink10", "lblLink11",
    "imgLink5", "imgLink4", "imgLink3", "imgLink2", "imgLink1",
    "lblDivider2", "lblDivider1",
    "lblLink5", "lblLink4", "lblLink3", "lblLink2", "lblLink1",
    "lblAdditionalTools", "lblInternetLink", "lblPracticeTests", "lblScoreHistorySummary", "lblFlashCardsSummary",
    "lblCertificationModeSummary", "lblLearningModeSummary", "lblArrow2", "lblArrow1", "imgAbout", "imgCategories",
    "imgScores", "imgOptions", "imgCertificationMode", "lblCertificationMode", "imgLearningMode", "lblLearningMode",
    "lblScoreHistory", "lblFlashcards", "imgScoreHistory", "imgFlashCards", "lblChooseCategoriesLink",
    "lblConfigureOptionsLink", "lblSummary", "lblCopyRight", "lblBottomStrip", "lblTitle", "lblTitleShadow",
    "imgHoverIcons", "lblTitlebar1", "lblTitlebar2", "lblColumn2Backdrop", "lblColumn3Backdrop",
    "lblColumn1Backdrop", "imgLogo", "lblTopWhiteArea",
};

// Keyboard order: pick a test, then the launch and score buttons left to right, then each
// panel's controls top to bottom with its Apply before its close box, then the spare buttons
// an author may bring into view. Controls that never take the focus follow in control order.
// The link labels (lblLink1 to lblLink21, then lblInternetLink) follow the link buttons; the
// working controls come last.
constexpr std::array<std::string_view, 46> TabSequence = {
    "lstTestList", "cmdLaunchLearningMode", "cmdLaunchCertificationMode", "cmdLaunchFlashcards", "cmdViewScore",
    "cmdDeleteScore", "lblConfigureOptionsLink", "lblChooseCategoriesLink", "lstTestList2",
    "wndPanel1", "chkShuffle", "chkEnableBack", "chkCheat", "chkShowScore", "optAlwaysShowAnswer",
    "optSometimesShowAnswer", "optNeverShowAnswer", "chkMissedOnly", "cmdApplyTestOptions", "cmdClose1",
    "wndPanel2", "lstCategoriesToUse", "cmdRemove", "cmdRemoveAll", "cmdAdd", "cmdAddAll", "lstCategoriesNotToUse",
    "cmbNumOfQuestions", "cmdApplyConfigureCategories", "cmdClose2",
    "wndPanel3", "cmdClose4", "cmdClose3", "cmdLink6",
    "cmdLink1", "cmdLink2", "cmdLink3", "cmdLink4", "cmdLink5", "cmdLink7", "cmdLink8", "cmdLink9", "cmdLink10",
    "cmdLink11", "Command1", "txtReportHtml",
};
constexpr std::string_view TabSequenceWorkingControls = "Command1";

// The page's palette.
constexpr int32_t White = rgb(255, 255, 255);
constexpr int32_t Black = rgb(0, 0, 0);
constexpr int32_t PageGrey = rgb(248, 248, 248);
constexpr int32_t Ink = rgb(0, 0, 64);           // title and headings
constexpr int32_t DeepTeal = rgb(0, 53, 68);     // list bar, test list, summaries
constexpr int32_t Teal = rgb(0, 92, 113);        // panel title bars, arrows
constexpr int32_t LinkBlue = rgb(0, 0, 192);
constexpr int32_t Column2Grey = rgb(238, 238, 238);
constexpr int32_t Column3Grey = rgb(223, 223, 223);
constexpr int32_t RuleGrey = rgb(192, 192, 192); // dividers and the bottom strip
constexpr int32_t MidGrey = rgb(128, 128, 128);  // the tools bar and quiet notes
constexpr int32_t FootGrey = rgb(64, 64, 64);
constexpr int32_t TitleShadowGrey = rgb(224, 224, 224);

// Layout units are 1/1440 inch, 15 to a pixel; every position below is a whole pixel so the
// page draws crisply at 96 dpi. Heights follow the fonts: a Tahoma 8.25 line is 13 px, an Arial
// Narrow 15.75 heading 24 px, and a drop-down's height is fixed by its font at 21 px.
constexpr double LineHeight = 195;
constexpr double SelectedTestLineHeight = 240; // Tahoma 9.75
constexpr double HeadingHeight = 360;
constexpr double DropDownHeight = 315;
constexpr double ButtonHeight = 330;
constexpr double ChoiceHeight = 255;           // check box or option button with one line
constexpr double SectionImageSize = 480;
constexpr double ArrowSize = 240;              // one Marlett 12 glyph

// Full-width bands run a pixel past the window's outer edge, so no seam shows at the frame.
constexpr double BandRight = 11295;

// The list bar runs across the window under the title area; its captions sit on its middle.
constexpr double ListBarTop = 2055;
constexpr double ListBarHeight = 420;
constexpr double ListBarTextTop = ListBarTop + 105;

// Three columns hang from the list bar down to the bottom strip. Content keeps a 15 px inset
// from each column's left edge; in the middle column that lines the summary and the launch
// button up with the test description that fills the column's lower part.
constexpr double ColumnTop = ListBarTop + ListBarHeight;
constexpr double BottomStripTop = 7125;
constexpr double ColumnWidth = 3915;
constexpr double Column1Left = -45;
constexpr double Column2Left = 3735;
constexpr double Column3Left = 7650;
constexpr double ContentInset = 225;
constexpr double Column1X = Column1Left + ContentInset;
constexpr double Column2X = Column2Left + ContentInset;
constexpr double Column3X = Column3Left + ContentInset;
// Text widths stop short of the divider (columns 1 and 2) or of the window's frame (column 3).
constexpr double Column1TextWidth = 3420;
constexpr double Column2TextWidth = 3570;
constexpr double Column3TextWidth = 3210;

// A section is a picture, its heading centred on the picture's middle to its right, and the
// summary under both; everything else in the column follows the summary.
constexpr double SectionTop = ColumnTop + 90;
constexpr double HeadingOffsetX = SectionImageSize + 120;
constexpr double HeadingOffsetY = (SectionImageSize - HeadingHeight) / 2;
constexpr double SummaryOffsetY = SectionImageSize + 75;
constexpr double SummaryTop = SectionTop + SummaryOffsetY;
// The third column's lower half holds the score history.
constexpr double ScoreSectionTop = 4830;

// Panels draw a one-pixel frame, so their inner area is two pixels narrower and lower than the
// panel. The title bar keeps a 5 px margin inside that; the close box sits at its right end.
constexpr double PanelFrame = 15;
constexpr double TitleBarInset = 75;
constexpr double TitleBarHeight = 405;
constexpr double TitleCaptionLeft = 255;
constexpr double TitleCaptionTop = 180;
constexpr double CloseBoxWidth = 285;
constexpr double CloseBoxHeight = 315;
constexpr double CloseBoxMargin = 45;
constexpr double PanelButtonWidth = 1095;

// Spare controls wait below and to the right of the window until an author moves them in.
constexpr std::array<double, 4> LinkLabelParkingX = {90, 1785, 3450, 5100};
constexpr std::array<double, 5> LinkLabelParkingY = {7560, 7800, 8055, 8295, 8535};
constexpr std::array<double, 3> LinkButtonParkingX = {6900, 7800, 8685};
constexpr double LinkButtonParkingTop = 7545;
constexpr double LinkButtonParkingStep = 360;
constexpr double LinkImageParkingX = 11880;
constexpr double LinkImageParkingTop = 180;
constexpr double LinkImageParkingStep = 615;
constexpr std::array<double, 2> UtilityParkingX = {9780, 10695};
constexpr std::array<double, 6> UtilityParkingY = {7560, 7815, 8070, 8310, 8565, 8820};
constexpr double WorkerParkingTop = 9360;

constexpr double LinkImageSize = 510;
constexpr double LinkButtonWidth = 855;
constexpr double WideLinkButtonWidth = 1695;
// "http://example.com" underlined in Tahoma 8.25 is about 95 px.
constexpr const char *PlaceholderAddress = "http://example.com";
constexpr double PlaceholderAddressWidth = 1425;

constexpr std::array<const char *, 13> QuestionCountChoices = {
    "ALL", "5", "10", "15", "20", "25", "30", "40", "50", "100", "150", "200", "250",
};

enum class Holder { Window, OptionsPanel, CategoriesPanel, AboutPanel };

std::string_view panelName(Holder holder)
{
    switch (holder) {
    case Holder::OptionsPanel: return "wndPanel1";
    case Holder::CategoriesPanel: return "wndPanel2";
    case Holder::AboutPanel: return "wndPanel3";
    case Holder::Window: break;
    }
    return {};
}

struct Place
{
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

struct Setting
{
    std::string_view property;
    Value value;
};
using Settings = std::vector<Setting>;

Settings operator+(Settings a, const Settings &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Blueprint
{
    std::string name;
    ControlKind kind;
    Holder holder;
    Place place;
    Settings settings;
    std::vector<std::string> items = {};
};

// Looks shared by several controls.

Settings caption(std::string text)
{
    return {{"Caption", Value(std::move(text))}};
}

Settings tag(std::string text)
{
    return {{"Tag", Value(std::move(text))}};
}

Settings hidden()
{
    return {{"Visible", false}};
}

// These labels show texts a design or the test catalogue supplies (company names, test names),
// where "&" is part of the name and must not turn into an access-key underline.
Settings literalAmpersands()
{
    return {{"UseMnemonic", false}};
}

Settings transparentText(int32_t colour)
{
    return {{"BackStyle", 0}, {"ForeColor", colour}};
}

// A caption-less opaque label used as a coloured area: backdrops, bars and rules.
Settings filledArea(int32_t colour)
{
    return {{"BackStyle", 1}, {"BackColor", colour}, {"Caption", ""}};
}

Settings whiteBold(std::string text)
{
    return transparentText(White) + Settings{{"FontBold", true}, {"AutoSize", true}} + caption(std::move(text));
}

Settings heading(std::string text)
{
    return transparentText(Ink)
           + Settings{{"FontName", "Arial Narrow"}, {"FontSize", 15.75}, {"AutoSize", true}}
           + caption(std::move(text));
}

// Summaries wrap inside the width they are given and grow downward with their text.
Settings summary(std::string text)
{
    return transparentText(DeepTeal) + Settings{{"WordWrap", true}, {"AutoSize", true}} + caption(std::move(text));
}

Settings linkPointer()
{
    return {{"MousePointer", PointerCustom}, {"MouseIcon", linkCursorPicture()}};
}

Settings linkLabel(std::string text)
{
    return transparentText(LinkBlue)
           + Settings{{"FontName", "Tahoma"}, {"FontSize", 8.25}, {"FontUnderline", true}, {"AutoSize", true}}
           + linkPointer() + caption(std::move(text));
}

// Marlett's "4" is a right-pointing triangle.
Settings arrow()
{
    return transparentText(Teal) + Settings{{"FontName", "Marlett"}, {"FontSize", 12.0}} + caption("4");
}

Settings button(std::string text, std::string action = {})
{
    return Settings{{"FontName", "Tahoma"}, {"FontSize", 8.25}} + caption(std::move(text)) + tag(std::move(action));
}

Settings onWhite()
{
    return {{"BackColor", White}};
}

Settings tick(bool ticked)
{
    return {{"Value", ticked ? 1 : 0}};
}

Settings choose(bool chosen)
{
    return {{"Value", chosen}};
}

using K = ControlKind;

class Plan
{
public:
    void add(std::string name, ControlKind kind, Place place, Settings settings, Holder holder = Holder::Window)
    {
        m_rows.push_back({std::move(name), kind, holder, place, std::move(settings)});
    }
    void addList(std::string name, ControlKind kind, Place place, Settings settings, Holder holder,
                 std::vector<std::string> items)
    {
        m_rows.push_back({std::move(name), kind, holder, place, std::move(settings), std::move(items)});
    }
    const std::vector<Blueprint> &rows() const { return m_rows; }

private:
    std::vector<Blueprint> m_rows;
};

void planTopArea(Plan &p)
{
    p.add("lblTopWhiteArea", K::Label, {0, 0, BandRight, ListBarTop}, filledArea(White));
    p.add("imgLogo", K::Image, {15, 15, 6345, 2025}, {});

    // The shadow lies two pixels below the title and behind it.
    const Settings title = Settings{{"FontName", "Arial Black"}, {"FontSize", 14.25}, {"Alignment", 2},
                                    {"WordWrap", true}}
                           + literalAmpersands() + caption("...");
    p.add("lblTitle", K::Label, {6270, 105, 4950, 885}, transparentText(Ink) + title);
    p.add("lblTitleShadow", K::Label, {6270, 135, 4950, 885}, transparentText(TitleShadowGrey) + title);

    // Four clickable icons lie over the icon strip picture; designs draw the icons into the strip.
    p.add("imgHoverIcons", K::Image, {6540, 750, 4500, 1245}, {});
    p.add("imgOptions", K::Image, {6780, 1365, 480, 480}, linkPointer() + tag("<OPTIONS>"));
    p.add("imgCategories", K::Image, {7890, 1350, 480, 480}, linkPointer() + tag("<CATEGORIES>"));
    p.add("imgScores", K::Image, {9030, 1365, 480, 480}, linkPointer() + tag("<VIEW SCORE>"));
    p.add("imgAbout", K::Image, {10245, 1380, 480, 480}, linkPointer() + tag("<ABOUT>"));
}

void planListBar(Plan &p)
{
    p.add("lblTitlebar1", K::Label, {-15, ListBarTop, Column3Left + 15, ListBarHeight}, filledArea(DeepTeal));
    p.add("lblTitlebar2", K::Label, {Column3Left, ListBarTop, BandRight - Column3Left, ListBarHeight},
          filledArea(MidGrey));
    // Auto-sized, so that a single-test launcher's test name, which replaces this caption, fits.
    p.add("lblPracticeTests", K::Label, {120, ListBarTextTop, 1335, LineHeight}, whiteBold("Practice Tests"));
    p.add("lblAdditionalTools", K::Label, {Column3Left + 120, ListBarTextTop, 1530, LineHeight},
          whiteBold("Additional Tools"));
    p.add("lstTestList", K::ComboBox, {3510, 2115, 4095, DropDownHeight},
          {{"FontBold", true}, {"ForeColor", White}, {"BackColor", DeepTeal}, {"Text", "lstTestList"}});
}

struct Section
{
    const char *image;
    const char *heading;
    const char *headingText;
    double headingWidth;
    const char *summary;
    const char *summaryText;
    double summaryWidth;
    int summaryLines;
};

void planSection(Plan &p, double x, double top, const Section &s)
{
    p.add(s.image, K::Image, {x, top, SectionImageSize, SectionImageSize}, {});
    p.add(s.heading, K::Label, {x + HeadingOffsetX, top + HeadingOffsetY, s.headingWidth, HeadingHeight},
          heading(s.headingText));
    p.add(s.summary, K::Label, {x, top + SummaryOffsetY, s.summaryWidth, s.summaryLines * LineHeight},
          summary(s.summaryText));
}

void planColumns(Plan &p)
{
    constexpr double ColumnHeight = 4665;
    constexpr double ColumnBackdropTop = BottomStripTop - ColumnHeight; // meets the bottom strip
    p.add("lblColumn1Backdrop", K::Label, {Column1Left, ColumnBackdropTop, ColumnWidth, ColumnHeight},
          filledArea(White));
    p.add("lblColumn2Backdrop", K::Label, {Column2Left, ColumnBackdropTop, ColumnWidth, ColumnHeight},
          filledArea(Column2Grey));
    p.add("lblColumn3Backdrop", K::Label, {Column3Left, ColumnBackdropTop, ColumnWidth, ColumnHeight},
          filledArea(Column3Grey));
    p.add("lblDivider1", K::Label, {3720, ColumnTop, 15, BottomStripTop - ColumnTop}, filledArea(RuleGrey));
    p.add("lblDivider2", K::Label, {Column3Left, ColumnTop, 15, BottomStripTop - ColumnTop}, filledArea(RuleGrey));

    // Learning mode: the summary, two links into the panels that shape a practice run, the button.
    planSection(p, Column1X, SectionTop,
                {"imgLearningMode", "lblLearningMode", "Learning Mode", 1800, "lblLearningModeSummary",
                 "This mode allows you to customize the test functions, and specify which categories of "
                 "questions to deliver.",
                 Column1TextWidth, 3});
    constexpr double OptionsLinkTop = SummaryTop + 3 * LineHeight + 105;
    constexpr double CategoriesLinkTop = OptionsLinkTop + 300;
    constexpr double LinkX = Column1X + ArrowSize;
    constexpr double ArrowLift = 15; // puts the 16 px glyph's middle on the 13 px line's middle
    p.add("lblArrow1", K::Label, {Column1X, OptionsLinkTop - ArrowLift, ArrowSize, ArrowSize}, arrow());
    p.add("lblConfigureOptionsLink", K::Label, {LinkX, OptionsLinkTop, 1470, LineHeight},
          linkLabel("Configure Options") + tag("<OPTIONS>"));
    p.add("lblArrow2", K::Label, {Column1X, CategoriesLinkTop - ArrowLift, ArrowSize, ArrowSize}, arrow());
    p.add("lblChooseCategoriesLink", K::Label, {LinkX, CategoriesLinkTop, 1545, LineHeight},
          linkLabel("Choose Categories") + tag("<CATEGORIES>"));
    p.add("cmdLaunchLearningMode", K::FlatButton, {Column1X, CategoriesLinkTop + LineHeight + 180, 1950, ButtonHeight},
          button("Launch Learning Mode", "<LAUNCH LEARNING MODE>"));
    // A second, plain presentation of the test list for designs that prefer an open list.
    p.add("lstTestList2", K::ListBox, {855, 5775, 3210, 1020}, hidden());

    // Certification mode: the selected test's description fills the lower part of the column.
    planSection(p, Column2X, SectionTop,
                {"imgCertificationMode", "lblCertificationMode", "Certification Mode", 2160,
                 "lblCertificationModeSummary",
                 "This mode will deliver the test to you in its native authored format, as described below.",
                 Column2TextWidth, 2});
    p.add("cmdLaunchCertificationMode", K::FlatButton,
          {Column2X, SummaryTop + 2 * LineHeight + 105, 2100, ButtonHeight},
          button("Launch Certification Mode", "<LAUNCH CERTIFICATION MODE>"));
    p.add("lblSummary", K::Label, {3960, 4110, 3570, 2760},
          Settings{{"BackStyle", 0}, {"FontBold", true}, {"WordWrap", true}} + literalAmpersands()
              + caption("Choose a practice test from the list above to read its description here."));

    // Flash cards in the upper half of the third column, score history in the lower half.
    planSection(p, Column3X, SectionTop,
                {"imgFlashCards", "lblFlashcards", "Flash Cards", 1470, "lblFlashCardsSummary",
                 "Review key concepts and objectives in a self-graded environment. Flash cards consist of "
                 "concepts and objectives to be covered in the test, and are useful in identifying areas that "
                 "require additional study.",
                 Column3TextWidth, 6});
    p.add("cmdLaunchFlashcards", K::FlatButton, {Column3X, SummaryTop + 6 * LineHeight + 30, 1950, ButtonHeight},
          button("Launch Flashcards", "<LAUNCH FLASHCARD MODE>"));

    planSection(p, Column3X, ScoreSectionTop,
                {"imgScoreHistory", "lblScoreHistory", "Score History", 1620, "lblScoreHistorySummary",
                 "View your score history report to track your progress and identify your weak areas.",
                 Column3TextWidth, 2});
    // Stacked: "Delete Score Hisrory" does not fit beside its partner within the column.
    constexpr double ScoreButtonsTop = ScoreSectionTop + SummaryOffsetY + 3 * LineHeight + 75;
    p.add("cmdViewScore", K::FlatButton, {Column3X, ScoreButtonsTop, 1950, ButtonHeight},
          button("View Score History", "<VIEW SCORE>"));
    // The caption's spelling is the template's and designs may rely on it.
    p.add("cmdDeleteScore", K::FlatButton, {Column3X, ScoreButtonsTop + ButtonHeight + 75, 1950, ButtonHeight},
          button("Delete Score Hisrory", "<DELETE SCORE>"));
}

void planBottomStrip(Plan &p)
{
    constexpr double TextTop = BottomStripTop + 60;
    p.add("lblBottomStrip", K::Label, {-15, BottomStripTop, 11325, 330}, filledArea(RuleGrey));
    p.add("lblCopyRight", K::Label, {105, TextTop, 9360, LineHeight},
          transparentText(FootGrey) + literalAmpersands() + caption("... "));
    p.add("lblInternetLink", K::Label, {9615, TextTop, PlaceholderAddressWidth, LineHeight},
          linkLabel(PlaceholderAddress) + Settings{{"Alignment", 1}} + hidden());
}

constexpr double titleBarWidth(double panelWidth)
{
    return panelWidth - 2 * PanelFrame - 2 * TitleBarInset;
}

// A panel's buttons end where its title bar ends.
constexpr double titleBarRight(double panelWidth)
{
    return TitleBarInset + titleBarWidth(panelWidth);
}

Settings panelLook()
{
    // White like the first column, so a one-pixel frame is what sets the open panel apart.
    return {{"BackColor", White}, {"BorderStyle", 1}, {"AutoRedraw", true}, {"Visible", false}};
}

// A floating panel's title, and the names of its parts.
struct PanelChrome
{
    const char *titleText;
    double titleWidth;
    const char *panel;
    const char *bar;
    const char *title;
    const char *close;
};

// A floating panel, hidden until asked for, with its title bar, title and close box.
void planPanel(Plan &p, Holder holder, Place place, const PanelChrome &names)
{
    p.add(names.panel, K::PictureBox, place, panelLook());
    const double barWidth = titleBarWidth(place.width);
    const double barRight = titleBarRight(place.width);
    p.add(names.bar, K::Label, {TitleBarInset, TitleBarInset, barWidth, TitleBarHeight}, filledArea(Teal), holder);
    p.add(names.title, K::Label, {TitleCaptionLeft, TitleCaptionTop, names.titleWidth, LineHeight},
          whiteBold(names.titleText), holder);
    p.add(names.close, K::FlatButton,
          {barRight - CloseBoxMargin - CloseBoxWidth, TitleBarInset + (TitleBarHeight - CloseBoxHeight) / 2,
           CloseBoxWidth, CloseBoxHeight},
          button("X"), holder);
}

void planOptionsPanel(Plan &p)
{
    constexpr Holder H = Holder::OptionsPanel;
    constexpr double Width = 5670;
    planPanel(p, H, {2640, 1710, Width, 4500},
              {"Test Options: Learning Mode", 2610, "wndPanel1", "lblTestOptionsTitleBar",
               "lblTestOptionsTitlebarCaption", "cmdClose1"});

    // Three groups, each a little apart: test-player features, answer display, missed questions.
    constexpr double X = 255;
    constexpr double ChoiceWidth = 5160;
    constexpr double Step = 285;
    const auto choice = [&](const char *name, K kind, double top, Settings s) {
        p.add(name, kind, {X, top, ChoiceWidth, ChoiceHeight}, onWhite() + s, H);
    };
    choice("chkShuffle", K::CheckBox, 645, caption("Shuffle the questions into a random order") + tick(true));
    choice("chkEnableBack", K::CheckBox, 645 + Step,
           caption("Enable the \"Back\" button and the \"Mark Question\" feature") + tick(true));
    choice("chkCheat", K::CheckBox, 645 + 2 * Step,
           caption("Enable the \"Show Answers\" and \"Show Hint\" buttons") + tick(true));
    choice("chkShowScore", K::CheckBox, 645 + 3 * Step,
           caption("Show my cumulative score during the test") + tick(true));
    choice("optAlwaysShowAnswer", K::OptionButton, 1920,
           caption("Always show me the correct answer after I have answered.") + choose(false));
    choice("optSometimesShowAnswer", K::OptionButton, 1920 + Step,
           caption("Show me the correct answer only if I have answered incorrectly") + choose(true));
    choice("optNeverShowAnswer", K::OptionButton, 1920 + 2 * Step,
           caption("Don't show me the correct answers until the end of the test") + choose(false));
    choice("chkMissedOnly", K::CheckBox, 2910, caption("Show only the questions I missed") + tick(false));
    // The note lines up with the check box's caption, not with its box.
    p.add("lblMissedQuestionsSummary", K::Label, {X + 255, 2910 + ChoiceHeight + 30, ChoiceWidth - 255, 3 * LineHeight},
          transparentText(MidGrey) + Settings{{"WordWrap", true}}
              + caption("When selecting this option, the category selectors will not have an effect (any missed "
                        "question in any category will be delivered)."),
          H);
    p.add("cmdApplyTestOptions", K::FlatButton,
          {titleBarRight(Width) - PanelButtonWidth, 3990, PanelButtonWidth, ButtonHeight},
          button("Apply"), H);
}

void planCategoriesPanel(Plan &p)
{
    constexpr Holder H = Holder::CategoriesPanel;
    constexpr double Width = 8760;
    planPanel(p, H, {1305, 870, Width, 4860},
              {"Configure Categories: Learning Mode", 3405, "wndPanel2", "lblConfigureCategoriesTitlebar",
               "lblConfigureCategoriesTitlebarCaption", "cmdClose2"});

    constexpr double ListTop = 1110;
    constexpr double ListWidth = 3480;
    constexpr double ListHeight = 2565;
    constexpr double LeftListX = 360;
    constexpr double RightListX = 4770;
    const Settings listCaption = transparentText(Black) + Settings{{"FontBold", true}, {"AutoSize", true}};
    p.add("lblUseTheseCategories", K::Label, {LeftListX, ListTop - 255, 1980, LineHeight},
          listCaption + caption("Use These Categories"), H);
    p.add("lstCategoriesToUse", K::ListBox, {LeftListX, ListTop, ListWidth, ListHeight}, {}, H);
    p.add("lblDoNotUseTheseCategories", K::Label, {RightListX, ListTop - 255, 2655, LineHeight},
          listCaption + caption("Do Not Use These Categories"), H);
    p.add("lstCategoriesNotToUse", K::ListBox, {RightListX, ListTop, ListWidth, ListHeight}, {}, H);

    // The four move buttons are centred in the gap between the lists, in two pairs.
    constexpr double MoveWidth = 525;
    constexpr double MoveHeight = 285;
    constexpr double MoveX = 4050;
    p.add("cmdRemove", K::FlatButton, {MoveX, 1650, MoveWidth, MoveHeight}, button("<"), H);
    p.add("cmdRemoveAll", K::FlatButton, {MoveX, 1995, MoveWidth, MoveHeight}, button("<<"), H);
    p.add("cmdAdd", K::FlatButton, {MoveX, 2520, MoveWidth, MoveHeight}, button(">"), H);
    p.add("cmdAddAll", K::FlatButton, {MoveX, 2865, MoveWidth, MoveHeight}, button(">>"), H);

    constexpr double CountRowTop = ListTop + ListHeight + 180;
    p.add("lblNumOfQuestionsPerCategory", K::Label, {LeftListX, CountRowTop + 45, 2580, LineHeight},
          transparentText(Black) + Settings{{"AutoSize", true}} + caption("Number of questions per category :"), H);
    p.addList("cmbNumOfQuestions", K::ComboBox, {3060, CountRowTop, 1215, DropDownHeight}, {{"Text", "ALL"}}, H,
              {QuestionCountChoices.begin(), QuestionCountChoices.end()});
    p.add("cmdApplyConfigureCategories", K::FlatButton,
          {RightListX + ListWidth - PanelButtonWidth, 4335, PanelButtonWidth, ButtonHeight}, button("Apply"), H);
}

void planAboutPanel(Plan &p)
{
    constexpr Holder H = Holder::AboutPanel;
    constexpr double Width = 6180;
    planPanel(p, H, {2460, 1335, Width, 5010},
              {"About", 555, "wndPanel3", "lblAboutWindowTitlebar", "lblAboutWindowTitlebarCaption", "cmdClose3"});

    constexpr double X = 210;
    constexpr double TextWidth = 5760; // as wide as the logo above
    p.add("imgAboutLogo", K::Image, {X, 615, TextWidth, 2265}, {}, H);
    p.add("lblAboutTestName", K::Label, {X, 3000, TextWidth, LineHeight},
          Settings{{"BackStyle", 0}, {"FontBold", true}} + literalAmpersands() + caption("lblAboutTestName"), H);
    p.add("lblAboutCopyright", K::Label, {X, 3255, TextWidth, LineHeight},
          transparentText(Teal) + literalAmpersands() + caption("lblAboutCopyright"), H);
    p.add("lblAboutCaption", K::Label, {X, 3555, 5160, 810},
          transparentText(MidGrey) + Settings{{"WordWrap", true}} + literalAmpersands()
              + caption("Warning: this program is protected by copyright law and international treaties. "
                        "Unauthorised copying or distribution of this program, or of any part of it, may result "
                        "in severe civil and criminal penalties, and will be prosecuted to the full extent of "
                        "the law."),
          H);
    constexpr double ButtonRowTop = 4485;
    p.add("cmdClose4", K::FlatButton, {X + TextWidth - PanelButtonWidth, ButtonRowTop, PanelButtonWidth, ButtonHeight},
          button("Close"), H);

    // One spare link of each kind waits hidden along the bottom of the panel, for designs that
    // want a link in the about box.
    p.add("imgLink6", K::Image, {X, 4395, LinkImageSize, LinkImageSize}, linkPointer() + hidden(), H);
    p.add("lblLink6", K::Label, {X + LinkImageSize + 105, 4545, PlaceholderAddressWidth, LineHeight},
          linkLabel(PlaceholderAddress) + tag("hello there") + hidden(), H);
    p.add("cmdLink6", K::FlatButton,
          {X + TextWidth - PanelButtonWidth - 105 - WideLinkButtonWidth, ButtonRowTop, WideLinkButtonWidth,
           ButtonHeight},
          button("cmdLink6") + hidden(), H);
}

void planSpares(Plan &p)
{
    // Link labels in four parked columns of five; number 6 lives in the about panel.
    constexpr std::array<std::array<int, 5>, 4> linkLabelColumns = {{
        {1, 2, 3, 4, 5}, {7, 8, 9, 10, 11}, {12, 13, 14, 15, 16}, {17, 18, 19, 20, 21},
    }};
    for (size_t col = 0; col < linkLabelColumns.size(); ++col) {
        for (size_t row = 0; row < linkLabelColumns[col].size(); ++row) {
            p.add("lblLink" + std::to_string(linkLabelColumns[col][row]), K::Label,
                  {LinkLabelParkingX[col], LinkLabelParkingY[row], PlaceholderAddressWidth, LineHeight},
                  linkLabel(PlaceholderAddress));
        }
    }

    // Link buttons and link images, in number order, skipping the one in the about panel.
    constexpr std::array<int, 10> linkNumbers = {1, 2, 3, 4, 5, 7, 8, 9, 10, 11};
    for (size_t i = 0; i < linkNumbers.size(); ++i) {
        const std::string n = std::to_string(linkNumbers[i]);
        const size_t col = i % LinkButtonParkingX.size();
        const size_t row = i / LinkButtonParkingX.size();
        p.add("cmdLink" + n, K::FlatButton,
              {LinkButtonParkingX[col], LinkButtonParkingTop + double(row) * LinkButtonParkingStep, LinkButtonWidth,
               ButtonHeight},
              button("cmdLink" + n));
        p.add("imgLink" + n, K::Image,
              {LinkImageParkingX, LinkImageParkingTop + double(i) * LinkImageParkingStep, LinkImageSize,
               LinkImageSize},
              linkPointer());
    }

    // Utility labels: two parked columns of six. Their captions are their names, a little under
    // 5 px a character in Tahoma 8.25.
    for (int n = 1; n <= 12; ++n) {
        const std::string name = "lblUtility" + std::to_string(n);
        const size_t col = size_t((n - 1) / 6);
        const size_t row = size_t((n - 1) % 6);
        p.add(name, K::Label, {UtilityParkingX[col], UtilityParkingY[row], n < 10 ? 765.0 : 825.0, LineHeight},
              transparentText(Black) + Settings{{"AutoSize", true}} + caption(name));
    }

    // Wide enough for a long test name when an author brings it into view.
    p.add("lblSelectedTest", K::Label, {120, 8835, 6615, SelectedTestLineHeight},
          Settings{{"BackStyle", 0}, {"FontSize", 9.75}} + literalAmpersands() + caption("lblSelectedTest"));
}

void planWorkers(Plan &p)
{
    // The raise-signal timer ticks all the time; in the launcher role its tick does nothing.
    p.add("Timer1", K::Timer, {7110, WorkerParkingTop, 0, 0}, {{"Interval", 100}, {"Enabled", true}});
    p.add("txtReportHtml", K::TextBox, {120, WorkerParkingTop, 4815, 1455}, Settings{{"MultiLine", true}} + hidden());
    p.add("File1", K::FileListBox, {5055, WorkerParkingTop, 1935, 1455}, hidden());
    // Far below the window, yet visible and enabled so it can take the focus away from the test
    // list after a pick.
    p.add("Command1", K::CommandButton, {120, 12000, 1215, 375}, caption("Command1"));
    // The designer's selection frame: dotted black, no fill, parked until it frames a control.
    p.add(std::string(names::SelectionFrame), K::Shape, {6240, 99999, 1245, 405},
          {{"Shape", 0}, {"BackStyle", 0}, {"BorderStyle", 3}, {"BorderColor", Black}});
}

std::vector<Blueprint> planTemplate()
{
    Plan p;
    planTopArea(p);
    planListBar(p);
    planColumns(p);
    planBottomStrip(p);
    planOptionsPanel(p);
    planCategoriesPanel(p);
    planAboutPanel(p);
    planSpares(p);
    planWorkers(p);
    return p.rows();
}

// The toolkit's setter quietly ignores a property the kind lacks and a value it refuses. In the
// template either can only be a slip in the tables above, so it stops the build instead of
// leaving a default in place unnoticed.
void apply(Control &c, std::string_view property, const Value &value)
{
    const int index = c.info().indexOf(property);
    if (index < 0)
        throw std::logic_error("template: " + c.name() + " has no " + std::string(property));
    c.setInitial(property, value);
    const auto expected = convertValue(c.info().property(index).type, value);
    if (!expected || !(c.get(property) == expected.value()))
        throw std::logic_error("template: " + c.name() + "." + std::string(property) + " refused " + value.toText());
}

void dress(Control &c, const Blueprint &b)
{
    apply(c, "Left", b.place.left);
    apply(c, "Top", b.place.top);
    if (c.hasProperty("Width")) {
        apply(c, "Width", b.place.width);
        apply(c, "Height", b.place.height);
    }
    // Items first: a drop-down's text then finds its entry in the list.
    for (const auto &item : b.items)
        c.addItem(item);
    for (const auto &s : b.settings)
        apply(c, s.property, s.value);
}

void dressWindow(Control &w)
{
    apply(w, "Caption", "Welcome to %TESTTITLE%");
    apply(w, "Width", TemplateWindowWidth);
    apply(w, "Height", TemplateWindowHeight);
    apply(w, "BackColor", PageGrey);
    apply(w, "FontName", "Tahoma");
    apply(w, "FontSize", 8.25);
    apply(w, "BorderStyle", 1);
    apply(w, "AutoRedraw", true);
    apply(w, "MaxButton", false);
    apply(w, "MinButton", true);
}

void assignTabOrder(Form &form)
{
    int32_t next = 0;
    std::set<const Control *> placed;
    const auto place = [&](std::string_view name) {
        Control *c = form.control(name);
        if (!c)
            throw std::logic_error("template: tab order names unknown " + std::string(name));
        apply(*c, "TabIndex", next++);
        placed.insert(c);
    };
    for (std::string_view name : TabSequence) {
        if (name == TabSequenceWorkingControls) {
            for (int i = 1; i <= 21; ++i)
                place("lblLink" + std::to_string(i));
            place("lblInternetLink");
        }
        place(name);
    }
    for (const auto &c : form.controls()) {
        if (c->hasProperty("TabIndex") && !placed.count(c.get()))
            apply(*c, "TabIndex", next++);
    }
}

} // namespace

void buildLaunchWindow(Form &form, Platform &platform)
{
    form.setCaptionMeasurer(
        [&platform](const Control &c, bool wrap, double width) { return platform.measureCaption(c, wrap, width); });
    buildLaunchWindow(form);
}

PicturePtr linkCursorPicture()
{
    static const PicturePtr cursor =
        std::make_shared<const Picture>(Picture{LinkCursorResource, {}, LinkCursorSize, LinkCursorSize, nullptr});
    return cursor;
}

void buildLaunchWindow(Form &form)
{
    const std::vector<Blueprint> plan = planTemplate();
    std::unordered_map<std::string_view, const Blueprint *> byName;
    for (const auto &b : plan) {
        if (!byName.emplace(b.name, &b).second)
            throw std::logic_error("template: " + b.name + " planned twice");
    }
    if (byName.size() != ControlOrder.size())
        throw std::logic_error("template: planned controls and control order differ");

    dressWindow(form.window());

    // Create every control first, in the order that is also the stacking order; panels precede
    // the controls they hold.
    form.suspendAutoSize();
    std::vector<std::pair<Control *, const Blueprint *>> made;
    made.reserve(ControlOrder.size());
    for (std::string_view name : ControlOrder) {
        const auto it = byName.find(name);
        if (it == byName.end())
            throw std::logic_error("template: nothing planned for " + std::string(name));
        const Blueprint &b = *it->second;
        Control *container = nullptr;
        if (b.holder != Holder::Window) {
            container = form.control(panelName(b.holder));
            if (!container)
                throw std::logic_error("template: " + b.name + " comes before its panel");
        }
        made.emplace_back(&form.addControl(b.name, b.kind, container), &b);
    }

    for (const auto &[control, blueprint] : made)
        dress(*control, *blueprint);
    // The score history's entry template: authors may restyle it through the script.
    if (Control *report = form.control("txtReportHtml"))
        report->setInitial("Text", Value(defaultReportTemplate()));
    assignTabOrder(form);
    form.resumeAutoSize();
}

} // namespace bd
