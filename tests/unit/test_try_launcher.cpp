/*
 * Tests prepareTry, which builds a scratch student folder by laying the compiled launcher over the
 * sample tests, and findSamplesFolder, which chooses where those samples come from. The fixture
 * sets up a program folder holding a launcher template, a default image and a Quiz project, plus a
 * samples folder with a catalogue, a test, a player and a dependency. It then points a TryRequest
 * at these folders. Each test calls prepareTry with a FakePlatform and inspects the files it
 * produced and any messages it raised.
 */
#include "fake_platform.h"
#include "project_tools/try_launcher.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace bd;
namespace fs = std::filesystem;

namespace {

// Serves as the content of the default image file in the program folder.
const std::string JpegBytes = std::string("\xFF\xD8\xFF\xE0", 4) + "JFIF";

class TryLauncher : public testing::Test
{
protected:
    TryLauncher()
    {
        dir.write("program/tmpl_", "launcher program");
        // Marks the template as executable so the test can check that its copy keeps the execute
        // bit.
        fs::permissions(dir.file("program/tmpl_"), fs::perms::owner_all);
        dir.write("program/defimg.jpg", JpegBytes);
        dir.write("program/projects/Quiz/dep.txt", "Quiz\\Quiz_cfg.txt\r\n");
        dir.write("program/projects/Quiz/dep/Quiz_cfg.txt", "f.lblTitle.Caption Tried\r\n");
        dir.write("samples/xlptest.dat", "catalogue");
        dir.write("samples/1/test.dat", "test one");
        dir.write("samples/vqc.exe", "player");
        fs::permissions(dir.file("samples/vqc.exe"), fs::perms::owner_all);
        dir.write("samples/dep/flash.exe", "flash");
        request.programFolder = FolderLayout({}, {}, dir.file("program") + "/");
        request.project = FolderLayout(dir.file("program/projects/Quiz") + "/", "Quiz", dir.file("program") + "/");
        request.scratchFolder = dir.file("scratch");
        request.samplesFolder = dir.file("samples");
    }

    test::TempDir dir;
    test::FakePlatform platform;
    TryRequest request;
};

TEST_F(TryLauncher, LaysTheCompiledLauncherOverTheSampleTests)
{
    // The result holds either the prepared folders or an error whose message is shown on failure.
    auto tried = prepareTry(platform, request);
    ASSERT_TRUE(tried) << tried.error().message;
    EXPECT_TRUE(platform.messages.empty()); // no "Compilation Complete!" for a try
    EXPECT_EQ(tried->studentFolder, dir.file("scratch/student/"));
    // With no launcher name given, the program is named after the project: d, then Quiz, then
    // .exe.
    EXPECT_EQ(tried->program, dir.file("scratch/student/dQuiz.exe"));
    // The exam product's part and the launcher's, as a running launcher expects them.
    EXPECT_EQ(dir.read("scratch/student/dQuiz.exe"), "launcher program");
    EXPECT_NE(fs::status(tried->program).permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_NE(fs::status(dir.file("scratch/student/vqc.exe")).permissions() & fs::perms::owner_exec, fs::perms::none);
    // The prefix file holds the program's base name followed by CRLF, and the project's
    // configuration script is copied under that base name.
    EXPECT_EQ(dir.read("scratch/student/dep/prfx_"), "dQuiz\r\n");
    EXPECT_EQ(dir.read("scratch/student/dep/dQuiz_cfg.txt"), "f.lblTitle.Caption Tried\r\n");
    EXPECT_EQ(dir.read("scratch/student/1/test.dat"), "test one");
    EXPECT_EQ(dir.read("scratch/student/dep/flash.exe"), "flash");
    // A try writes no ldesc.txt into the compiled folder.
    EXPECT_FALSE(dir.exists("scratch/compiled/ldesc.txt"));
}

TEST_F(TryLauncher, EachTryStartsFromNothingAndTakesTheLauncherNameGiven)
{
    ASSERT_TRUE(prepareTry(platform, request));
    // Leaves a file from the first try in the student folder, which the second try must remove.
    dir.write("scratch/student/scorelog.htm", "an earlier try's history");
    // The surrounding blanks are trimmed away, while the inner dots are kept in the program and
    // prefix names.
    request.launcherName = " Exam..1 ";
    auto tried = prepareTry(platform, request);
    ASSERT_TRUE(tried) << tried.error().message;
    EXPECT_EQ(tried->program, dir.file("scratch/student/dExam..1.exe"));
    EXPECT_EQ(dir.read("scratch/student/dep/prfx_"), "dExam..1\r\n");
    EXPECT_FALSE(dir.exists("scratch/student/scorelog.htm"));
    // The first try's program is gone too, so the folder holds only the new launcher.
    EXPECT_FALSE(dir.exists("scratch/student/dQuiz.exe"));
}

TEST_F(TryLauncher, RefusalsLeaveNothingToStart)
{
    request.samplesFolder = dir.file("no-samples");
    auto missing = prepareTry(platform, request);
    ASSERT_FALSE(missing);
    // A missing samples folder fails with a message that names the sample tests.
    EXPECT_NE(missing.error().message.find("sample tests"), std::string::npos);

    request.samplesFolder = dir.file("samples");
    request.launcherName = "a/b";
    EXPECT_FALSE(prepareTry(platform, request));
    // A launcher name containing a slash is refused by the compile step, which raises exactly one
    // message naming the forbidden characters.
    ASSERT_EQ(platform.messages.size(), 1u); // the compile's own refusal, naming the reason
    EXPECT_NE(platform.messages[0].text.find("/ or \\"), std::string::npos);
    EXPECT_FALSE(dir.exists("scratch/student"));
}

// A folder counts as a samples folder when it holds xlptest.dat.
TEST(TryFolders, SamplesAreFoundInTheProgramFolderBesideTheProgramThenInTheInstalledData)
{
    test::TempDir dir;
    const std::string none = dir.file("none");
    dir.write("build/samples/xlptest.dat", "");
    // With nothing in the first folder, the samples folder beside the program folder is found.
    EXPECT_EQ(findSamplesFolder(none, dir.file("build"), none), dir.file("build/samples"));
    dir.write("usr/share/brightdeck/samples/xlptest.dat", "");
    fs::create_directories(dir.file("usr/bin"));
    // From usr/bin the search climbs to a share folder, so the returned path contains .. and is
    // normalised before comparing.
    EXPECT_EQ(fs::path(findSamplesFolder(none, dir.file("usr/bin"), none)).lexically_normal(),
              fs::path(dir.file("usr/share/brightdeck/samples")));
    // When no candidate holds the catalogue, the result is an empty string.
    EXPECT_EQ(findSamplesFolder(none, dir.file("elsewhere"), none), "");
    // A program folder with samples of its own uses them first.
    dir.write("mine/samples/xlptest.dat", "");
    EXPECT_EQ(findSamplesFolder(dir.file("mine"), dir.file("build"), none), dir.file("mine/samples"));
}

} // namespace
