// Reads that fail part-way, and things that are not regular files where a file is expected: a
// reader gets the whole file or the reason, and no caller rewrites a file it could not read.

#include "core/record_file.h"
#include "core/text_file.h"
#include "delivery/score_history.h"
#include "delivery/test_files.h"
#include "designer/project_save.h"
#include "fake_platform.h"
#include "project_tools/dependency_list.h"
#include "project_tools/image_linking.h"
#include "project_tools/project_folders.h"
#include "scoped_file_fault.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace bd;
using bd::test::failReadAfter;
using bd::test::ScopedReadFault;
using bd::test::TempDir;
namespace fs = std::filesystem;

namespace {

// The system's own text for EIO, so the tests look for whatever wording this C library gives
// rather than a fixed phrase.
const std::string EioText = std::strerror(EIO);

// Builds n bytes that cycle through a to z, so every expected value can be rebuilt: bytesOf(100)
// is exactly the first 100 bytes of bytesOf(5000). The content has no newline, so a whole file of
// it is a single line.
std::string bytesOf(size_t n)
{
    std::string text;
    for (size_t i = 0; i < n; ++i)
        text += char('a' + i % 26);
    return text;
}

// A substring test: messages are checked for the parts they must carry, such as the path, the EIO
// text or a reason word, not for their whole wording.
bool holds(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

// The names beside a file that are not the file itself: temporaries left behind would show here.
size_t entriesIn(const std::string &folder)
{
    // Counts every entry, folders included, so a count of 1 means only the target is left.
    size_t n = 0;
    for ([[maybe_unused]] const auto &entry : fs::directory_iterator(folder))
        ++n;
    return n;
}

} // namespace

// Offsets cover the very start, one byte in, inside the first 64 KiB, exactly at 65536 and the
// last byte. Each must make all three readers fail, with the path and the EIO text in the message.
TEST(FailedRead, AWholeReadThatFailsPartWayIsAnErrorNotAShorterFile)
{
    TempDir dir;
    // Past the reader's block size, so a failure in a later block is seen too.
    const std::string content = bytesOf(70000);
    dir.write("data.txt", content);
    for (uint64_t offset : {uint64_t(0), uint64_t(1), uint64_t(100), uint64_t(65536), uint64_t(69999)}) {
        SCOPED_TRACE(offset);
        // The fault lives only for this loop pass, so it is gone before the next offset and before
        // the clean read after the loop.
        const ScopedReadFault fault(failReadAfter(dir.file("data.txt"), offset, EIO));
        auto whole = readWholeFile(dir.file("data.txt"));
        ASSERT_FALSE(whole.ok());
        EXPECT_TRUE(holds(whole.error().message, dir.file("data.txt")));
        EXPECT_TRUE(holds(whole.error().message, EioText)) << whole.error().message;
        EXPECT_FALSE(readLines(dir.file("data.txt")).ok());
        EXPECT_FALSE(readLinesAsCrLfText(dir.file("data.txt")).ok());
    }
    // With no fault active, this read shows the failed reads left the file unchanged and that the
    // reader returns all 70000 bytes.
    auto whole = readWholeFile(dir.file("data.txt"));
    ASSERT_TRUE(whole.ok());
    EXPECT_EQ(*whole, content);
}

TEST(FailedRead, RecordReadsAndCopiesSayWhyTheyFailed)
{
    TempDir dir;
    dir.write("test.dat", bytesOf(5000));
    const ScopedReadFault fault(failReadAfter(dir.file("test.dat"), 3000, EIO));
    auto reader = RecordReader::open(dir.file("test.dat"));
    ASSERT_TRUE(reader.ok());
    std::string field(100, '\0');
    // Bytes 0 to 99 lie wholly before the fault at 3000, so this read succeeds.
    EXPECT_TRUE(reader->readAt(0, field.size(), field.data()));
    EXPECT_EQ(field, bytesOf(100));
    // Bytes 2950 to 3049 cross the fault at 3000, so the read must fail even though its first 50
    // bytes are readable. The return is only a bool, so the reason is fetched from failure().
    EXPECT_FALSE(reader->readAt(2950, field.size(), field.data()));
    EXPECT_TRUE(holds(reader->failure(), EioText)) << reader->failure();
    EXPECT_TRUE(holds(reader->failure(), dir.file("test.dat")));

    // A copy whose source fails part-way leaves the target as it was and nothing beside it.
    dir.write("out/copy.dat", "old");
    // The fault set above is still active, so reading the source fails at byte 3000.
    const Status copied = copyFileAtomic(dir.file("test.dat"), dir.file("out/copy.dat"));
    ASSERT_FALSE(copied.ok());
    EXPECT_TRUE(holds(copied.error().message, EioText));
    EXPECT_EQ(dir.read("out/copy.dat"), "old");
    EXPECT_EQ(entriesIn(dir.file("out")), 1u);
}

TEST(FailedRead, ARewriteKeepingTheTailKeepsTheFileWhenTheTailCannotBeRead)
{
    // The play copy of test.dat: record 1 rewritten, the rest of the file streamed after it.
    TempDir dir;
    // One full record followed by a 4000-byte tail.
    const std::string before = bytesOf(TestDefinitionRecordLength + 4000);
    // Offsets 0 and 10 lie inside record 1, TestDefinitionRecordLength + 1 lies just past it in
    // the tail, and the last offset is the final byte.
    for (uint64_t offset : {uint64_t(0), uint64_t(10), uint64_t(TestDefinitionRecordLength + 1),
                            uint64_t(before.size() - 1)}) {
        SCOPED_TRACE(offset);
        // The file is rewritten on each pass, so every offset starts from the same bytes.
        dir.write("play/test.dat", before);
        const ScopedReadFault fault(failReadAfter(dir.file("play/test.dat"), offset, EIO));
        // Reading the definition fails when the fault lies inside record 1 ...
        auto definition = TestDefinition::read(dir.file("play/test.dat"));
        // Only a fault inside record 1 is required to fail the definition read; a fault in the
        // tail may never be reached by it, so nothing is checked then.
        if (offset < TestDefinitionRecordLength) {
            ASSERT_FALSE(definition.ok());
            EXPECT_TRUE(holds(definition.error().message, EioText)) << definition.error().message;
        }
        // ... and writing it back fails when the tail cannot be read: the file stays whole.
        const Status written = writeFileAtomicKeepingTail(dir.file("play/test.dat"), bytesOf(100));
        // Failure is required only when the fault lies at or past byte 100, in the kept part.
        // bytesOf(100) equals the first 100 bytes of before, so at offsets 0 and 10 even a
        // successful rewrite leaves before in place, and the check below holds either way.
        if (offset >= 100) {
            ASSERT_FALSE(written.ok());
            EXPECT_TRUE(holds(written.error().message, EioText));
        }
        EXPECT_EQ(dir.read("play/test.dat"), before);
        EXPECT_EQ(entriesIn(dir.file("play")), 1u);
    }
}

// Each file the programs rewrite, read with a fault at several offsets by the routine that
// rewrites it: the routine refuses, says why, and the file keeps every byte.
TEST(FailedRead, NoFileIsRewrittenAfterAFailedRead)
{
    // One rewriting routine: a name for the trace, the file it reads relative to the temporary
    // folder, that file's content, and a call returning the routine's Status.
    struct Case
    {
        const char *name;
        const char *file; // below the program folder
        std::string content;
        std::function<Status(const TempDir &)> run;
    };
    // The Quiz project under projects/, with a trailing slash on its folder.
    const auto project = [](const TempDir &dir) {
        return FolderLayout(dir.file("projects/Quiz") + "/", "Quiz", dir.folder());
    };
    // A CRLF dependency list with backslash paths, then 300 filler bytes, so offset 100 and the
    // last byte fall inside the file.
    const std::string list = "Quiz\\Quiz_cfg.txt\r\nQuiz\\manual.pdf\r\nQuiz\\Quiz_imgLogo.gif\r\n" + bytesOf(300) + "\r\n";
    // Filler of 8000 bytes, so the last-byte offset lies well past the header line.
    const std::string history = "<html><head><title>Score Record</title></head>\r\n\r\n" + bytesOf(8000) + "\r\n";
    const std::string script = "f.caption Quiz\r\nf.lblTitle.Caption " + bytesOf(2000) + "\r\n";
    const std::vector<Case> cases = {
        {"link-image reads dep.txt", "projects/Quiz/dep.txt", list,
         [&](const TempDir &dir) -> Status {
             dir.write("logo.gif", "GIF89a...");
             auto linked = applyLinkedImage(project(dir), "imgLogo", dir.file("logo.gif"));
             if (!linked)
                 return linked.error();
             return {};
         }},
        {"unlink-image reads dep.txt", "projects/Quiz/dep.txt", list,
         [&](const TempDir &dir) { return unlinkImage(project(dir), "imgLogo"); }},
        {"a link entry relinked in dep.txt", "projects/Quiz/dep.txt", list,
         [&](const TempDir &dir) {
             return relinkDependencyEntry(dir.file("projects/Quiz/dep.txt"),
                                          [](std::string_view line) { return line == "Quiz\\x.gif"; }, "Quiz\\x.gif");
         }},
        {"a new project renames dep.txt", "projects/Quiz/dep.txt", list,
         [&](const TempDir &dir) { return renameDependencyList(dir.file("projects/Quiz/dep.txt"), "Quiz", "Exam"); }},
        {"the designer opens the script", "projects/Quiz/dep/Quiz_cfg.txt", script,
         [&](const TempDir &dir) { return checkProjectScript(dir.folder(), "Quiz"); }},
        {"a score is added to scorelog.htm", "scorelog.htm", history,
         [&](const TempDir &dir) {
             return recordScore(FolderLayout(dir.folder(), "x"), "\\play\\", "d", "Quiz", "[%TESTNAME%]",
                                TextCodec(100, 9), "1/2/2024, 10:00:00");
         }},
        {"text rewrite", "projects/Quiz/dep.txt", list,
         [&](const TempDir &dir) { return rewriteTextFile(dir.file("projects/Quiz/dep.txt"), "Quiz", "Exam"); }},
    };
    for (const Case &c : cases) {
        // Every content is longer than 100 bytes, so all four offsets lie inside the file, and
        // offset 0 fails the very first read.
        for (uint64_t offset : {uint64_t(0), uint64_t(1), uint64_t(100), uint64_t(c.content.size() - 1)}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(offset));
            // A fresh folder per offset, so nothing a refused routine did in one pass is seen by
            // the next.
            TempDir dir;
            dir.write("projects/Quiz/dep/manual.pdf", "pdf");
            // This picture is compared after each run, so a link that was refused must not have
            // replaced it.
            dir.write("projects/Quiz/dep/Quiz_imgLogo.gif", "GIF89a old");
            dir.write("projects/Quiz/dep/Quiz_cfg.txt", "f.caption Quiz\r\n");
            dir.write("play/student.log", "");
            dir.write(c.file, c.content);
            const ScopedReadFault fault(failReadAfter(dir.file(c.file), offset, EIO));
            const Status done = c.run(dir);
            ASSERT_FALSE(done.ok());
            EXPECT_TRUE(holds(done.error().message, EioText)) << done.error().message;
            // The read file must keep every byte, whatever the routine had done before the fault.
            EXPECT_EQ(dir.read(c.file), c.content);
            // A refused link changes no picture either.
            EXPECT_EQ(dir.read("projects/Quiz/dep/Quiz_imgLogo.gif"), "GIF89a old");
        }
    }
}

TEST(NotARegularFile, PipesFoldersAndDevicesAreRefusedAtOnceWithTheReason)
{
    TempDir dir;
    // Asserted so the cases below never run against a missing path.
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
    fs::create_directories(dir.file("folder"));
    // Each path is paired with the word its error message must contain.
    const struct
    {
        std::string path;
        const char *reason;
    } cases[] = {
        {dir.file("pipe"), "named pipe"},
        {dir.file("folder"), "folder"},
        {"/dev/null", "device"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        // Each of these would block on the pipe, or read a folder or device as an empty file.
        auto whole = readWholeFile(c.path);
        ASSERT_FALSE(whole.ok());
        EXPECT_TRUE(holds(whole.error().message, c.reason)) << whole.error().message;
        EXPECT_FALSE(readLines(c.path).ok());
        // Opening must already refuse, not just the first read.
        auto reader = RecordReader::open(c.path);
        ASSERT_FALSE(reader.ok());
        EXPECT_TRUE(holds(reader.error().message, c.reason)) << reader.error().message;
        const Status copied = copyFileAtomic(c.path, dir.file("copy.txt"));
        ASSERT_FALSE(copied.ok());
        EXPECT_TRUE(holds(copied.error().message, c.reason)) << copied.error().message;
        // A refused copy must not create the target at all.
        EXPECT_FALSE(dir.exists("copy.txt"));
    }
}

// AddressSanitizer reserves far more address space than any limit this test could set, so the
// sanitizer build leaves the test out rather than reporting it skipped; the main build runs it.
#if defined(__SANITIZE_ADDRESS__)
#define BD_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BD_ADDRESS_SANITIZER 1
#endif
#endif

#ifndef BD_ADDRESS_SANITIZER
// Runs in a child process whose address space is limited to 1 GiB, while the file is 3 GiB.
TEST(FailedRead, AFileTooLargeForTheMemoryLeftIsAnErrorNotATruncatedCopy)
{
    TempDir dir;
    // A sparse file larger than the address space the child may use.
    const std::string big = dir.file("big.jpg");
    {
        const int fd = ::open(big.c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        // 3 << 30 is 3 GiB; ftruncate extends the file without writing data, so it is sparse and
        // uses little disk.
        ASSERT_EQ(::ftruncate(fd, off_t(3) << 30), 0);
        ::close(fd);
    }
    // Forked so the limit applies only to the child, leaving the test runner in the parent
    // untouched.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Soft and hard limits are both 1 << 30, 1 GiB, well below the 3 GiB a whole read would
        // need.
        const rlimit limit{rlim_t(1) << 30, rlim_t(1) << 30};
        ::setrlimit(RLIMIT_AS, &limit);
        auto whole = readWholeFile(big);
        // Success holds only for an error that names memory. A truncated success, or any other
        // error, gives exit code 1.
        const bool refused = !whole.ok() && holds(whole.error().message, "memory");
        ::_exit(refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal, such as an abort from an uncaught allocation failure, fails
    // WIFEXITED and so fails the test.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}
#endif

TEST(ProjectScript, AScriptTheDesignerCannotEditFaithfullyIsNotOpened)
{
    // The bytes FF FE mark UTF-16 little-endian, followed by "f.caption Q\r\n": 13 characters of 2
    // bytes each, hence 26. The lengths are given explicitly because the text contains NUL bytes,
    // where a plain C string would stop.
    const std::string utf16 = std::string("\xFF\xFE", 2) + std::string("f\0.\0c\0a\0p\0t\0i\0o\0n\0 \0Q\0\r\0\n\0", 26);
    // The same encoding with no mark: 20 characters give 40 bytes, which leaves the routine to
    // tell UTF-16 from the zero bytes alone.
    const std::string utf16NoMark = std::string("f\0.\0l\0b\0l\0T\0i\0t\0l\0e\0.\0C\0a\0p\0t\0i\0o\0n\0 \0A\0", 40);
    const struct
    {
        const char *name;
        std::function<void(const TempDir &, const std::string &)> make;
        const char *reason; // empty: opened
    } cases[] = {
        {"plain script", [&](const TempDir &d, const std::string &) { d.write("projects/Quiz/dep/Quiz_cfg.txt", "f.caption Q\r\n"); }, ""},
        {"missing script (created empty)", [](const TempDir &d, const std::string &) { fs::create_directories(d.file("projects/Quiz/dep")); }, ""},
        {"UTF-16 with its mark", [&](const TempDir &d, const std::string &) { d.write("projects/Quiz/dep/Quiz_cfg.txt", utf16); }, "UTF-16"},
        {"UTF-16 without a mark", [&](const TempDir &d, const std::string &) { d.write("projects/Quiz/dep/Quiz_cfg.txt", utf16NoMark); }, "UTF-16"},
        {"a named pipe", [](const TempDir &d, const std::string &p) {
             fs::create_directories(d.file("projects/Quiz/dep"));
             ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
         }, "named pipe"},
        {"a folder", [](const TempDir &, const std::string &p) { fs::create_directories(p); }, "folder"},
        {"a dep folder that is a link", [](const TempDir &d, const std::string &) {
             d.write("elsewhere/Quiz_cfg.txt", "f.caption Q\r\n");
             fs::create_directories(d.file("projects/Quiz"));
             // dep itself is a link to a folder holding a readable script, and it is refused with
             // "link".
             fs::create_directory_symlink(d.file("elsewhere"), d.file("projects/Quiz/dep"));
         }, "link"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string script = dir.file("projects/Quiz/dep/Quiz_cfg.txt");
        c.make(dir, script);
        // Read only when the script is a regular file, since reading a named pipe would block.
        const std::string before = fs::is_regular_file(script) ? dir.read("projects/Quiz/dep/Quiz_cfg.txt") : "";
        const Status openable = checkProjectScript(dir.folder(), "Quiz");
        if (std::string(c.reason).empty()) {
            EXPECT_TRUE(openable.ok()) << openable.error().message;
            EXPECT_TRUE(fs::is_regular_file(script));
        } else {
            ASSERT_FALSE(openable.ok());
            EXPECT_TRUE(holds(openable.error().message, c.reason)) << openable.error().message;
        }
        // Whether it was opened or refused, a regular script must keep its bytes. In the link
        // case, is_regular_file follows the link, so the target file is checked through it.
        if (fs::is_regular_file(script)) {
            EXPECT_EQ(dir.read("projects/Quiz/dep/Quiz_cfg.txt"), before);
        }
    }
}
