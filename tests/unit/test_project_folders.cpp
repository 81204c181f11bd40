/*
 * Tests the project-folder helpers: splitting a path, checking a project name, building the
 * dependency list text, and doCreateProject, which copies a template folder into a new project.
 * NewProjectTest builds a FolderLayout over a TempDir and a FakePlatform. Each test writes a
 * template, calls create, then checks the files on disk and the messages the platform recorded.
 * ScopedFileFault makes one file step fail with a chosen errno, so a partial copy can be checked.
 * The folder listings and doOpenProject are checked last.
 */
#include "fake_platform.h"
#include "project_tools/dependency_list.h"
#include "project_tools/project_folders.h"
#include "scoped_file_fault.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

using namespace bd;
namespace fs = std::filesystem;

namespace {

// Each case checks the returned part and that the argument itself was overwritten with it. Both
// kinds of separator count, so "mixed/folder\\file.txt" gives "file.txt". A trailing separator
// gives an empty part, and a path without any separator comes back whole.
TEST(ProjectNames, GetLastPathPartTakesThePartAfterTheLastSeparatorAndReplacesTheArgument)
{
    const struct
    {
        std::string path;
        std::string last;
    } cases[] = {
        {"c:\\brightdeck\\templates\\Std", "Std"},
        {"/opt/brightdeck/templates/Std", "Std"},
        {"mixed/folder\\file.txt", "file.txt"},
        {"Std", "Std"},
        {"ends\\", ""},
        {"", ""},
    };
    // A fresh copy for each case, because the call rewrites the string it is given; the second
    // expectation proves that rewrite.
    for (const auto &c : cases) {
        std::string variable = c.path;
        EXPECT_EQ(GetLastPathPart(variable), c.last) << c.path;
        EXPECT_EQ(variable, c.last) << c.path;
    }
}

// The nine forbidden characters each fail IsValidFileName and map to ForbiddenCharacter. Spaces,
// several dots, "...", a leading dot and non-ASCII letters pass both checks. projectNameFault
// checks more than the character test: "." and ".." give DotName, an empty name gives Empty, and a
// line break gives ControlCharacter.
TEST(ProjectNames, NineCharactersMakeANameInvalidAndDotsAloneAreRefused)
{
    for (std::string bad : {"a|b", "a/b", "a\\b", "a?b", "a:b", "a*b", "a<b", "a>b", "a\"b"}) {
        EXPECT_FALSE(IsValidFileName(bad)) << bad;
        EXPECT_EQ(projectNameFault(bad), NameFault::ForbiddenCharacter) << bad;
    }
    for (std::string good : {"Quiz", "unit 3.1", "my_quiz", "QUIZ", "a.b.c", "...", "Übungen", ".secret"}) {
        EXPECT_TRUE(IsValidFileName(good)) << good;
        EXPECT_EQ(projectNameFault(good), std::nullopt) << good;
    }
    // The character test lets them through; they would name the projects folder or its parent.
    EXPECT_TRUE(IsValidFileName("."));
    EXPECT_EQ(projectNameFault("."), NameFault::DotName);
    EXPECT_EQ(projectNameFault(".."), NameFault::DotName);
    EXPECT_EQ(projectNameFault(""), NameFault::Empty);
    EXPECT_EQ(projectNameFault("a\nb"), NameFault::ControlCharacter);
}

// Each file becomes "project\\file" followed by CR LF, and one more CR LF closes the list. With no
// files, only that closing CR LF remains.
TEST(ProjectNames, DependencyListTextEndsWithAnEmptyLine)
{
    EXPECT_EQ(dependencyListText("Quiz", {"Quiz_cfg.txt", "manual.pdf"}),
              "Quiz\\Quiz_cfg.txt\r\nQuiz\\manual.pdf\r\n\r\n");
    EXPECT_EQ(dependencyListText("Quiz", {}), "\r\n");
}

// Fixture for project creation. The paths the tests use show that templates are read from
// "templates" and projects are made under "projects", both inside the temporary folder.
class NewProjectTest : public testing::Test
{
protected:
    // Members are built in declaration order, and dir is declared before layout, so dir.folder()
    // already exists when layout is built here.
    NewProjectTest() : layout(std::string(), std::string(), dir.folder()) {}

    std::optional<std::string> create(std::string_view templ, std::string_view name)
    {
        // Every call goes through the one fixture platform, so the messages from all calls in a
        // test pile up in platform.messages until it is cleared.
        return doCreateProject(platform, layout, templ, name);
    }

    size_t projectCount() const
    {
        std::error_code ec;
        // The error_code overload returns false instead of throwing when "projects" was never
        // made, so a refused creation counts as zero projects.
        if (!fs::is_directory(dir.file("projects"), ec))
            return 0;
        return size_t(std::distance(fs::directory_iterator(dir.file("projects")), fs::directory_iterator()));
    }

    // The list holds five lines: a plain "Std\\" entry, a nested "Std\\Std" entry and an
    // "Other\\Std_x" entry, which together show which prefixes get rewritten. The hidden files,
    // the subfolder and the hidden file in dep are the entries that must not be copied.
    void writeStdTemplate()
    {
        dir.write("templates/Std/dep.txt", "Std\\Std_cfg.txt\r\nStd\\Std_imgLogo.gif\r\nStd\\readme.txt\r\n"
                                           "Std\\Std\\nested\r\nOther\\Std_x\r\n");
        dir.write("templates/Std/lpcfg.dat", "catalogue");
        dir.write("templates/Std/.hidden", "not copied");
        dir.write("templates/Std/sub/inner.txt", "not copied");
        dir.write("templates/Std/dep/Std_cfg.txt", "f.caption Std\r\n");
        dir.write("templates/Std/dep/Std_imgLogo.gif", "GIF89a");
        dir.write("templates/Std/dep/readme.txt", "read me");
        dir.write("templates/Std/dep/.secret", "not copied");
    }

    test::TempDir dir;
    test::FakePlatform platform;
    FolderLayout layout;
};

// The name box holds "  Quiz  " and the project is made as "Quiz". Files in dep that start with
// "Std" are renamed with the "Quiz" prefix, while readme.txt keeps its name. File contents are
// copied unchanged, so the cfg file still reads "f.caption Std".
TEST_F(NewProjectTest, CopiesTheTemplateUnderTheTrimmedNameAndRenamesItsPrefix)
{
    writeStdTemplate();
    EXPECT_EQ(create("Std", "  Quiz  "), std::optional<std::string>("Quiz"));
    EXPECT_TRUE(platform.messages.empty());

    EXPECT_EQ(dir.read("projects/Quiz/lpcfg.dat"), "catalogue");
    EXPECT_EQ(dir.read("projects/Quiz/dep/Quiz_cfg.txt"), "f.caption Std\r\n");
    EXPECT_EQ(dir.read("projects/Quiz/dep/Quiz_imgLogo.gif"), "GIF89a");
    EXPECT_EQ(dir.read("projects/Quiz/dep/readme.txt"), "read me");
    // The renamed file takes the place of the template's name; no copy under the old name is left
    // beside it.
    EXPECT_FALSE(dir.exists("projects/Quiz/dep/Std_cfg.txt"));
    // Only ordinary files directly in the two folders are copied.
    EXPECT_FALSE(dir.exists("projects/Quiz/.hidden"));
    EXPECT_FALSE(dir.exists("projects/Quiz/sub"));
    EXPECT_FALSE(dir.exists("projects/Quiz/dep/.secret"));
    // Both replacements, in order, and one more CR LF: the list ends with an empty line.
    EXPECT_EQ(dir.read("projects/Quiz/dep.txt"), "Quiz\\Quiz_cfg.txt\r\nQuiz\\Quiz_imgLogo.gif\r\nQuiz\\readme.txt\r\n"
                                                 "Quiz\\Quiz\\nested\r\nOther\\Std_x\r\n\r\n");
    // The template is left as it was.
    EXPECT_TRUE(dir.exists("templates/Std/dep/Std_cfg.txt"));
}

// The template is named "a", and its file name "data_a_x.gif" holds "a_" twice. Both are replaced,
// giving "dat" + "Quiz_" + "Quiz_x.gif". In the list, only the leading folder changes and the file
// name stays as written.
TEST_F(NewProjectTest, EveryTemplatePrefixInAFileNameIsReplaced)
{
    dir.write("templates/a/dep.txt", "a\\data_a_x.gif\r\n");
    dir.write("templates/a/dep/data_a_x.gif", "x");
    ASSERT_TRUE(create("a", "Quiz"));
    EXPECT_TRUE(dir.exists("projects/Quiz/dep/datQuiz_Quiz_x.gif"));
    EXPECT_EQ(dir.read("projects/Quiz/dep.txt"), "Quiz\\data_a_x.gif\r\n\r\n");
}

// Each refused name returns nothing and leaves exactly one Alert with the Information icon. Blank
// names count as empty once trimmed.
TEST_F(NewProjectTest, RefusedNamesCreateNothingAndKeepTheDialogOpen)
{
    writeStdTemplate();
    const struct
    {
        std::string name;
        std::string_view message;
    } cases[] = {
        {"", EnterProjectNameMessage},
        {"   ", EnterProjectNameMessage},
        {"a/b", InvalidProjectNameMessage},
        {"a:b", InvalidProjectNameMessage},
        {"say \"hi\"", InvalidProjectNameMessage},
        // Creating "." or ".." fails as for a name already taken: they are always there.
        {".", ProjectExistsMessage},
        {" .. ", ProjectExistsMessage},
        // A line break would split every line of the new dependency list.
        {"a\nb", ControlCharacterProjectNameMessage},
        // The dependency list holds names as code-page text: a letter it lacks would become "?".
        {"Тест", UnwritableProjectNameMessage},
    };
    for (const auto &c : cases) {
        // The messages are cleared for each case, so the size check counts only that case's
        // message.
        platform.messages.clear();
        EXPECT_FALSE(create("Std", c.name)) << c.name;
        ASSERT_EQ(platform.messages.size(), 1u) << c.name;
        EXPECT_EQ(platform.messages[0].text, c.message);
        EXPECT_EQ(platform.messages[0].title, "Alert");
        EXPECT_EQ(platform.messages[0].icon, MessageIcon::Information);
    }
    // No case made a project folder; projectCount reads zero even though the projects folder may
    // never have been created.
    EXPECT_EQ(projectCount(), 0u);
    EXPECT_FALSE(dir.exists("dep")); // ".." would have written beside the projects folder
    // Pins the exact text the user sees for a name with forbidden characters.
    EXPECT_EQ(std::string(InvalidProjectNameMessage), "Invalid Project Name (cannot include symbols ? : *  < > |).\"");
}

// A plain file at the project's path is treated as a name already taken, and the file keeps its
// content.
TEST_F(NewProjectTest, AFileWhereTheProjectFolderWouldBeIsANameAlreadyTaken)
{
    writeStdTemplate();
    dir.write("projects/Quiz", "a file");
    EXPECT_FALSE(create("Std", "Quiz"));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, ProjectExistsMessage);
    EXPECT_EQ(dir.read("projects/Quiz"), "a file");
}

// When the folder already exists, nothing from the template is copied into it and the existing
// dep.txt keeps its content.
TEST_F(NewProjectTest, AnExistingProjectIsNotTouched)
{
    writeStdTemplate();
    dir.write("projects/Quiz/dep.txt", "mine\r\n");
    EXPECT_FALSE(create("Std", "Quiz"));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, ProjectExistsMessage);
    EXPECT_EQ(dir.read("projects/Quiz/dep.txt"), "mine\r\n");
    EXPECT_FALSE(dir.exists("projects/Quiz/lpcfg.dat"));
    EXPECT_FALSE(dir.exists("projects/Quiz/dep"));
}

// A 300-letter name passes the name checks, but making its folder fails. The message starts with
// ProjectNotCreatedMessage and carries the system's reason, so it is not mistaken for
// ProjectExistsMessage.
TEST_F(NewProjectTest, AFolderThatCannotBeMadeIsNotCalledATakenName)
{
    writeStdTemplate();
    EXPECT_FALSE(create("Std", std::string(300, 'L'))); // longer than a file name may be
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text.rfind(ProjectNotCreatedMessage, 0), 0u) << platform.messages[0].text;
    EXPECT_NE(platform.messages[0].text.find("too long"), std::string::npos) << platform.messages[0].text;
    EXPECT_EQ(projectCount(), 0u);
}

// An empty template name and a template folder that does not exist both give NoTemplateMessage.
// Two calls leave two messages.
TEST_F(NewProjectTest, NoTemplateIsRefusedWithAMessage)
{
    EXPECT_FALSE(create("", "Quiz"));
    EXPECT_FALSE(create("Gone", "Quiz"));
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].text, NoTemplateMessage);
    EXPECT_EQ(platform.messages[1].text, NoTemplateMessage);
    EXPECT_EQ(projectCount(), 0u);
}

// Creating the temporary file for Quiz_imgLogo.gif fails with EIO. create still returns "Quiz",
// and its one message starts with ProjectIncompleteMessage and names that file. No partial file is
// left at the failed path.
TEST_F(NewProjectTest, AFailedCopyIsReportedAndTheProjectStillOpens)
{
    writeStdTemplate();
    const test::ScopedFileFault fault(
        test::failStep(FileStep::CreateTemporary, dir.file("projects/Quiz/dep/Quiz_imgLogo.gif"), EIO));
    EXPECT_EQ(create("Std", "Quiz"), std::optional<std::string>("Quiz"));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text.rfind(std::string(ProjectIncompleteMessage), 0), 0u);
    EXPECT_NE(platform.messages[0].text.find("Quiz_imgLogo.gif"), std::string::npos);
    EXPECT_FALSE(dir.exists("projects/Quiz/dep/Quiz_imgLogo.gif"));
    // The other files arrived.
    EXPECT_TRUE(dir.exists("projects/Quiz/dep/Quiz_cfg.txt"));
    EXPECT_TRUE(dir.exists("projects/Quiz/dep/readme.txt"));
}

// A template that holds only a readme still gets an empty dep folder in the project. No dep.txt is
// written, because the template has none to rewrite.
TEST_F(NewProjectTest, ATemplateWithoutDepFolderOrListStillMakesAProject)
{
    dir.write("templates/Bare/readme.txt", "r");
    EXPECT_TRUE(create("Bare", "Quiz"));
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(dir.exists("projects/Quiz/dep"));
    EXPECT_TRUE(dir.exists("projects/Quiz/readme.txt"));
    EXPECT_FALSE(dir.exists("projects/Quiz/dep.txt"));
}

// Subfolder lists skip plain files and names that start with a dot, return names in order, and
// give an empty list for a missing folder.
TEST_F(NewProjectTest, ListsAreInNameOrderWithoutHiddenEntries)
{
    for (const char *t : {"beta", "Alpha", "gamma", ".git"})
        fs::create_directories(dir.file(std::string("templates/") + t));
    dir.write("templates/file.txt", "a file is no template");
    EXPECT_EQ(listSubfolders(dir.file("templates")), (std::vector<std::string>{"Alpha", "beta", "gamma"}));
    EXPECT_TRUE(listSubfolders(dir.file("missing")).empty());
    // Projects are listed whatever their names: the new dialog makes ".secret" and "...".
    for (const char *p : {"Quiz", ".secret", "..."})
        fs::create_directories(dir.file(std::string("projects/") + p));
    dir.write("projects/.notes", "a file is no project");
    // Project lists keep dot-named folders but skip plain files; "..." and ".secret" sort before
    // "Quiz".
    EXPECT_EQ(listProjects(dir.file("projects")), (std::vector<std::string>{"...", ".secret", "Quiz"}));

    dir.write("f/b.txt", "");
    dir.write("f/A.txt", "");
    dir.write("f/.h", "");
    fs::create_directories(dir.file("f/sub"));
    // Ordinary-file lists skip subfolders and hidden files.
    EXPECT_EQ(listOrdinaryFiles(dir.file("f")), (std::vector<std::string>{"A.txt", "b.txt"}));
}

// An empty or blank choice gives a "Select Project" message and no result. Any other choice is
// returned for opening.
TEST(OpenProject, NothingChosenIsRefusedAndAChoiceIsHandedOverTrimmed)
{
    test::FakePlatform platform;
    EXPECT_FALSE(doOpenProject(platform, ""));
    EXPECT_FALSE(doOpenProject(platform, "  "));
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].text, "Select a project to open.");
    EXPECT_EQ(platform.messages[0].title, "Select Project");
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(doOpenProject(platform, "Quiz"), std::optional<std::string>("Quiz"));
}

} // namespace
