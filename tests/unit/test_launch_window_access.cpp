/*
 * Tests the helpers that give each launcher control an accessibility role and a spoken name.
 * Captions are read without their access-key markers, and control names are read as separate
 * words. A fixture builds the stock template into a fresh Form for each test. The tests then check
 * role and name control by control: a tool tip or caption comes first, then a paired heading, then
 * the name. They also check which controls count as doing something when clicked, which in turn
 * decides whether a link label is read at all.
 */
#include "core/form.h"
#include "launcher/launch_window_access.h"
#include "launcher/launch_window_template.h"

#include <gtest/gtest.h>

#include <string>

using namespace bd;

TEST(LaunchWindowAccess, CaptionsReadWithoutAccessKeyMarkers)
{
    // A single '&' marks the next letter and is dropped, and '&&' reads as one '&'. A trailing '&'
    // with nothing after it stays. '&&&Go' is a literal '&' followed by a marker before G.
    const struct
    {
        const char *caption;
        const char *reads;
    } cases[] = {
        {"&Start", "Start"}, {"Save && Quit", "Save & Quit"}, {"Plain", "Plain"}, {"Trailing&", "Trailing&"},
        {"&&&Go", "&Go"},    {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(withoutAccessKeyMarkers(c.caption), c.reads) << c.caption;
}

TEST(LaunchWindowAccess, ControlNamesReadAsWords)
{
    // Words split at each capital that follows a lower-case letter and at the start of a digit
    // run; digit runs stay whole. A leading lower-case run is dropped when a capital follows it,
    // and a run of capitals stays together. A name that is all lower case comes back unchanged.
    const struct
    {
        const char *name;
        const char *reads;
    } cases[] = {
        {"imgScoreHistory", "Score History"}, {"imgLink3", "Link 3"},       {"cmdRemoveAll", "Remove All"},
        {"lblLink21", "Link 21"},             {"Command1", "Command 1"},    {"imgOptions", "Options"},
        {"imgABC", "ABC"},                    {"picture", "picture"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(readableName(c.name), c.reads) << c.name;
}

class LaunchWindowAccessTemplate : public testing::Test
{
protected:
    void SetUp() override { buildLaunchWindow(form); }
    // Dereferences the lookup directly, so each name used must exist in the template.
    Control &c(const char *name) { return *form.control(name); }
    Form form;
};

TEST_F(LaunchWindowAccessTemplate, EveryKindGetsTheRoleOfWhatItDoesAndANameFromWhatTitlesIt)
{
    // Only these three properties are changed. The remaining names come from the template's own
    // captions, headings and control names.
    ASSERT_TRUE(c("imgOptions").setProperty("ToolTipText", "Test options"));
    ASSERT_TRUE(c("cmdLaunchLearningMode").setProperty("Caption", "&Go"));
    ASSERT_TRUE(c("lblLink1").setProperty("Caption", "Study &guide"));
    const struct
    {
        const char *control;
        AccessRole role;
        const char *name;
    } cases[] = {
        {"cmdLaunchLearningMode", AccessRole::Button, "Go"},
        {"cmdViewScore", AccessRole::Button, "View Score History"},
        // Arrows read by what they do, not as "less than".
        {"cmdRemove", AccessRole::Button, "Remove"},
        {"cmdAddAll", AccessRole::Button, "Add All"},
        {"cmdClose1", AccessRole::Button, "X"},
        {"lblConfigureOptionsLink", AccessRole::Link, "Configure Options"},
        {"lblLink1", AccessRole::Link, "Study guide"},
        // The tool tip first, else the template's paired heading, else the control's name.
        {"imgOptions", AccessRole::Button, "Test options"},
        {"imgCategories", AccessRole::Button, "Categories"},
        {"imgLearningMode", AccessRole::Graphic, "Learning Mode"},
        {"imgFlashCards", AccessRole::Graphic, "Flash Cards"},
        {"lstTestList", AccessRole::ComboBox, "Practice Tests"},
        {"lstCategoriesToUse", AccessRole::List, "Use These Categories"},
        {"cmbNumOfQuestions", AccessRole::ComboBox, "Number of questions per category :"},
        {"chkShuffle", AccessRole::CheckBox, "Shuffle the questions into a random order"},
        {"optNeverShowAnswer", AccessRole::RadioButton, "Don't show me the correct answers until the end of the test"},
        {"wndPanel1", AccessRole::Group, "Test Options: Learning Mode"},
        {"wndPanel2", AccessRole::Group, "Configure Categories: Learning Mode"},
        {"lblLearningMode", AccessRole::Text, "Learning Mode"},
        {"lblTitle", AccessRole::Text, "..."},
        // Nothing to read: backdrops, an arrow glyph, and the title's shadow under the title.
        {"lblColumn1Backdrop", AccessRole::Decoration, ""},
        {"lblArrow1", AccessRole::Decoration, ""},
        {"lblTitleShadow", AccessRole::Decoration, ""},
        {"lbl_surround", AccessRole::Decoration, ""},
    };
    for (const auto &k : cases) {
        const AccessInfo info = accessInfo(c(k.control));
        EXPECT_EQ(info.role, k.role) << k.control;
        EXPECT_EQ(info.name, k.name) << k.control;
    }
    // The window itself reads its caption with the placeholder left unexpanded.
    EXPECT_EQ(accessInfo(form.window()).role, AccessRole::Window);
    EXPECT_EQ(accessInfo(form.window()).name, "Welcome to %TESTTITLE%");
}

TEST_F(LaunchWindowAccessTemplate, OnlyControlsWithSomethingToRunAreActionable)
{
    const struct
    {
        const char *control;
        const char *tag;
        bool runs;
    } cases[] = {
        {"imgOptions", nullptr, true},         // "<OPTIONS>"
        {"imgLogo", nullptr, false},           // no tag: a click only plays the sound
        {"imgLogo", "<ABOUT>", true},
        {"imgLogo", "   ", false},
        {"lblLink3", nullptr, true},           // its caption is its action
        {"cmdLink2", nullptr, true},
        {"cmdClose2", nullptr, true},          // panel buttons run the window's own routine
        {"cmdRemoveAll", nullptr, true},
        {"lblLearningMode", nullptr, false},   // a heading
        {"chkShuffle", nullptr, false},        // ticks itself; it runs no action
        {"Command1", nullptr, false},
    };
    // Tags stay on the shared form between cases, so imgLogo's blank case comes after '<ABOUT>'
    // and shows that a blank tag replaces an action.
    for (const auto &k : cases) {
        if (k.tag) {
            ASSERT_TRUE(c(k.control).setProperty("Tag", k.tag));
        }
        EXPECT_EQ(runsSomethingOnClick(c(k.control)), k.runs) << k.control << " " << (k.tag ? k.tag : "");
    }
    // A link label whose caption and tag are both empty runs nothing.
    ASSERT_TRUE(c("lblLink4").setProperty("Caption", ""));
    EXPECT_FALSE(runsSomethingOnClick(c("lblLink4")));
    EXPECT_EQ(accessInfo(c("lblLink4")).role, AccessRole::Decoration);
}
