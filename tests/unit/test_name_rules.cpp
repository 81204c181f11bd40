#include "core/app_state.h"
#include "core/form.h"
#include "core/names.h"
#include "fake_platform.h"
#include "launcher/launch_window.h"
#include "launcher/launch_window_template.h"
#include "project_tools/compile_launcher.h"
#include "project_tools/dependency_files.h"
#include "project_tools/dependency_list.h"
#include "project_tools/project_folders.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace bd;
namespace fs = std::filesystem;

namespace {

const std::string JpegBytes = std::string("\xFF\xD8\xFF\xE0", 4) + "JFIF";

// One program folder with a template Std and a project Quiz; each row of the table is tried by
// the new-project dialog, by the compile and by the launcher the compile produced.
class NameRules : public testing::Test
{
protected:
    NameRules()
    {
        dir.write("templates/Std/dep.txt", "Std\\Std_cfg.txt\r\n");
        dir.write("templates/Std/dep/Std_cfg.txt", "f.lblTitle.Caption From Std\r\n");
        dir.write("tmpl_", "launcher program");
        dir.write("defimg.jpg", JpegBytes);
        dir.write("projects/Quiz/dep.txt", "Quiz\\Quiz_cfg.txt\r\n");
        dir.write("projects/Quiz/dep/Quiz_cfg.txt", "f.lblTitle.Caption Compiled Quiz\r\n");
    }

    // The New dialog's "Create": the message shown, empty when the project was made.
    std::string createProject(const std::string &name)
    {
        platform.messages.clear();
        const FolderLayout program({}, {}, dir.folder());
        const bool made = doCreateProject(platform, program, "Std", name).has_value();
        return made ? std::string() : platform.messages.at(0).text;
    }

    // "Compile Now" into a compile folder of its own: the message, empty on success.
    std::string compile(const std::string &name)
    {
        platform.messages.clear();
        CompileRequest r;
        r.programFolder = FolderLayout({}, {}, dir.folder());
        r.project = FolderLayout(dir.file("projects/Quiz") + "/", "Quiz", dir.folder());
        r.launcherName = name;
        r.destination = dir.file("out");
        const bool done = doCompile(platform, r);
        return done ? std::string() : platform.messages.at(0).text;
    }

    // Starts the launcher role in a student folder: the prefix file holds the line given. Answers
    // the launcher's refusal, or empty when it started (and then the prefix it took).
    std::string startLauncher(const std::string &folder, std::string *prefixTaken = nullptr)
    {
        test::FakePlatform launcherPlatform;
        launcherPlatform.currentDir = folder;
        AppState state;
        Form form;
        buildLaunchWindow(form);
        try {
            LaunchWindow window(form, launcherPlatform, state, nullptr);
            window.load();
        } catch (const ProgramEnded &) {
            return launcherPlatform.messages.at(0).text;
        }
        if (prefixTaken)
            *prefixTaken = state.launcherPrefix;
        return {};
    }

    // The student folder the exam product makes from the compile: the launcher's dep files
    // directly in dep/.
    std::string layOut(const std::string &prefix)
    {
        const std::string student = dir.file("student");
        fs::remove_all(student);
        fs::create_directories(student + "/dep");
        for (const auto &entry : fs::directory_iterator(dir.file("out/dep/" + prefix)))
            fs::copy_file(entry.path(), student + "/dep/" + entry.path().filename().string());
        return student + "/";
    }

    test::TempDir dir;
    test::FakePlatform platform;
};

// The names the three sides see. "project" is the New dialog's answer, "launcher" the compile's
// for the same text as a launcher name; "starts" says whether the launcher accepts the prefix
// "d<name>" written by hand into a prefix file.
TEST_F(NameRules, DesignerCompileAndLauncherAgreeOnEveryName)
{
    const struct Row
    {
        const char *name;
        std::string_view project;  // empty: created
        std::string_view launcher; // empty: compiled
        bool starts;               // the launcher starts with the prefix "d<name>"
    } rows[] = {
        {"Exam1", "", "", true},
        {"Exam..1", "", "", true},
        {"v2.0", "", "", true},
        {".secret", "", "", true},
        {"...", "", "", true},
        {"Übung", "", "", true},
        // "." and ".." are folders, so no project can be called that; as launcher names they
        // give the prefixes "d." and "d..", which are ordinary file-name beginnings.
        {".", ProjectExistsMessage, "", true},
        {"..", ProjectExistsMessage, "", true},
        {"a/b", InvalidProjectNameMessage, SeparatorLauncherNameMessage, false},
        {"a\\b", InvalidProjectNameMessage, SeparatorLauncherNameMessage, false},
        {"E\nF", ControlCharacterProjectNameMessage, ControlCharacterLauncherNameMessage, false},
        {"E\rF", ControlCharacterProjectNameMessage, ControlCharacterLauncherNameMessage, false},
        {"E\tF", ControlCharacterProjectNameMessage, ControlCharacterLauncherNameMessage, false},
        {"E\x7F", ControlCharacterProjectNameMessage, ControlCharacterLauncherNameMessage, false},
        // Characters the exam product's Windows file names cannot hold: refused by both dialogs
        // with their own texts, though a prefix holding one would do no harm here.
        {"a?b", InvalidProjectNameMessage, InvalidLauncherNameMessage, true},
        {"a:b", InvalidProjectNameMessage, InvalidLauncherNameMessage, true},
        {"a\"b", InvalidProjectNameMessage, InvalidLauncherNameMessage, true},
        {"Тест", UnwritableProjectNameMessage, UnwritableLauncherNameMessage, true},
        {"", EnterProjectNameMessage, EnterLauncherNameMessage, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::PrintToString(std::string(row.name)));
        EXPECT_EQ(createProject(row.name), row.project);
        EXPECT_EQ(compile(row.name), row.launcher);

        // The launcher's own rule for the prefix the compile would write.
        const std::string prefix = "d" + std::string(row.name);
        EXPECT_EQ(!launcherPrefixFault(prefix), row.starts);
        // Agreement: every name the launcher would refuse is refused by the compile, and every
        // project name is a prefix the launcher takes.
        if (!row.starts) {
            EXPECT_FALSE(row.launcher.empty());
        }
        if (row.project.empty()) {
            EXPECT_FALSE(launcherPrefixFault(row.name));
        }

        if (row.launcher.empty()) {
            // Compiled: laid out as the exam product does, the launcher starts with that prefix
            // and shows the compiled design.
            std::string taken;
            EXPECT_EQ(startLauncher(layOut(prefix), &taken), "");
            EXPECT_EQ(taken, pathFromText(textFromPath(prefix)));
        }
    }
}

TEST_F(NameRules, TheLauncherRefusesPrefixesWithTheRealReason)
{
    const struct
    {
        std::string prefix;
        std::string_view reason;
    } rows[] = {
        {"dExam/1", "holds a path separator"},
        {"..", "is \".\" or \"..\", which name folders, not files"},
        {".", "is \".\" or \"..\", which name folders, not files"},
        {"dE\tF", "holds a control character"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.prefix);
        dir.write("student/dep/prfx_", row.prefix + "\r\n");
        const std::string refusal = startLauncher(dir.file("student"));
        EXPECT_NE(refusal.find(std::string(row.reason)), std::string::npos) << refusal;
        EXPECT_EQ(launcherPrefixReason(*launcherPrefixFault(row.prefix)), row.reason);
    }
}

TEST_F(NameRules, DependencyFileNamesTheListCannotHoldAreRefusedNamingThem)
{
    const FolderLayout project(dir.file("projects/Quiz") + "/", "Quiz", dir.folder());
    for (const std::string name : {"Тест.pdf", "two\nlines.pdf"}) {
        SCOPED_TRACE(name);
        dir.write("chosen/" + name, "x");
        Status added = addDependencyFile(project, dir.file("chosen/" + name));
        ASSERT_FALSE(added);
        EXPECT_EQ(added.error().kind, ErrorKind::BadValue);
        EXPECT_NE(added.error().message.find(name), std::string::npos);
        EXPECT_FALSE(dir.exists("projects/Quiz/dep/" + name));
    }
    // A file put into the dep folder by hand is not listed with "?" for its letters: the old list
    // stays and the error names the file.
    dir.write("projects/Quiz/dep/Тест.pdf", "x");
    const std::string before = dir.read("projects/Quiz/dep.txt");
    Status rebuilt = rebuildDependencyList(project);
    ASSERT_FALSE(rebuilt);
    EXPECT_NE(rebuilt.error().message.find("Тест.pdf"), std::string::npos);
    EXPECT_EQ(dir.read("projects/Quiz/dep.txt"), before);
    fs::remove(dir.file("projects/Quiz/dep/Тест.pdf"));
    // Letters the code page holds are written as code-page text.
    dir.write("projects/Quiz/dep/Übung.pdf", "x");
    ASSERT_TRUE(rebuildDependencyList(project));
    EXPECT_EQ(dir.read("projects/Quiz/dep.txt"), "Quiz\\Quiz_cfg.txt\r\nQuiz\\\xDC" "bung.pdf\r\n\r\n");
}

} // namespace
