// Linked pictures whose names come in another letter case, as templates and launchers made on
// Windows carry them: found, replaced and removed whatever their case, and listed as they are.

#include "fake_platform.h"
#include "launcher/launch_window.h"
#include "launcher_folder.h"
#include "project_tools/compile_launcher.h"
#include "core/text_file.h"
#include "project_tools/image_linking.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using namespace bd;
namespace fs = std::filesystem;

namespace {

const std::string JpegBytes = std::string("\xFF\xD8\xFF\xE0", 4) + "JFIF";
const std::string GifBytes = "GIF89aPIC 40 30";
const std::string IconBytes = std::string("\0\0\1\0\1\0", 6) + "icon";

// Only the names of the folder's direct entries are collected; the set makes the comparisons
// independent of directory order.
std::set<std::string> filesIn(const std::string &folder)
{
    std::set<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

class LinkedImageCase : public testing::Test
{
protected:
    // The project folder path ends in "/". Each test starts with the project's config file and one
    // source picture of each of the three kinds.
    LinkedImageCase() : project(dir.file("projects/Quiz") + "/", "Quiz", dir.folder())
    {
        dir.write("projects/Quiz/dep/Quiz_cfg.txt", "f.caption Quiz\r\n");
        dir.write("pictures/logo.gif", GifBytes);
        dir.write("pictures/logo.jpg", JpegBytes);
        dir.write("pictures/logo.ico", IconBytes);
    }

    std::set<std::string> depFiles() const { return filesIn(dir.file("projects/Quiz/dep")); }
    // The project's dependency list, read as raw text so that empty entries and line breaks can be
    // compared exactly.
    std::string list() const { return dir.read("projects/Quiz/dep.txt"); }

    test::TempDir dir;
    FolderLayout project;
};

TEST_F(LinkedImageCase, LinkingReplacesEveryVariantAndTheEntryThatNamedIt)
{
    const struct
    {
        const char *name;
        std::vector<std::string> variants;  // files of the control before linking
        std::string listBefore;
        const char *picture;
        std::string linked;
        std::string listAfter;
    } cases[] = {
        // A template made on Windows: the .GIF and its entry become the .gif just linked.
        {"upper-case kind", {"Quiz_imgLogo.GIF"}, "Quiz\\Quiz_cfg.txt\r\nQuiz\\Quiz_imgLogo.GIF\r\n", "logo.gif",
         "Quiz_imgLogo.gif", "Quiz\\Quiz_cfg.txt\r\nQuiz\\Quiz_imgLogo.gif\r\n\r\n"},
        // Another kind: its entry is replaced in place, not left naming a file that is gone.
        {"other kind", {"Quiz_imgLogo.gif"}, "Quiz\\Quiz_imgLogo.gif\r\nQuiz\\Quiz_cfg.txt\r\n", "logo.jpg",
         "Quiz_imgLogo.jpg", "Quiz\\Quiz_imgLogo.jpg\r\nQuiz\\Quiz_cfg.txt\r\n\r\n"},
        // Several variants: the first entry takes the new name, the others are emptied.
        {"several", {"Quiz_IMGLOGO.jpg", "Quiz_imgLogo.GIF"},
         "QUIZ\\QUIZ_IMGLOGO.JPG\r\nQuiz\\Quiz_cfg.txt\r\nQuiz\\Quiz_imgLogo.GIF\r\n", "logo.ico", "Quiz_imgLogo.ico",
         "Quiz\\Quiz_imgLogo.ico\r\nQuiz\\Quiz_cfg.txt\r\n\r\n\r\n"},
        // No entry yet: it is added at the end.
        {"no entry", {"Quiz_imgLogo.Gif"}, "Quiz\\Quiz_cfg.txt\r\n", "logo.gif", "Quiz_imgLogo.gif",
         "Quiz\\Quiz_cfg.txt\r\nQuiz\\Quiz_imgLogo.gif\r\n"},
        // Named exactly already, nothing else: the list is left as it is.
        {"exact", {"Quiz_imgLogo.gif"}, "Quiz\\Quiz_imgLogo.gif\r\n", "logo.gif", "Quiz_imgLogo.gif",
         "Quiz\\Quiz_imgLogo.gif\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The dep folder is rebuilt for each case, so files left over from earlier cases cannot
        // change the result.
        fs::remove_all(dir.file("projects/Quiz/dep"));
        dir.write("projects/Quiz/dep/Quiz_cfg.txt", "f.caption Quiz\r\n");
        // This name starts with the same "Quiz_imgLogo" and must survive, so a variant must match
        // the control's whole name, not just a prefix of it.
        dir.write("projects/Quiz/dep/Quiz_imgLogoff.gif", "another control's picture");
        for (const std::string &v : c.variants)
            dir.write("projects/Quiz/dep/" + v, "old");
        dir.write("projects/Quiz/dep.txt", c.listBefore);

        auto linked = applyLinkedImage(project, "imgLogo", dir.file(std::string("pictures/") + c.picture));
        ASSERT_TRUE(linked) << linked.error().message;
        // The returned path names the new file, whose extension always comes from the linked
        // picture in lower case.
        EXPECT_EQ(fs::path(*linked).filename().string(), c.linked);
        // Exactly one file for the control remains: every variant, whatever its case, is gone.
        EXPECT_EQ(depFiles(), (std::set<std::string>{"Quiz_cfg.txt", "Quiz_imgLogoff.gif", c.linked}));
        EXPECT_EQ(list(), c.listAfter);
    }
}

TEST_F(LinkedImageCase, UnlinkingRemovesEveryVariantAndEveryEntry)
{
    dir.write("projects/Quiz/dep/Quiz_imgLogo.Jpg", "old");
    dir.write("projects/Quiz/dep/QUIZ_IMGLOGO.ICO", "old");
    dir.write("projects/Quiz/dep/Quiz_imgAbout.gif", "stays");
    // The entries differ from the file names in case, in the folder part as well as in the file
    // part.
    dir.write("projects/Quiz/dep.txt",
              "Quiz\\Quiz_cfg.txt\r\nQUIZ\\QUIZ_IMGLOGO.JPG\r\nQuiz\\QUIZ_IMGLOGO.ICO\r\nQuiz\\Quiz_imgAbout.gif\r\n");
    ASSERT_TRUE(unlinkImage(project, "imgLogo"));
    EXPECT_EQ(depFiles(), (std::set<std::string>{"Quiz_cfg.txt", "Quiz_imgAbout.gif"}));
    // Matching entries are emptied in place rather than dropped; the other control's entry and its
    // file are kept.
    EXPECT_EQ(list(), "Quiz\\Quiz_cfg.txt\r\n\r\n\r\nQuiz\\Quiz_imgAbout.gif\r\n\r\n");
}

TEST_F(LinkedImageCase, TheCompiledListNamesTheFilesThatAreThere)
{
    dir.write("tmpl_", "launcher");
    dir.write("defimg.jpg", JpegBytes);
    dir.write("projects/Quiz/dep/Quiz_imgLogo.GIF", "old");
    dir.write("projects/Quiz/dep.txt", "Quiz\\Quiz_cfg.txt\r\nQuiz\\Quiz_imgLogo.GIF\r\n");
    // Linking over the .GIF leaves a lower-case .gif on disk, and the compile must list that file.
    ASSERT_TRUE(applyLinkedImage(project, "imgLogo", dir.file("pictures/logo.gif")));

    test::FakePlatform platform;
    CompileRequest r;
    r.programFolder = FolderLayout({}, {}, dir.folder());
    r.project = project;
    r.launcherName = "Exam1";
    r.destination = dir.file("compile");
    ASSERT_TRUE(doCompile(platform, r));
    const std::set<std::string> shipped = filesIn(dir.file("compile/dep/dExam1"));
    // The compiled list uses the launcher's name: "dExam1\\" is 7 characters, so substr(7) gives
    // the file name that must exist in the shipped folder.
    for (const std::string &line : splitLines(dir.read("compile/dExam1.txt"))) {
        if (line.empty())
            continue;
        ASSERT_EQ(line.rfind("dExam1\\", 0), 0u) << line;
        EXPECT_EQ(shipped.count(line.substr(7)), 1u) << line;
    }
    // The stale upper-case name is neither shipped nor listed.
    EXPECT_EQ(shipped.count("dExam1_imgLogo.GIF"), 0u);
}

// The workspace supplies the dir, form, platform and state the launcher test below uses.
class LauncherLinkedImageCase : public testing::Test, protected test::LauncherWorkspace
{
};

TEST_F(LauncherLinkedImageCase, TheLauncherFindsALinkedPictureInAnyLetterCase)
{
    // The prefix file holds "dExam1", the name that the picture files below start with.
    dir.write("dep/prfx_", "dExam1\r\n");
    dir.write("dep/dExam1_imgLogo.GIF", "GIF89aPIC 40 30");
    // One name differs from the expected name only in the case of its extension, the other is
    // entirely upper case; both must be found.
    dir.write("dep/DEXAM1_ABOUTLOGO.JPG", "PIC 10 10");
    LaunchWindow window(form, platform, state, nullptr);
    window.load();
    const Value logo = form.control("imgLogo")->get("Picture");
    ASSERT_TRUE(logo.picture());
    // The source path keeps the file name exactly as it is on disk.
    EXPECT_EQ(fs::path(logo.picture()->sourcePath).filename().string(), "dExam1_imgLogo.GIF");
    const Value about = form.control("imgAboutLogo")->get("Picture");
    ASSERT_TRUE(about.picture());
    EXPECT_EQ(fs::path(about.picture()->sourcePath).filename().string(), "DEXAM1_ABOUTLOGO.JPG");
}

} // namespace
