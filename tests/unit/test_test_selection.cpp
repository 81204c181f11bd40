/*
 * Tests loading the test catalogue and picking a test against one workspace shared by every call.
 * doLoadTestCatalogue reads the catalogue files in the workspace folder into both test lists and
 * the placeholder values, creating any absent file empty. doSelectTest then reads the chosen
 * numbered test folder into the summary label and the category lists. The fixture's dir, form,
 * platform, state and ctx serve both calls, so each test loads the catalogue before it selects.
 * The last two tests build a LaunchWindow over the same form, platform and state to check how many
 * tests start-up selects.
 */
#include "delivery/codec.h"
#include "delivery/test_files.h"
#include "delivery/test_selection.h"
#include "launcher_folder.h"
#include "launcher/launch_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

using namespace bd;

namespace {

// Adds two helpers over the workspace: writeTest creates a numbered test folder, and c reaches a
// form control by name.
class TestSelection : public testing::Test, protected bd::test::LauncherWorkspace
{
protected:
    // An assertion failure here returns only from this helper, so the calling test carries on and
    // fails at a later check.
    void writeTest(int number, const std::string &description, const std::vector<std::string> &categories)
    {
        ASSERT_TRUE(bd::test::writeTestFolder(dir.folder(), number, {description, "", "", categories}));
    }

    // Dereferences the result of form.control without a check, so it must only be given names of
    // controls the form holds.
    Control &c(const char *name) { return *form.control(name); }
};

} // namespace

TEST_F(TestSelection, CatalogueFillsBothListsAndThePlaceholderValues)
{
    ASSERT_TRUE(writeCatalogueConfig(dir.file("lpcfg.dat"), {"(c) Acme", "Net+ Practice"}));
    // The empty middle name is left out: three names written give the two list entries checked
    // below.
    ASSERT_TRUE(writeTestNames(dir.file("xlptest.dat"), {"First", "", "Second"}));
    // The placeholders take the Windows folder from this environment entry, and the system folder
    // is derived from it.
    platform.env = {{"windir", "C:\\WINDOWS"}};
    // The text set here before loading is checked afterwards to show that loading leaves it in
    // place.
    ASSERT_TRUE(c("lstTestList").setProperty("Text", "Pick one"));
    doLoadTestCatalogue(ctx);

    EXPECT_EQ(c("lstTestList").items(), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(c("lstTestList2").items(), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(c("lstTestList").text("Text"), "Pick one");
    const PlaceholderValues &v = state.placeholders;
    EXPECT_EQ(v.testTitle, "Net+ Practice");
    EXPECT_EQ(v.copyright, "(c) Acme");
    EXPECT_EQ(v.rootFolder, dir.path());
    EXPECT_EQ(v.rootDrive, "/");
    EXPECT_EQ(v.windowsFolder, "C:\\WINDOWS");
    // Without an OS entry the system folder is windir plus /SYSTEM; with OS set to Windows_NT, the
    // reload below gives /SYSTEM32.
    EXPECT_EQ(v.windowsSystemFolder, "C:\\WINDOWS/SYSTEM");
    platform.env["OS"] = "Windows_NT";
    // A second load reads the environment again and overwrites the placeholder derived the first
    // time.
    doLoadTestCatalogue(ctx);
    EXPECT_EQ(state.placeholders.windowsSystemFolder, "C:\\WINDOWS/SYSTEM32");
}

TEST_F(TestSelection, MissingCatalogueFilesAreCreatedEmpty)
{
    // None of the three catalogue files exists yet, so loading must create them and still give an
    // empty list and title.
    doLoadTestCatalogue(ctx);
    EXPECT_TRUE(c("lstTestList").items().empty());
    EXPECT_EQ(state.placeholders.testTitle, "");
    for (const char *file : {"lptest.dat", "lpcfg.dat", "xlptest.dat"})
        EXPECT_TRUE(dir.exists(file)) << file;
}

TEST_F(TestSelection, PickingATestShowsItsNameDescriptionAndDistinctCategories)
{
    // Duplicates are dropped only on an exact match: OSPF and ospf both stay, the empty category
    // stays once, and first appearance sets the order.
    writeTest(2, "All about routing.", {"OSPF", "RIP", "ospf", "OSPF", "", "RIP"});
    ASSERT_TRUE(writeTestNames(dir.file("xlptest.dat"), {"First", "Second"}));
    doLoadTestCatalogue(ctx);
    // Selection must clear this left-over entry from the other category list.
    c("lstCategoriesNotToUse").addItem("left over");
    // Index 1 is the second name, and its folder is numbered one higher, 2/.
    doSelectTest(ctx, 1);

    EXPECT_EQ(state.selectedTestIndex, 1);
    EXPECT_EQ(state.selectedTestFolder, dir.folder() + "2/");
    EXPECT_EQ(c("lblSelectedTest").text("Caption"), "Second");
    EXPECT_EQ(c("lblSummary").text("Caption"), "All about routing.");
    EXPECT_EQ(c("lstCategoriesToUse").items(), (std::vector<std::string>{"OSPF", "RIP", "ospf", ""}));
    EXPECT_TRUE(c("lstCategoriesNotToUse").items().empty());
    // Selecting also plays the click sound from the workspace folder.
    EXPECT_EQ(platform.sounds, (std::vector<std::string>{dir.folder() + "click.wav"}));
}

TEST_F(TestSelection, AFolderWithoutItsFilesShowsAnEmptyDescriptionAndNoCategories)
{
    writeTest(1, "The first test.", {"A"});
    ASSERT_TRUE(writeTestNames(dir.file("xlptest.dat"), {"First", "Bare", "Gone"}));
    doLoadTestCatalogue(ctx);
    doSelectTest(ctx, 0);
    ASSERT_EQ(c("lblSummary").text("Caption"), "The first test.");

    // The missing files are created empty and read as such: nothing of the first test remains.
    std::filesystem::create_directories(dir.file("2"));
    doSelectTest(ctx, 1);
    EXPECT_EQ(c("lblSummary").text("Caption"), "");
    EXPECT_TRUE(c("lstCategoriesToUse").items().empty());
    EXPECT_EQ(dir.read("2/test.dat"), "");
    EXPECT_TRUE(dir.exists("2/vqqd.dat"));
}

// The 3000 categories repeat 1000 distinct names three times, and the 60 names make a long test
// list.
TEST_F(TestSelection, EachListIsFilledWithOneNoticeHoweverLong)
{
    std::vector<std::string> categories, names;
    for (int i = 0; i < 3000; ++i)
        categories.push_back("Category " + std::to_string(i % 1000));
    for (int i = 0; i < 60; ++i)
        names.push_back("Test " + std::to_string(i));
    writeTest(1, "Many categories.", categories);
    ASSERT_TRUE(writeTestNames(dir.file("xlptest.dat"), names));
    std::map<std::string, int> notices;
    // Counts, per control, each notice of its List property across both the load and the
    // selection.
    form.addObserver([&](Control &c, std::string_view property) {
        if (property == "List")
            ++notices[c.name()];
    });
    doLoadTestCatalogue(ctx);
    doSelectTest(ctx, 0);
    EXPECT_EQ(c("lstTestList").items(), names);
    // Each category once, in the order of its first question, through the table's growth.
    EXPECT_EQ(c("lstCategoriesToUse").items(), std::vector<std::string>(categories.begin(), categories.begin() + 1000));
    // Cleared and filled: a fixed number of notices, not one per entry.
    EXPECT_EQ(notices, (std::map<std::string, int>{{"lstTestList", 2},
                                                    {"lstTestList2", 2},
                                                    {"lstCategoriesToUse", 1},
                                                    {"lstCategoriesNotToUse", 1}}));
}

// No folder 1 is written, so selection finds nothing to read.
TEST_F(TestSelection, AMissingTestFolderKeepsTheDescriptionAndGivesNoCategories)
{
    ASSERT_TRUE(writeTestNames(dir.file("xlptest.dat"), {"Only"}));
    doLoadTestCatalogue(ctx);
    ASSERT_TRUE(c("lblSummary").setProperty("Caption", "before"));
    doSelectTest(ctx, 0);
    // The caption set before selection survives, and the absent folder is not created, unlike a
    // present but empty folder.
    EXPECT_EQ(c("lblSummary").text("Caption"), "before");
    EXPECT_TRUE(c("lstCategoriesToUse").items().empty());
    EXPECT_FALSE(dir.exists("1"));
}

TEST_F(TestSelection, ASingleTestIsSelectedAtStartUpWhateverTheScriptSays)
{
    writeTest(1, "The only test.", {"A"});
    ASSERT_TRUE(writeTestNames(dir.file("xlptest.dat"), {"Solo"}));
    // The prefix file and the matching dS_cfg.txt script ask for the list to be shown and the
    // label to read Tests; with a single test, load must override both.
    dir.write("dep/prfx_", "dS");
    dir.write("dep/dS_cfg.txt", "f.lstTestList.Visible True\r\nf.lblPracticeTests.Caption Tests\r\n");
    LaunchWindow window(form, platform, state);
    window.load();
    // The only test is selected as index 0, and its name fills the label and the list text.
    EXPECT_EQ(state.selectedTestIndex, 0);
    EXPECT_FALSE(c("lstTestList").boolean("Visible"));
    EXPECT_FALSE(c("lstTestList2").boolean("Visible"));
    EXPECT_EQ(c("lblPracticeTests").text("Caption"), "Solo");
    EXPECT_EQ(c("lstTestList").text("Text"), "Solo");
    EXPECT_EQ(c("lblSummary").text("Caption"), "The only test.");
}

TEST_F(TestSelection, TwoTestsLeaveTheChoiceToTheStudent)
{
    // With two tests nothing is selected and the list stays visible.
    ASSERT_TRUE(writeTestNames(dir.file("xlptest.dat"), {"One", "Two"}));
    dir.write("dep/prfx_", "dS");
    LaunchWindow window(form, platform, state);
    window.load();
    EXPECT_EQ(state.selectedTestIndex, NoTestSelected);
    EXPECT_TRUE(c("lstTestList").boolean("Visible"));
}
