/*
 * Tests how the designer finds its settings file and program folder, and how it fills a per-user
 * program folder from an installed package. Environment variables come through the lookup built by
 * environmentOf, so no real HOME or XDG value is read, and every folder is a TempDir tree. The
 * program folder is chosen from the option, then the setting, then the program file's folder when
 * it holds templates, then the per-user folder. fillProgramFolder copies templates, help, the
 * default picture and the launcher as tmpl_, and answers either with an error or with a list of
 * messages for what it could not copy.
 */
#include "core/user_folders.h"
#include "delivery/settings.h"
#include "designer_app/program_folder.h"
#include "scoped_file_fault.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <sys/stat.h>

using namespace bd;
using bd::test::TempDir;

namespace fs = std::filesystem;

namespace {

// The lambda owns the moved-in map, so the lookup stays valid after the caller's map is gone; a
// name not in the map gives nullopt rather than an empty string.
EnvironmentLookup environmentOf(std::map<std::string, std::string> values)
{
    return [values = std::move(values)](const std::string &name) -> std::optional<std::string> {
        if (auto it = values.find(name); it != values.end())
            return it->second;
        return std::nullopt;
    };
}

// An installation as the package lays it out: <root>/bin/brightdeck-launcher and
// <root>/share/brightdeck with one template, the help page and the default picture.
struct Installation
{
    TempDir dir;
    // The launcher gets owner read, write and execute so the fill tests can check that tmpl_ keeps
    // an executable mode.
    Installation()
    {
        dir.write("bin/brightdeck-launcher", "launcher build 1");
        fs::permissions(dir.file("bin/brightdeck-launcher"), fs::perms::owner_all);
        dir.write("share/brightdeck/templates/Demo/dep.txt", "Demo\\Demo_cfg.txt\r\n\r\n");
        dir.write("share/brightdeck/templates/Demo/dep/Demo_cfg.txt", "f.caption Demo\r\n");
        dir.write("share/brightdeck/help/help.htm", "<h1>help 1</h1>");
        dir.write("share/brightdeck/defimg.jpg", "jpeg 1");
    }
    // The second path does not exist; the fill tests expect the files of this tree's
    // share/brightdeck, found from the bin folder.
    InstalledData data() const { return findInstalledData(dir.file("bin"), "/nowhere/share/brightdeck"); }
};

} // namespace

TEST(UserFolders, FollowTheDesktopsRules)
{
    struct Case
    {
        std::map<std::string, std::string> environment;
        const char *data;
        const char *config;
    };
    // Defaults are HOME/.local/share and HOME/.config with brightdeck added; absolute
    // XDG_DATA_HOME and XDG_CONFIG_HOME replace them, and with no HOME both answers are empty.
    const Case cases[] = {
        {{{"HOME", "/home/ann"}}, "/home/ann/.local/share/brightdeck", "/home/ann/.config/brightdeck"},
        {{{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/data"}, {"XDG_CONFIG_HOME", "/conf"}},
         "/data/brightdeck", "/conf/brightdeck"},
        // A relative or empty XDG value does not count.
        {{{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "data"}, {"XDG_CONFIG_HOME", ""}},
         "/home/ann/.local/share/brightdeck", "/home/ann/.config/brightdeck"},
        {{}, "", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(userDataFolder(environmentOf(c.environment)), c.data);
        EXPECT_EQ(userConfigFolder(environmentOf(c.environment)), c.config);
    }
}

TEST(SettingsFileLookup, TakesTheNamedFileElseTheFirstThatExists)
{
    TempDir dir;
    dir.write("home/.config/brightdeck/brightdeck.ini", "");
    dir.write("program/brightdeck.ini", "");
    const std::string user = dir.file("home/.config/brightdeck/brightdeck.ini");
    const auto env = environmentOf({{"HOME", dir.file("home")}});

    // The candidate folders are tried in order and the first holding a brightdeck.ini wins. An
    // empty entry or a folder without the file is passed over, the user's config file comes last,
    // and the answer is empty when that is missing too. A folder named brightdeck.ini does not
    // count.
    EXPECT_EQ(settingsFilePath({dir.file("named"), dir.file("program")}, env), dir.file("program/brightdeck.ini"));
    EXPECT_EQ(settingsFilePath({"", dir.file("elsewhere")}, env), user);
    EXPECT_EQ(settingsFilePath({dir.file("elsewhere")}, environmentOf({{"HOME", dir.file("nobody")}})), "");
    // The environment's file wins even when it does not exist (it then gives the defaults).
    EXPECT_EQ(settingsFilePath({dir.file("program")},
                               environmentOf({{"HOME", dir.file("home")}, {"BRIGHTDECK_SETTINGS", "/etc/bd.ini"}})),
              "/etc/bd.ini");
    // A folder named brightdeck.ini is no settings file.
    fs::create_directories(dir.file("odd/brightdeck.ini"));
    EXPECT_EQ(settingsFilePath({dir.file("odd")}, env), user);
}

TEST(SettingsFileLookup, RelativeFoldersAreTakenFromTheSettingsFilesFolder)
{
    TempDir dir;
    // Relative paths are joined to conf/ and normalised, so ../exam/launchbay ends as
    // <dir>/exam/launchbay.
    dir.write("conf/a.ini", "[paths]\nprogram_folder = authoring/bd\nshared_folder = ../exam/launchbay\n"
                            "compile_parent = out\n");
    dir.write("conf/b.ini", "[paths]\nprogram_folder = /srv/bd\n");
    const auto relative = loadSettings(dir.file("conf/a.ini"));
    ASSERT_TRUE(relative) << relative.error().message;
    EXPECT_EQ(relative->programFolder, dir.file("conf/authoring/bd"));
    EXPECT_EQ(relative->sharedFolder, dir.file("exam/launchbay"));
    EXPECT_EQ(relative->compileParent, dir.file("conf/out"));
    const auto absolute = loadSettings(dir.file("conf/b.ini"));
    ASSERT_TRUE(absolute) << absolute.error().message;
    EXPECT_EQ(absolute->programFolder, "/srv/bd");
}

TEST(SettingsFile, SystemColoursAreClassicUnlessTheSchoolChoosesTheDesktop)
{
    const struct
    {
        const char *text;
        bool accepted;
        SystemColourSource expected;
    } cases[] = {
        {"", true, SystemColourSource::Classic},
        {"[appearance]\nsystem_colours = classic\n", true, SystemColourSource::Classic},
        {"[appearance]\nsystem_colours = desktop\n", true, SystemColourSource::Desktop},
        {"[Appearance]\nSystem_Colours = Desktop\n", true, SystemColourSource::Desktop},
        // The key belongs to its section: elsewhere it is not this setting.
        {"[paths]\nsystem_colours = desktop\n", true, SystemColourSource::Classic},
        {"[appearance]\nsystem_colours = dark\n", false, SystemColourSource::Classic},
        {"[appearance]\nsystem_colours =\n", false, SystemColourSource::Classic},
    };
    // Each case gets its own folder. An empty file is accepted as Classic, names and values match
    // without regard to case, and a rejected value must be named in the message.
    for (const auto &c : cases) {
        TempDir dir;
        dir.write("bd.ini", c.text);
        const auto loaded = loadSettings(dir.file("bd.ini"));
        ASSERT_EQ(bool(loaded), c.accepted) << c.text;
        if (loaded)
            EXPECT_EQ(loaded->systemColours, c.expected) << c.text;
        else
            EXPECT_NE(loaded.error().message.find("system_colours"), std::string::npos) << loaded.error().message;
    }
}

TEST(SettingsFileLookup, AFileTheEnvironmentNamesMustExist)
{
    TempDir dir;
    dir.write("home/.config/brightdeck/brightdeck.ini", "[codec]\nshift_range = 5\n");
    // A file named by BRIGHTDECK_SETTINGS that does not exist is an error naming it, even though
    // the user's config file exists. Without the variable that file is loaded and its [codec]
    // shift_range is read.
    const auto missing = loadSettingsFor({}, environmentOf({{"HOME", dir.file("home")}, {"BRIGHTDECK_SETTINGS", dir.file("typo.ini")}}));
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().message.find("typo.ini"), std::string::npos);
    const auto found = loadSettingsFor({}, environmentOf({{"HOME", dir.file("home")}}));
    ASSERT_TRUE(found) << found.error().message;
    EXPECT_EQ(found->shiftRange, 5);
}

TEST(ProgramFolder, IsChosenInItsOrder)
{
    TempDir dir;
    fs::create_directories(dir.file("named"));
    fs::create_directories(dir.file("set"));
    fs::create_directories(dir.file("build/templates"));
    fs::create_directories(dir.file("bin"));
    const std::string user = dir.file("home/.local/share/brightdeck");

    struct Case
    {
        std::string option, setting, programFile;
        std::string folder;
        ProgramFolderSource source;
    };
    // Each row drops the source above it. An option wins and loses its trailing slash, then comes
    // the setting, then the program file's folder, which counts because build holds templates. bin
    // holds none, so the per-user path is chosen although it does not exist.
    const Case cases[] = {
        {dir.file("named/"), dir.file("set"), dir.file("build"), dir.file("named"), ProgramFolderSource::Option},
        {"", dir.file("set"), dir.file("build"), dir.file("set"), ProgramFolderSource::Setting},
        {"", "", dir.file("build"), dir.file("build"), ProgramFolderSource::ProgramFile},
        // An installed program's folder (/usr/bin) holds no templates.
        {"", "", dir.file("bin"), user, ProgramFolderSource::PerUser},
    };
    for (const Case &c : cases) {
        const auto chosen = chooseProgramFolder(c.option, c.setting, c.programFile, user);
        ASSERT_TRUE(chosen) << chosen.error().message;
        EXPECT_EQ(chosen->folder, c.folder);
        EXPECT_EQ(chosen->source, c.source);
    }
    EXPECT_FALSE(fs::exists(user)); // choosing creates nothing
}

TEST(ProgramFolder, AnEmptyFolderNamedByTheOptionIsFilledAsThePerUserOneIs)
{
    TempDir dir;
    fs::create_directories(dir.file("empty"));
    fs::create_directories(dir.file("mine/projects"));
    fs::create_directories(dir.file("set"));
    // Here only an empty folder named by the option and the per-user folder are filled; folders
    // from the setting or the program file are not, even when missing, as build is.
    const struct
    {
        ProgramFolderChoice choice;
        bool fills;
    } cases[] = {
        {{dir.file("empty"), ProgramFolderSource::Option}, true},
        // A folder that holds anything is the author's, filled or not.
        {{dir.file("mine"), ProgramFolderSource::Option}, false},
        {{dir.file("set"), ProgramFolderSource::Setting}, false},
        {{dir.file("build"), ProgramFolderSource::ProgramFile}, false},
        {{dir.file("user"), ProgramFolderSource::PerUser}, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fillsFromInstallation(c.choice), c.fills) << c.choice.folder;
}

TEST(ProgramFolder, RefusesAFolderNamedButMissing)
{
    TempDir dir;
    fs::create_directories(dir.file("build/templates"));
    // A named folder that is missing is refused rather than replaced by build, though build holds
    // templates. The option's error names the path and the setting's names the key. With nothing
    // named, no templates beside the program and an empty per-user path, no folder is chosen.
    const auto named = chooseProgramFolder(dir.file("gone"), "", dir.file("build"), dir.file("user"));
    ASSERT_FALSE(named);
    EXPECT_NE(named.error().message.find(dir.file("gone")), std::string::npos);
    const auto set = chooseProgramFolder("", dir.file("gone"), dir.file("build"), dir.file("user"));
    ASSERT_FALSE(set);
    EXPECT_NE(set.error().message.find("[paths] program_folder"), std::string::npos);
    EXPECT_FALSE(chooseProgramFolder("", "", dir.file("bin"), ""));
}

TEST(ProgramFolder, TheFirstStartFillsThePerUserFolderFromTheInstallation)
{
    Installation installed;
    TempDir home;
    const std::string user = home.file("share/brightdeck");

    // The result lists what could not be filled, empty when everything was copied.
    const auto filled = fillProgramFolder(user, installed.data());
    ASSERT_TRUE(filled) << filled.error().message;
    EXPECT_TRUE(filled->empty());
    EXPECT_EQ(home.read("share/brightdeck/templates/Demo/dep/Demo_cfg.txt"), "f.caption Demo\r\n");
    EXPECT_EQ(home.read("share/brightdeck/templates/Demo/dep.txt"), "Demo\\Demo_cfg.txt\r\n\r\n");
    EXPECT_EQ(home.read("share/brightdeck/help/help.htm"), "<h1>help 1</h1>");
    EXPECT_EQ(home.read("share/brightdeck/defimg.jpg"), "jpeg 1");
    EXPECT_EQ(home.read("share/brightdeck/tmpl_"), "launcher build 1");
    // Compiling copies tmpl_ with its mode: a compiled launcher must run.
    EXPECT_NE(fs::status(home.file("share/brightdeck/tmpl_")).permissions() & fs::perms::owner_exec, fs::perms::none);
}

TEST(ProgramFolder, LaterStartsKeepTheAuthorsTemplatesAndRefreshTheProgramsFiles)
{
    Installation installed;
    TempDir home;
    const std::string user = home.file("bd");
    ASSERT_TRUE(fillProgramFolder(user, installed.data()));

    // The author removes the template, puts in a picture of their own and loses the help page;
    // then the package is updated with a launcher built before the first start (a package's
    // files carry their build time).
    fs::remove_all(home.file("bd/templates/Demo"));
    home.write("bd/defimg.jpg", "the author's own picture");
    fs::remove(home.file("bd/help/help.htm"));
    // The update's launcher is dated a day before the existing tmpl_, yet the test expects build
    // 2, so an older time does not stop the refresh.
    const auto earlier = fs::last_write_time(home.file("bd/tmpl_")) - std::chrono::hours(24);
    installed.dir.write("bin/brightdeck-launcher", "launcher build 2");
    fs::last_write_time(installed.dir.file("bin/brightdeck-launcher"), earlier);

    // The author's removed template and own picture are left alone, while the missing help page is
    // restored and tmpl_ is replaced.
    const auto filled = fillProgramFolder(user, installed.data());
    ASSERT_TRUE(filled) << filled.error().message;
    EXPECT_TRUE(filled->empty());
    EXPECT_FALSE(home.exists("bd/templates/Demo"));
    EXPECT_EQ(home.read("bd/defimg.jpg"), "the author's own picture");
    EXPECT_EQ(home.read("bd/tmpl_"), "launcher build 2");
    EXPECT_EQ(home.read("bd/help/help.htm"), "<h1>help 1</h1>");

    // The copy keeps the installed file's time, and an unchanged file is not copied again (a
    // copy would be a new file under the name).
    EXPECT_EQ(fs::last_write_time(home.file("bd/tmpl_")), earlier);
    // The inode number tells whether tmpl_ is still the same file; writing a new file into place
    // would change it.
    const auto inode = [&home](const char *name) {
        struct stat info {};
        ::stat(home.file(name).c_str(), &info);
        return info.st_ino;
    };
    const ino_t before = inode("bd/tmpl_");
    ASSERT_TRUE(fillProgramFolder(user, installed.data()));
    EXPECT_EQ(inode("bd/tmpl_"), before);
}

TEST(ProgramFolder, SaysWhatCouldNotBeFilled)
{
    Installation installed;
    TempDir home;

    // InstalledData takes the share folder first, then the launcher's path. Neither exists here,
    // so the fill succeeds once the folder is made and gives one message for each, in that order.
    InstalledData nothing{home.file("no-share"), home.file("no-bin/brightdeck-launcher")};
    const auto empty = fillProgramFolder(home.file("a"), nothing);
    ASSERT_TRUE(empty) << "the folder itself was made";
    ASSERT_EQ(empty->size(), 2u);
    EXPECT_NE((*empty)[0].find("no-share"), std::string::npos);
    EXPECT_NE((*empty)[1].find("brightdeck-launcher"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(home.file("a")));

    const std::string target = home.file("b/tmpl_");
    // Writing b/tmpl_ fails with ENOSPC. The fill still succeeds with one message naming tmpl_,
    // leaves no tmpl_ behind and copies the other files.
    test::ScopedFileFault fault(test::failStep(FileStep::Write, target, ENOSPC));
    const auto partly = fillProgramFolder(home.file("b"), installed.data());
    ASSERT_TRUE(partly);
    ASSERT_EQ(partly->size(), 1u);
    EXPECT_NE((*partly)[0].find("tmpl_"), std::string::npos);
    EXPECT_FALSE(home.exists("b/tmpl_"));
    EXPECT_EQ(home.read("b/defimg.jpg"), "jpeg 1");

    home.write("file", "not a folder");
    // When the folder cannot be made because its parent is a file, the fill fails outright instead
    // of returning messages.
    EXPECT_FALSE(fillProgramFolder(home.file("file/bd"), installed.data()));
}
