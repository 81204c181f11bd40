// The dependency list "dep.txt": every change the product makes to it, one row each, through the
// one module that writes it.

#include "project_tools/dependency_list.h"
#include "project_tools/launcher_descriptions.h"
#include "temp_dir.h"

#include "core/strings.h"

#include <gtest/gtest.h>

#include <functional>

using namespace bd;
using bd::test::TempDir;

namespace {

// The entries of imgLogo's pictures, as image linking picks them: any kind, any letter case.
bool isLogo(std::string_view line)
{
    // Matches the lowercased prefix, and requires the length of "Quiz\\Quiz_imgLogo.gif", which is
    // 21 characters. So "QUIZ\\Quiz_imgLogo.ico" matches, while "Quiz\\Quiz_imgLogo2.gif" or a
    // ".jpeg" name does not.
    return toLower(line).rfind("quiz\\quiz_imglogo.", 0) == 0 && line.size() == std::string_view("Quiz\\Quiz_imgLogo.gif").size();
}

// One row: the starting list, the change to make, and the exact bytes expected afterwards.
struct ListCase
{
    const char *name;
    std::string before; // dep.txt's bytes; "<missing>" for no file
    // Gets the case's folder and the project layout, and returns the Status of the change.
    std::function<Status(const TempDir &, const FolderLayout &)> change;
    std::string after;
};

} // namespace

TEST(DependencyListModule, EveryChangeOfTheList)
{
    const std::vector<ListCase> cases = {
        {"a new project renames both prefixes, once, left to right",
         "Std\\Std_cfg.txt\r\nStd\\logo.jpg\r\nStd\\Std\\x\r\n",
         [](const TempDir &d, const FolderLayout &) {
             // "Std\\Std\\x" becomes "MyStd\\MyStd\\x": both prefixes are replaced, and the result
             // is not searched again.
             return renameDependencyList(d.file("projects/Quiz/dep.txt"), "Std", "MyStd");
         },
         "MyStd\\MyStd_cfg.txt\r\nMyStd\\logo.jpg\r\nMyStd\\MyStd\\x\r\n\r\n"},
        {"renaming keeps other text and turns lone line ends into CR LF", "Std\\a\nkeep Std\rStd\\b",
         [](const TempDir &d, const FolderLayout &) {
             // "keep Std" is left alone, and the file gains a closing empty line.
             return renameDependencyList(d.file("projects/Quiz/dep.txt"), "Std", "Quiz");
         },
         "Quiz\\a\r\nkeep Std\r\nQuiz\\b\r\n\r\n"},
        {"linking appends a new entry", "Quiz\\Quiz_cfg.txt\r\n\r\n",
         [](const TempDir &d, const FolderLayout &) {
             // No line matches, so the entry is appended after the existing lines.
             return relinkDependencyEntry(d.file("projects/Quiz/dep.txt"), isLogo, "Quiz\\Quiz_imgLogo.gif");
         },
         "Quiz\\Quiz_cfg.txt\r\n\r\nQuiz\\Quiz_imgLogo.gif\r\n"},
        {"linking turns the first entry of the control into the new one and empties the rest",
         "QUIZ\\quiz_imglogo.GIF\r\nQuiz\\a.pdf\r\nQuiz\\Quiz_imgLogo.ico\r\n",
         [](const TempDir &d, const FolderLayout &) {
             // The first match becomes the new entry and the ICO line empties. One empty line is
             // appended, as with every rewrite.
             return relinkDependencyEntry(d.file("projects/Quiz/dep.txt"), isLogo, "Quiz\\Quiz_imgLogo.jpg");
         },
         "Quiz\\Quiz_imgLogo.jpg\r\nQuiz\\a.pdf\r\n\r\n\r\n"},
        {"linking leaves a list that names the file and nothing else of the control", "Quiz\\Quiz_imgLogo.gif\r\n",
         [](const TempDir &d, const FolderLayout &) {
             // The list is left as it is, with no empty line added.
             return relinkDependencyEntry(d.file("projects/Quiz/dep.txt"), isLogo, "Quiz\\Quiz_imgLogo.gif");
         },
         "Quiz\\Quiz_imgLogo.gif\r\n"},
        {"linking creates a missing list", "<missing>",
         [](const TempDir &d, const FolderLayout &) {
             return relinkDependencyEntry(d.file("projects/Quiz/dep.txt"), isLogo, "Quiz\\Quiz_imgLogo.jpg");
         },
         "Quiz\\Quiz_imgLogo.jpg\r\n"},
        {"unlinking empties the control's entries and leaves empty lines",
         "Quiz\\Quiz_imgLogo.gif\r\nQuiz\\a.pdf\r\nQuiz\\Quiz_imgLogo.jpg\r\nQUIZ\\Quiz_imgLogo.ico\r\n",
         [](const TempDir &d, const FolderLayout &) {
             // Every match empties; the pdf line stays, and one empty line is appended.
             return removeDependencyEntries(d.file("projects/Quiz/dep.txt"), isLogo);
         },
         "\r\nQuiz\\a.pdf\r\n\r\n\r\n\r\n"},
        {"the dialog's Close rebuilds the list from the folder", "Quiz\\gone.gif\r\nhand made\r\n",
         [](const TempDir &, const FolderLayout &project) { return rebuildDependencyList(project); },
         "Quiz\\manual.pdf\r\nQuiz\\Quiz_cfg.txt\r\n\r\n"},
    };
    for (const ListCase &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.write("projects/Quiz/dep/Quiz_cfg.txt", "f.caption Quiz\r\n");
        dir.write("projects/Quiz/dep/manual.pdf", "pdf");
        // The "<missing>" sentinel means no file is written, so the change starts without a list.
        if (c.before != "<missing>")
            dir.write("projects/Quiz/dep.txt", c.before);
        const FolderLayout project(dir.file("projects/Quiz") + "/", "Quiz", dir.folder());
        const Status done = c.change(dir, project);
        ASSERT_TRUE(done.ok()) << done.error().message;
        EXPECT_EQ(dir.read("projects/Quiz/dep.txt"), c.after);
    }
}

TEST(DependencyListModule, TheCompiledListCarriesTheLaunchersPrefixAndItsPrefixFile)
{
    TempDir dir;
    // The first line ends in a lone LF; the compiled text has CR LF throughout.
    dir.write("projects/Quiz/dep.txt", "Quiz\\Quiz_cfg.txt\nQuiz\\manual.pdf\r\n\r\n");
    const FolderLayout project(dir.file("projects/Quiz") + "/", "Quiz", dir.folder());
    auto compiled = compiledDependencyList(project, "Exam1");
    ASSERT_TRUE(compiled.ok());
    EXPECT_EQ(*compiled, "dExam1\\dExam1_cfg.txt\r\ndExam1\\manual.pdf\r\n\r\n\r\ndExam1\\prfx_\r\n\r\n");
    // The project's own list is only read.
    EXPECT_EQ(dir.read("projects/Quiz/dep.txt"), "Quiz\\Quiz_cfg.txt\nQuiz\\manual.pdf\r\n\r\n");
}

TEST(LauncherDescriptions, ADescriptionHoldingALauncherTagIsRecognised)
{
    const struct
    {
        const char *text;
        bool tag;
    } cases[] = {
        {"Practice set A", false},
        {"see <dE> for more", true},
        {"ends here </dExam1>", true},
        {"upper case <DEXAM1>", true},
        {"a <div> in a description", true}, // would end or open launcher "iv"'s entry
        {"less < and greater > apart", false},
        {"<d> alone names no launcher", false},
        {"<d/x> holds a separator", false},
        {"<dA\r\nB> spans lines", false},
        {"x <b>bold</b>", false},
    };
    // holdsLauncherTag must flag any "<d" or "</d" followed by a name on one line, in any letter
    // case.
    for (const auto &c : cases)
        EXPECT_EQ(holdsLauncherTag(c.text), c.tag) << c.text;
}
