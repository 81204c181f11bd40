#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace bd::names {

// The template's control names that code relies on. Scripts, action strings and linked-image
// file names address controls by these names, so they are part of the file formats; code spells
// each one here only.

inline constexpr std::string_view TestList = "lstTestList";
inline constexpr std::string_view TestList2 = "lstTestList2";
inline constexpr std::string_view PracticeTests = "lblPracticeTests";
inline constexpr std::string_view SelectedTest = "lblSelectedTest";
inline constexpr std::string_view Summary = "lblSummary";
inline constexpr std::string_view FirstLaunchButton = "Command1";
inline constexpr std::string_view ReportHtml = "txtReportHtml";
inline constexpr std::string_view SelectionFrame = "lbl_surround";
inline constexpr std::string_view FileList = "File1";
inline constexpr std::string_view RaiseTimer = "Timer1";

inline constexpr std::string_view CategoriesToUse = "lstCategoriesToUse";
inline constexpr std::string_view CategoriesNotToUse = "lstCategoriesNotToUse";
inline constexpr std::string_view NumOfQuestions = "cmbNumOfQuestions";
inline constexpr std::string_view RemoveCategory = "cmdRemove";
inline constexpr std::string_view RemoveAllCategories = "cmdRemoveAll";
inline constexpr std::string_view AddCategory = "cmdAdd";
inline constexpr std::string_view AddAllCategories = "cmdAddAll";

inline constexpr std::string_view Shuffle = "chkShuffle";
inline constexpr std::string_view EnableBack = "chkEnableBack";
inline constexpr std::string_view Cheat = "chkCheat";
inline constexpr std::string_view ShowScore = "chkShowScore";
inline constexpr std::string_view MissedOnly = "chkMissedOnly";
inline constexpr std::string_view AlwaysShowAnswer = "optAlwaysShowAnswer";
inline constexpr std::string_view NeverShowAnswer = "optNeverShowAnswer";

inline constexpr std::string_view OptionsPanel = "wndPanel1";
inline constexpr std::string_view CategoriesPanel = "wndPanel2";
inline constexpr std::string_view AboutPanel = "wndPanel3";
inline constexpr std::array<std::string_view, 3> Panels = {OptionsPanel, CategoriesPanel, AboutPanel};

// The buttons that close whichever panel is open.
inline constexpr std::array<std::string_view, 6> PanelCloseButtons = {
    "cmdClose1", "cmdClose2", "cmdClose3", "cmdClose4", "cmdApplyTestOptions", "cmdApplyConfigureCategories",
};

inline constexpr std::string_view AboutLogo = "imgAboutLogo";
inline constexpr std::string_view ImagePrefix = "img";
// An image control, for linking a picture to it, is one whose name begins with "img" in any
// letter case, whether the author names it on the command line or double-clicks it.
constexpr bool isImageControl(std::string_view name)
{
    if (name.size() < ImagePrefix.size())
        return false;
    for (size_t i = 0; i < ImagePrefix.size(); ++i) {
        const char c = name[i] >= 'A' && name[i] <= 'Z' ? char(name[i] - 'A' + 'a') : name[i];
        if (c != ImagePrefix[i])
            return false;
    }
    return true;
}
// Where the link cursor is taken from: in the designer every control gets lblLink1's, and the
// start-up gives every control lblInternetLink's.
inline constexpr std::string_view DesignerCursorSource = "lblLink1";
inline constexpr std::string_view LinkCursorSource = "lblInternetLink";

// The numbered link families and their sizes: lblLink1..21, imgLink1..11, cmdLink1..11.
struct NumberedFamily
{
    std::string_view stem;
    int count;
};
inline constexpr std::array<NumberedFamily, 3> LinkFamilies = {{
    {"lblLink", 21},
    {"imgLink", 11},
    {"cmdLink", 11},
}};

// The controls besides the link families whose click runs their action string.
inline constexpr std::array<std::string_view, 19> ActionControls = {
    "lblInternetLink",      "lblConfigureOptionsLink", "lblChooseCategoriesLink",
    "imgAbout",             "imgAboutLogo",            "imgCategories",
    "imgCertificationMode", "imgFlashCards",           "imgHoverIcons",
    "imgLearningMode",      "imgLogo",                 "imgOptions",
    "imgScoreHistory",      "imgScores",               "cmdLaunchLearningMode",
    "cmdLaunchCertificationMode", "cmdLaunchFlashcards", "cmdViewScore",
    "cmdDeleteScore",
};

// The labels that title another control: a list or drop-down by the label over or beside it, a
// section image by its heading, a panel by its title bar's caption. Assistive technology names
// the control by the label's caption.
struct TitledBy
{
    std::string_view control;
    std::string_view label;
};
inline constexpr std::array<TitledBy, 13> TitlingLabels = {{
    {"lstTestList", "lblPracticeTests"},
    {"lstTestList2", "lblPracticeTests"},
    {"lstCategoriesToUse", "lblUseTheseCategories"},
    {"lstCategoriesNotToUse", "lblDoNotUseTheseCategories"},
    {"cmbNumOfQuestions", "lblNumOfQuestionsPerCategory"},
    {"imgLearningMode", "lblLearningMode"},
    {"imgCertificationMode", "lblCertificationMode"},
    {"imgFlashCards", "lblFlashcards"},
    {"imgScoreHistory", "lblScoreHistory"},
    {"imgAboutLogo", "lblAboutTestName"},
    {"wndPanel1", "lblTestOptionsTitlebarCaption"},
    {"wndPanel2", "lblConfigureCategoriesTitlebarCaption"},
    {"wndPanel3", "lblAboutWindowTitlebarCaption"},
}};

// Each panel and the "X" that closes it, as Escape closes an open panel.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 3> PanelCloseBoxes = {{
    {OptionsPanel, "cmdClose1"},
    {CategoriesPanel, "cmdClose2"},
    {AboutPanel, "cmdClose3"},
}};

// The two drop-downs that take no typed text: the test list and the questions per category.
inline constexpr std::array<std::string_view, 2> PickOnlyDropDowns = {TestList, NumOfQuestions};

// The working controls that the designer never lists in its chooser and project save never
// writes: the selection frame, the file list, the report template and the raise timer.
inline constexpr std::array<std::string_view, 4> WorkingControls = {SelectionFrame, FileList, ReportHtml, RaiseTimer};

} // namespace bd::names
