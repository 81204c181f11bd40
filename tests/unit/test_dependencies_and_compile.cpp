/*
 * Tests for project dependencies and launcher compiling. They cover the project's dep folder and
 * its dep.txt list, linking a control's picture into that folder, rewriting dependency text for a
 * launcher, keeping launcher description entries, and doCompile from start to end. ProjectFixture
 * lays out a program folder and the project Quiz in a temporary folder, with two dependency files.
 * Compiling adds a launcher build, a default picture and a dep.txt to that. FakePlatform collects
 * the messages shown to the user, and ScopedFileFault or ScopedReadFault make one file step fail
 * while they live. snapshot compares a destination before and after a failed compile.
 */
#include "fake_platform.h"
#include "project_tools/compile_launcher.h"
#include "project_tools/dependency_files.h"
#include "project_tools/dependency_list.h"
#include "project_tools/image_linking.h"
#include "project_tools/project_folders.h"
#include "scoped_file_fault.h"
#include "temp_dir.h"

#include "delivery/settings.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <map>
#include <optional>
#include <filesystem>

using namespace bd;
namespace fs = std::filesystem;

namespace {

// The tests treat these bytes as a JPEG: "photo.gif" holding them is linked as a .jpg, while text
// or an empty file under a .jpg name is refused.
const std::string JpegBytes = std::string("\xFF\xD8\xFF\xE0", 4) + "JFIF";
// The length is given because the bytes begin with NULs: built from the bare literal, the string
// would stop at the first NUL and hold only "icon".
const std::string IconBytes = std::string("\0\0\1\0\1\0", 6) + "icon";

// A project Quiz in a program folder of its own.
class ProjectFixture : public testing::Test
{
protected:
    // dir is declared before program and project, so it is built first and dir.folder() is usable
    // here; members are built in declaration order, whatever order the initialisers are written
    // in.
    ProjectFixture()
        : program(std::string(), std::string(), dir.folder()),
          project(dir.file("projects/Quiz") + "/", "Quiz", dir.folder())
    {
        // Every test starts from these two files, so a rebuilt list or dependencyFiles() names
        // exactly these two unless a test adds more.
        dir.write("projects/Quiz/dep/Quiz_cfg.txt", "f.caption Quiz\r\n");
        dir.write("projects/Quiz/dep/manual.pdf", "pdf");
    }

    // Returns dep.txt's bytes exactly, so tests check every CR LF and every empty line the code
    // writes.
    std::string list() const { return dir.read("projects/Quiz/dep.txt"); }

    test::TempDir dir;
    // Records each message the code under test shows, with its text and title, for the tests to
    // inspect.
    test::FakePlatform platform;
    FolderLayout program;
    FolderLayout project;
};

using DependencyList = ProjectFixture;

// Rebuilding lists only the plain files at the top of dep: the hidden file, the subfolder's file,
// the stale "gone.gif" entry and the hand-made line are all dropped.
TEST_F(DependencyList, CloseRegeneratesTheListFromTheFolder)
{
    dir.write("projects/Quiz/dep/.hidden", "x");
    dir.write("projects/Quiz/dep/sub/inner.txt", "x");
    dir.write("projects/Quiz/dep.txt", "Quiz\\gone.gif\r\n\r\nhand made\r\n");
    ASSERT_TRUE(rebuildDependencyList(project));
    // manual.pdf comes before Quiz_cfg.txt, so the order ignores letter case; by raw bytes 'Q'
    // would sort before 'm'. One empty line ends the rebuilt list.
    EXPECT_EQ(list(), "Quiz\\manual.pdf\r\nQuiz\\Quiz_cfg.txt\r\n\r\n");

    // Removing the script takes it out of the next list; an empty folder gives one empty line.
    ASSERT_TRUE(removeDependencyFile(project, "Quiz_cfg.txt"));
    // Both files are removed, leaving an empty dep folder for the rebuild below.
    ASSERT_TRUE(removeDependencyFile(project, "manual.pdf"));
    EXPECT_FALSE(dir.exists("projects/Quiz/dep/Quiz_cfg.txt"));
    ASSERT_TRUE(rebuildDependencyList(project));
    // An empty folder gives no entries, only the single closing empty line.
    EXPECT_EQ(list(), "\r\n");
}

TEST_F(DependencyList, AddReplacesAFileOfTheSameNameAndRemoveStaysInsideTheDepFolder)
{
    dir.write("elsewhere/manual.pdf", "new manual");
    // The copy overwrites the existing manual.pdf rather than failing on the name clash.
    ASSERT_TRUE(addDependencyFile(project, dir.file("elsewhere/manual.pdf")));
    EXPECT_EQ(dir.read("projects/Quiz/dep/manual.pdf"), "new manual");
    // The folder still holds two files, so the replaced file is not duplicated.
    EXPECT_EQ(dependencyFiles(project), (std::vector<std::string>{"manual.pdf", "Quiz_cfg.txt"}));

    // A source that does not exist is refused, and no empty file of that name is left in dep.
    EXPECT_FALSE(addDependencyFile(project, dir.file("elsewhere/missing.txt")));
    EXPECT_FALSE(dir.exists("projects/Quiz/dep/missing.txt"));

    dir.write("projects/Quiz/keep.txt", "k");
    // Each name either names the dep folder itself or reaches outside it, so every one is refused,
    // and keep.txt one level up survives.
    for (std::string bad : {"", ".", "..", "../keep.txt"})
        EXPECT_FALSE(removeDependencyFile(project, bad)) << bad;
    EXPECT_TRUE(dir.exists("projects/Quiz/keep.txt"));
}

using ImageLinking = ProjectFixture;

TEST_F(ImageLinking, ApplyLinksOneKindAndAppendsItsEntryOnce)
{
    // The list names the control's GIF in another letter case. The folder holds a JPG and an ICO
    // of the same control, which linking must clear away.
    dir.write("projects/Quiz/dep.txt", "Quiz\\Quiz_cfg.txt\r\nquiz\\QUIZ_IMGLOGO.GIF\r\n\r\n");
    dir.write("projects/Quiz/dep/Quiz_imgLogo.jpg", "old jpg");
    dir.write("projects/Quiz/dep/Quiz_imgLogo.ico", "old ico");
    dir.write("pictures/logo.gif", "GIF89a");

    // The result is either the linked file's path or an error carrying a message.
    auto linked = applyLinkedImage(project, "imgLogo", dir.file("pictures/logo.gif"));
    ASSERT_TRUE(linked) << linked.error().message;
    // The target name is the project name, "_", the control name and the kind taken from the
    // source.
    EXPECT_EQ(*linked, dir.file("projects/Quiz/dep/Quiz_imgLogo.gif"));
    EXPECT_EQ(dir.read("projects/Quiz/dep/Quiz_imgLogo.gif"), "GIF89a");
    // Linking one kind removes the control's other kinds, so one picture per control remains.
    EXPECT_FALSE(dir.exists("projects/Quiz/dep/Quiz_imgLogo.jpg"));
    EXPECT_FALSE(dir.exists("projects/Quiz/dep/Quiz_imgLogo.ico"));
    // Found in another letter case: the entry now names the file as it is written.
    EXPECT_EQ(list(), "Quiz\\Quiz_cfg.txt\r\nQuiz\\Quiz_imgLogo.gif\r\n\r\n\r\n");

    // A JPEG after the GIF: the GIF's entry becomes the JPEG's, as its file is gone.
    dir.write("pictures/logo.jpg", JpegBytes);
    // Now the GIF goes and the JPEG takes its place.
    ASSERT_TRUE(applyLinkedImage(project, "imgLogo", dir.file("pictures/logo.jpg")));
    EXPECT_FALSE(dir.exists("projects/Quiz/dep/Quiz_imgLogo.gif"));
    // Each rewrite of the list appends one empty line: three lines before, four after the GIF,
    // five after the JPEG.
    EXPECT_EQ(list(), "Quiz\\Quiz_cfg.txt\r\nQuiz\\Quiz_imgLogo.jpg\r\n\r\n\r\n\r\n");
    // Linked again as it is: the list already names it and nothing else, and is left alone.
    ASSERT_TRUE(applyLinkedImage(project, "imgLogo", dir.file("pictures/logo.jpg")));
    // The list still has five lines, which shows it was not rewritten; a rewrite would have added
    // a sixth.
    EXPECT_EQ(list(), "Quiz\\Quiz_cfg.txt\r\nQuiz\\Quiz_imgLogo.jpg\r\n\r\n\r\n\r\n");
}

TEST_F(ImageLinking, AMissingListIsCreatedWithTheEntry)
{
    dir.write("pictures/icon.ico", IconBytes);
    ASSERT_TRUE(applyLinkedImage(project, "imgIcon", dir.file("pictures/icon.ico")));
    // A newly created list holds only the entry, with no trailing empty line.
    EXPECT_EQ(list(), "Quiz\\Quiz_imgIcon.ico\r\n");
}

TEST_F(ImageLinking, TheSourceNameDecidesTheKindUnlessItIsNoneOfTheThree)
{
    // Each row gives a source name, the bytes it holds, and the expected target name. In the table
    // the bytes can override the name: "photo.gif" holding JPEG bytes becomes a .jpg, while
    // "logo.ico" holding GIF bytes is refused.
    const struct
    {
        std::string file;
        std::string bytes;
        std::string linkedAs; // empty: refused
    } cases[] = {
        {"photo.jpeg", JpegBytes, "Quiz_imgLogo.jpg"},
        {"PHOTO.JPEG", JpegBytes, "Quiz_imgLogo.jpg"},
        {"photo.jfif", JpegBytes, "Quiz_imgLogo.jpg"},
        {"LOGO.GIF", "GIF89a", "Quiz_imgLogo.gif"},
        {"Logo.Jpg", JpegBytes, "Quiz_imgLogo.jpg"},
        {"app.ICO", IconBytes, "Quiz_imgLogo.ico"},
        {"photo.jpeg", "not a jpeg", ""},
        {"picture.png", "\x89PNG", ""},
        {"noextension", "GIF89a", ""},
        // The name must not promise another kind than the file holds: the launcher decodes by name.
        {"notes.jpg", "just text", ""},
        {"empty.gif", "", ""},
        {"logo.ico", "GIF89a", ""},
        {"photo.gif", JpegBytes, "Quiz_imgLogo.jpg"},
    };
    // Every row starts with none of imgLogo's pictures present, so a picture left by one row
    // cannot satisfy the next.
    for (const auto &c : cases) {
        // Every kind linking can produce is cleared, whatever the previous row made.
        for (std::string_view kind : LinkedImageExtensions)
            fs::remove(project.linkedImage("imgLogo", kind));
        dir.write("pictures/" + c.file, c.bytes);
        auto linked = applyLinkedImage(project, "imgLogo", dir.file("pictures/" + c.file));
        if (c.linkedAs.empty()) {
            ASSERT_FALSE(linked) << c.file;
            // Every refusal carries the same message, whatever made the picture unacceptable.
            EXPECT_EQ(linked.error().message, UnsupportedPictureMessage);
            // A refused picture leaves dep with only the fixture's two files.
            EXPECT_EQ(dependencyFiles(project), (std::vector<std::string>{"manual.pdf", "Quiz_cfg.txt"})) << c.file;
        } else {
            ASSERT_TRUE(linked) << c.file;
            EXPECT_EQ(dir.read("projects/Quiz/dep/" + c.linkedAs), c.bytes) << c.file;
            // Three files means the fixture's two plus exactly one picture. A ".jpeg" or ".jfif"
            // source becomes ".jpg", not a name with the extension glued on.
            EXPECT_EQ(dependencyFiles(project).size(), 3u) << c.file; // never "Quiz_imgLogojpeg"
        }
    }
}

// Here the source is the very file already linked, so linking must not copy it onto itself.
TEST_F(ImageLinking, ChoosingTheControlsOwnLinkedFileKeepsIt)
{
    dir.write("projects/Quiz/dep/Quiz_imgLogo.gif", "GIF89a mine");
    dir.write("projects/Quiz/dep/Quiz_imgLogo.jpg", JpegBytes);
    ASSERT_TRUE(applyLinkedImage(project, "imgLogo", dir.file("projects/Quiz/dep/Quiz_imgLogo.gif")));
    // The content is kept, while the control's JPG is still cleared.
    EXPECT_EQ(dir.read("projects/Quiz/dep/Quiz_imgLogo.gif"), "GIF89a mine");
    EXPECT_FALSE(dir.exists("projects/Quiz/dep/Quiz_imgLogo.jpg"));
}

TEST_F(ImageLinking, AFailedCopyLeavesTheOldImageInPlace)
{
    dir.write("projects/Quiz/dep/Quiz_imgLogo.gif", "GIF89a old");
    dir.write("pictures/new.gif", "GIF89a new");
    {
        // Creating the temporary file for the target fails with ENOSPC, so the new picture never
        // replaces the old one.
        const test::ScopedFileFault fault(
            test::failStep(FileStep::CreateTemporary, dir.file("projects/Quiz/dep/Quiz_imgLogo.gif"), ENOSPC));
        // The fault ends with this block, so the later calls run with normal file access.
        EXPECT_FALSE(applyLinkedImage(project, "imgLogo", dir.file("pictures/new.gif")));
    }
    EXPECT_EQ(dir.read("projects/Quiz/dep/Quiz_imgLogo.gif"), "GIF89a old");
    // A missing source also fails without touching the linked GIF.
    EXPECT_FALSE(applyLinkedImage(project, "imgLogo", dir.file("pictures/missing.gif")));
    EXPECT_EQ(dir.read("projects/Quiz/dep/Quiz_imgLogo.gif"), "GIF89a old");
    // A folder is no picture: it must not pass for an empty file that replaces the image.
    fs::create_directories(dir.file("pictures/folder.gif"));
    // The folder carries a .gif name, so only the check that it is a folder can stop it.
    const auto folder = applyLinkedImage(project, "imgLogo", dir.file("pictures/folder.gif"));
    ASSERT_FALSE(folder);
    // The message says the source is a folder, rather than giving a generic refusal.
    EXPECT_NE(folder.error().message.find("it is a folder"), std::string::npos);
    EXPECT_EQ(dir.read("projects/Quiz/dep/Quiz_imgLogo.gif"), "GIF89a old");
}

TEST_F(ImageLinking, UnlinkRemovesTheEntriesInAnyCaseAndLeavesEmptyLines)
{
    dir.write("projects/Quiz/dep/Quiz_imgLogo.gif", "g");
    dir.write("projects/Quiz/dep/Quiz_imgLogo.ico", "i");
    dir.write("projects/Quiz/dep/Quiz_imgLogo2.gif", "other control");
    // The list holds three of imgLogo's entries. One is in upper case, and its JPG does not exist
    // in the folder.
    dir.write("projects/Quiz/dep.txt", "Quiz\\Quiz_cfg.txt\r\nQuiz\\Quiz_imgLogo.gif\r\nQUIZ\\QUIZ_IMGLOGO.JPG\r\n"
                                       "Quiz\\Quiz_imgLogo.ico\r\n");
    // Unlinking deletes the control's files of every kind and empties its entries in the list.
    ASSERT_TRUE(unlinkImage(project, "imgLogo"));
    EXPECT_FALSE(dir.exists("projects/Quiz/dep/Quiz_imgLogo.gif"));
    EXPECT_FALSE(dir.exists("projects/Quiz/dep/Quiz_imgLogo.ico"));
    EXPECT_FALSE(dir.exists("projects/Quiz/dep/Quiz_imgLogo.jpg")); // never left behind empty
    // Entries of the control in any letter case go; another control's image is not this control's.
    EXPECT_EQ(list(), "Quiz\\Quiz_cfg.txt\r\n\r\n\r\n\r\n\r\n");
    // "Quiz_imgLogo2.gif" only shares a prefix with the control's names, so it is kept.
    EXPECT_TRUE(dir.exists("projects/Quiz/dep/Quiz_imgLogo2.gif"));

    // Nothing linked: the list is written unchanged plus one empty line.
    ASSERT_TRUE(unlinkImage(project, "imgOther"));
    // No entry matched, yet the list is rewritten and grows by one empty line: five empty lines
    // become six.
    EXPECT_EQ(list(), "Quiz\\Quiz_cfg.txt\r\n\r\n\r\n\r\n\r\n\r\n");
}

TEST(CompiledDependencyList, PrefixesAreReplacedAndThePrefixFileAdded)
{
    // For launcher Exam1 the prefix becomes "dExam1", so "Quiz\\Quiz_cfg.txt" turns into
    // "dExam1\\dExam1_cfg.txt". After the input's own lines come one empty line, "dExam1\\prfx_"
    // and one more empty line.
    EXPECT_EQ(compiledDependencyText("Quiz\\Quiz_cfg.txt\r\nQuiz\\manual.pdf\r\n\r\n", "Quiz", "Exam1"),
              "dExam1\\dExam1_cfg.txt\r\ndExam1\\manual.pdf\r\n\r\n\r\ndExam1\\prfx_\r\n\r\n");
    // Case-sensitive: another spelling of the project is not the project.
    EXPECT_EQ(compiledDependencyText("QUIZ\\x\r\nQuiz\\Quiz\\Quiz_a\r\n", "Quiz", "E"),
              "QUIZ\\x\r\ndE\\dE\\Quiz_a\r\n\r\ndE\\prfx_\r\n\r\n");
    // A new name that ends in the old one is renamed once, not again inside its own result.
    EXPECT_EQ(compiledDependencyText("Quiz2\\Quiz2_cfg.txt\r\nQuiz2\\a.pdf\r\n", "Quiz2", "Quiz2"),
              "dQuiz2\\dQuiz2_cfg.txt\r\ndQuiz2\\a.pdf\r\n\r\ndQuiz2\\prfx_\r\n\r\n");
    // Renaming alone adds no "d", no prfx_ entry and no extra lines; only the project name
    // changes.
    EXPECT_EQ(renamedDependencyText("Demo\\Demo_cfg.txt\r\nDemo\\guide.htm\r\n", "Demo", "MyDemo"),
              "MyDemo\\MyDemo_cfg.txt\r\nMyDemo\\guide.htm\r\n");
}

TEST(LauncherDescriptions, EntriesAreAppendedOrReplacedInPlace)
{
    const struct
    {
        std::string before;
        std::string description;
        std::string after;
    } cases[] = {
        // A first entry, after an empty line.
        {"", "Practice set A", "\r\n<dExam1>Practice set A</dExam1>\r\n\r\n"},
        // Again: replaced in place, the others untouched.
        {"\r\n<dOther>keep</dOther>\r\n\r\n<dExam1>Practice set A</dExam1>\r\n\r\n<dLast>x</dLast>\r\n",
         "Practice set B",
         "\r\n<dOther>keep</dOther>\r\n\r\n<dExam1>Practice set B</dExam1>\r\n\r\n<dLast>x</dLast>\r\n\r\n"},
        // A description over several lines is replaced whole.
        {"<dExam1>line one\r\nline two</dExam1>\r\n", "new", "<dExam1>new</dExam1>\r\n\r\n"},
        // Found in another letter case; its closing tag goes only where the case matches exactly.
        {"<DEXAM1>old</DEXAM1>\r\n", "new", "<dExam1>new</dExam1></DEXAM1>\r\n\r\n"},
        {"<DEXAM1>old</dExam1>\r\n", "new", "<dExam1>new</dExam1>\r\n\r\n"},
        // Text that looks like the marker is nobody's business.
        {"VQ7_NEW_DESC_HERE\r\n<dExam1>old</dExam1>\r\n", "new", "VQ7_NEW_DESC_HERE\r\n<dExam1>new</dExam1>\r\n\r\n"},
    };
    for (const auto &c : cases) {
        // The result is either the whole new text or an error. Replacing an entry appends one
        // empty line at the end, as every row's expected text shows.
        auto updated = updatedDescriptionText(c.before, "Exam1", c.description);
        ASSERT_TRUE(updated) << c.before;
        EXPECT_EQ(*updated, c.after) << c.before;
    }
    // No closing tag after the entry: refused, so the file stays as it is.
    auto refused = updatedDescriptionText("</dExam1>\r\n<dExam1>open only\r\n", "Exam1", "new");
    ASSERT_FALSE(refused);
    // The error names the closing tag it looked for.
    EXPECT_NE(refused.error().message.find("</dExam1>"), std::string::npos);
}

class Compiling : public ProjectFixture
{
protected:
    Compiling()
    {
        // This is the launcher build each compile copies as dExam1.exe. It is given owner execute
        // permission so the test can check the copy can be run.
        dir.write("tmpl_", "launcher program");
        fs::permissions(dir.file("tmpl_"), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
        // This is the default picture, used whenever a request sets no picture of its own.
        dir.write("defimg.jpg", JpegBytes);
        // The project name appears twice in this file name, to show every occurrence is renamed.
        // dep.txt does not list it, so the compile copies the folder, not just the listed files.
        dir.write("projects/Quiz/dep/Quiz_imgLogo_Quiz_x.gif", "gif");
        dir.write("projects/Quiz/dep.txt", "Quiz\\Quiz_cfg.txt\r\nQuiz\\manual.pdf\r\n\r\n");
    }

    // A shared request targets "shared" and updates the description. Any other request targets
    // "compile", where the description is ignored.
    CompileRequest request(std::string name, bool shared, std::string description = {})
    {
        CompileRequest r;
        r.programFolder = program;
        r.project = project;
        r.launcherName = std::move(name);
        r.destination = dir.file(shared ? "shared" : "compile");
        r.updateDescription = shared;
        r.description = std::move(description);
        return r;
    }

    // Checks there was exactly one message, then clears the list so the next check starts from
    // none.
    void expectOnlyMessage(std::string_view text, std::string_view title)
    {
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, text);
        EXPECT_EQ(platform.messages[0].title, title);
        platform.messages.clear();
    }
};

TEST_F(Compiling, WritesTheLauncherLaidOutForTheExamProduct)
{
    // The name's surrounding spaces are trimmed, and the launcher is called "d" plus that name.
    ASSERT_TRUE(doCompile(platform, request("  Exam1  ", false, "ignored for the compile folder")));
    expectOnlyMessage("Compilation Complete!\r\n\r\nThe launcher dExam1.exe is in " + dir.file("compile/"),
                      CompileCompleteTitle);
    EXPECT_EQ(dir.read("compile/dExam1.exe"), "launcher program");
    // The copied launcher keeps an owner execute bit.
    EXPECT_TRUE((fs::status(dir.file("compile/dExam1.exe")).permissions() & fs::perms::owner_exec) != fs::perms::none);
    EXPECT_EQ(dir.read("compile/dExam1.jpg"), JpegBytes);
    // This is the project's list rewritten for dExam1 with the prfx_ entry added, as
    // compiledDependencyText produces.
    EXPECT_EQ(dir.read("compile/dExam1.txt"), "dExam1\\dExam1_cfg.txt\r\ndExam1\\manual.pdf\r\n\r\n\r\ndExam1\\prfx_\r\n\r\n");
    // The prefix file holds the launcher name followed by CR LF.
    EXPECT_EQ(dir.read("compile/dep/dExam1/prfx_"), "dExam1\r\n");
    EXPECT_EQ(dir.read("compile/dep/dExam1/dExam1_cfg.txt"), "f.caption Quiz\r\n");
    EXPECT_EQ(dir.read("compile/dep/dExam1/manual.pdf"), "pdf");
    // Both occurrences of "Quiz" in the file name became "dExam1".
    EXPECT_TRUE(dir.exists("compile/dep/dExam1/dExam1_imgLogo_dExam1_x.gif"));
    // No description is written for the compile folder, even though the request carried one.
    EXPECT_FALSE(dir.exists("compile/ldesc.txt"));
    // The project is left as it was.
    EXPECT_EQ(list(), "Quiz\\Quiz_cfg.txt\r\nQuiz\\manual.pdf\r\n\r\n");
}

TEST_F(Compiling, TheSharedFolderGetsTheDescriptionUnlessItIsBlank)
{
    // A description of only spaces counts as blank, so no ldesc.txt is created.
    ASSERT_TRUE(doCompile(platform, request("Exam1", true, "   ")));
    EXPECT_FALSE(dir.exists("shared/ldesc.txt"));
    ASSERT_TRUE(doCompile(platform, request("Exam1", true, "Practice set A")));
    EXPECT_EQ(dir.read("shared/ldesc.txt"), "\r\n<dExam1>Practice set A</dExam1>\r\n\r\n");
    ASSERT_TRUE(doCompile(platform, request("Exam1", true, "Practice set B")));
    // Replacing the entry leaves the other lines in place and appends one more empty line, as
    // updatedDescriptionText does.
    EXPECT_EQ(dir.read("shared/ldesc.txt"), "\r\n<dExam1>Practice set B</dExam1>\r\n\r\n\r\n");
    EXPECT_EQ(dir.read("shared/dep/dExam1/prfx_"), "dExam1\r\n");
}

TEST_F(Compiling, AnEntryWithoutClosingTagIsReportedAndLeftAlone)
{
    // The entry has no closing tag, so updating it is refused.
    dir.write("shared/ldesc.txt", "<dExam1>never closed\r\n");
    EXPECT_FALSE(doCompile(platform, request("Exam1", true, "new")));
    ASSERT_EQ(platform.messages.size(), 1u);
    // The message starts with the general compile-failed text.
    EXPECT_EQ(platform.messages[0].text.rfind(std::string(CompileFailedMessage), 0), 0u);
    EXPECT_EQ(dir.read("shared/ldesc.txt"), "<dExam1>never closed\r\n");
}

TEST_F(Compiling, RefusedNamesWriteNothing)
{
    const struct
    {
        std::string name;
        std::string_view message;
    } cases[] = {
        {"", EnterLauncherNameMessage},   {"  ", EnterLauncherNameMessage}, {"a/b", SeparatorLauncherNameMessage},
        {"a*b", InvalidLauncherNameMessage}, {"\"", InvalidLauncherNameMessage},
        {"E\nF", ControlCharacterLauncherNameMessage},
        // The prefix file holds code-page text: a letter it lacks would become "?".
        {"Тест", UnwritableLauncherNameMessage},
    };
    for (const auto &c : cases) {
        // shared is true, so any write would create the shared folder; the check after the loop
        // proves none happened.
        EXPECT_FALSE(doCompile(platform, request(c.name, true, "d"))) << c.name;
        // Each name gets its own message, with the alert title.
        expectOnlyMessage(c.message, AlertTitle);
    }
    EXPECT_FALSE(dir.exists("shared"));
    EXPECT_EQ(std::string(InvalidLauncherNameMessage), "Invalid launcher name (cannot include symbols ? : *  < > |).\"");
}

TEST_F(Compiling, AProjectWithoutItsDesignOrWithAnotherKindOfPictureIsNotCompiled)
{
    // A picture that is no JPEG, under the name the exam product shows as one.
    dir.write("pictures/logo.jpg", "\x89PNG\r\n");
    auto png = request("Exam1", false);
    // The request's picture replaces defimg.jpg. Its content is no JPEG although its name ends in
    // .jpg.
    png.picture = dir.file("pictures/logo.jpg");
    EXPECT_FALSE(doCompile(platform, png));
    ASSERT_FALSE(platform.messages.empty());
    EXPECT_NE(platform.messages.back().text.find("is not a JPEG picture"), std::string::npos);
    // No picture was written to the destination.
    EXPECT_FALSE(fs::exists(dir.file("compile/dExam1.jpg")));

    // Without its dep folder, the project cannot be compiled at all.
    fs::remove_all(dir.file("projects/Quiz/dep"));
    EXPECT_FALSE(doCompile(platform, request("Exam2", false)));
    EXPECT_NE(platform.messages.back().text.find("dep folder"), std::string::npos);
    // The failure is never also reported as complete.
    EXPECT_EQ(platform.messages.back().text.find("Compilation Complete!"), std::string::npos);
}

// Every file below a folder with its bytes (links shown as links, hidden temporaries included),
// to tell whether a compile changed anything at all.
std::map<std::string, std::string> snapshot(const std::string &folder)
{
    // Maps each path, relative to the folder, to its bytes, "folder", or "-> " and its link
    // target.
    std::map<std::string, std::string> files;
    std::error_code ec;
    // symlink_status does not follow a link, so a link at the folder's own place still counts as
    // present. A missing folder gives an empty map.
    if (!fs::exists(fs::symlink_status(folder, ec)))
        return files;
    for (auto it = fs::recursive_directory_iterator(folder, ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string name = fs::relative(it->path(), folder).string();
        // Links are tested first because is_directory follows links. The directory iterator does
        // not descend into linked folders by default, so their contents are not listed.
        if (it->is_symlink())
            files[name] = "-> " + fs::read_symlink(it->path()).string();
        else if (it->is_directory())
            files[name] = "folder";
        else
            {
            // Read in binary mode so CR LF bytes are compared exactly.
            std::ifstream in(it->path(), std::ios::binary);
            files[name] = std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    return files;
}

// A compile that fails anywhere, before or while it writes, leaves the destination exactly as
// it was (ldesc.txt included) and says what failed.
TEST_F(Compiling, AFailureAtAnyPointLeavesTheDestinationAsItWas)
{
    struct Case
    {
        const char *name;
        const char *reason; // part of the message
        // Changes the fresh folder before its snapshot is taken, so the change belongs to the
        // state the compile must preserve.
        std::function<void(test::TempDir &)> arrange;
        // A file step and a path relative to the case's folder; that step fails with ENOSPC.
        std::optional<std::pair<FileStep, std::string>> fault = {};
        // A path and a byte count: reads of that file fail with EIO after that many bytes.
        std::optional<std::pair<std::string, uint64_t>> readFault = {};
        std::string description = "Practice set B";
    };
    // The expected reasons are the system's own error texts, since the messages include them.
    const std::string eio = std::strerror(EIO);
    const std::string nospc = std::strerror(ENOSPC);
    const std::vector<Case> cases = {
        {"launcher build missing", "tmpl_", [](test::TempDir &d) { fs::remove(d.file("tmpl_")); }},
        {"dep file unreadable part-way", eio.c_str(), [](test::TempDir &) {}, {},
         std::make_pair(std::string("projects/Quiz/dep/manual.pdf"), uint64_t(1))},
        {"launcher build is a pipe", "named pipe",
         [](test::TempDir &d) {
             // A named pipe replaces the launcher build, and the compile must refuse it.
             fs::remove(d.file("tmpl_"));
             ASSERT_EQ(::mkfifo(d.file("tmpl_").c_str(), 0600), 0);
         }},
        {"dep.txt unreadable", eio.c_str(), [](test::TempDir &) {}, {},
         std::make_pair(std::string("projects/Quiz/dep.txt"), uint64_t(10))},
        {"ldesc.txt unreadable at its start", eio.c_str(), [](test::TempDir &) {}, {},
         std::make_pair(std::string("shared/ldesc.txt"), uint64_t(0))},
        {"ldesc.txt unreadable inside an entry", eio.c_str(), [](test::TempDir &) {}, {},
         std::make_pair(std::string("shared/ldesc.txt"), uint64_t(40))},
        {"ldesc.txt unreadable near its end", eio.c_str(), [](test::TempDir &) {}, {},
         std::make_pair(std::string("shared/ldesc.txt"), uint64_t(70))},
        {"picture is no JPEG", "is not a JPEG picture",
         [](test::TempDir &d) { d.write("defimg.jpg", "\x89PNG\r\n"); }},
        {"picture missing", "defimg.jpg", [](test::TempDir &d) { fs::remove(d.file("defimg.jpg")); }},
        {"destination full while the dep files are written", nospc.c_str(), [](test::TempDir &) {},
         std::make_pair(FileStep::Write, std::string("shared/dep/dExam1/manual.pdf"))},
        {"destination full at the prefix file", nospc.c_str(), [](test::TempDir &) {},
         std::make_pair(FileStep::CreateTemporary, std::string("shared/dep/dExam1/prfx_"))},
        {"rename of the picture fails after the program was replaced", nospc.c_str(), [](test::TempDir &) {},
         std::make_pair(FileStep::Rename, std::string("shared/dExam1.jpg"))},
        {"rename of ldesc.txt fails after everything else", nospc.c_str(), [](test::TempDir &) {},
         std::make_pair(FileStep::Rename, std::string("shared/ldesc.txt"))},
        {"project dep folder missing", "dep folder",
         [](test::TempDir &d) { fs::remove_all(d.file("projects/Quiz/dep")); }},
        {"a description holding another launcher's tag", "launcher tag", [](test::TempDir &) {}, {}, {},
         "see <dOther> too"},
        {"a link planted at dep/dExam1", "link",
         [](test::TempDir &d) {
             // The destination's launcher folder becomes a link to another folder. The final check
             // proves prfx_ was not written through the link.
             fs::remove_all(d.file("shared/dep/dExam1"));
             fs::create_directories(d.file("elsewhere"));
             fs::create_directory_symlink(d.file("elsewhere"), d.file("shared/dep/dExam1"));
         }},
        {"a link planted at dep", "link",
         [](test::TempDir &d) {
             fs::rename(d.file("shared/dep"), d.file("elsewhere"));
             fs::create_directory_symlink(d.file("elsewhere"), d.file("shared/dep"));
         }},
    };
    // Each case gets its own TempDir and FakePlatform, so no state or message carries over.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir here;
        // These sources are "v2" while the shared folder holds "v1", so any partial write would
        // change the snapshot.
        here.write("tmpl_", "launcher program v2");
        here.write("defimg.jpg", JpegBytes + "v2");
        here.write("projects/Quiz/dep/Quiz_cfg.txt", "f.caption Quiz v2\r\n");
        here.write("projects/Quiz/dep/manual.pdf", "pdf v2");
        here.write("projects/Quiz/dep.txt", "Quiz\\Quiz_cfg.txt\r\nQuiz\\manual.pdf\r\n\r\n");
        // An earlier compile of the same launcher, and another launcher's entry.
        here.write("shared/dExam1.exe", "launcher program v1");
        here.write("shared/dExam1.jpg", JpegBytes + "v1");
        here.write("shared/dExam1.txt", "dExam1\\dExam1_cfg.txt\r\n");
        here.write("shared/dep/dExam1/prfx_", "dExam1\r\n");
        here.write("shared/dep/dExam1/dExam1_cfg.txt", "f.caption Quiz v1\r\n");
        here.write("shared/dep/dExam1/manual.pdf", "pdf v1");
        // This file is 74 bytes long. The read faults at 0, 40 and 70 hit its start, the inside of
        // "<dExam1>" (bytes 39 to 46), and the CR LFs after the entry.
        here.write("shared/ldesc.txt", "\r\n<dOther>Another launcher</dOther>\r\n\r\n<dExam1>Practice set A</dExam1>\r\n\r\n");
        // The case's change comes after the files are laid out and before the snapshot.
        c.arrange(here);
        const auto before = snapshot(here.file("shared"));

        test::FakePlatform fake;
        CompileRequest r;
        r.programFolder = FolderLayout(std::string(), std::string(), here.folder());
        r.project = FolderLayout(here.file("projects/Quiz") + "/", "Quiz", here.folder());
        r.launcherName = "Exam1";
        r.destination = here.file("shared");
        r.updateDescription = true;
        r.description = c.description;
        // Starts at true, so a compile that never ran would fail the check below.
        bool compiled = true;
        {
            // Each fault is set only when the case names one. Both end with this block, so the
            // snapshot below reads the files normally.
            std::optional<test::ScopedFileFault> fault;
            if (c.fault)
                fault.emplace(test::failStep(c.fault->first, here.file(c.fault->second), ENOSPC));
            std::optional<test::ScopedReadFault> readFault;
            if (c.readFault)
                readFault.emplace(test::failReadAfter(here.file(c.readFault->first), c.readFault->second, EIO));
            compiled = doCompile(fake, r);
        }
        EXPECT_FALSE(compiled);
        ASSERT_EQ(fake.messages.size(), 1u);
        EXPECT_NE(fake.messages[0].text.find(c.reason), std::string::npos) << fake.messages[0].text;
        EXPECT_EQ(fake.messages[0].text.find(CompileCompleteMessage), std::string::npos);
        // The destination must be the same down to every byte and every link.
        EXPECT_EQ(snapshot(here.file("shared")), before);
        // Nothing was written through a planted link.
        EXPECT_FALSE(here.exists("elsewhere/prfx_"));
    }
}

TEST_F(Compiling, AFailedFirstCompileLeavesNoFolderBehind)
{
    // With the launcher build gone, this compile fails early.
    fs::remove(dir.file("tmpl_"));
    {
        const test::ScopedFileFault fault(
            test::failStep(FileStep::CreateTemporary, dir.file("compile/dep/dExam1/prfx_"), ENOSPC));
        EXPECT_FALSE(doCompile(platform, request("Exam1", false)));
    }
    // The first compile made no destination folder.
    EXPECT_FALSE(dir.exists("compile"));
    // The build is back, so this compile fails later, at the prefix file, after other files were
    // written. The folder must still vanish.
    dir.write("tmpl_", "launcher program");
    {
        const test::ScopedFileFault fault(
            test::failStep(FileStep::CreateTemporary, dir.file("compile/dep/dExam1/prfx_"), ENOSPC));
        EXPECT_FALSE(doCompile(platform, request("Exam1", false)));
    }
    ASSERT_EQ(platform.messages.size(), 2u);
    // The second message names the prefix file that failed.
    EXPECT_NE(platform.messages[1].text.find("prfx_"), std::string::npos) << platform.messages[1].text;
    EXPECT_FALSE(dir.exists("compile"));
    // Nothing in the way of the next compile.
    EXPECT_TRUE(doCompile(platform, request("Exam1", false)));
    EXPECT_EQ(dir.read("compile/dep/dExam1/prfx_"), "dExam1\r\n");
}

TEST(CompileDestinations, SettingsWinOverThePerUserAndProgramFolders)
{
    std::map<std::string, std::string> env{{"HOME", "/home/ann"}};
    // The lambda holds env by reference, so each change to env below is seen by the next lookup.
    const EnvironmentLookup environment = [&env](const std::string &name) -> std::optional<std::string> {
        if (auto it = env.find(name); it != env.end())
            return it->second;
        return std::nullopt;
    };
    Settings settings;
    const FolderLayout program(std::string(), std::string(), "/opt/bd/");
    // With no XDG_DATA_HOME, the shared folder lies under HOME's .local/share.
    EXPECT_EQ(sharedFolderFor(settings, environment), "/home/ann/.local/share/brightdeck/shared/launchbay/");
    env["XDG_DATA_HOME"] = "/data";
    // XDG_DATA_HOME, once set, takes the place of HOME's .local/share.
    EXPECT_EQ(sharedFolderFor(settings, environment), "/data/brightdeck/shared/launchbay/");
    // The file system's names as they are: no trip through the code page.
    env["XDG_DATA_HOME"] = "/daten/Übung Тест";
    EXPECT_EQ(sharedFolderFor(settings, environment), "/daten/Übung Тест/brightdeck/shared/launchbay/");
    // The compile folder lies below the program folder.
    EXPECT_EQ(compileFolderFor(settings, program), "/opt/bd/compile/");
    settings.sharedFolder = "/srv/launchbay";
    settings.compileParent = "/tmp/out";
    // The settings override both locations, and a trailing slash is added.
    EXPECT_EQ(sharedFolderFor(settings, environment), "/srv/launchbay/");
    EXPECT_EQ(compileFolderFor(settings, program), "/tmp/out/compile/");
}

} // namespace
