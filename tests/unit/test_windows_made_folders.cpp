// Launcher folders whose data files were made on Windows, where letter case does not matter:
// XLPTEST.DAT, 1/TEST.DAT, Student.log. Each file is found by its exact name first, then
// regardless of case, and no empty lower-case file is ever created beside a variant.

#include "core/folder_layout.h"
#include "delivery/codec.h"
#include "delivery/delivery_modes.h"
#include "delivery/settings.h"
#include "delivery/test_files.h"
#include "delivery/test_selection.h"
#include "launcher_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace bd;
namespace fs = std::filesystem;

namespace {

// findDataFile returns an existing file that matches the asked name exactly, else one matching in
// any letter case, else the path asked for.
TEST(FindDataFile, ExactNameFirstThenAnyLetterCase)
{
    struct Case
    {
        std::vector<std::string> files;
        std::string found; // empty: the name asked for
    };
    const Case cases[] = {
        {{}, ""},
        {{"test.dat"}, "test.dat"},
        {{"TEST.DAT"}, "TEST.DAT"},
        {{"TEST.DAT", "test.dat"}, "test.dat"},
        {{"Test.Dat", "TEST.DAT"}, "TEST.DAT"}, // several variants: the first by byte order
        {{"test.dat.bak", "atest.dat"}, ""},
    };
    for (const Case &c : cases) {
        bd::test::TempDir dir;
        for (const std::string &name : c.files)
            dir.write("1/" + name, "x");
        // Creates folder 1 even in the case with no files, so only the file lookup differs between
        // cases.
        fs::create_directories(dir.file("1"));
        const std::string expected = dir.file("1/" + (c.found.empty() ? std::string("test.dat") : c.found));
        EXPECT_EQ(findDataFile(dir.file("1/test.dat")), expected) << c.files.size();
    }
    bd::test::TempDir dir;
    // A directory with a matching name is skipped, so the asked path comes back.
    fs::create_directories(dir.file("1/TEST.DAT")); // a folder is no data file
    EXPECT_EQ(findDataFile(dir.file("1/test.dat")), dir.file("1/test.dat"));
    // With the folder missing, the path asked for is returned as it is.
    EXPECT_EQ(findDataFile(dir.file("no-such-folder/test.dat")), dir.file("no-such-folder/test.dat"));
}

// One test, written by the product's own writers and then renamed as Windows tools name them.
class WindowsMadeFolder : public testing::Test, protected bd::test::LauncherWorkspace
{
protected:
    void SetUp() override
    {
        // Writes the test with the product's own writers under their usual lower-case names; the
        // renames below then leave only the capitalised names.
        ASSERT_TRUE(bd::test::writeTestFolder(dir.folder(), 1, {"Subnets and masks.", "60", "42", {"IPv4", "IPv6"}}));
        ASSERT_TRUE(writeTestNames(dir.file("xlptest.dat"), {"Networking"}));
        ASSERT_TRUE(writeCatalogueConfig(dir.file("lpcfg.dat"), {"(c) Velmora", "Net Practice"}));
        ASSERT_TRUE(writeLpTest(dir.file("lptest.dat")));
        rename("xlptest.dat", "XLPTEST.DAT");
        rename("lpcfg.dat", "LpCfg.Dat");
        rename("lptest.dat", "LPTEST.DAT");
        rename("1/test.dat", "1/TEST.DAT");
        rename("1/vqqd.dat", "1/VQQD.DAT");
    }

    // Both paths are taken relative to the workspace, and the std::filesystem overload used throws
    // if the rename fails.
    void rename(const std::string &from, const std::string &to) { fs::rename(dir.file(from), dir.file(to)); }

    // The names in a folder, sorted.
    std::vector<std::string> namesIn(const std::string &folder) const
    {
        std::vector<std::string> names;
        for (const auto &entry : fs::directory_iterator(dir.file(folder)))
            names.push_back(entry.path().filename().string());
        // Directory iteration order is unspecified, so the names are sorted before comparing.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Returns true only when the routine ends by throwing ProgramEnded; a normal return gives
    // false, and any other exception passes through.
    bool ends(void (*routine)(const DeliveryContext &))
    {
        try {
            routine(ctx);
        } catch (const ProgramEnded &) {
            return true;
        }
        return false;
    }
};

TEST_F(WindowsMadeFolder, CatalogueAndSelectionReadTheCapitalisedFiles)
{
    doLoadTestCatalogue(ctx);
    EXPECT_EQ(form.control("lstTestList")->items(), std::vector<std::string>{"Networking"});
    EXPECT_EQ(state.placeholders.testTitle, "Net Practice");
    EXPECT_EQ(state.placeholders.copyright, "(c) Velmora");

    doSelectTest(ctx, 0);
    EXPECT_EQ(form.control("lblSummary")->text("Caption"), "Subnets and masks.");
    EXPECT_EQ(form.control("lstCategoriesToUse")->items(), (std::vector<std::string>{"IPv4", "IPv6"}));

    // Nothing empty was created beside the variants.
    EXPECT_EQ(namesIn("1"), (std::vector<std::string>{"TEST.DAT", "VQQD.DAT"}));
    // Loading found the capitalised catalogue files and created no lower-case copies of them.
    for (const char *name : {"xlptest.dat", "lpcfg.dat", "lptest.dat"})
        EXPECT_FALSE(dir.exists(name)) << name;
}

TEST_F(WindowsMadeFolder, LearningModeRewritesThePlayCopyUnderItsOwnName)
{
    doLoadTestCatalogue(ctx);
    doSelectTest(ctx, 0);
    EXPECT_FALSE(ends(doLaunchLearningMode));
    // The streamed text reads front() only when the check fails, that is when a message exists.
    EXPECT_TRUE(platform.messages.empty()) << platform.messages.front().text;
    ASSERT_EQ(platform.started.size(), 1u);

    EXPECT_FALSE(dir.exists("play/test.dat"));
    // The copy in play keeps the TEST.DAT name of the file it came from, and its rule switch and
    // rule text are checked after decoding.
    const auto copy = TestDefinition::read(dir.file("play/TEST.DAT"));
    ASSERT_TRUE(copy);
    const TextCodec codec = TextCodec::fromSettings();
    EXPECT_EQ(copy->decodedField(TestDefinition::RuleSwitchOffset, TestDefinition::RuleSwitchWidth, codec), "1");
    EXPECT_NE(copy->decodedField(TestDefinition::RuleTextOffset, TestDefinition::RuleTextWidth, codec).find("IPv4"),
              std::string::npos);
}

TEST_F(WindowsMadeFolder, CertificationClearsOldResultsInAnyLetterCase)
{
    doLoadTestCatalogue(ctx);
    doSelectTest(ctx, 0);
    // The old results differ in letter case and name, and certification must delete every one of
    // them.
    for (const char *name : {"1/Student.log", "1/STUDENT.LOG", "1/.LOG", "1/Session_Score.htm"})
        dir.write(name, "old");
    EXPECT_FALSE(ends(doLaunchCertificationMode));
    for (const char *name : {"1/Student.log", "1/STUDENT.LOG", "1/.LOG", "1/Session_Score.htm"})
        EXPECT_FALSE(dir.exists(name)) << name;
    // The test definition itself must survive the clean-up.
    EXPECT_TRUE(dir.exists("1/TEST.DAT"));
}

TEST_F(WindowsMadeFolder, FlashCardsReadACapitalisedMarkerFile)
{
    doLoadTestCatalogue(ctx);
    doSelectTest(ctx, 0);
    // The marker file holds the configured exclusion marker followed by CRLF.
    dir.write("1/scr_", settings().exclusionMarker + "\r\n");
    EXPECT_FALSE(ends(doLaunchFlashCards));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.started.empty());
    // The launch raises one message and starts nothing, and it creates no capitalised SCR_ beside
    // the marker file.
    EXPECT_FALSE(dir.exists("1/SCR_"));
}

} // namespace
