// What the student is told when the launcher's own file work fails: a score that cannot be
// written, a history that cannot be deleted, a play copy that breaks off, an old result that
// cannot be removed. Faults are injected at the file steps, so they happen for root too.

#include "core/text_file.h"
#include "delivery/delivery_modes.h"
#include "delivery/score_history.h"
#include "delivery/settings.h"
#include "delivery/test_files.h"
#include "delivery/test_selection.h"
#include "launcher_folder.h"
#include "scoped_file_fault.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace bd;
using bd::test::failStep;
using bd::test::ScopedFileFault;
namespace fs = std::filesystem;

namespace {

const std::string Paragraph = "\r\n\r\n";

std::set<std::string> namesIn(const std::string &folder)
{
    std::set<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// For root, which passes every permission bit, the file-system user becomes an ordinary one
// while this lives: the tree is handed to that user and setfsuid drops root's file-access
// capabilities, so a folder's own bits decide. For any other user nothing changes.
class OrdinaryUser
{
public:
    explicit OrdinaryUser(const std::string &tree) : m_tree(tree)
    {
        if (::geteuid() != 0)
            return;
        m_switched = true;
        hand(Nobody);
        ::setfsgid(Nobody);
        ::setfsuid(Nobody);
        // setfsuid answers the previous value; asking again tells whether the change held.
        m_ok = ::setfsuid(Nobody) == int(Nobody);
    }
    ~OrdinaryUser()
    {
        if (!m_switched)
            return;
        ::setfsuid(0);
        ::setfsgid(0);
        hand(0);
    }
    OrdinaryUser(const OrdinaryUser &) = delete;
    OrdinaryUser &operator=(const OrdinaryUser &) = delete;
    bool ok() const { return m_ok; }

private:
    static constexpr uid_t Nobody = 65534;
    void hand(uid_t owner) const
    {
        std::error_code ec;
        (void)::lchown(m_tree.c_str(), owner, owner);
        for (const auto &entry : std::filesystem::recursive_directory_iterator(m_tree, ec))
            (void)::lchown(entry.path().c_str(), owner, owner);
    }

    std::string m_tree;
    bool m_switched = false;
    bool m_ok = true;
};

// One test with a catalogue, picked; an earlier run's result (99 points) may be planted.
class DeliveryFailures : public testing::Test, protected bd::test::LauncherWorkspace
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bd::test::writeTestFolder(dir.folder(), 1, {"", "100", "42", {"Routing"}}));
        ASSERT_TRUE(writeTestNames(dir.file("xlptest.dat"), {"Networks"}));
        doLoadTestCatalogue(ctx);
        doSelectTest(ctx, 0);
        platform.messages.clear();
    }

    std::string scoreLog() const { return dir.file(std::string(ScoreLogFileName)); }

    void plantOldResult(const std::string &name)
    {
        ASSERT_TRUE(writeResultLog(dir.file("1/" + name), {ResultRecord{1, 99.0f, ""}}).ok());
    }

    // True when permission bits really stop this process (not root, a file system that
    // honours them): a probe file cannot be created in the read-only folder.
    static bool readOnlyFolderHolds(const std::string &folder)
    {
        const std::string probe = folder + "/probe";
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0)
            return true;
        ::close(fd);
        ::unlink(probe.c_str());
        return false;
    }
};

} // namespace

TEST_F(DeliveryFailures, AScoreThatCannotBeWrittenIsReportedAndTheHistoryKept)
{
    struct Case
    {
        FileStep step;
        int error;
        const char *verb;
        bool historyBefore;
    };
    const std::string old = std::string(ScoreLogHeadLine) + "\r\n\r\n<table>earlier run</table>\r\n";
    for (const Case &c : {Case{FileStep::Write, ENOSPC, "cannot write", true},
                          Case{FileStep::Rename, EIO, "cannot replace", true},
                          Case{FileStep::CreateTemporary, EACCES, "cannot write", true},
                          Case{FileStep::Write, ENOSPC, "cannot write", false}}) {
        SCOPED_TRACE(std::string(c.verb) + " " + std::strerror(c.error));
        fs::remove(scoreLog());
        if (c.historyBefore)
            dir.write(std::string(ScoreLogFileName), old);
        platform.messages.clear();
        {
            ScopedFileFault fault(failStep(c.step, scoreLog(), c.error));
            doLaunchCertificationMode(ctx);
        }
        ASSERT_EQ(platform.messages.size(), 1u);
        const auto &m = platform.messages[0];
        EXPECT_EQ(m.title, "Alert");
        EXPECT_EQ(m.icon, MessageIcon::Critical);
        EXPECT_EQ(m.text, "The score of this test could not be recorded in the Score History." + Paragraph + c.verb
                              + " \"" + scoreLog() + "\": " + std::strerror(c.error) + Paragraph
                              + "The Score History is unchanged.");
        if (c.historyBefore)
            EXPECT_EQ(dir.read(std::string(ScoreLogFileName)), old);
        else
            EXPECT_FALSE(dir.exists(std::string(ScoreLogFileName))); // "not found" stays true
        for (const std::string &name : namesIn(dir.path()))
            EXPECT_EQ(name.find(".tmp"), std::string::npos) << name; // nothing half-written beside
    }
}

TEST_F(DeliveryFailures, AHistoryThatCannotBeReplacedWithoutInjectionIsReported)
{
    // A folder in the history's place: no file can replace it, for root as for anyone.
    dir.write(std::string(ScoreLogFileName) + "/kept.txt", "kept");
    doLaunchCertificationMode(ctx);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, "Alert");
    EXPECT_EQ(platform.messages[0].text.rfind(std::string(ScoreNotRecordedText), 0), 0u);
    EXPECT_NE(platform.messages[0].text.find(scoreLog()), std::string::npos);
    EXPECT_EQ(dir.read(std::string(ScoreLogFileName) + "/kept.txt"), "kept");
}

TEST_F(DeliveryFailures, AHistoryThatCannotBeDeletedIsReported)
{
    dir.write(std::string(ScoreLogFileName), "<html>");
    platform.answers = {MessageAnswer::Yes};
    {
        ScopedFileFault fault(failStep(FileStep::Remove, scoreLog(), EACCES));
        doDeleteScoreHistory(ctx);
    }
    ASSERT_EQ(platform.messages.size(), 2u); // the question, then the failure
    EXPECT_EQ(platform.messages[1].title, "Alert");
    EXPECT_EQ(platform.messages[1].icon, MessageIcon::Critical);
    EXPECT_EQ(platform.messages[1].text,
              "The Score History could not be deleted." + Paragraph + "cannot delete \"" + scoreLog() + "\": "
                  + std::strerror(EACCES));
    EXPECT_EQ(dir.read(std::string(ScoreLogFileName)), "<html>");

    // Without injection: a folder in its place cannot be deleted as a file.
    fs::remove(scoreLog());
    dir.write(std::string(ScoreLogFileName) + "/kept.txt", "kept");
    platform.messages.clear();
    platform.answers = {MessageAnswer::Yes};
    doDeleteScoreHistory(ctx);
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[1].text.rfind("The Score History could not be deleted." + Paragraph, 0), 0u);
    EXPECT_TRUE(dir.exists(std::string(ScoreLogFileName) + "/kept.txt"));
}

TEST_F(DeliveryFailures, ALearningCopyThatBreaksOffIsReportedAndLeavesNoTruncatedFile)
{
    const std::string source = dir.file("1/vqqd.dat");
    const std::string copy = dir.file("play/vqqd.dat");
    {
        ScopedFileFault fault(failStep(FileStep::Write, copy, ENOSPC));
        doLaunchLearningMode(ctx);
    }
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, "Initialization Error");
    EXPECT_EQ(platform.messages[0].text, "There was an error in trying to initialize the test." + Paragraph
                                             + "cannot copy \"" + source + "\" to \"" + copy
                                             + "\": No space left on device");
    EXPECT_EQ(namesIn(dir.file("play")), std::set<std::string>{"test.dat"}); // copied before vqqd.dat
    EXPECT_TRUE(platform.started.empty());
    EXPECT_FALSE(dir.exists(std::string(ScoreLogFileName)));
}

TEST_F(DeliveryFailures, AFlashCardCopyThatBreaksOffIsReportedAndNotStarted)
{
    dir.write("1/SCR_", "intro\r\n" + settings().subsetMarker + "\r\n");
    // The copy of vqqd.dat breaks off; the rewrite of the copied test.dat (its second
    // replacement, after the copy) cannot be put in place.
    struct Case
    {
        FileStep step;
        const char *file;
        int failingOccurrence;
    };
    for (const Case &c : {Case{FileStep::Write, "play/vqqd.dat", 1}, Case{FileStep::Rename, "play/test.dat", 2}}) {
        SCOPED_TRACE(c.file);
        platform.messages.clear();
        platform.started.clear();
        int occurrence = 0;
        {
            ScopedFileFault fault([&](FileStep step, const std::string &target, const std::string &) {
                return step == c.step && target == dir.file(c.file) && ++occurrence == c.failingOccurrence ? ENOSPC : 0;
            });
            doLaunchFlashCards(ctx);
        }
        EXPECT_EQ(occurrence, c.failingOccurrence);
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].title, "Initialization Error");
        EXPECT_NE(platform.messages[0].text.find(dir.file(c.file) + "\": No space left on device"), std::string::npos)
            << platform.messages[0].text;
        EXPECT_TRUE(platform.started.empty());
        for (const std::string &name : namesIn(dir.file("play")))
            EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    }
    // Without the fault the same test starts on its play copy.
    platform.messages.clear();
    doLaunchFlashCards(ctx);
    EXPECT_TRUE(platform.messages.empty());
    ASSERT_EQ(platform.started.size(), 1u);
    EXPECT_EQ(platform.started[0].arguments, std::vector<std::string>{dir.folder() + "play/"});
}

TEST_F(DeliveryFailures, AnOldResultThatCannotBeRemovedStopsCertification)
{
    for (const char *name : {"student.log", ".log", "session_score.htm"}) {
        SCOPED_TRACE(name);
        plantOldResult(name);
        platform.messages.clear();
        const std::string stays = dir.file(std::string("1/") + name);
        {
            ScopedFileFault fault(failStep(FileStep::Remove, stays, EACCES));
            doLaunchCertificationMode(ctx);
        }
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].title, "Alert");
        EXPECT_EQ(platform.messages[0].icon, MessageIcon::Critical);
        EXPECT_EQ(platform.messages[0].text,
                  "The test cannot start, because a result left by an earlier run cannot be removed." + Paragraph
                      + "cannot delete \"" + stays + "\": Permission denied" + Paragraph
                      + "It would be counted as the result of this run.");
        EXPECT_TRUE(platform.started.empty());
        EXPECT_FALSE(dir.exists(std::string(ScoreLogFileName))); // the old 99 was not scored
        EXPECT_TRUE(dir.exists(std::string("1/") + name));
        fs::remove(stays);
    }
}

TEST_F(DeliveryFailures, OldResultsInAnyLetterCaseAreRemovedBeforeCertification)
{
    for (const char *name : {"Student.LOG", ".LOG", "SESSION_SCORE.HTM", "student.log"})
        plantOldResult(name);
    dir.write("1/notes.log", "kept"); // only the result files go
    doLaunchCertificationMode(ctx);
    EXPECT_TRUE(platform.messages.empty());
    ASSERT_EQ(platform.started.size(), 1u);
    const std::set<std::string> left = namesIn(dir.file("1"));
    for (const char *name : {"Student.LOG", ".LOG", "SESSION_SCORE.HTM"})
        EXPECT_EQ(left.count(name), 0u) << name;
    EXPECT_EQ(left.count("notes.log"), 1u);
    // The fake player wrote nothing, so the entry shows no score rather than the old 99.
    EXPECT_EQ(dir.read(std::string(ScoreLogFileName)).find(">99<"), std::string::npos);
}

TEST_F(DeliveryFailures, AReadOnlyTestFolderWithAnOldResultStopsCertification)
{
    plantOldResult("student.log");
    const std::string folder = dir.file("1");
    // Root passes every permission bit; as an ordinary user it meets them as a student would.
    const OrdinaryUser user(dir.path());
    ASSERT_TRUE(user.ok()) << "cannot act as an ordinary user for the permission check";
    ::chmod(folder.c_str(), 0555);
    ASSERT_TRUE(readOnlyFolderHolds(folder)) << "the file system ignores the folder's permission bits";
    doLaunchCertificationMode(ctx);
    ::chmod(folder.c_str(), 0755);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.messages[0].text.find("Permission denied"), std::string::npos);
    EXPECT_TRUE(platform.started.empty());
    EXPECT_FALSE(dir.exists(std::string(ScoreLogFileName)));
}

TEST_F(DeliveryFailures, APlayFolderThatCannotBeMadeIsReportedWithItsOwnReason)
{
    // Something that is not a folder stands where the play folder goes; as root, permission bits
    // would not stop the folder being made, and this stops it for everyone.
    dir.write("play", "not a folder");
    doLaunchLearningMode(ctx);
    ASSERT_EQ(platform.messages.size(), 1u);
    const std::string &text = platform.messages[0].text;
    EXPECT_NE(text.find("cannot create the folder"), std::string::npos) << text;
    EXPECT_NE(text.find(dir.file("play")), std::string::npos) << text;
    EXPECT_EQ(text.find("SCR_"), std::string::npos) << text;
    EXPECT_TRUE(platform.started.empty());
    EXPECT_EQ(dir.read("play"), "not a folder");
}
