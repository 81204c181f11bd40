// The three delivery modes end to end: the real launch window and platform, a generated demo
// folder, real clicks on the flat buttons and the stand-in programs as real child processes.

#include "delivery/codec.h"
#include "delivery/learning_texts.h"
#include "delivery/score_history.h"
#include "delivery/test_files.h"
#include "demo/demo_folder.h"
#include "launcher_app/launcher_session.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_platform.h"
#include "standin/standin.h"
#include "temp_dir.h"

#include <QComboBox>
#include <QDir>
#include <QTest>

#include <filesystem>
#include <QElapsedTimer>

#include <fstream>
#include <sys/stat.h>
#include <sstream>

using namespace bd;
namespace fs = std::filesystem;

namespace {

// The real platform, except that message boxes are answered and recorded, documents are not
// handed to a browser, and ending the program unwinds instead of leaving the test.
class RecordingPlatform : public QtPlatform
{
public:
    // Every message box is answered Yes and recorded as a (title, text) pair. The tests read first
    // as the title and second as the text.
    MessageAnswer messageBox(std::string_view text, std::string_view title, MessageIcon, MessageButtons) override
    {
        messages.emplace_back(std::string(title), std::string(text));
        return MessageAnswer::Yes;
    }
    // The target is recorded and success is reported without opening anything.
    // scoreHistoryIsViewedAndDeleted checks the last entry.
    bool openDocument(const std::string &target) override
    {
        documents.push_back(target);
        return true;
    }
    // Throwing ProgramEnded lets a slot catch the end of the program and go on.
    // closeNextStartsThePlayerAndEndsWithoutAScore relies on this.
    [[noreturn]] void endProgram(int exitCode) override { throw ProgramEnded{exitCode}; }

    // These hold messages and documents in the order they arrived. Slots clear messages before the
    // step they check, so earlier slots cannot add to the count.
    std::vector<std::pair<std::string, std::string>> messages;
    std::vector<std::string> documents;
};

// Reads the whole file as bytes. A file that cannot be opened gives an empty string, so
// scoreLog().size() is 0 for a missing history.
std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string withoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The stand-in's run record: its arguments and the folder it ran in.
struct RunRecord
{
    std::vector<std::string> args;
    std::string cwd;
};

// The first line of the record is skipped. Each later line is either "cwd <folder>", which sets
// cwd (a later one wins), or an argument. For example, the lines "args", "/w/play/", "cwd /w/play"
// give args {"/w/play/"} and cwd "/w/play". The file name is appended to folder directly, so
// folder must end in a separator.
RunRecord readRunRecord(const std::string &folder)
{
    RunRecord r;
    std::istringstream in(readFile(folder + standin::RunRecordFileName));
    std::string line;
    std::getline(in, line); // "args"
    while (std::getline(in, line)) {
        // Records written with CRLF line ends still compare equal once the carriage return is
        // dropped.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // rfind with position 0 tests only for the "cwd " prefix; substr(4) keeps what follows it.
        if (line.rfind("cwd ", 0) == 0)
            r.cwd = line.substr(4);
        else
            r.args.push_back(line);
    }
    return r;
}

} // namespace

// Qt Test runs the private slots in declaration order against one session and one demo folder.
// Later slots depend on what earlier ones leave behind: the score history, the play copy and the
// selected test.
class TestDeliveryEndToEnd : public QObject
{
    Q_OBJECT

private:
    test::TempDir m_dir;
    // m_wf is the demo folder, used as a prefix to which file and folder names are appended
    // directly.
    std::string m_wf;
    // m_platform points at the object m_ownPlatform owns. The session holds that platform by
    // reference, so the session must go first.
    RecordingPlatform *m_platform = nullptr;
    std::unique_ptr<RecordingPlatform> m_ownPlatform;
    std::unique_ptr<LauncherSession> m_session;

    // w and c look controls up by name; c requires the named control to exist.
    QWidget *w(const char *name) { return m_session->window().widgetFor(name); }
    Control &c(const char *name) { return *m_session->form().control(name); }

    // setCurrentIndex alone does not emit activated, which Qt emits only for user interaction. The
    // signal is emitted by hand so the launcher reacts as to a real pick, and the check confirms
    // the app state followed.
    void select(int position)
    {
        auto *list = qobject_cast<QComboBox *>(w("lstTestList"));
        QVERIFY(list);
        list->setCurrentIndex(position);
        emit list->activated(position);
        QCOMPARE(int(appState().selectedTestIndex), position);
    }

    // Only a visible button is clicked, at its centre, so a hidden or missing button fails the
    // check instead of being clicked blindly.
    void clickButton(const char *name)
    {
        QWidget *button = w(name);
        QVERIFY(button && button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    // The whole score history. Slots compare its size before and after a step to see whether
    // anything was appended.
    std::string scoreLog() { return readFile(m_wf + std::string(ScoreLogFileName)); }

private slots:
    void initTestCase()
    {
        m_wf = m_dir.folder();
        const Status written = demo::writeDemoLauncherFolder(m_dir.path());
        QVERIFY2(written.ok(), written.ok() ? "" : written.error().message.c_str());
        QVERIFY(QDir::setCurrent(QString::fromStdString(m_dir.path())));
        installClassicFonts();
        qputenv(standin::ResultVariable, "45");

        // The app state is reset before the session is built on it. The list must hold at least
        // three tests before any slot selects one.
        resetAppState();
        m_ownPlatform = std::make_unique<RecordingPlatform>();
        m_platform = m_ownPlatform.get();
        m_session = std::make_unique<LauncherSession>(*m_platform, appState());
        m_session->start();
        m_session->window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_session->window()));
        QVERIFY(c("lstTestList").items().size() >= 3);
    }

    // Learning mode, step by step: open the categories panel, drop the first category, set ten
    // questions per category and turn the back button off, then launch.
    void learningModeRunsThePlayerOnThePlayCopyAndRecordsTheScore()
    {
        select(0);
        // A click near the top-left corner of the categories image opens wndPanel2.
        QTest::mouseClick(w("imgCategories"), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(w("wndPanel2")->isVisible());
        Control &toUse = c("lstCategoriesToUse");
        QVERIFY(toUse.items().size() >= 2);
        QVERIFY(toUse.setProperty("ListIndex", "0"));
        // The first category is remembered before cmdRemove moves it, so its arrival in the other
        // list can be checked.
        const std::string dropped = toUse.items().front();
        clickButton("cmdRemove");
        QCOMPARE(c("lstCategoriesNotToUse").items(), std::vector<std::string>{dropped});
        auto *perCategory = qobject_cast<QComboBox *>(w("cmbNumOfQuestions"));
        // Position 2 of the count box holds "10", as the next comparison confirms.
        perCategory->setCurrentIndex(2);
        emit perCategory->activated(2);
        QCOMPARE(c("cmbNumOfQuestions").text("Text"), std::string("10"));
        QVERIFY(c("chkEnableBack").setProperty("Value", "0"));

        clickButton("cmdLaunchLearningMode");

        const std::string play = m_wf + "play/";
        const TextCodec codec = TextCodec::fromSettings();
        auto definition = TestDefinition::read(play + TestDefinitionFileName);
        QVERIFY(definition.ok());
        // Reads one fixed-width field of the play copy's definition through the codec from the
        // settings.
        const auto decoded = [&](size_t offset, size_t width) {
            return definition->decodedField(offset, width, codec);
        };
        // The rule text must be built from the categories still in use and "10".
        QCOMPARE(decoded(TestDefinition::RuleTextOffset, TestDefinition::RuleTextWidth),
                 buildRuleText(toUse.items(), "10", false));
        QCOMPARE(decoded(TestDefinition::RuleSwitchOffset, TestDefinition::RuleSwitchWidth), std::string("1"));
        QCOMPARE(decoded(TestDefinition::SecondSwitchOffset, TestDefinition::SecondSwitchWidth), std::string("0"));
        QCOMPARE(decoded(TestDefinition::ShuffleOffset, TestDefinition::ShuffleWidth), std::string("1"));
        QCOMPARE(decoded(TestDefinition::BackButtonFirstOffset, TestDefinition::SwitchWidth), std::string("0"));

        const RunRecord run = readRunRecord(play);
        QCOMPARE(run.args, std::vector<std::string>{play});
        QCOMPARE(withoutTrailingSlash(run.cwd), withoutTrailingSlash(play));

        const std::string log = scoreLog();
        QVERIFY(log.rfind(std::string(ScoreLogHeadLine), 0) == 0);
        QVERIFY(log.find(htmlEscape(c("lstTestList").items()[0])) != std::string::npos);
        // Either the formatted score cell or any cell holding exactly 45 is accepted.
        QVERIFY(log.find("<b><font face=\"Verdana\" size=\"1\">45</font></b>") != std::string::npos
                || log.find(">45<") != std::string::npos);
        QVERIFY(log.find("Used these categories: ") != std::string::npos);
        QVERIFY(m_platform->messages.empty());
    }

    // A named pipe where the score history lies: the run ends at once with the message of a
    // history that could not be written, and the pipe stays a pipe.
    void aPipeAtTheScoreHistoryIsReportedNotWaitedOn()
    {
        // The history is moved aside and a FIFO is made in its place. Opening a FIFO for writing
        // blocks until a reader appears, which the timer below would catch.
        const std::string log = m_wf + std::string(ScoreLogFileName);
        const std::string kept = m_wf + "scorelog.kept";
        QVERIFY(::rename(log.c_str(), kept.c_str()) == 0);
        QVERIFY(::mkfifo(log.c_str(), 0600) == 0);
        m_platform->messages.clear();
        // Certification mode is used so the run tries to append to the history.
        select(1);
        QElapsedTimer timer;
        timer.start();
        clickButton("cmdLaunchCertificationMode");
        // The run itself waits for the stand-in; the history step must add no wait of its own.
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(m_platform->messages.size(), size_t(1));
        QVERIFY(m_platform->messages[0].second.find(std::string(ScoreHistoryKeptText)) != std::string::npos);
        QVERIFY(m_platform->messages[0].second.find("named pipe") != std::string::npos);
        // lstat confirms the path is still a FIFO, not replaced by a regular file.
        struct stat info {};
        QVERIFY(::lstat(log.c_str(), &info) == 0 && S_ISFIFO(info.st_mode));
        // The FIFO is removed and the kept history restored for the slots that follow.
        QVERIFY(::unlink(log.c_str()) == 0);
        QVERIFY(::rename(kept.c_str(), log.c_str()) == 0);
        m_platform->messages.clear();
    }

    void certificationModeDropsOldResultsAndRunsInTheTestFolder()
    {
        select(1);
        const std::string folder = m_wf + "2/";
        // A result of an earlier run must not count.
        QVERIFY(writeResultLog(folder + ResultLogFileName, {ResultRecord{1, 99.0f, ""}}).ok());
        qputenv(standin::ResultVariable, "30");
        // substr(before) below isolates exactly what this launch appended to the history.
        const size_t before = scoreLog().size();

        clickButton("cmdLaunchCertificationMode");
        // The result variable goes back to 45 right after the launch, so later slots see the value
        // initTestCase set.
        qputenv(standin::ResultVariable, "45");

        const RunRecord run = readRunRecord(folder);
        QCOMPARE(run.args, std::vector<std::string>{folder});
        QCOMPARE(withoutTrailingSlash(run.cwd), withoutTrailingSlash(folder));
        const std::string entry = scoreLog().substr(before);
        QVERIFY(entry.find("Standard Test (Default Authored Features)") != std::string::npos);
        QVERIFY(entry.find(">30<") != std::string::npos);
        QVERIFY(entry.find(">99<") == std::string::npos);
    }

    // For each demo test, in folder i + 1, the flash-card button is checked against that test's
    // marker. The old run record and play copy are removed first, so leftovers cannot satisfy the
    // checks; a missing file is not an error for either call.
    void flashCardsFollowTheTestsMarkers()
    {
        const auto &tests = demo::demoCatalogue().tests;
        for (size_t i = 0; i < tests.size(); ++i) {
            const std::string folder = m_wf + std::to_string(i + 1) + "/";
            const std::string play = m_wf + "play/";
            fs::remove(folder + standin::RunRecordFileName);
            fs::remove_all(play);
            m_platform->messages.clear();
            const size_t scoreBefore = scoreLog().size();

            select(int(i));
            clickButton("cmdLaunchFlashcards");

            // None only reports the message and runs nothing. All runs the player in the test's
            // own folder with no play copy. Subset runs it on a play copy whose rule text is the
            // flash-card rule.
            switch (tests[i].flashCards) {
            case demo::FlashCards::None:
                QCOMPARE(m_platform->messages.size(), size_t(1));
                QCOMPARE(m_platform->messages[0].second, std::string("Flash Cards are unavailable for the selected test."));
                QVERIFY(!fs::exists(folder + standin::RunRecordFileName));
                break;
            case demo::FlashCards::All: {
                const RunRecord run = readRunRecord(folder);
                QCOMPARE(run.args, std::vector<std::string>{folder});
                QVERIFY(!fs::exists(play));
                break;
            }
            case demo::FlashCards::Subset: {
                const RunRecord run = readRunRecord(play);
                QCOMPARE(run.args, std::vector<std::string>{play});
                auto definition = TestDefinition::read(play + TestDefinitionFileName);
                QVERIFY(definition.ok());
                QCOMPARE(definition->decodedField(TestDefinition::RuleTextOffset, TestDefinition::RuleTextWidth,
                                                  TextCodec::fromSettings()),
                         flashCardRuleText());
                break;
            }
            }
            QCOMPARE(scoreLog().size(), scoreBefore); // flash cards record nothing
        }
    }

    // The link's tag carries two commands. The click is sent to the logic directly so the
    // ProgramEnded thrown by endProgram reaches this slot.
    void closeNextStartsThePlayerAndEndsWithoutAScore()
    {
        select(0);
        const std::string play = m_wf + "play/";
        fs::remove_all(play);
        const size_t scoreBefore = scoreLog().size();
        QVERIFY(c("cmdLink1").setProperty("Tag", "<CLOSE NEXT>|<LAUNCH LEARNING MODE>"));
        bool ended = false;
        try {
            m_session->logic().controlClicked(c("cmdLink1"));
        } catch (const ProgramEnded &) {
            ended = true;
        }
        QVERIFY(ended);
        // The player is started but not waited on, so the slot polls for its run record and result
        // log, for up to 20 seconds each.
        QTRY_VERIFY_WITH_TIMEOUT(fs::exists(play + standin::RunRecordFileName), 20000);
        // Nobody waits for that player: see it finish here, before the test's folder goes.
        QTRY_VERIFY_WITH_TIMEOUT(fs::exists(play + ResultLogFileName), 20000);
        // The player started this way must add nothing to the history.
        QCOMPARE(scoreLog().size(), scoreBefore);
        // closeNext is put back to false so the slots after this one start from the state they
        // were written for.
        appState().closeNext = false;
    }

    // Viewing hands the history file to the platform. Deleting removes it, and a second view then
    // reports a message titled "No Score History Available" instead of opening anything.
    void scoreHistoryIsViewedAndDeleted()
    {
        QVERIFY(c("cmdLink2").setProperty("Tag", "<VIEW SCORE>"));
        m_session->logic().controlClicked(c("cmdLink2"));
        QCOMPARE(m_platform->documents.back(), m_wf + std::string(ScoreLogFileName));
        clickButton("cmdDeleteScore");
        QVERIFY(!fs::exists(m_wf + std::string(ScoreLogFileName)));
        m_platform->messages.clear();
        clickButton("cmdViewScore");
        QCOMPARE(m_platform->messages.size(), size_t(1));
        QCOMPARE(m_platform->messages[0].first, std::string("No Score History Available"));
    }

    // The session goes before the platform it refers to.
    void cleanupTestCase()
    {
        m_session.reset();
        m_ownPlatform.reset();
    }
};

QTEST_MAIN(TestDeliveryEndToEnd)
#include "tst_delivery_e2e.moc"
