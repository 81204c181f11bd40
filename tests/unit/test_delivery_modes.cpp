/*
 * Drives the launcher's delivery routines against a workspace folder holding one test and a
 * catalogue, with a fake platform that records started programs, waits and messages. Each test
 * plants files or platform answers, calls a routine through ends(), and then checks what was
 * started, which message appeared and what reached the score log. The routines tested are the
 * learning and certification launches and the deletion and viewing of the score history.
 */
#include "delivery/codec.h"
#include "delivery/delivery_modes.h"
#include "delivery/score_history.h"
#include "delivery/test_files.h"
#include "delivery/test_selection.h"
#include "launcher_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace bd;

namespace {

// A launcher folder with one test and a catalogue, the launch window built and the test picked.
class DeliveryModes : public testing::Test, protected bd::test::LauncherWorkspace
{
protected:
    void SetUp() override
    {
        // Test folder 1 is written under the launcher folder; the fields passed here are used as
        // they stand.
        ASSERT_TRUE(bd::test::writeTestFolder(dir.folder(), 1, {"", "60", "42", {"Routing"}}));
        // A file outside the test's own data shows later that the play copy takes the whole test
        // folder.
        dir.write("1/keep.txt", "x");
        // The angle brackets in this name check that the score log escapes it as HTML.
        ASSERT_TRUE(writeTestNames(dir.file("xlptest.dat"), {"Net <1>"}));
        doLoadTestCatalogue(ctx);
        doSelectTest(ctx, 0);
        // Clearing the messages from setup means each test counts only the messages its own
        // routine produces.
        platform.messages.clear();
    }

    // Returns true only when the routine throws ProgramEnded; any other exception passes on to
    // gtest.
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

} // namespace

TEST_F(DeliveryModes, LearningModeStartsThePlayerOnThePlayCopyAndWaits)
{
    dir.write("1/student.log", "old result");
    // Turning this box on is what puts "(Missed Questions)" into the logged entry.
    ASSERT_TRUE(form.control("chkMissedOnly")->setProperty("Value", "1"));
    EXPECT_FALSE(ends(doLaunchLearningMode));

    ASSERT_EQ(platform.started.size(), 1u);
    const auto &run = platform.started[0];
    EXPECT_EQ(run.program, dir.folder() + "vqc.exe");
    // The player is given the play copy, then "/source" and the original test folder.
    EXPECT_EQ(run.arguments, (std::vector<std::string>{dir.folder() + "play/", "/source", dir.folder() + "1/"}));
    EXPECT_EQ(run.workingFolder, dir.folder() + "play/");
    EXPECT_TRUE(run.willWait);
    EXPECT_EQ(platform.waitedFor, (std::vector<int64_t>{4242}));
    EXPECT_TRUE(dir.exists("play/keep.txt"));
    // The old result is not carried into the play copy.
    EXPECT_NE(dir.read("play/student.log"), "old result"); // not copied (scoring creates it empty)
    // The entry is recorded even without a result: the values without records, the name escaped.
    const std::string log = dir.read(ScoreLogFileName);
    EXPECT_NE(log.find("Net &lt;1&gt;"), std::string::npos);
    EXPECT_NE(log.find("- (Missed Questions) "), std::string::npos);
}

TEST_F(DeliveryModes, AProgramThatCannotStartIsReportedAndTheScoreStillRecorded)
{
    platform.startAnswer = {false, 0, "No such file or directory"};
    EXPECT_FALSE(ends(doLaunchCertificationMode));
    ASSERT_EQ(platform.messages.size(), 1u);
    // The message joins the program and the test folder with two spaces, then a CRLF and the
    // platform's reason. The score log is still written afterwards.
    EXPECT_EQ(platform.messages[0].text, "Error starting program " + dir.folder() + "vqc.exe  " + dir.folder()
                                             + "1/\r\nNo such file or directory");
    EXPECT_TRUE(platform.waitedFor.empty());
    EXPECT_TRUE(dir.exists(ScoreLogFileName));
}

TEST_F(DeliveryModes, CloseNextStartsMinimisedAndEndsWithoutAScore)
{
    // With closeNext set, the run starts minimised, nothing waits on it, the routine ends by
    // throwing, and no score is logged.
    state.closeNext = true;
    EXPECT_TRUE(ends(doLaunchCertificationMode));
    ASSERT_EQ(platform.started.size(), 1u);
    EXPECT_EQ(platform.started[0].show, ShowWindow::Minimized);
    EXPECT_FALSE(platform.started[0].willWait);
    EXPECT_TRUE(platform.waitedFor.empty());
    EXPECT_FALSE(dir.exists(ScoreLogFileName));
}

TEST_F(DeliveryModes, CertificationRunsInTheTestFolderWithoutOldResults)
{
    for (const char *name : {"1/student.log", "1/.log", "1/session_score.htm"})
        dir.write(name, "old");
    EXPECT_FALSE(ends(doLaunchCertificationMode));
    for (const char *name : {"1/student.log", "1/.log", "1/session_score.htm"})
        EXPECT_FALSE(dir.exists(name) && dir.read(name) == "old") << name;
    ASSERT_EQ(platform.started.size(), 1u);
    EXPECT_EQ(platform.started[0].arguments, (std::vector<std::string>{dir.folder() + "1/"}));
    // Unlike the argument, the working folder has no trailing slash.
    EXPECT_EQ(platform.started[0].workingFolder, dir.folder() + "1");
    EXPECT_NE(dir.read(ScoreLogFileName).find("Standard Test (Default Authored Features)"), std::string::npos);
}

TEST_F(DeliveryModes, ARuleTextTooLongForItsFieldIsRefusedWithItsReason)
{
    Control &toUse = *form.control("lstCategoriesToUse");
    // 120 long names make the rule text too long for its field. The refusal comes before any start
    // or score entry.
    for (int i = 0; i < 120; ++i)
        toUse.addItem("A rather long category name number " + std::to_string(i));
    EXPECT_FALSE(ends(doLaunchLearningMode));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, "Initialization Error");
    EXPECT_NE(platform.messages[0].text.find("There was an error in trying to initialize the test."), std::string::npos);
    EXPECT_NE(platform.messages[0].text.find("4002"), std::string::npos);
    EXPECT_TRUE(platform.started.empty());
    EXPECT_FALSE(dir.exists(ScoreLogFileName));
}

TEST_F(DeliveryModes, AMissingTestFolderStopsLearningModeWithTheInitialisationError)
{
    // Without the test folder, learning mode stops with an error that names the folder it
    // expected.
    std::filesystem::remove_all(dir.file("1"));
    EXPECT_FALSE(ends(doLaunchLearningMode));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "There was an error in trying to initialize the test.\r\n\r\nthe test folder "
                                             + dir.folder() + "1/ is missing");
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Critical);
    EXPECT_TRUE(platform.started.empty());
}

TEST_F(DeliveryModes, DeletingTheScoreHistoryAsksFirst)
{
    dir.write(ScoreLogFileName, "<html>");
    // The first question is answered No, so the history stays; the second call is answered Yes,
    // and the history is deleted.
    platform.answers = {MessageAnswer::No};
    doDeleteScoreHistory(ctx);
    EXPECT_TRUE(dir.exists(ScoreLogFileName));
    platform.answers = {MessageAnswer::Yes};
    doDeleteScoreHistory(ctx);
    EXPECT_FALSE(dir.exists(ScoreLogFileName));
    EXPECT_EQ(platform.messages[0].title, "Delete Score History?");
    EXPECT_EQ(platform.messages[0].buttons, MessageButtons::YesNo);
    doDeleteScoreHistory(ctx); // nothing to delete: nothing happens
    doViewScoreHistory(ctx);
    // When there is no history file, viewing the history shows this titled message instead.
    EXPECT_EQ(platform.messages.back().title, "No Score History Available");
}
