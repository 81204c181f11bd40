/*
 * Drives LaunchWindow::load through the LauncherWorkspace fixture, whose fake platform records
 * alerts, sounds and opened documents. The tests check how the launcher finds its prefix, its
 * working folder and its design files. A compiled launcher (no role) takes its prefix from the
 * last line of dep/prfx_ under its current folder. The designer role takes the project's name and
 * folder instead. The prefix then names the dep/<prefix>_cfg.txt script and the linked images. A
 * missing or unusable prefix ends start-up by throwing ProgramEnded after one alert, before any
 * design applies or any sound plays.
 */
#include "core/strings.h"
#include "launcher_folder.h"
#include "launcher/launch_window.h"
#include "launcher/placeholders.h"

#include <gtest/gtest.h>

using namespace bd;

namespace {

// The program path is placed under designer/, so that the designer role's project folder falls
// below the test's own folder.
class LaunchWindowTest : public testing::Test, protected bd::test::LauncherWorkspace
{
protected:
    void SetUp() override
    {
        platform.programPath = dir.file("designer/brightdeck");
    }

    // The designer opens a project below its program folder, here "designer/".
    void loadAs(bool designer, std::string_view projectName = {})
    {
        // The project layout is rebuilt from the designer folder on every call, so even an empty
        // projectName yields a role. Passing a null role pointer instead selects the compiled
        // launcher.
        role.project = FolderLayout::forProject(FolderLayout::withSeparator(dir.file("designer")), projectName);
        LaunchWindow window(form, platform, state, designer ? &role : nullptr);
        window.load();
        captured = window.capturedScript();
    }

    // Text written into linked-image files, stating the width and height on one line.
    static std::string pic(int w, int h) { return "PIC " + std::to_string(w) + " " + std::to_string(h); }

    DesignerRole role;
    std::string captured;
};

} // namespace

TEST_F(LaunchWindowTest, CompiledLauncherTakesItsPrefixFromThePrefixFile)
{
    dir.write("dep/prfx_", "dExam1\r\n");
    dir.write("dep/dExam1_cfg.txt", "f.lblTitle.Caption Compiled\r\n");
    // The prefix file's line ends in CR LF, but the prefix is expected without it. A compiled
    // launcher does not use the command line text.
    platform.commandLineText = "  ignored  ";
    loadAs(false);
    EXPECT_EQ(state.launcherPrefix, "dExam1");
    EXPECT_EQ(state.workingFolder, dir.folder());
    EXPECT_EQ(form.control("lblTitle")->text("Caption"), "Compiled");
    // After load no test is selected yet, and the only sound played is start.wav from the working
    // folder.
    EXPECT_EQ(state.selectedTestIndex, NoTestSelected);
    EXPECT_EQ(platform.sounds, (std::vector<std::string>{dir.folder() + "start.wav"}));
}

TEST_F(LaunchWindowTest, PrefixFileRules)
{
    struct Case { const char *content; const char *prefix; };
    // The last line of the file is the prefix and earlier lines are passed over. An empty file
    // gives an empty prefix, and spaces around a prefix are kept. In each case a cfg file named
    // from the prefix exists in dep/ afterwards, although the test never wrote one.
    for (const Case &c : {Case{"first\r\nsecond\r\ndExam2\r\n", "dExam2"}, Case{"", ""},
                          Case{"  spaced \r\n", "  spaced "}}) {
        dir.write("dep/prfx_", c.content);
        loadAs(false);
        EXPECT_EQ(state.launcherPrefix, c.prefix) << c.content;
        EXPECT_TRUE(dir.exists(std::string("dep/") + c.prefix + "_cfg.txt")) << c.content;
    }
}

TEST_F(LaunchWindowTest, APrefixInTheCodePageFindsTheFilesUnderTheirRealNames)
{
    // The designer writes the prefix file in the code page and the dep folder's files under their
    // UTF-8 names. 0x80 is a three-byte letter, 0x81 is a byte the code page leaves unassigned.
    struct Case { std::string text; std::string path; };
    // Each case pairs the prefix as written in the prefix file with the UTF-8 form under which its
    // dep files are stored. Load must reach the files through the second form and keep the caption
    // text in the first. It must also create no cfg file under the unconverted name.
    for (const Case &c : {Case{"d\xdc bung", "d\xc3\x9c bung"}, Case{"d\x80x", "d\xe2\x82\xac" "x"},
                          Case{"d\x81x", "d\xc2\x81x"}}) {
        SCOPED_TRACE(c.path);
        dir.write("dep/prfx_", c.text + "\r\n");
        dir.write("dep/" + c.path + "_cfg.txt", "f.lblTitle.Caption Design of " + c.text + "\r\n");
        dir.write("dep/" + c.path + "_imgLogo.gif", pic(10, 10));
        dir.write("dep/" + c.path + "_AboutLogo.jpg", pic(100, 50));
        loadAs(false);
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_EQ(state.launcherPrefix, c.path);
        EXPECT_EQ(form.control("lblTitle")->text("Caption"), "Design of " + c.text);
        // Returns the source path of a control's picture, or an empty string when it has none.
        const auto source = [&](const char *name) {
            PicturePtr p = form.control(name)->get("Picture").picture();
            return p ? p->sourcePath : std::string();
        };
        EXPECT_EQ(source("imgLogo"), dir.folder() + "dep/" + c.path + "_imgLogo.gif");
        EXPECT_EQ(source("imgAboutLogo"), dir.folder() + "dep/" + c.path + "_AboutLogo.jpg");
        EXPECT_FALSE(dir.exists("dep/" + c.text + "_cfg.txt"));
    }
}

TEST_F(LaunchWindowTest, MissingPrefixFileEndsTheProgramBeforeTheDesignApplies)
{
    // A cfg file and a command line naming the prefix are both present, so only the missing prfx_
    // can stop start-up. The alert must name that path, the caption stays at its template value,
    // and no start sound plays.
    dir.write("dep/d31a_cfg.txt", "f.lblTitle.Caption Should not apply\r\n");
    platform.commandLineText = "d31a";
    const std::string before = form.control("lblTitle")->text("Caption");
    try {
        loadAs(false);
        // Reaching this line means load returned normally instead of ending the program.
        FAIL() << "start-up went on without a prefix file";
    } catch (const ProgramEnded &ended) {
        EXPECT_NE(ended.exitCode, 0);
    }
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.messages[0].text.find(dir.folder() + "dep/prfx_"), std::string::npos);
    EXPECT_EQ(form.control("lblTitle")->text("Caption"), before);
    EXPECT_TRUE(platform.sounds.empty());
}

TEST_F(LaunchWindowTest, APrefixThatLeadsOutOfTheDepFolderIsRefused)
{
    // The launcher folder sits two levels down, so a prefix that climbs stays inside the test's
    // own folder if it is wrongly accepted.
    platform.currentDir = dir.file("a/b/launcher");
    struct Case { const char *prefix; const char *reason; const char *escape; };
    // Each case gives a refused prefix, the reason the alert must state, and the file that
    // accepting the prefix would have created. That file must not appear. Both '/' and '\\' count
    // as separators.
    for (const Case &c : {Case{"../../x", "holds a path separator", "a/b/x_cfg.txt"},
                          Case{"..\\..\\x", "holds a path separator", "a/b/x_cfg.txt"},
                          Case{"sub/x", "holds a path separator", "a/b/launcher/dep/sub/x_cfg.txt"},
                          Case{"/x", "holds a path separator", "a/b/launcher/dep/x_cfg.txt"},
                          Case{"..", "is \".\" or \"..\", which name folders, not files", "a/b/launcher/dep/.._cfg.txt"},
                          Case{"dE\tx", "holds a control character", "a/b/launcher/dep/dE\tx_cfg.txt"}}) {
        SCOPED_TRACE(c.prefix);
        // The prefix is the last line, so the valid first line does not save the bad one that
        // follows it.
        dir.write("a/b/launcher/dep/prfx_", std::string("dExam1\r\n") + c.prefix + "\r\n");
        platform.messages.clear();
        platform.sounds.clear();
        try {
            loadAs(false);
            FAIL() << "start-up went on with the prefix";
        } catch (const ProgramEnded &ended) {
            EXPECT_NE(ended.exitCode, 0);
        }
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].title, "Alert");
        EXPECT_EQ(platform.messages[0].text, std::string("The launcher cannot start because the prefix \"") + c.prefix
                                                 + "\" in its prefix file " + c.reason + ":\n"
                                                 + dir.file("a/b/launcher/dep/prfx_"));
        EXPECT_FALSE(dir.exists(c.escape));
        EXPECT_TRUE(platform.sounds.empty()); // stopped before anything else ran
    }
    // Dots inside a name, and a plain name, are ordinary prefixes: only "." and ".." themselves
    // name folders.
    for (const char *prefix : {"d.Exam1", "dExam..1", "dv2.0", "d..", "dExam1"}) {
        dir.write("a/b/launcher/dep/prfx_", std::string(prefix) + "\r\n");
        loadAs(false);
        EXPECT_EQ(state.launcherPrefix, prefix);
        // An accepted prefix, dots and all, leads to its cfg file being present in dep/.
        EXPECT_TRUE(dir.exists(std::string("a/b/launcher/dep/") + prefix + "_cfg.txt"));
    }
}

TEST_F(LaunchWindowTest, DesignerRoleUsesTheProjectFolderAndName)
{
    // In the designer role the project name is the prefix and the project folder is the working
    // folder. The ZORDER LIST line and every line after it, including the comment line, are
    // collected into the role's zorderList. The z-order line still takes effect and leaves
    // lblTitle last in the window's stacking list. The designer also changes the window's
    // BorderStyle from the template's 1 to 2.
    dir.write("designer/projects/Quiz/dep/Quiz_cfg.txt",
              "f.lblTitle.Caption Quiz\r\nZORDER LIST\r\nf.lblTitle.zorder 1\r\n'kept\r\n");
    loadAs(true, "Quiz");
    EXPECT_EQ(state.launcherPrefix, "Quiz");
    EXPECT_EQ(state.workingFolder, dir.file("designer/projects/Quiz/"));
    EXPECT_EQ(platform.sounds, (std::vector<std::string>{dir.file("designer/projects/Quiz/start.wav")}));
    EXPECT_EQ(role.zorderList.text(), "ZORDER LIST\r\nf.lblTitle.zorder 1\r\n'kept\r\n");
    EXPECT_EQ(form.zOrder(nullptr).back()->name(), "lblTitle");
    EXPECT_EQ(form.window().integer("BorderStyle"), 2);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(LaunchWindowTest, DesignerRootFolderIsTheProjectFolderBelowTheProgramFolder)
{
    loadAs(true, "Quiz");
    // %ROOTFOLDER% expands to the project folder with no trailing separator, and the backslash in
    // the tag becomes a forward slash in the path that is opened.
    ASSERT_TRUE(form.control("lblLink1")->setProperty("Tag", "%ROOTFOLDER%\\guide.pdf"));
    LaunchWindow window(form, platform, state, &role);
    EXPECT_EQ(window.rootFolder(), dir.file("designer/projects/Quiz"));
    window.doRunAction(*form.control("lblLink1"));
    EXPECT_EQ(platform.documents, (std::vector<std::string>{dir.file("designer/projects/Quiz/guide.pdf")}));
}

TEST_F(LaunchWindowTest, LaunchersStartInFoldersWithAnyName)
{
    // The folder names in UTF-8 as the file system has them; captions show them in the code page.
    for (const std::string name : {"\xc3\x9c" "bungen", "\xd0\xa2\xd0\xb5\xd1\x81\xd1\x82\xd1\x8b"}) {
        const std::string folder = dir.file(name + "/");
        dir.write(name + "/dep/prfx_", "dExam1\r\n");
        dir.write(name + "/dep/dExam1_cfg.txt", "f.lblTitle.Caption From %ROOTFOLDER%\r\n");
        platform.currentDir = folder;
        platform.messages.clear();
        loadAs(false);
        EXPECT_TRUE(platform.messages.empty()) << name;
        EXPECT_EQ(state.workingFolder, folder);
        EXPECT_EQ(state.launcherPrefix, "dExam1");
        EXPECT_EQ(platform.sounds.back(), folder + "start.wav");
        // The caption is compared with textFromPath of the folder, not with the raw UTF-8 name,
        // because %ROOTFOLDER% expands into caption text.
        EXPECT_EQ(form.control("lblTitle")->text("Caption"), "From " + textFromPath(dir.file(name))) << name;
    }
    // Converting the child path gives the converted parent followed by the converted name, so each
    // part of a path is converted on its own.
    EXPECT_EQ(textFromPath(dir.file("\xc3\x9c" "bungen")), textFromPath(dir.folder()) + "\xdc" "bungen");
}

TEST_F(LaunchWindowTest, LinkedImagesFollowTheirPrecedence)
{
    dir.write("dep/prfx_", "d1");
    dir.write("dep/d1_imgLogo.gif", pic(10, 10));
    dir.write("dep/d1_imgLogo.ico", pic(32, 32));
    dir.write("dep/d1_imgOptions.jpg", "not a picture");
    dir.write("dep/d1_imgOptions.gif", pic(16, 16));
    dir.write("dep/d1_imgAboutLogo.gif", pic(5, 5));
    dir.write("dep/d1_AboutLogo.jpg", pic(100, 50));
    Control &odd = form.addControl("ImgOdd", ControlKind::Image);
    dir.write("dep/d1_ImgOdd.gif", pic(8, 8));
    // Seen here: for imgLogo the .ico file wins over the .gif. imgOptions ends up with its .gif
    // next to a .jpg that holds no picture. imgAboutLogo takes the prefix_AboutLogo.jpg name over
    // prefix_imgAboutLogo.gif. imgScores has no file and gets nothing. ImgOdd, added after the
    // template, gets no picture even though a file matches its name.
    loadAs(false);

    const auto source = [&](const char *name) {
        PicturePtr p = form.control(name)->get("Picture").picture();
        return p ? p->sourcePath : std::string();
    };
    EXPECT_EQ(source("imgLogo"), dir.folder() + "dep/d1_imgLogo.ico");
    EXPECT_EQ(source("imgOptions"), dir.folder() + "dep/d1_imgOptions.gif");
    EXPECT_EQ(source("imgAboutLogo"), dir.folder() + "dep/d1_AboutLogo.jpg");
    EXPECT_EQ(source("imgScores"), "");
    EXPECT_FALSE(odd.get("Picture").picture());
}

TEST_F(LaunchWindowTest, EveryControlGetsTheLinkCursorAndLosesAutoSize)
{
    dir.write("dep/prfx_", "d1");
    dir.write("dep/d1_cfg.txt", "f.lblLink2.AutoSize True\r\n");
    // After load every control with a MouseIcon shares one cursor picture object. AutoSize is off
    // everywhere except where the design script turns it back on, which shows that the script runs
    // after the reset.
    loadAs(false);
    const PicturePtr cursor = form.control("lblInternetLink")->get("MouseIcon").picture();
    ASSERT_TRUE(cursor);
    for (const auto &c : form.controls()) {
        if (c->hasProperty("MouseIcon")) {
            EXPECT_EQ(c->get("MouseIcon").picture(), cursor) << c->name();
        }
        if (c->hasProperty("AutoSize") && c->name() != "lblLink2") {
            EXPECT_FALSE(c->boolean("AutoSize")) << c->name();
        }
    }
    EXPECT_TRUE(form.control("lblLink2")->boolean("AutoSize"));
}

TEST_F(LaunchWindowTest, MissingDepFolderLeavesTheTemplate)
{
    dir.write("designer/projects/Quiz/elsewhere.txt", "");
    // Without a dep folder the designer role needs no prefix file and writes no cfg file, and the
    // template captions stay.
    loadAs(true, "Quiz"); // no prefix file needed
    EXPECT_FALSE(dir.exists("designer/projects/Quiz/dep/Quiz_cfg.txt"));
    EXPECT_EQ(form.control("lblLearningMode")->text("Caption"), "Learning Mode");
}

TEST_F(LaunchWindowTest, UnloadEndsOnlyTheLauncher)
{
    dir.write("dep/prfx_", "d1");
    loadAs(false);
    LaunchWindow launcher(form, platform, state, nullptr);
    // unload throws ProgramEnded only for the compiled launcher; with a designer role it returns
    // normally.
    EXPECT_THROW(launcher.unload(), ProgramEnded);
    LaunchWindow designer(form, platform, state, &role);
    EXPECT_NO_THROW(designer.unload());
}
