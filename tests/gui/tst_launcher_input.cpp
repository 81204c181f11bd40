// The launch window as a student meets it: double-clicks, the keyboard in the test lists, the
// focus order, the test list's look, and flat buttons that a script changed before their widget
// was made.

#include "controls/flat_button.h"
#include "delivery/test_files.h"
#include "fake_platform.h"
#include "launcher/config_script.h"
#include "launcher/launch_window.h"
#include "launcher/launch_window_template.h"
#include "launcher_folder.h"
#include "platform/qt/qt_convert.h"
#include "views/launch_window_widget.h"

#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QTest>

#include <algorithm>
#include <memory>
#include <tuple>

using namespace bd;

namespace {

// A launcher folder with the given tests (each with its folder), started with the script as
// the launcher program starts it: the whole start-up first, then the window's widgets.
struct Launcher
{
    explicit Launcher(const std::string &script, const std::vector<std::string> &tests = {"Alpha", "Beta", "Gamma"})
    {
        buildLaunchWindow(form);
        dir.write("dep/prfx_", "dT\r\n");
        dir.write("dep/dT_cfg.txt", script);
        for (size_t i = 0; i < tests.size(); ++i) {
            if (!test::writeTestFolder(dir.folder(), int(i + 1), {"About " + tests[i] + ".", "60", "42", {"Cat"}}))
                qFatal("cannot write a test folder");
        }
        if (!writeTestNames(dir.file("xlptest.dat"), tests) || !writeCatalogueConfig(dir.file("lpcfg.dat"), {"", "Net+"}))
            qFatal("cannot write the catalogue");
        platform.currentDir = dir.path();
        logic.load();
        widget = std::make_unique<LaunchWindowWidget>(logic);
        widget->show();
        QApplication::setActiveWindow(widget.get());
        if (!QTest::qWaitForWindowActive(widget.get()))
            qWarning("the launch window did not become active");
    }
    QWidget *w(const char *name) const { return widget->widgetFor(name); }
    Control &c(const char *name) const { return *form.control(name); }
    std::string selectedName() const { return c("lblSelectedTest").text("Caption"); }
    // Every selection of a test plays the click sound once.
    int clickSounds() const
    {
        return int(std::count_if(platform.sounds.begin(), platform.sounds.end(),
                                 [](const std::string &s) { return s.ends_with("click.wav"); }));
    }

    // A double-click as a person makes it: press, release, double-click, release.
    static void doubleClick(QWidget *target, QPoint at)
    {
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
        QTest::mouseDClick(target, Qt::LeftButton, {}, at);
        QTest::mouseRelease(target, Qt::LeftButton, {}, at);
    }

    test::TempDir dir;
    test::FakePlatform platform;
    AppState state;
    Form form;
    LaunchWindow logic{form, platform, state};
    std::unique_ptr<LaunchWindowWidget> widget;
};

int occurrences(const std::string &text, const std::string &part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

} // namespace

class TestLauncherInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installClassicFonts(); }

    void aDoubleClickRunsTheActionOnce()
    {
        // A panel toggle on a link label, a link image and a link button, all moved into view.
        const std::string toggle = "<BEHAVIOR> f.wndPanel1.Visible !_GETPROPERTY(f.wndPanel1.Visible)";
        Launcher l("f.lblLink1.Top 6600\r\nf.lblLink1.Tag " + toggle + "\r\n"
                   "f.imgLink1.Left 9000\r\nf.imgLink1.Top 5000\r\nf.imgLink1.Tag " + toggle + "\r\n"
                   "f.cmdLink1.Top 6600\r\nf.cmdLink1.Left 3000\r\nf.cmdLink1.Tag " + toggle + "\r\n");
        for (const char *name : {"lblLink1", "imgLink1", "cmdLink1"}) {
            QWidget *target = l.w(name);
            QVERIFY2(target && target->isVisible(), name);
            const bool before = l.c("wndPanel1").boolean("Visible");
            Launcher::doubleClick(target, QPoint(3, 3));
            QVERIFY2(l.c("wndPanel1").boolean("Visible") != before, name);
        }

        // The learning mode started once: one test-player run, one score entry.
        QVERIFY(l.c("lstTestList").setProperty("ListIndex", "1"));
        QWidget *launch = l.w("cmdLaunchLearningMode");
        Launcher::doubleClick(launch, launch->rect().center());
        QCOMPARE(l.platform.started.size(), size_t(1));
        QCOMPARE(occurrences(l.dir.read(ScoreLogFileName), "Beta"), 1);
    }

    void theKeyboardInTheListPicksTheTest()
    {
        Launcher l("f.lstTestList2.Visible True\r\n");
        auto *list = qobject_cast<QListView *>(l.w("lstTestList2"));
        QVERIFY(list && list->isVisible());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
        QCOMPARE(l.state.selectedTestIndex, 0);
        QCOMPARE(l.clickSounds(), 1); // one click, one selection

        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentIndex().row(), 1);
        QCOMPARE(l.state.selectedTestIndex, 1);
        QCOMPARE(l.selectedName(), std::string("Beta"));
        QCOMPARE(l.c("lblSummary").text("Caption"), std::string("About Beta."));
        QCOMPARE(l.state.selectedTestFolder, l.dir.folder() + "2/");

        // A click on the entry already chosen picks it again; a double-click picks it once.
        l.platform.sounds.clear();
        const QPoint second = list->visualRect(list->model()->index(1, 0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
        QCOMPARE(l.clickSounds(), 1);
        l.platform.sounds.clear();
        Launcher::doubleClick(list->viewport(), list->visualRect(list->model()->index(2, 0)).center());
        QCOMPARE(l.state.selectedTestIndex, 2);
        QCOMPARE(l.clickSounds(), 1);

        // The drop-down by its keys.
        auto *combo = qobject_cast<QComboBox *>(l.w("lstTestList"));
        QVERIFY(combo);
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(l.state.selectedTestIndex, int(combo->currentIndex()));
        QCOMPARE(l.selectedName(), combo->currentText().toStdString());
    }

    void codeAndScriptLinesSettingThePositionPickTheTest()
    {
        Launcher l("f.lstTestList.ListIndex 1\r\n");
        QCOMPARE(l.state.selectedTestIndex, 1);
        QCOMPARE(l.selectedName(), std::string("Beta"));
        QCOMPARE(qobject_cast<QComboBox *>(l.w("lstTestList"))->currentText(), QStringLiteral("Beta"));

        QVERIFY(l.c("cmdLink1").setProperty("Tag", "<BEHAVIOR> f.lstTestList2.ListIndex 2"));
        l.logic.controlClicked(l.c("cmdLink1"));
        QCOMPARE(l.state.selectedTestIndex, 2);
        QCOMPARE(l.selectedName(), std::string("Gamma"));

        // One test: the single-test case selects it once, though it sets the list's position.
        Launcher one("", {"Solo"});
        QCOMPARE(one.state.selectedTestIndex, 0);
        QCOMPARE(one.selectedName(), std::string("Solo"));
        QCOMPARE(one.clickSounds(), 1);
    }

    void tabIndexDecidesTheFocusOrder()
    {
        {
            Launcher l("");
            QCOMPARE(l.widget->focusWidget(), l.w("lstTestList"));
            // The panel links after the page's buttons, then the icons, which have no TabIndex,
            // left to right.
            const char *flow[] = {"cmdLaunchLearningMode", "cmdLaunchCertificationMode", "cmdLaunchFlashcards",
                                  "cmdViewScore", "cmdDeleteScore", "lblConfigureOptionsLink",
                                  "lblChooseCategoriesLink", "imgOptions", "imgCategories", "imgScores", "imgAbout",
                                  "lstTestList"};
            for (const char *next : flow) {
                QTest::keyClick(l.widget->focusWidget(), Qt::Key_Tab);
                QCOMPARE(l.widget->focusWidget()->objectName(), QString::fromLatin1(next));
            }
        }
        {
            // One test hides the list: the window opens on the first launch button.
            Launcher l("", {"Solo"});
            QCOMPARE(l.widget->focusWidget(), l.w("cmdLaunchLearningMode"));
            QCOMPARE(qobject_cast<FlatButton *>(l.w("cmdLaunchFlashcards"))->currentCell(), FlatButton::NormalCell);
        }
        {
            // A script line moves a control ahead of the one that had its number.
            Launcher l("f.cmdViewScore.TabIndex 0\r\nf.cmdLaunchCertificationMode.TabIndex 1\r\n");
            QCOMPARE(l.widget->focusWidget(), l.w("cmdViewScore"));
            const char *flow[] = {"lstTestList", "cmdLaunchCertificationMode", "cmdLaunchLearningMode"};
            for (const char *next : flow) {
                QTest::keyClick(l.widget->focusWidget(), Qt::Key_Tab);
                QCOMPARE(l.widget->focusWidget()->objectName(), QString::fromLatin1(next));
            }
            // And so does a change made while the window is open.
            QVERIFY(l.c("cmdDeleteScore").setProperty("TabIndex", "0"));
            l.w("cmdDeleteScore")->setFocus();
            QTest::keyClick(l.w("cmdDeleteScore"), Qt::Key_Tab);
            QCOMPARE(l.widget->focusWidget(), l.w("cmdViewScore"));
            QTest::keyClick(l.w("cmdViewScore"), Qt::Key_Tab, Qt::ShiftModifier);
            QCOMPARE(l.widget->focusWidget(), l.w("cmdDeleteScore"));
        }
    }

    void tabStopsOnlyWhereAStudentSeesTheControl()
    {
        // A hidden icon, a link moved out of the window, and a link brought into view.
        Launcher l("f.imgScores.Visible False\r\nf.lblChooseCategoriesLink.Left 12000\r\n"
                   "f.lblLink1.Top 6600\r\nf.lblLink1.Left 300\r\n");
        // Forty presses of Tab: the names of the stops, and those of stops nobody could see.
        QStringList unseen;
        const auto cycle = [&l, &unseen] {
            QStringList seen;
            for (int i = 0; i < 40; ++i) {
                QTest::keyClick(l.widget->focusWidget() ? l.widget->focusWidget() : l.widget.get(), Qt::Key_Tab);
                QWidget *f = l.widget->focusWidget();
                if (!f)
                    break;
                const QRect place(f->mapTo(l.widget.get(), QPoint()), f->size());
                if (!f->isVisible() || !l.widget->rect().intersects(place))
                    unseen << f->objectName();
                seen << f->objectName();
            }
            return seen;
        };
        QStringList seen = cycle();
        for (const char *reached : {"imgOptions", "imgCategories", "imgAbout", "lblConfigureOptionsLink", "lblLink1"})
            QVERIFY2(seen.contains(QLatin1String(reached)), reached);
        for (const char *never : {"imgScores", "lblChooseCategoriesLink", "chkShuffle", "cmdClose1", "Command1",
                                  "lstTestList2", "imgHoverIcons", "imgLogo"})
            QVERIFY2(!seen.contains(QLatin1String(never)), never);
        QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(QLatin1Char(' '))));

        // Picking a test gives the focus to the button parked below the window: the window
        // takes it instead, and Tab goes on after the list.
        auto *combo = qobject_cast<QComboBox *>(l.w("lstTestList"));
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(l.state.selectedTestIndex, 0);
        QCOMPARE(l.widget->focusWidget(), l.widget.get());
        QTest::keyClick(l.widget.get(), Qt::Key_Tab);
        QCOMPARE(l.widget->focusWidget(), l.w("cmdLaunchLearningMode"));

        // An open panel's controls are stops; closed again, they are not.
        QVERIFY(l.c("wndPanel1").setProperty("Visible", "True"));
        seen = cycle();
        for (const char *reached : {"chkShuffle", "optNeverShowAnswer", "cmdApplyTestOptions", "cmdClose1"})
            QVERIFY2(seen.contains(QLatin1String(reached)), reached);
        QVERIFY(l.c("wndPanel1").setProperty("Visible", "False"));
        seen = cycle();
        QVERIFY(!seen.contains(QStringLiteral("chkShuffle")));
        QVERIFY(!seen.contains(QStringLiteral("cmdClose1")));
        QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(QLatin1Char(' '))));
    }

    void returnAndSpaceClickWhatTheMouseClicks()
    {
        Launcher l("");
        const auto focusOn = [&l](const char *name) {
            QWidget *w = l.w(name);
            w->setFocus(Qt::TabFocusReason);
            return w;
        };
        // The keys on the icons and links open the panels as a click does, with its sound, and
        // the focus goes into the panel; Escape closes it as its "X" does and gives the focus back.
        const struct
        {
            const char *control;
            Qt::Key key;
            const char *panel;
            const char *focusInPanel;
        } opens[] = {
            {"imgOptions", Qt::Key_Return, "wndPanel1", "chkShuffle"},
            {"lblConfigureOptionsLink", Qt::Key_Space, "wndPanel1", "chkShuffle"},
            {"imgCategories", Qt::Key_Space, "wndPanel2", "lstCategoriesToUse"},
            {"lblChooseCategoriesLink", Qt::Key_Enter, "wndPanel2", "lstCategoriesToUse"},
            {"imgAbout", Qt::Key_Return, "wndPanel3", "cmdClose4"},
        };
        for (const auto &k : opens) {
            // The mouse first: what a click sounds like.
            l.platform.sounds.clear();
            QTest::mouseClick(l.w(k.control), Qt::LeftButton, {}, QPoint(3, 3));
            QVERIFY2(l.c(k.panel).boolean("Visible"), k.control);
            const int soundsOfAClick = l.clickSounds();
            QVERIFY(soundsOfAClick >= 1);
            l.logic.doClosePanels();

            l.platform.sounds.clear();
            QWidget *opener = focusOn(k.control);
            QTest::keyClick(opener, k.key);
            QVERIFY2(l.c(k.panel).boolean("Visible"), k.control);
            QCOMPARE(l.clickSounds(), soundsOfAClick);
            QCOMPARE(l.widget->focusWidget(), l.w(k.focusInPanel));
            QTest::keyClick(l.widget->focusWidget(), Qt::Key_Escape);
            QVERIFY2(!l.c(k.panel).boolean("Visible"), k.control);
            QCOMPARE(l.widget->focusWidget(), opener);
            QCOMPARE(l.clickSounds(), soundsOfAClick); // closing makes no sound, as the "X" makes none
        }

        // The panel buttons: "X" and "Apply" close, as their click does.
        for (const char *button : {"cmdClose1", "cmdApplyTestOptions"}) {
            QVERIFY(l.c("wndPanel1").setProperty("Visible", "True"));
            QTest::keyClick(focusOn(button), Qt::Key_Space);
            QVERIFY2(!l.c("wndPanel1").boolean("Visible"), button);
        }

        // Flat buttons run their actions as a click does: the same sounds, documents, messages.
        QVERIFY(l.c("lstTestList").setProperty("ListIndex", "0"));
        for (const char *button : {"cmdViewScore", "cmdDeleteScore", "cmdLaunchLearningMode"}) {
            const auto effects = [&l] {
                return std::tuple(l.platform.sounds.size(), l.platform.documents.size(), l.platform.messages.size(),
                                  l.platform.started.size());
            };
            const auto before = effects();
            QTest::mouseClick(l.w(button), Qt::LeftButton, {}, l.w(button)->rect().center());
            const auto byMouse = effects();
            QVERIFY2(byMouse != before, button);
            QTest::keyClick(focusOn(button), Qt::Key_Return);
            const auto byKey = effects();
            QVERIFY2(std::get<0>(byKey) - std::get<0>(byMouse) == std::get<0>(byMouse) - std::get<0>(before), button);
            QVERIFY2(std::get<1>(byKey) - std::get<1>(byMouse) == std::get<1>(byMouse) - std::get<1>(before), button);
            QVERIFY2(std::get<2>(byKey) - std::get<2>(byMouse) == std::get<2>(byMouse) - std::get<2>(before), button);
            QVERIFY2(std::get<3>(byKey) - std::get<3>(byMouse) == std::get<3>(byMouse) - std::get<3>(before), button);
        }

        // A held key clicks once; a key with Ctrl, or another key, clicks nothing.
        l.platform.sounds.clear();
        QWidget *icon = focusOn("imgScores");
        QTest::keyPress(icon, Qt::Key_Space);
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QApplication::sendEvent(icon, &repeat);
        QTest::keyRelease(icon, Qt::Key_Space);
        QTest::keyClick(icon, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClick(icon, Qt::Key_A);
        QCOMPARE(l.clickSounds(), 1); // "<VIEW SCORE>" sounds once

        // The mouse is as it was: a click on an icon runs it without taking the focus.
        QWidget *before = focusOn("cmdLaunchLearningMode");
        QTest::mouseClick(l.w("imgOptions"), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(l.c("wndPanel1").boolean("Visible"));
        QCOMPARE(l.widget->focusWidget(), before);
    }

    void aFocusedLabelOrImageShowsAFocusFrame()
    {
        Launcher l("");
        for (const char *name : {"lblConfigureOptionsLink", "imgOptions", "cmdLaunchLearningMode"}) {
            QWidget *w = l.w(name);
            l.w("lstTestList")->setFocus();
            const QImage plain = w->grab().toImage();
            w->setFocus(Qt::TabFocusReason);
            const QImage framed = w->grab().toImage();
            QVERIFY2(plain != framed, name);
            // The frame runs along the edge (inside the flat button's rim).
            const int inset = qobject_cast<FlatButton *>(w) ? 3 : 0;
            int differing = 0;
            for (int x = inset; x < w->width() - inset; ++x)
                differing += plain.pixel(x, inset) != framed.pixel(x, inset);
            QVERIFY2(differing > (w->width() - 2 * inset) / 3, name);
        }
    }

    void theTestListShowsItsTextInItsOwnColours()
    {
        Launcher l("");
        auto *combo = qobject_cast<QComboBox *>(l.w("lstTestList"));
        QVERIFY(combo);
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(l.c("lstTestList").text("Text"), std::string("lstTestList"));
        // White bold text on the dark teal: inside the frame, left of the arrow, the text's
        // strokes are near white (a dimmed placeholder would be grey on teal at most).
        const QImage image = combo->grab().toImage();
        int white = 0;
        for (int y = 3; y < image.height() - 3; ++y) {
            for (int x = 3; x < image.width() - 24; ++x) {
                const QColor p = image.pixelColor(x, y);
                white += p.red() > 200 && p.green() > 200 && p.blue() > 200 ? 1 : 0;
            }
        }
        QVERIFY2(white >= 30, qPrintable(QStringLiteral("%1 white pixels").arg(white)));
        QVERIFY(combo->font().bold());
    }

    void flatButtonsShowEveryScriptLineInOrder()
    {
        const std::vector<std::string> lines = {"Caption Go on", "FontSize 14", "State 1", "State 2"};
        // cmdLink1 takes the lines before any widget exists, as at start-up, and comes into view
        // later; cmdLink2 is in view first and takes the same lines live. Both must look alike.
        std::string script;
        for (const std::string &line : lines)
            script += "f.cmdLink1." + line + "\r\n";
        script += "f.cmdLaunchCertificationMode.FontSize 14\r\n";
        Launcher l(script);
        QVERIFY(l.c("cmdLink2").setProperty("Top", "6600"));
        auto *twin = qobject_cast<FlatButton *>(l.w("cmdLink2"));
        QVERIFY(twin && twin->isVisible());
        for (const std::string &line : lines)
            QVERIFY(applyScriptLine(l.form, parseScriptLine("f.cmdLink2." + line)));
        QVERIFY(l.c("cmdLink1").setProperty("Top", "6600"));
        QVERIFY(l.c("cmdLink1").setProperty("Left", "6000"));
        auto *late = qobject_cast<FlatButton *>(l.w("cmdLink1"));
        QVERIFY(late && late->isVisible());

        QCOMPARE(twin->currentCell(), FlatButton::FocusedCell); // State 2 kept what State 1 chose
        QCOMPARE(late->currentCell(), FlatButton::FocusedCell);
        QCOMPARE(late->captionRect(), twin->captionRect());
        QCOMPARE(late->fontSize(), 14.0);

        // A template button: the FontSize line left its caption where the template's font put it.
        Launcher plain("");
        const QRect was = qobject_cast<FlatButton *>(plain.w("cmdLaunchCertificationMode"))->captionRect();
        const QRect now = qobject_cast<FlatButton *>(l.w("cmdLaunchCertificationMode"))->captionRect();
        QCOMPARE(now.topLeft(), was.topLeft());
        QVERIFY(now.width() > was.width());
    }
};

QTEST_MAIN(TestLauncherInput)
#include "tst_launcher_input.moc"
