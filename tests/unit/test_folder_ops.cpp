/*
 * Exercises the folder helpers against real files in a fresh temporary directory per test:
 * deleting a whole tree, creating a folder when one may already exist, listing the plain files of
 * a folder, and copying over an existing file. Each helper reports success as a bool. The tests
 * check that result and also check the file system afterwards, so that a failure is known to leave
 * existing files as they were.
 */
#include "delivery/folder_ops.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace bd;
using bd::test::TempDir;
namespace fs = std::filesystem;

namespace {

// Removes the write bit for owner, group and others but keeps read and execute, so a folder made
// read-only can still be listed while its entries resist a plain delete.
void makeReadOnly(const std::string &path)
{
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

} // namespace

TEST(FolderOps, DeleteFolderRemovesEverythingBelowIt)
{
    TempDir dir;
    dir.write("play/test.dat", "t");
    dir.write("play/.hidden", "h");
    dir.write("play/sub/deeper/a.txt", "a");
    dir.write("play/sub/b.txt", "b");
    dir.write("play/locked/c.txt", "c");
    makeReadOnly(dir.file("play/test.dat"));
    makeReadOnly(dir.file("play/locked/c.txt"));
    makeReadOnly(dir.file("play/locked")); // a read-only folder holds its files fast on POSIX
    dir.write("outside/keep.txt", "k");
    // A link to a folder outside the tree: deletion must remove the link itself and must not
    // follow it into outside/.
    fs::create_directory_symlink(dir.file("outside"), dir.file("play/link"));

    // The trailing separator checks that a path ending in '/' names the same folder as one without
    // it.
    ASSERT_TRUE(deleteFolder(dir.file("play/"))) << "with a trailing separator";
    EXPECT_FALSE(dir.exists("play"));
    // The link went, not what it pointed at.
    EXPECT_EQ(dir.read("outside/keep.txt"), "k");
}

TEST(FolderOps, DeletingAMissingFolderFails)
{
    TempDir dir;
    // A missing path and a regular file both count as failure, and the file must still be there
    // afterwards.
    EXPECT_FALSE(deleteFolder(dir.file("none")));
    dir.write("file.txt", "x");
    EXPECT_FALSE(deleteFolder(dir.file("file.txt")));
    EXPECT_TRUE(dir.exists("file.txt"));
}

TEST(FolderOps, CreateFolderAcceptsAnExistingFolder)
{
    TempDir dir;
    ASSERT_TRUE(createFolder(dir.file("play/")));
    EXPECT_TRUE(isFolder(dir.file("play")));
    dir.write("play/x.txt", "x");
    // Creating a folder that already exists succeeds and keeps its contents. A path taken by a
    // file fails, and so does one whose parent is missing, so creation makes only the last level.
    EXPECT_TRUE(createFolder(dir.file("play")));
    EXPECT_TRUE(dir.exists("play/x.txt"));

    dir.write("taken", "file");
    EXPECT_FALSE(createFolder(dir.file("taken")));
    EXPECT_FALSE(createFolder(dir.file("no/such/parent")));
    EXPECT_FALSE(isFolder(dir.file("taken")));
}

TEST(FolderOps, ListsPlainVisibleFilesAndTheAlternativeLog)
{
    TempDir dir;
    for (const char *name : {"test.dat", "B.txt", "a.txt", ".hidden", ".log", "student.log", "old.log", "SCR_"})
        dir.write(std::string("t/") + name, "x");
    dir.write("t/sub/inner.txt", "x");
    fs::create_directory(dir.file("t/.git"));

    // The order is by name with letter case ignored ('a.txt' before 'B.txt'). '.hidden', the
    // subfolder and the .git folder are left out, while '.log' is kept despite its leading dot. A
    // missing folder gives an empty list rather than an error.
    EXPECT_EQ(listPlainFiles(dir.file("t/")),
              (std::vector<std::string>{".log", "a.txt", "B.txt", "old.log", "SCR_", "student.log", "test.dat"}));
    EXPECT_TRUE(listPlainFiles(dir.file("missing")).empty());
}

TEST(FolderOps, CopyFileReplacesTheTarget)
{
    TempDir dir;
    dir.write("from/test.dat", "new content");
    // The target starts longer than the new content, so a copy that overwrote without truncating
    // would leave an old tail behind.
    dir.write("to/test.dat", "old content that is longer");
    ASSERT_TRUE(copyFile(dir.file("from/test.dat"), dir.file("to/test.dat")));
    EXPECT_EQ(dir.read("to/test.dat"), "new content");
    ASSERT_TRUE(copyFile(dir.file("from/test.dat"), dir.file("to/fresh.dat")));
    EXPECT_EQ(dir.read("to/fresh.dat"), "new content");
    // Copying a missing source fails and creates no target.
    EXPECT_FALSE(copyFile(dir.file("from/none.dat"), dir.file("to/none.dat")));
    EXPECT_FALSE(dir.exists("to/none.dat"));
}
