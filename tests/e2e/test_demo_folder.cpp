// The demo launcher folder read back with the product's own readers, and the stand-ins copied
// into it run as real child processes.

#include "demo/demo_folder.h"
#include "demo/demo_images.h"
#include "standin/standin.h"
#include "wave/wave_file.h"

#include "core/form.h"
#include "core/strings.h"
#include "core/text_file.h"
#include "delivery/codec.h"
#include "delivery/settings.h"
#include "delivery/test_files.h"
#include "launcher/config_script.h"
#include "launcher/launch_window_template.h"
#include "launcher/script_check.h"
#include "temp_dir.h"

#include <QGuiApplication>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>

namespace fs = std::filesystem;
using namespace bd;
using bd::demo::DemoTest;
using bd::demo::FlashCards;

namespace {

// The catalogue the demo folder is generated from; every test compares the files read back against
// it.
const demo::DemoCatalogue &plan()
{
    return demo::demoCatalogue();
}

// Test folders are numbered from 1: index 0 gives root + "/1".
std::string testFolder(const std::string &root, size_t index)
{
    return root + "/" + std::to_string(index + 1);
}

// One demo folder for the whole suite: writing it is the expensive part.
class DemoFolder : public ::testing::Test
{
protected:
    // The folder is written once for the suite. A failure is kept as text so that each test
    // reports it in SetUp instead of running on a partial folder.
    static void SetUpTestSuite()
    {
        s_dir = std::make_unique<test::TempDir>();
        s_root = s_dir->path() + "/demo";
        const Status written = demo::writeDemoLauncherFolder(s_root);
        s_error = written ? std::string() : written.error().message;
    }
    // Removing the temporary directory deletes the whole demo folder after the last test.
    static void TearDownTestSuite() { s_dir.reset(); }
    void SetUp() override { ASSERT_EQ(s_error, "") << "the generator failed"; }

    // Paths relative to the demo folder's root.
    static std::string file(const std::string &relative) { return s_root + "/" + relative; }

    static std::unique_ptr<test::TempDir> s_dir;
    static std::string s_root;
    static std::string s_error;
};

std::unique_ptr<test::TempDir> DemoFolder::s_dir;
std::string DemoFolder::s_root;
std::string DemoFolder::s_error;

TEST_F(DemoFolder, CatalogueReadsBackWithTheBlankRecordSkipped)
{
    const CatalogueConfig config = readCatalogueConfig(file(std::string(LpCfgFileName)));
    EXPECT_EQ(config.testTitle, plan().testTitle);
    EXPECT_EQ(config.copyright, plan().copyright);
    // The LP test file holds exactly one record.
    EXPECT_EQ(fs::file_size(file(std::string(LpTestFileName))), LpTestRecordLength);

    // The file holds every record, the blank one included, between two named ones.
    const std::string raw = readWholeFile(file(std::string(XlpTestFileName))).valueOr({});
    // The file length must be an exact multiple of the record length, one record per planned name.
    ASSERT_EQ(raw.size(), plan().recordNames.size() * XlpTestRecordLength);
    size_t blanks = 0;
    for (size_t i = 0; i < plan().recordNames.size(); ++i) {
        // The name field is taken at offset 100, 50 characters wide, in each record and trimmed,
        // so a blank record reads as an empty name.
        const std::string name(trimBlanks(raw.substr(i * XlpTestRecordLength + 100, 50)));
        EXPECT_EQ(name, plan().recordNames[i]) << "record " << i + 1;
        if (name.empty()) {
            ++blanks;
            // The blank record is neither the first nor the last one.
            EXPECT_GT(i, 0u);
            EXPECT_LT(i + 1, plan().recordNames.size());
        }
    }
    EXPECT_EQ(blanks, 1u);

    std::vector<std::string> expected;
    for (const DemoTest &t : plan().tests)
        expected.push_back(t.name);
    EXPECT_EQ(readTestNames(file(std::string(XlpTestFileName))), expected);
    // At least three tests are planned, and each has its numbered folder.
    EXPECT_GE(expected.size(), 3u);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(fs::is_directory(testFolder(s_root, i))) << "test folder " << i + 1;
}

TEST_F(DemoFolder, TestDefinitionsDecodeToTheirDescriptionsAndScores)
{
    // Encoding is decided by the settings, the same codec that writes the fields.
    const TextCodec codec = TextCodec::fromSettings();
    using T = TestDefinition;
    for (size_t i = 0; i < plan().tests.size(); ++i) {
        SCOPED_TRACE(plan().tests[i].name);
        const DemoTest &t = plan().tests[i];
        auto def = T::read(testFolder(s_root, i) + "/" + TestDefinitionFileName);
        ASSERT_TRUE(def.ok());
        EXPECT_EQ(def->record().size(), TestDefinitionRecordLength);
        EXPECT_EQ(codec.decode(def->field(T::DescriptionOffset, T::DescriptionWidth)), t.description);
        EXPECT_EQ(codec.decode(def->field(T::MaximumScoreOffset, T::MaximumScoreWidth)),
                  std::to_string(t.maximumScore));
        EXPECT_EQ(codec.decode(def->field(T::PassingScoreOffset, T::PassingScoreWidth)),
                  std::to_string(t.passingScore));
        // Stored encoded, not as plain text.
        EXPECT_NE(def->field(T::DescriptionOffset, T::DescriptionWidth), t.description);
        EXPECT_GT(t.maximumScore, t.passingScore);
        EXPECT_GT(t.passingScore, 0);

        // Everything but the three fields is as a fresh record has it.
        std::string rest = def->record();
        std::string blank = TestDefinition().record();
        for (auto [offset, width] : {std::pair{T::DescriptionOffset, T::DescriptionWidth},
                                     std::pair{T::MaximumScoreOffset, T::MaximumScoreWidth},
                                     std::pair{T::PassingScoreOffset, T::PassingScoreWidth}}) {
            // The field's width in characters is replaced by as many spaces.
            rest.replace(offset, width, width, ' ');
            blank.replace(offset, width, width, ' ');
        }
        EXPECT_EQ(rest, blank);
    }
}

TEST_F(DemoFolder, QuestionCategoriesReadBackInFileOrder)
{
    const TextCodec codec = TextCodec::fromSettings();
    for (size_t i = 0; i < plan().tests.size(); ++i) {
        const DemoTest &t = plan().tests[i];
        SCOPED_TRACE(t.name);
        const std::string path = testFolder(s_root, i) + "/" + QuestionFileName;
        const auto categories = readQuestionCategories(path, codec);
        EXPECT_EQ(categories, demo::questionCategories(t));

        size_t total = 0;
        std::vector<std::string> names;
        for (const auto &[name, count] : t.categories) {
            total += size_t(count);
            names.push_back(name);
            EXPECT_EQ(size_t(std::count(categories.begin(), categories.end(), name)), size_t(count)) << name;
        }
        // Example: categories planned with 40, 35 and 30 questions give 105 records, so the file
        // must be 105 record lengths long.
        EXPECT_EQ(fs::file_size(path), total * QuestionRecordLength);
        // At least 100 questions over at least three categories.
        EXPECT_GE(total, 100u);
        EXPECT_GE(names.size(), 3u);
        // The category list shows them in the order they were planned.
        EXPECT_EQ(distinctCategories(categories), names);
    }
}

TEST_F(DemoFolder, ScriptMarkerFilesDecideTheFlashCards)
{
    const std::string exclusion = settings().exclusionMarker;
    const std::string subset = settings().subsetMarker;
    int excluded = 0, limited = 0;
    for (size_t i = 0; i < plan().tests.size(); ++i) {
        const DemoTest &t = plan().tests[i];
        SCOPED_TRACE(t.name);
        const std::string text = readWholeFile(testFolder(s_root, i) + "/" + ScriptMarkerFileName).valueOr({});
        ASSERT_FALSE(text.empty());
        // The exclusion marker appears exactly for the test without flash cards, and the subset
        // marker exactly for the one with a subset.
        EXPECT_EQ(text.find(exclusion) != std::string::npos, t.flashCards == FlashCards::None);
        EXPECT_EQ(text.find(subset) != std::string::npos, t.flashCards == FlashCards::Subset);
        // After every CR LF pair is removed, no lone CR or LF may remain, so every line ends in CR
        // LF.
        EXPECT_EQ(replaceAll(text, "\r\n", "").find_first_of("\r\n"), std::string::npos) << "CR LF line ends";
        excluded += t.flashCards == FlashCards::None;
        limited += t.flashCards == FlashCards::Subset;
    }
    // The plan has exactly one test of each of the two marker kinds.
    EXPECT_EQ(excluded, 1);
    EXPECT_EQ(limited, 1);
}

TEST_F(DemoFolder, ScriptTakesEffectOnTheTemplateAndShowsTheActionKinds)
{
    // The script file's path comes from the folder layout for the demo prefix.
    const std::string path = FolderLayout(file(""), std::string(demo::DemoPrefix)).scriptFile();
    const std::string text = readWholeFile(path).valueOr({});
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(replaceAll(text, "\r\n", "").find_first_of("\r\n"), std::string::npos) << "CR LF line ends";
    // The prefix file holds the prefix followed by CR LF.
    EXPECT_EQ(readWholeFile(file("dep/prfx_")).valueOr({}), std::string(demo::DemoPrefix) + "\r\n");

    Form form;
    // The script is checked against a freshly built template form; the captions asserted below
    // show its settings applied to that form.
    buildLaunchWindow(form);
    const auto lines = splitLines(text);
    const auto problems = checkScript(form, lines);
    EXPECT_TRUE(problems.empty()) << formatProblems(path, problems);

    EXPECT_EQ(form.window().text("Caption"), "Welcome to %TESTTITLE%");
    EXPECT_EQ(form.control("lblTitle")->text("Caption"), "%TESTTITLE%");
    EXPECT_EQ(form.control("lblCopyRight")->text("Caption"), "%COPYRIGHT%");

    // One control of each action kind, found by what its Tag starts with.
    const std::vector<std::string> kinds = {"<ALERT> %TESTTITLE%", "<ABOUT>", "%DEPFOLDER%\\guide.htm",
                                            "<BEHAVIOR> f.lblSummary.FontBold !_GETPROPERTY(f.lblSummary.FontBold)"};
    // Each kind must start the Tag of at least one control; controls without a Tag property are
    // skipped.
    for (const std::string &kind : kinds) {
        const bool found = std::any_of(form.controls().begin(), form.controls().end(), [&](const auto &c) {
            const auto tag = c->property("Tag");
            return tag.ok() && startsWith(tag->toText(), kind);
        });
        EXPECT_TRUE(found) << kind;
    }
    EXPECT_TRUE(fs::is_regular_file(file(std::string("dep/") + demo::GuideFileName)));
}

TEST_F(DemoFolder, LinkedImagesLoadAtTheirControlsSizes)
{
    for (const demo::LinkedImage &img : demo::demoImages()) {
        SCOPED_TRACE(img.control);
        const QImage image(QString::fromStdString(
            file("dep/" + std::string(demo::DemoPrefix) + "_" + img.control + "." + img.extension)));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), img.width);
        EXPECT_EQ(image.height(), img.height);
        if (img.extension == "ico") {
            // Icons keep transparent corners, so they sit on any column's colour.
            ASSERT_TRUE(image.hasAlphaChannel());
            EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
            int opaque = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    opaque += qAlpha(image.pixel(x, y)) > 200;
            // More than a quarter of the pixels must be nearly opaque, for example more than 256
            // of a 32 x 32 icon.
            EXPECT_GT(opaque, image.width() * image.height() / 4) << "a picture, not an empty icon";
        }
    }
}

TEST_F(DemoFolder, SoundsAreShortMonoPcmThatStartAndEndQuietly)
{
    struct Case
    {
        const char *name;
        double minSeconds, maxSeconds;
    };
    // Allowed lengths in seconds: the start sound is between 0.3 and 0.5, the click between 0.02
    // and 0.04.
    for (const Case &c : {Case{demo::StartSoundFileName, 0.3, 0.5}, Case{demo::ClickSoundFileName, 0.02, 0.04}}) {
        SCOPED_TRACE(c.name);
        const std::string bytes = readWholeFile(file(c.name)).valueOr({});
        const auto info = wave::inspect(bytes);
        ASSERT_TRUE(info.ok()) << info.error().message;
        EXPECT_EQ(info->channels, 1);
        EXPECT_EQ(info->bitsPerSample, 16);
        EXPECT_EQ(info->sampleRate, 22050);
        // At 22050 samples a second, the start sound's bounds mean 6615 to 11025 samples.
        const double seconds = double(info->sampleCount) / info->sampleRate;
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);

        // The file must be a 44-byte header followed only by the 16-bit samples, with no further
        // chunks.
        ASSERT_EQ(bytes.size(), 44 + 2 * info->sampleCount);
        const auto sample = [&](size_t i) {
            // Each sample is rebuilt from two bytes, low byte first, as a signed 16-bit value.
            return int16_t(uint16_t(uint8_t(bytes[44 + 2 * i])) | uint16_t(uint8_t(bytes[45 + 2 * i])) << 8);
        };
        int peak = 0;
        for (size_t i = 0; i < info->sampleCount; ++i)
            peak = std::max(peak, std::abs(int(sample(i))));
        // The peak must exceed a fifth of full scale, 6553, without reaching 32767.
        EXPECT_GT(peak, 32767 / 5) << "audible";
        EXPECT_LT(peak, 32767) << "not clipped";
        // A sound that starts or stops away from zero pops in the speaker.
        EXPECT_LT(std::abs(int(sample(0))), 500);
        EXPECT_LT(std::abs(int(sample(info->sampleCount - 1))), 500);
    }
}

TEST_F(DemoFolder, WritingAgainOverTheFolderSucceeds)
{
    // Writing over an existing folder must succeed without doubling the test list.
    EXPECT_TRUE(demo::writeDemoLauncherFolder(s_root).ok());
    EXPECT_EQ(readTestNames(file(std::string(XlpTestFileName))).size(), plan().tests.size());
}

// The stand-ins as the launcher starts them: program and arguments apart, a run folder, and
// the result variable set so no window opens.
struct ChildRun
{
    int exitCode = -1;
    // Empty when the run folder holds no run record.
    std::string runRecord;
};

ChildRun runStandIn(const std::string &program, const QStringList &args, const std::string &runFolder,
               const std::string &result)
{
    QProcess process;
    process.setProgram(QString::fromStdString(program));
    process.setArguments(args);
    process.setWorkingDirectory(QString::fromStdString(runFolder));
    // The child inherits the test process's environment, including any run log variable set by a
    // test.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(standin::ResultVariable), QString::fromStdString(result));
    process.setProcessEnvironment(env);
    process.start();
    ChildRun run;
    // A bound so a hanging stand-in fails the test instead of stalling the run.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    // The record is read only after the process has ended.
    run.runRecord = readWholeFile(runFolder + "/" + standin::RunRecordFileName).valueOr({});
    return run;
}

std::string expectedRecord(const std::vector<std::string> &args, const std::string &runFolder)
{
    std::string text = "args\n";
    for (const auto &a : args)
        text += a + "\n";
    return text + "cwd " + fs::canonical(runFolder).string() + "\n";
}

TEST_F(DemoFolder, PlayerWritesTheResultLogAndTheRunRecordInItsRunFolder)
{
    const std::string player = file(demo::PlayerFileName);
    const auto perms = fs::status(player).permissions();
    // The player must carry the owner's execute bit to start as a child process.
    ASSERT_NE(perms & fs::perms::owner_exec, fs::perms::none);

    struct Case
    {
        const char *name;
        std::string runFolder;
        std::vector<std::string> args;
        std::string result;
        int exitCode;
        std::optional<std::vector<ResultRecord>> log; // nullopt: no student.log
    };
    const std::string test1 = testFolder(s_root, 0);
    const std::string play = s_root + "/play";
    fs::create_directories(play);
    // "10@3, 7.5" expects two records, kind 2 with value 10 at level "3" and kind 1 with value
    // 7.5; "many" expects exit code 2 and no log.
    const std::vector<Case> cases = {
        {"certification", test1, {test1 + "/"}, "42", 0, std::vector<ResultRecord>{{1, 42.0f, ""}}},
        {"learning, missed questions only", play, {play + "/", "/source", test1 + "/"}, "10@3, 7.5", 0,
         std::vector<ResultRecord>{{2, 10.0f, "3"}, {1, 7.5f, ""}}},
        {"no result", play, {play + "/"}, "none", 0, std::nullopt},
        {"result that is no number", play, {play + "/"}, "many", 2, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A log left by an earlier case is removed so that the existence check reflects this run
        // only.
        fs::remove(c.runFolder + "/" + ResultLogFileName);
        QStringList args;
        for (const auto &a : c.args)
            args << QString::fromStdString(a);
        const ChildRun run = runStandIn(player, args, c.runFolder, c.result);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.runRecord, expectedRecord(c.args, c.runFolder));
        const std::string log = c.runFolder + "/" + ResultLogFileName;
        // A log must exist exactly when the case expects records.
        ASSERT_EQ(fs::exists(log), c.log.has_value());
        if (!c.log)
            continue;
        const auto records = readResultLog(log);
        ASSERT_EQ(records.size(), c.log->size());
        for (size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].kind, (*c.log)[i].kind);
            EXPECT_EQ(records[i].value, (*c.log)[i].value);
            EXPECT_EQ(records[i].level, (*c.log)[i].level);
        }
    }
}

TEST_F(DemoFolder, FlashCardProgramRecordsItsRunAndEndsAtOnceWhenAutomated)
{
    const std::string flash = file(std::string("dep/") + demo::FlashFileName);
    // The flash card program also needs the owner's execute bit.
    ASSERT_NE(fs::status(flash).permissions() & fs::perms::owner_exec, fs::perms::none);
    const std::string test2 = testFolder(s_root, 1);
    const ChildRun run = runStandIn(flash, {QString::fromStdString(test2 + "/")}, test2, "1");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.runRecord, expectedRecord({test2 + "/"}, test2));
    EXPECT_FALSE(fs::exists(test2 + "/" + ResultLogFileName)) << "flash cards score nothing";
}

// The run folder's record is replaced by the next run; the run log named by the variable keeps
// one entry per start of either stand-in, which is what tests count runs by.
TEST_F(DemoFolder, StandInsAppendEveryRunToTheRunLog)
{
    const std::string log = s_root + "/runs.txt";
    fs::remove(log);
    // Set in the test process so that runStandIn's copy of the system environment passes it to
    // each child.
    qputenv(standin::RunLogVariable, QByteArray::fromStdString(log));
    const std::string test1 = testFolder(s_root, 0), test2 = testFolder(s_root, 1);
    const ChildRun first = runStandIn(file(demo::PlayerFileName), {QString::fromStdString(test1 + "/")}, test1, "42");
    const ChildRun second = runStandIn(file(std::string("dep/") + demo::FlashFileName),
                                       {QString::fromStdString(test2 + "/")}, test2, "1");
    const ChildRun third = runStandIn(file(demo::PlayerFileName), {QString::fromStdString(test1 + "/")}, test1, "none");
    // Unset again so that later tests do not append to this log.
    qunsetenv(standin::RunLogVariable);
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(third.exitCode, 0);
    // Each run's record is followed by the run log's end line, in the order the three runs were
    // started.
    const std::string end = std::string(standin::RunLogEnd) + "\n";
    EXPECT_EQ(readWholeFile(log).valueOr({}), expectedRecord({test1 + "/"}, test1) + end
                                                 + expectedRecord({test2 + "/"}, test2) + end
                                                 + expectedRecord({test1 + "/"}, test1) + end);
}

// A run folder that is gone before the stand-in looks at it (a test that cleaned up, a play
// folder renewed meanwhile): the stand-in says so and ends with a failure status, instead of
// dying on an exception where nobody sees it.
TEST_F(DemoFolder, StandInsWhoseRunFolderVanishedSayWhyAndEnd)
{
    struct Case { const char *name; std::string program; };
    for (const Case &c : {Case{"player", file(demo::PlayerFileName)},
                          Case{"flash", file(std::string("dep/") + demo::FlashFileName)}}) {
        SCOPED_TRACE(c.name);
        const std::string gone = s_root + "/vanishing";
        fs::create_directories(gone);
        // The shell enters the folder, removes it and becomes the stand-in, which so starts in
        // a current directory that no longer exists.
        QProcess process;
        process.setProgram(QStringLiteral("/bin/sh"));
        process.setArguments({QStringLiteral("-c"), QStringLiteral("cd \"$1\" && rmdir \"$1\" && exec \"$2\" \"$1\""),
                              QStringLiteral("sh"), QString::fromStdString(gone), QString::fromStdString(c.program)});
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(standin::ResultVariable), QStringLiteral("45"));
        process.setProcessEnvironment(env);
        process.start();
        // The same 60-second bound as runStandIn.
        ASSERT_TRUE(process.waitForFinished(60000));
        const std::string err = process.readAllStandardError().toStdString();
        EXPECT_FALSE(fs::exists(gone)) << "the folder was not removed, so nothing was tested";
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << err;
        EXPECT_EQ(process.exitCode(), 1) << err;
        EXPECT_NE(err.find("the folder it was started in is gone"), std::string::npos) << err;
        EXPECT_EQ(err.find("terminate"), std::string::npos) << err;
    }
}

// The stand-ins' reading of their command line and of the result variable.
TEST(StandIn, CommandLinesSplitAnyWayGiveTheFolderAndTheSource)
{
    struct Case
    {
        std::vector<std::string> args;
        std::string folder, source;
    };
    const std::vector<Case> cases = {
        {{"/t/play/"}, "/t/play/", ""},
        {{"/t/play/", "/source", "/t/3/"}, "/t/play/", "/t/3/"},
        {{"/t/play/ /source /t/3/"}, "/t/play/", "/t/3/"},                 // handed over whole
        {{"/my", "tests/play/", "/source", "/my", "tests/3/"}, "/my tests/play/", "/my tests/3/"}, // split at blanks
        {{"", "/t/play/"}, "/t/play/", ""},                                 // the two blanks after the program
        {{"/source/play/"}, "/source/play/", ""},                           // a folder named like the switch
        {{}, "", ""},
    };
    for (const Case &c : cases) {
        // Each command line, however it was split, must give the same run folder and source
        // folder.
        const auto inv = standin::parseArguments(c.args);
        EXPECT_EQ(inv.folder, c.folder);
        EXPECT_EQ(inv.sourceFolder, c.source);
    }
}

TEST(StandIn, FolderTextsWithBackslashesAndRelativePathsResolve)
{
    test::TempDir dir;
    fs::create_directories(dir.path() + "/play");
    struct Case
    {
        std::string text, expected;
    };
    // Relative texts resolve against the given base, backslashes count as separators, and an empty
    // text gives the base itself.
    const std::vector<Case> cases = {
        {dir.path() + "/play/", dir.path() + "/play/"},
        {"play", dir.path() + "/play"},
        {"play\\", dir.path() + "/play/"},
        {"..\\" + fs::path(dir.path()).filename().string() + "\\play\\", dir.path() + "/play/"},
        {"", dir.path()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fs::path(standin::resolveFolder(c.text, dir.path())).lexically_normal(),
                  fs::path(c.expected).lexically_normal())
            << c.text;
}

TEST(StandIn, ResultTextsBecomeResultRecords)
{
    struct Case
    {
        const char *result;
        bool ok;
        std::vector<ResultRecord> records;
    };
    // Results are separated by blanks or commas; "none" in any case gives no records, and an empty
    // text, trailing junk, a missing or non-numeric level, or "none" with more text fails.
    const std::vector<Case> cases = {
        {"45", true, {{1, 45.0f, ""}}},
        {"7.9", true, {{1, 7.9f, ""}}},
        {"10@1 10@6,3", true, {{2, 10.0f, "1"}, {2, 10.0f, "6"}, {1, 3.0f, ""}}},
        {"none", true, {}},
        {"NONE", true, {}},
        {"", false, {}},
        {"4x", false, {}},
        {"10@", false, {}},
        {"10@two", false, {}},
        {"none 5", false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.result);
        const auto parsed = standin::parseResultText(c.result);
        ASSERT_EQ(parsed.ok(), c.ok);
        if (!c.ok)
            continue;
        // A parse that succeeds must give exactly the expected records, in order.
        ASSERT_EQ(parsed->size(), c.records.size());
        for (size_t i = 0; i < c.records.size(); ++i) {
            EXPECT_EQ((*parsed)[i].kind, c.records[i].kind);
            EXPECT_EQ((*parsed)[i].value, c.records[i].value);
            EXPECT_EQ((*parsed)[i].level, c.records[i].level);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Unless a platform is already chosen, the offscreen one lets the suite run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object exists before any test runs, for the Qt classes the tests use.
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
