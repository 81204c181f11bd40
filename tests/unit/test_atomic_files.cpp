// Rewrites, copies and removals of the author's and student's files in a shared launcher folder:
// nothing written through a planted link, nothing half-written left behind, the old file kept
// whenever the new one cannot be put in its place.

#include "core/text_file.h"
#include "scoped_file_fault.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace bd;
using bd::test::failStep;
using bd::test::ScopedFileFault;
using bd::test::TempDir;
namespace fs = std::filesystem;

namespace {

std::set<std::string> namesIn(const std::string &folder)
{
    std::set<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

mode_t modeOf(const std::string &path)
{
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The ways the product replaces a file, each asked to put "new" at the target.
struct Rewrite
{
    const char *name;
    std::function<Status(const TempDir &, const std::string &target)> run;
};

const std::vector<Rewrite> &rewrites()
{
    static const std::vector<Rewrite> all = {
        {"writeFileAtomic", [](const TempDir &, const std::string &t) { return writeFileAtomic(t, "new"); }},
        {"writeFileAtomicKeepingTail",
         [](const TempDir &, const std::string &t) { return writeFileAtomicKeepingTail(t, "new"); }},
        {"rewriteTextFile",
         [](const TempDir &, const std::string &t) { return rewriteTextFile(t, "old", "new"); }},
        {"copyFileAtomic",
         [](const TempDir &dir, const std::string &t) {
             dir.write("source.txt", "new");
             return copyFileAtomic(dir.file("source.txt"), t);
         }},
    };
    return all;
}

} // namespace

TEST(AtomicRewrite, ALinkPlantedAtTheTemporaryNameIsNeverWrittenThrough)
{
    for (const Rewrite &rewrite : rewrites()) {
        SCOPED_TRACE(rewrite.name);
        TempDir dir;
        dir.write("victim.txt", "victim");
        dir.write("shared/scorelog.htm", "old");
        const std::string target = dir.file("shared/scorelog.htm");
        const std::string victim = dir.file("victim.txt");
        // The names an attacker could foresee, including the one the product once used.
        for (const std::string &name : {target + ".tmp" + std::to_string(::getpid()), target + ".tmp", target + "~"})
            fs::create_symlink(victim, name);

        // The link appears at the very name the rewrite is about to create, as a racing
        // attacker would place it.
        std::vector<std::string> tried;
        int planted = 0;
        ScopedFileFault fault([&](FileStep step, const std::string &t, const std::string &temporary) {
            if (step == FileStep::CreateTemporary && t == target) {
                tried.push_back(temporary);
                if (planted++ == 0)
                    fs::create_symlink(victim, temporary);
            }
            return 0;
        });
        const Status st = rewrite.run(dir, target);
        ASSERT_TRUE(st.ok()) << st.error().message;

        ASSERT_EQ(tried.size(), 2u); // the planted name was refused and another one taken
        EXPECT_NE(tried[0], tried[1]);
        EXPECT_EQ(fs::path(tried[0]).parent_path(), fs::path(target).parent_path()); // beside the target
        EXPECT_EQ(dir.read("victim.txt"), "victim");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
        EXPECT_EQ(dir.read("shared/scorelog.htm"), rewrite.name == std::string("rewriteTextFile") ? "new\r\n" : "new");
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(tried[0]))); // left alone, not replaced
        EXPECT_FALSE(fs::exists(fs::symlink_status(tried[1])));    // renamed into place
    }
}

TEST(AtomicRewrite, ALinkAtTheTargetIsReplacedNotFollowed)
{
    for (const Rewrite &rewrite : rewrites()) {
        SCOPED_TRACE(rewrite.name);
        TempDir dir;
        dir.write("victim.txt", "old victim");
        fs::create_directories(dir.file("shared"));
        const std::string target = dir.file("shared/scorelog.htm");
        fs::create_symlink(dir.file("victim.txt"), target);

        ASSERT_TRUE(rewrite.run(dir, target).ok());
        EXPECT_EQ(dir.read("victim.txt"), "old victim");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
    }

    // Creating a missing data file never creates the far end of a dangling link.
    TempDir dir;
    fs::create_symlink(dir.file("elsewhere.txt"), dir.file("student.log"));
    EXPECT_TRUE(ensureFileExists(dir.file("student.log")).ok());
    EXPECT_FALSE(dir.exists("elsewhere.txt"));
    EXPECT_TRUE(ensureFileExists(dir.file("fresh.log")).ok());
    EXPECT_TRUE(fs::is_regular_file(dir.file("fresh.log")));
}

TEST(AtomicRewrite, TheTargetKeepsItsPermissions)
{
    for (const mode_t mode : {mode_t(0600), mode_t(0640), mode_t(0444), mode_t(0755)}) {
        SCOPED_TRACE(mode);
        TempDir dir;
        dir.write("dep.txt", "old");
        ::chmod(dir.file("dep.txt").c_str(), mode);
        ASSERT_TRUE(writeFileAtomic(dir.file("dep.txt"), "new").ok());
        EXPECT_EQ(modeOf(dir.file("dep.txt")), mode);
        EXPECT_EQ(dir.read("dep.txt"), "new");
    }
    // A new file is made as any new file is; a copy takes its source's permissions.
    TempDir dir;
    ASSERT_TRUE(writeFileAtomic(dir.file("new.txt"), "x").ok());
    EXPECT_EQ(modeOf(dir.file("new.txt")), mode_t(0666) & ~currentUmask());
    dir.write("source.txt", "x");
    ::chmod(dir.file("source.txt").c_str(), 0750);
    ASSERT_TRUE(copyFileAtomic(dir.file("source.txt"), dir.file("copy.txt")).ok());
    EXPECT_EQ(modeOf(dir.file("copy.txt")), mode_t(0750));
}

TEST(AtomicRewrite, AFailureAtAnyStepKeepsTheOldFileAndLeavesNothingBeside)
{
    struct Case
    {
        FileStep step;
        int error;
    };
    for (const Rewrite &rewrite : rewrites()) {
        for (const Case &c : {Case{FileStep::CreateTemporary, EACCES}, Case{FileStep::Write, ENOSPC},
                              Case{FileStep::Rename, EXDEV}}) {
            SCOPED_TRACE(std::string(rewrite.name) + " step " + std::to_string(int(c.step)));
            TempDir dir;
            const std::string old(100000, 'o'); // large enough that half a write is visible
            dir.write("shared/scorelog.htm", old);
            const std::string target = dir.file("shared/scorelog.htm");

            ScopedFileFault fault(failStep(c.step, target, c.error));
            const Status st = rewrite.run(dir, target);
            ASSERT_FALSE(st.ok());
            EXPECT_NE(st.error().message.find(target), std::string::npos) << st.error().message;
            EXPECT_NE(st.error().message.find(std::strerror(c.error)), std::string::npos) << st.error().message;
            EXPECT_EQ(dir.read("shared/scorelog.htm"), old);
            EXPECT_EQ(namesIn(dir.file("shared")), std::set<std::string>{"scorelog.htm"});
        }
    }
}

TEST(AtomicRewrite, ARewrittenHeadKeepsTheRestOfTheFile)
{
    struct Case
    {
        const char *name;
        std::optional<std::string> old; // nothing: no file yet
        std::string expected;
    };
    const std::string tail(3 << 20, 't'); // several copy chunks
    const Case cases[] = {
        {"no file", std::nullopt, "HEAD"},
        {"shorter than the head", std::string("ab"), "HEAD"},
        {"as long as the head", std::string("abcd"), "HEAD"},
        {"longer", "abcd" + tail, "HEAD" + tail},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        if (c.old) {
            dir.write("test.dat", *c.old);
            ::chmod(dir.file("test.dat").c_str(), 0640);
        }
        ASSERT_TRUE(writeFileAtomicKeepingTail(dir.file("test.dat"), "HEAD").ok());
        EXPECT_EQ(dir.read("test.dat"), c.expected);
        if (c.old) {
            EXPECT_EQ(modeOf(dir.file("test.dat")), mode_t(0640));
        }
        EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"test.dat"});
    }
}

TEST(AtomicCopy, ACopyThatFailsPartWayLeavesNoTruncatedFile)
{
    TempDir dir;
    const std::string big(3 << 20, 'q'); // several copy chunks
    dir.write("1/vqqd.dat", big);
    fs::create_directories(dir.file("play"));
    {
        ScopedFileFault fault(failStep(FileStep::Write, dir.file("play/vqqd.dat"), ENOSPC));
        const Status st = copyFileAtomic(dir.file("1/vqqd.dat"), dir.file("play/vqqd.dat"));
        ASSERT_FALSE(st.ok());
        EXPECT_NE(st.error().message.find("No space left on device"), std::string::npos);
    }
    EXPECT_TRUE(namesIn(dir.file("play")).empty());
    ASSERT_TRUE(copyFileAtomic(dir.file("1/vqqd.dat"), dir.file("play/vqqd.dat")).ok());
    EXPECT_EQ(dir.read("play/vqqd.dat"), big);
}

TEST(AtomicRewrite, RealFailuresWithoutInjectionKeepTheOldFile)
{
    // These fail for every user, root included.
    TempDir dir;
    EXPECT_FALSE(writeFileAtomic(dir.file("gone/scorelog.htm"), "new").ok()); // folder missing
    EXPECT_FALSE(dir.exists("gone"));
    EXPECT_FALSE(rewriteTextFile(dir.file("missing.txt"), "a", "b").ok());

    // A folder in the file's place cannot be replaced by a file.
    dir.write("scorelog.htm/inside.txt", "kept");
    const Status st = writeFileAtomic(dir.file("scorelog.htm"), "new");
    ASSERT_FALSE(st.ok());
    EXPECT_NE(st.error().message.find("cannot replace"), std::string::npos) << st.error().message;
    EXPECT_EQ(dir.read("scorelog.htm/inside.txt"), "kept");
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"scorelog.htm"});
}

TEST(RemoveFile, RemovesFilesAndLinksButNotWhatALinkPointsTo)
{
    TempDir dir;
    dir.write("victim.txt", "victim");
    fs::create_symlink(dir.file("victim.txt"), dir.file("student.log"));
    dir.write(".log", "old");
    EXPECT_TRUE(removeFile(dir.file("student.log")).ok());
    EXPECT_TRUE(removeFile(dir.file(".log")).ok());
    EXPECT_TRUE(removeFile(dir.file("never-there.log")).ok()); // nothing to remove is no failure
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"victim.txt"});

    dir.write("session_score.htm/inside.txt", "x");
    const Status st = removeFile(dir.file("session_score.htm"));
    ASSERT_FALSE(st.ok());
    EXPECT_NE(st.error().message.find(dir.file("session_score.htm")), std::string::npos);
}

TEST(AtomicFileType, NothingIsReplacedWithoutCommitAndTheTemporaryGoesWithTheObject)
{
    TempDir dir;
    dir.write("shared/ldesc.txt", "old");
    {
        AtomicFile file(dir.file("shared/ldesc.txt"));
        ASSERT_TRUE(file.write("new "));
        ASSERT_TRUE(file.write("text"));
        EXPECT_EQ(namesIn(dir.file("shared")).size(), 2u); // the target and its temporary
        EXPECT_EQ(dir.read("shared/ldesc.txt"), "old");
    }
    EXPECT_EQ(namesIn(dir.file("shared")), std::set<std::string>{"ldesc.txt"});
    EXPECT_EQ(dir.read("shared/ldesc.txt"), "old");

    // Parts written and copied in turn make one file.
    dir.write("part.txt", "0123456789");
    AtomicFile file(dir.file("shared/ldesc.txt"));
    ASSERT_TRUE(file.write("head:"));
    ASSERT_TRUE(file.copyFrom(dir.file("part.txt"), 4));
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(dir.read("shared/ldesc.txt"), "head:456789");
    EXPECT_EQ(namesIn(dir.file("shared")), std::set<std::string>{"ldesc.txt"});
}

TEST(AtomicFileType, AFailedStepIsAnsweredAgainByCommitAndReplacesNothing)
{
    TempDir dir;
    dir.write("dep.txt", "old");
    const ScopedFileFault fault(failStep(FileStep::Write, dir.file("dep.txt"), ENOSPC));
    AtomicFile file(dir.file("dep.txt"));
    EXPECT_FALSE(file.write("new"));
    EXPECT_FALSE(file.write("more")); // the first failure stays
    const Status committed = file.commit();
    ASSERT_FALSE(committed);
    EXPECT_NE(committed.error().message.find(std::strerror(ENOSPC)), std::string::npos);
    EXPECT_EQ(dir.read("dep.txt"), "old");
    EXPECT_EQ(namesIn(dir.folder()), std::set<std::string>{"dep.txt"});
}

TEST(AtomicFileType, FilesReplacedTogetherAreRolledBackToTheirOldVersions)
{
    TempDir dir;
    dir.write("a.txt", "old a");
    AtomicFile a(dir.file("a.txt"));
    AtomicFile b(dir.file("b.txt")); // not there before
    ASSERT_TRUE(a.write("new a"));
    ASSERT_TRUE(b.write("new b"));
    ASSERT_TRUE(a.keepOld());
    ASSERT_TRUE(b.keepOld());
    ASSERT_TRUE(a.commit());
    ASSERT_TRUE(b.commit());
    EXPECT_EQ(dir.read("a.txt"), "new a");
    a.rollBack();
    b.rollBack();
    EXPECT_EQ(dir.read("a.txt"), "old a");
    EXPECT_FALSE(dir.exists("b.txt"));
    EXPECT_EQ(namesIn(dir.folder()), std::set<std::string>{"a.txt"});
}

TEST(AtomicRewrite, TemporariesOfAKilledWriteAreRemovedByTheNextWriteOfThatFile)
{
    TempDir dir;
    dir.write("dep/Quiz_cfg.txt", "old");
    const std::string target = dir.file("dep/Quiz_cfg.txt");
    // A writer killed half-way: its temporary stays, named with a process that has ended.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto *file = new AtomicFile(target); // never destroyed: the process dies as under kill -9
        (void)file->write("half a design");
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    std::set<std::string> left = namesIn(dir.file("dep"));
    ASSERT_EQ(left.size(), 2u);
    left.erase("Quiz_cfg.txt");
    const std::string killed = *left.begin();
    EXPECT_EQ(killed.rfind(".Quiz_cfg.txt.tmp-" + std::to_string(child) + "-", 0), 0u) << killed;

    // What is not a leftover of this file stays: a temporary of a running writer (process 1),
    // another file's temporary, a look-alike name, and an earlier build's temporary still fresh.
    const std::set<std::string> kept = {".Quiz_cfg.txt.tmp-1-abcdefghij", ".other.txt.tmp-99999999-abcdefghij",
                                        ".Quiz_cfg.txt.tmp-notmine", ".Quiz_cfg.txt.tmp-0123456789"};
    for (const std::string &name : kept)
        dir.write("dep/" + name, "x");
    // An earlier build's temporary untouched for an hour is a leftover too.
    dir.write("dep/.Quiz_cfg.txt.tmp-abcdefghij", "x");
    fs::last_write_time(dir.file("dep/.Quiz_cfg.txt.tmp-abcdefghij"),
                        fs::file_time_type::clock::now() - std::chrono::hours(1));

    ASSERT_TRUE(writeFileAtomic(target, "new"));
    std::set<std::string> expected = kept;
    expected.insert("Quiz_cfg.txt");
    EXPECT_EQ(namesIn(dir.file("dep")), expected);
    EXPECT_EQ(dir.read("dep/Quiz_cfg.txt"), "new");
}
