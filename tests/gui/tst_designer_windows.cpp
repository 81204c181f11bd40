/*
 * Drives the designer's windows with Qt Test as an author would. Each test builds a Designer: a
 * temporary program folder holding the template Std, a fake platform and a control window loaded
 * on that folder and waited for until it shows. Modal dialogs are answered by a polling timer
 * armed before the action that opens them. The fake platform records messages, takes queued
 * answers and file picks, and notes started programs and opened documents, which the checks then
 * read. Positions in the design are in units of 15 to a pixel, as the frames, nudges and drags
 * checked here show.
 */
#include "designer/background_window.h"
#include "designer/control_window.h"
#include "designer/design_surface_view.h"
#include "designer/property_grid_widget.h"
#include "typed_keys.h"
#include "fake_platform.h"
#include "platform/qt/qt_convert.h"
#include "designer/multi_tool_dialog.h"
#include "temp_dir.h"
#include "views/launch_window_widget.h"

#include <QAccessible>
#include <QAbstractItemView>
#include <QAction>
#include <QAbstractSpinBox>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

#include <functional>
#include <memory>

using namespace bd;

namespace {

// The script every new project starts from: a comment line, the window caption with a placeholder,
// and the title label's Caption and a Left of 600. Tests compare captions, the grid's Left row and
// the unsaved script against it.
constexpr const char *TemplateScript = "' the template\r\n"
                                       "f.caption Welcome to %TESTTITLE%\r\n"
                                       "f.lblTitle.Caption Practice\r\n"
                                       "f.lblTitle.Left 600\r\n";

// The top of the window without the controls that cover it, so that a band can start there.
constexpr const char *BareTopScript = "f.lblTopWhiteArea.Visible False\r\n"
                                      "f.imgLogo.Visible False\r\n"
                                      "f.lblTitleShadow.Visible False\r\n"
                                      "f.imgHoverIcons.Visible False\r\n";

// Runs f on the modal dialog as soon as it is up; exec() returns when f closes it.
void onModalDialog(std::function<void(QWidget *)> f)
{
    // Polls every 10 ms because exec() blocks the caller. It must therefore be armed before the
    // call that opens the dialog, and it keeps polling until a modal widget appears.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, f] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            // Stopped and scheduled for deletion before f runs, so f, which may spin nested event
            // loops, is called once.
            timer->stop();
            timer->deleteLater();
            f(dialog);
        }
    });
    timer->start();
}

// A check that fails inside a modal dialog's handler returns early; the dialog still closes, so
// the test reports the failure instead of waiting for it.
struct CloseOnExit
{
    QWidget *dialog;
    // Closes only a dialog that is still visible, so a handler that already closed or accepted its
    // dialog is left alone.
    ~CloseOnExit()
    {
        if (dialog->isVisible())
            dialog->close();
    }
};

template<typename T>
T *child(QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QString::fromLatin1(name));
    // qFatal ends the whole test run at once when the named child is missing, rather than handing
    // back a null pointer.
    if (!found)
        qFatal("no %s", name);
    return found;
}

// The inputs of a window (boxes, lists, drop-downs, ticks) that can be seen but that assistive
// technology finds no name for.
QStringList unnamedInputs(QWidget *window)
{
    QStringList unnamed;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Inputs are the widgets an author types into, picks from or presses: line and text edits,
        // drop-downs, item views, spin boxes and every kind of button.
        const bool input = qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)
                           || qobject_cast<QTextEdit *>(w) || qobject_cast<QComboBox *>(w)
                           || qobject_cast<QAbstractItemView *>(w) || qobject_cast<QAbstractSpinBox *>(w)
                           || qobject_cast<QAbstractButton *>(w);
        // Hidden widgets are skipped, so a tab page counts only while it is shown; the caller
        // switches tabs for that reason.
        if (!input || !w->isVisible())
            continue;
        // A drop-down's or spin box's own text box is part of it.
        if (qobject_cast<QComboBox *>(w->parentWidget()) || qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
            continue;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        // A widget with no accessible interface also counts as unnamed. It is listed by its object
        // name, or by its class name when it has no object name.
        if (!iface || iface->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    }
    return unnamed;
}

} // namespace

class TestDesignerWindows : public QObject
{
    Q_OBJECT

private:
    // A program folder with the template Std, and the designer started on it.
    struct Designer
    {
        // Writes the template's dependency list and script, points the fake platform's current
        // folder and program path into the temporary folder, and loads the window there. The run
        // stops if the window never shows.
        explicit Designer(const char *templateScript = TemplateScript)
        {
            dir.write("templates/Std/dep.txt", "Std\\Std_cfg.txt\r\n");
            dir.write("templates/Std/dep/Std_cfg.txt", templateScript);
            platform.currentDir = dir.path();
            platform.programPath = dir.file("brightdeck");
            window = std::make_unique<ControlWindow>(platform, state);
            window->load(dir.path());
            if (!QTest::qWaitForWindowExposed(window.get()))
                qFatal("the control window does not show");
        }
        // Turns off the question about unsaved work, so tearing down a modified surface cannot
        // block on a message.
        ~Designer()
        {
            // Nothing may ask about unsaved work while the test tears down.
            if (DesignSurface *s = window->surface())
                s->askBeforeClose(false);
        }

        QAction *action(const char *name) { return child<QAction>(window.get(), name); }
        template<typename T>
        T *w(const char *name) { return child<T>(window.get(), name); }

        // New project through the dialog, as an author types it.
        void createProject(const QString &name)
        {
            // Armed before mnuNew triggers, because the dialog runs modally inside trigger(). The
            // name field is cleared first, and Command2 creates the project.
            onModalDialog([name](QWidget *dialog) {
                auto *text = child<QLineEdit>(dialog, "Text1");
                text->clear();
                QTest::keyClicks(text, name);
                QTest::mouseClick(child<QPushButton>(dialog, "Command2"), Qt::LeftButton);
            });
            action("mnuNew")->trigger();
        }

        LaunchWindowWidget &surface() { return window->surface()->window(); }
        Control &control(const char *name) { return *window->surface()->form().control(name); }
        // The saved script is at projects/<name>/dep/<name>_cfg.txt below the program folder.
        std::string script(const char *project = "Quiz")
        {
            return dir.read(std::string("projects/") + project + "/dep/" + project + "_cfg.txt");
        }
        // A press on a widget of the surface, moves to places given from the press on, and the
        // release: the mouse travels over the surface while the widget moves away under it.
        void drag(QWidget *widget, Qt::MouseButton button, QPoint at, const QList<QPoint> &travel)
        {
            // The press goes to the widget in its own coordinates, but the moves and the release
            // go to the surface at start plus each offset, because the widget moves under the
            // cursor. For example, a press at (10, 10) with travel (20, 10) then (40, 6) ends 40
            // pixels right of and 6 pixels below the press.
            const QPoint start = widget->mapTo(&surface(), at);
            QTest::mousePress(widget, button, {}, at);
            for (const QPoint &t : travel)
                QTest::mouseMove(&surface(), start + t);
            QTest::mouseRelease(&surface(), button, {}, start + travel.last());
        }

        // Design Mode and a control chosen by a click on it, as an author starts.
        QWidget *chooseInDesignMode(const char *name)
        {
            // Design Mode is selected only when it is not already selected; the click at (2, 2)
            // then chooses the control under it.
            if (!window->designModeSelected())
                window->selectDesignMode();
            QWidget *widget = surface().widgetFor(name);
            QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(2, 2));
            return widget;
        }
        void ctrl(QWidget *target, Qt::Key key)
        {
            // Shortcuts reach only the active window, so ctrl waits for activation first. A failed
            // wait returns from ctrl without sending the key.
            target->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(target));
            QTest::keyClick(target, key, Qt::ControlModifier);
        }

        test::TempDir dir;
        test::FakePlatform platform;
        AppState state;
        std::unique_ptr<ControlWindow> window;
    };

private slots:
    // Runs once, before the first test.
    void initTestCase() { installClassicFonts(); }

    // With no project open: the window titles, the menu entries enabled and their shortcuts,
    // Preview checked with Design disabled, an empty chooser showing its placeholder, and no grid.
    void startsWithNoProject()
    {
        Designer d;
        QVERIFY(!d.window->surface());
        QCOMPARE(d.window->windowTitle(), QStringLiteral("Velmora Brightdeck"));
        QCOMPARE(d.window->background().windowTitle(), QStringLiteral("Korrin Velmora Brightdeck"));
        QCOMPARE(d.window->background().title(), QStringLiteral("No Project Selected"));
        QVERIFY(d.window->background().isVisible());
        // The background strip spans the full width of its screen.
        QCOMPARE(d.window->background().width(), d.window->background().screen()->geometry().width());
        QVERIFY(d.action("mnuNew")->isEnabled());
        QVERIFY(d.action("mnuOpen")->isEnabled());
        QVERIFY(!d.action("mnuSave")->isEnabled());
        QCOMPARE(d.action("mnuExit")->text(), QStringLiteral("E&xit "));
        QCOMPARE(d.action("mnuNew")->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
        QCOMPARE(d.action("mnuOpen")->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
        QCOMPARE(d.action("mnuSave")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
        QCOMPARE(d.action("mnuHelp")->shortcut(), QKeySequence(QStringLiteral("F1")));
        QCOMPARE(d.action("mnuRedo")->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))}));
        QVERIFY(!d.w<QPushButton>("Option1")->isEnabled());
        QVERIFY(d.w<QPushButton>("Option2")->isChecked());
        auto *chooser = d.w<QComboBox>("Combo1");
        QCOMPARE(chooser->count(), 0);
        QCOMPARE(chooser->currentIndex(), -1);
        QCOMPARE(chooser->placeholderText(), QStringLiteral("-- Choose a Control --"));
        QVERIFY(!d.window->gridView());
        QVERIFY(d.w<QWidget>("gridPlace")->isHidden());
    }

    void theControlWindowSitsBelowTheTitleStripsFrame()
    {
        Designer d;
        // The control window sits wholly below the strip's frame.
        QVERIFY(d.window->frameGeometry().top() > d.window->background().frameGeometry().bottom());

        // A window manager frames the strip once it is on screen: the window below waits for
        // that before it shows.
        BackgroundWindow strip;
        strip.placeAtTop();
        QWidget below;
        below.resize(120, 80);
        strip.show();
        strip.showBelow(below);
        QVERIFY(QTest::qWaitForWindowExposed(&below));
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
        // QRect::bottom is the frame's last row, so this leaves 8 pixels between the strip's frame
        // and the window below.
        QCOMPARE(below.pos().y(), strip.frameGeometry().bottom() + 9);
    }

    void newProjectThroughTheDialog()
    {
        Designer d;
        // A name with a forbidden character is refused and the dialog stays open for another.
        onModalDialog([&d](QWidget *dialog) {
            auto *create = child<QPushButton>(dialog, "Command2");
            // Create stays disabled until a name is typed.
            QVERIFY(!create->isEnabled());
            QCOMPARE(child<QComboBox>(dialog, "Combo1")->currentText(), QStringLiteral("Std"));
            auto *text = child<QLineEdit>(dialog, "Text1");
            QTest::keyClicks(text, QStringLiteral("a:b"));
            QVERIFY(create->isEnabled());
            QTest::mouseClick(create, Qt::LeftButton);
            QCOMPARE(d.platform.messages.size(), size_t(1));
            QVERIFY(dialog->isVisible());
            text->clear();
            QTest::keyClicks(text, QStringLiteral("  Quiz "));
            QTest::mouseClick(create, Qt::LeftButton);
        });
        d.action("mnuNew")->trigger();

        QCOMPARE(d.platform.messages.at(0).text, std::string("Invalid Project Name (cannot include symbols ? : *  < > |).\""));
        QVERIFY(d.window->surface());
        QCOMPARE(d.window->surface()->document().projectName(), std::string("Quiz"));
        QCOMPARE(d.w<QLineEdit>("txtName")->text(), QStringLiteral("Quiz"));
        QCOMPARE(d.window->background().title(), QStringLiteral("Quiz"));
        QVERIFY(d.surface().isVisible());
        QCOMPARE(d.surface().windowTitle(), QStringLiteral("Welcome to %TESTTITLE%"));
        QCOMPARE(d.w<QLineEdit>("txtCaption")->text(), QStringLiteral("Welcome to %TESTTITLE%"));
        QCOMPARE(d.control("lblTitle").text("Caption"), std::string("Practice"));
        // The new project's dependency list names its script as Quiz\Quiz_cfg.txt, followed by an
        // empty line.
        QCOMPARE(d.dir.read("projects/Quiz/dep.txt"), std::string("Quiz\\Quiz_cfg.txt\r\n\r\n"));
        QVERIFY(!d.action("mnuNew")->isEnabled());
        QVERIFY(!d.action("mnuOpen")->isEnabled());
        QVERIFY(d.action("mnuSave")->isEnabled());
        QVERIFY(d.w<QPushButton>("Option1")->isEnabled());
        QVERIFY(!d.w<QWidget>("gridPlace")->isHidden());
        QVERIFY(d.window->gridView());
    }

    void dependencyFilesThroughTheDialog()
    {
        Designer d;
        d.createProject(QStringLiteral("Quiz"));
        QVERIFY(d.window->surface());
        d.dir.write("elsewhere/manual.pdf", "pdf");
        d.dir.write("projects/Quiz/dep/.hidden", "x");
        d.dir.write("elsewhere/Тест.pdf", "pdf");
        d.platform.messages.clear();
        // The file picks are taken in order: the Cyrillic name first, then manual.pdf. The answers
        // are taken in order too: Ok for the refusal notice, No for the first removal and Yes for
        // the second.
        d.platform.fileAnswers.push_back(d.dir.file("elsewhere/Тест.pdf"));
        d.platform.fileAnswers.push_back(d.dir.file("elsewhere/manual.pdf"));
        d.platform.answers = {MessageAnswer::Ok, MessageAnswer::No, MessageAnswer::Yes};
        onModalDialog([](QWidget *dialog) {
            const CloseOnExit closer{dialog};
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Launcher Dependency Files"));
            auto *files = child<QListWidget>(dialog, "File1");
            auto *remove = child<QPushButton>(dialog, "Command2");
            // The list starts with the project script alone and nothing selected, so Remove is
            // disabled.
            QCOMPARE(files->count(), 1);
            QVERIFY(!remove->isEnabled());
            // A name the list could only write with "?" is refused, and said.
            QTest::mouseClick(child<QPushButton>(dialog, "Command1"), Qt::LeftButton);
            QCOMPARE(files->count(), 1);
            QTest::mouseClick(child<QPushButton>(dialog, "Command1"), Qt::LeftButton);
            QCOMPARE(files->count(), 2);
            QCOMPARE(files->item(0)->text(), QStringLiteral("manual.pdf"));
            // No keeps the file; Yes removes it, and Remove waits for another pick.
            files->setCurrentRow(1);
            QVERIFY(remove->isEnabled());
            QTest::mouseClick(remove, Qt::LeftButton);
            QCOMPARE(files->count(), 2);
            QTest::mouseClick(remove, Qt::LeftButton);
            QCOMPARE(files->count(), 1);
            QVERIFY(!remove->isEnabled());
            QTest::mouseClick(child<QPushButton>(dialog, "Command3"), Qt::LeftButton);
        });
        QTest::mouseClick(d.w<QPushButton>("Command4"), Qt::LeftButton);
        QCOMPARE(d.platform.messages.size(), size_t(3));
        // The refusal names the code page and the file's type, and the file is not copied into the
        // project.
        QVERIFY(d.platform.messages.at(0).text.find("Windows-1252") != std::string::npos);
        QVERIFY(d.platform.messages.at(0).text.find(".pdf") != std::string::npos);
        QVERIFY(!d.dir.exists("projects/Quiz/dep/Тест.pdf"));
        // The refusal notice is dropped, so the first remaining message is the removal question.
        d.platform.messages.erase(d.platform.messages.begin());
        QCOMPARE(d.platform.messages.at(0).title, std::string("Are You Sure?"));
        QCOMPARE(d.platform.messages.at(0).text,
                 std::string("Are you sure you want to remove the following file:\r\n\r\nQuiz_cfg.txt\r\n"));
        QVERIFY(!d.dir.exists("projects/Quiz/dep/Quiz_cfg.txt"));
        // The removed script's entry is gone, manual.pdf takes its place, and the empty line is
        // kept.
        QCOMPARE(d.dir.read("projects/Quiz/dep.txt"), std::string("Quiz\\manual.pdf\r\n\r\n"));
    }

    void compileThroughTheDialog()
    {
        Designer d;
        // The compile copies tmpl_ to compile/dExam1.exe and defimg.jpg to compile/dExam1.jpg, as
        // the final checks show; the picture starts with JPEG header bytes.
        d.dir.write("tmpl_", "launcher");
        const std::string picture("\xFF\xD8\xFF\xE0 JPEG", 9);
        d.dir.write("defimg.jpg", picture);
        d.createProject(QStringLiteral("Quiz"));
        QVERIFY(d.window->surface());
        d.platform.messages.clear();

        // Refused in Design Mode before anything opens.
        d.window->selectDesignMode();
        QTest::mouseClick(d.w<QPushButton>("Command5"), Qt::LeftButton);
        QCOMPARE(d.platform.messages.size(), size_t(1));
        QCOMPARE(d.platform.messages.at(0).text, std::string("Please exit 'Design Mode' before compiling."));
        d.window->selectPreviewMode();

        d.platform.messages.clear();
        // The one queued answer, No, declines saving first.
        d.platform.answers = {MessageAnswer::No};
        onModalDialog([](QWidget *dialog) {
            const CloseOnExit closer{dialog};
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Compile for Velmora Developer"));
            auto *description = child<QWidget>(dialog, "Text2");
            QVERIFY(description->isEnabled());
            // Choosing Option2 disables the description box.
            QTest::mouseClick(child<QWidget>(dialog, "Option2"), Qt::LeftButton);
            QVERIFY(!description->isEnabled());
            // Under each choice, the folder it resolves to here.
            QVERIFY(!child<QLabel>(dialog, "lblSharedFolder")->text().isEmpty());
            QVERIFY(child<QLabel>(dialog, "lblCompileFolder")->text().endsWith(QStringLiteral("compile/")));
            // An empty name keeps the dialog open.
            QTest::mouseClick(child<QPushButton>(dialog, "Command2"), Qt::LeftButton);
            QVERIFY(dialog->isVisible());
            // The name is typed with spaces around it, and the launcher comes out as dExam1:
            // trimmed and prefixed with d.
            QTest::keyClicks(child<QLineEdit>(dialog, "Text1"), QStringLiteral(" Exam1 "));
            QTest::mouseClick(child<QPushButton>(dialog, "Command2"), Qt::LeftButton);
        });
        QTest::mouseClick(d.w<QPushButton>("Command5"), Qt::LeftButton);
        // Three messages: the save offer, the empty-name notice from the first Command2 click, and
        // the completion notice.
        QCOMPARE(d.platform.messages.size(), size_t(3));
        QCOMPARE(d.platform.messages.at(0).title, std::string("Save Project First?"));
        QCOMPARE(d.platform.messages.at(1).text, std::string("Please enter a name for this launcher."));
        // The Part's words, then where the launcher is, and the offer to open that folder (taken).
        QCOMPARE(d.platform.messages.at(2).text, "Compilation Complete!\r\n\r\nThe launcher dExam1.exe is in "
                                                     + d.dir.file("compile/") + "\r\n\r\nOpen this folder?");
        QCOMPARE(d.platform.documents, std::vector<std::string>{d.dir.file("compile/")});
        QCOMPARE(d.dir.read("compile/dExam1.exe"), std::string("launcher"));
        QCOMPARE(d.dir.read("compile/dExam1.jpg"), picture);
        QCOMPARE(d.dir.read("compile/dep/dExam1/prfx_"), std::string("dExam1\r\n"));
        QVERIFY(d.dir.exists("compile/dep/dExam1/dExam1_cfg.txt"));
    }

    void tryAsAStudentFromTheFileMenu()
    {
        Designer d;
        d.dir.write("tmpl_", "launcher");
        d.dir.write("defimg.jpg", std::string("\xFF\xD8\xFF\xE0 JPEG", 9));
        d.dir.write("samples/xlptest.dat", "catalogue");
        d.dir.write("samples/vqc.exe", "player");
        // XDG_CACHE_HOME is pointed into the temporary folder so the trial copy lands there; it is
        // unset right after the trigger because the copy is made inside it.
        qputenv("XDG_CACHE_HOME", QByteArray::fromStdString(d.dir.file("cache")));
        d.createProject(QStringLiteral("Quiz"));
        QVERIFY(d.window->surface());
        QVERIFY(d.action("mnuTry")->isEnabled());

        d.platform.messages.clear();
        d.platform.answers = {MessageAnswer::No}; // not saved first
        d.action("mnuTry")->trigger();
        qunsetenv("XDG_CACHE_HOME");
        QCOMPARE(d.platform.messages.size(), size_t(1));
        QCOMPARE(d.platform.messages.at(0).title, std::string("Save Project First?"));
        // The trial copy goes to cache/brightdeck/try/<project>/student/, with the launcher named
        // d<project>.exe, and it is started in that folder without waiting.
        const std::string student = d.dir.file("cache/brightdeck/try/Quiz/student/");
        QCOMPARE(d.platform.started.size(), size_t(1));
        QCOMPARE(d.platform.started.at(0).program, student + "dQuiz.exe");
        QCOMPARE(d.platform.started.at(0).workingFolder, student);
        QVERIFY(!d.platform.started.at(0).willWait);
        QCOMPARE(d.dir.read("cache/brightdeck/try/Quiz/student/dep/prfx_"), std::string("dQuiz\r\n"));
        QCOMPARE(d.dir.read("cache/brightdeck/try/Quiz/student/vqc.exe"), std::string("player"));
        QVERIFY(d.dir.exists("cache/brightdeck/try/Quiz/student/dep/dQuiz_cfg.txt"));

        // As for a compile, a design with a problem is listed first, and No goes back.
        d.dir.write("projects/Quiz/dep/Quiz_cfg.txt", d.script() + "f.cmdViewScore.Tag <OPTION>\r\n");
        d.platform.messages.clear();
        d.platform.answers = {MessageAnswer::No, MessageAnswer::No};
        d.action("mnuTry")->trigger();
        QCOMPARE(d.platform.messages.size(), size_t(2));
        QCOMPARE(d.platform.messages.at(1).title, std::string("Design Check"));
        QCOMPARE(d.platform.started.size(), size_t(1));

        // As for a compile, Design Mode refuses.
        d.platform.messages.clear();
        d.window->selectDesignMode();
        d.action("mnuTry")->trigger();
        QCOMPARE(d.platform.messages.size(), size_t(1));
        QCOMPARE(d.platform.messages.at(0).text, std::string("Please exit 'Design Mode' before compiling."));
        QCOMPARE(d.platform.started.size(), size_t(1));
    }

    void theDesignCheckComesBeforeTheCompileDialog()
    {
        Designer d;
        d.createProject(QStringLiteral("Quiz"));
        QVERIFY(d.window->surface());
        // The saved design holds an action the launcher could not carry out.
        const std::string saved = d.script() + "f.cmdViewScore.Tag <BEHAVIOR> f.lblNope.Visible True\r\n";
        d.dir.write("projects/Quiz/dep/Quiz_cfg.txt", saved);
        const int line = int(std::count(saved.begin(), saved.end(), '\n'));
        bool opened = false;
        // Records only whether the compile dialog opened, and closes it at once if it did.
        onModalDialog([&opened](QWidget *dialog) {
            const CloseOnExit closer{dialog};
            opened = true;
        });

        // Go back: no compile dialog.
        d.platform.messages.clear();
        // The first No declines saving, and the second No goes back at the design check.
        d.platform.answers = {MessageAnswer::No, MessageAnswer::No};
        QTest::mouseClick(d.w<QPushButton>("Command5"), Qt::LeftButton);
        QCOMPARE(d.platform.messages.size(), size_t(2));
        const auto &question = d.platform.messages.at(1);
        QCOMPARE(question.title, std::string("Design Check"));
        // The question names the line and the control of the problem action, and also the unknown
        // control it refers to.
        QVERIFY2(question.text.find("Line " + std::to_string(line) + ", control cmdViewScore") != std::string::npos,
                 question.text.c_str());
        QVERIFY(question.text.find("lblNope") != std::string::npos);
        QVERIFY(!opened);

        // Compile anyway: the dialog opens.
        d.platform.messages.clear();
        // Yes at the design check compiles anyway, so the compile dialog opens.
        d.platform.answers = {MessageAnswer::No, MessageAnswer::Yes};
        QTest::mouseClick(d.w<QPushButton>("Command5"), Qt::LeftButton);
        QVERIFY(opened);
    }

    void imageLinkingThroughTheDoubleClick()
    {
        Designer d;
        d.createProject(QStringLiteral("Quiz"));
        QVERIFY(d.window->surface());
        d.dir.write("pictures/logo.gif", "GIF89aPIC 40 30"); // a GIF the test platform decodes
        d.dir.write("projects/Quiz/dep/Quiz_imgLogo.jpg", "old");
        QWidget *logo = d.surface().widgetFor("imgLogo");
        bool opened = false;

        // Preview Mode: a double-click is the student's and opens nothing, not even a moment later.
        bool looked = false;
        // Looks once, 100 ms later, for any modal dialog and closes it if there is one. A dialog
        // opened by the double-click would then be noted without blocking the test.
        QTimer::singleShot(100, [&opened, &looked] {
            if (QWidget *dialog = QApplication::activeModalWidget()) {
                opened = true;
                dialog->close();
            }
            looked = true;
        });
        QTest::mouseDClick(logo, Qt::LeftButton, {}, QPoint(2, 2));
        QTRY_VERIFY(looked);
        QVERIFY(!opened);

        d.chooseInDesignMode("imgLogo");
        // The file pick answers with logo.gif. The handler flips Stretch and presses Command2 and
        // then Command3, and the checks after it show the GIF linked, the old JPEG gone and
        // Stretch flipped.
        d.platform.fileAnswers.push_back(d.dir.file("pictures/logo.gif"));
        onModalDialog([&opened](QWidget *dialog) {
            const CloseOnExit closer{dialog};
            opened = true;
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Image Browser"));
            QCOMPARE(child<QGroupBox>(dialog, "Frame1")->title(), QStringLiteral("imgLogo"));
            auto *stretch = child<QCheckBox>(dialog, "Check1");
            stretch->setChecked(!stretch->isChecked());
            QTest::mouseClick(child<QPushButton>(dialog, "Command2"), Qt::LeftButton);
            QTest::mouseClick(child<QPushButton>(dialog, "Command3"), Qt::LeftButton);
        });
        const bool stretchBefore = d.control("imgLogo").boolean("Stretch");
        QTest::mouseDClick(logo, Qt::LeftButton, {}, QPoint(2, 2));
        QTRY_VERIFY(opened);
        QCOMPARE(d.platform.fileDialogs.size(), size_t(1));
        // The filter handed to the platform's file dialog, as pairs of label and patterns
        // separated by "|".
        QCOMPARE(d.platform.fileDialogs.at(0),
                 std::string("ALL SUPPORTED IMAGES|*.gif;*.jpg;*.jpeg;*.ico|JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg|"
                             "GIF (*.gif)|*.gif|ICON (*.ico)|*.ico|All files (*)|*"));
        QCOMPARE(d.dir.read("projects/Quiz/dep/Quiz_imgLogo.gif"), std::string("GIF89aPIC 40 30"));
        QVERIFY(!d.dir.exists("projects/Quiz/dep/Quiz_imgLogo.jpg"));
        // The linked picture gets its own entry after the script's empty line.
        QCOMPARE(d.dir.read("projects/Quiz/dep.txt"), std::string("Quiz\\Quiz_cfg.txt\r\n\r\nQuiz\\Quiz_imgLogo.gif\r\n"));
        QCOMPARE(d.control("imgLogo").boolean("Stretch"), !stretchBefore);
        QVERIFY(d.platform.decodedPaths.back().find("Quiz_imgLogo.gif") != std::string::npos);
        // The surface shows the linked picture at once, and the link is one step to undo.
        const PicturePtr shown = d.control("imgLogo").get("Picture").picture();
        QVERIFY(shown && shown->sourcePath.find("Quiz_imgLogo.gif") != std::string::npos);
        // aboutToShow is emitted by hand to refresh the Undo entry's text without opening the
        // menu.
        emit d.window->findChild<QMenu *>(QStringLiteral("mnuEdit"))->aboutToShow();
        QCOMPARE(d.action("mnuUndo")->text(), QStringLiteral("&Undo Image"));

        // Unlink: the files and their entries go, empty lines stay.
        opened = false;
        onModalDialog([&opened](QWidget *dialog) {
            const CloseOnExit closer{dialog};
            opened = true;
            // Command4 unlinks the picture.
            QTest::mouseClick(child<QPushButton>(dialog, "Command4"), Qt::LeftButton);
        });
        QTest::mouseDClick(logo, Qt::LeftButton, {}, QPoint(2, 2));
        QTRY_VERIFY(opened);
        QVERIFY(!d.dir.exists("projects/Quiz/dep/Quiz_imgLogo.gif"));
        QCOMPARE(d.dir.read("projects/Quiz/dep.txt"), std::string("Quiz\\Quiz_cfg.txt\r\n\r\n\r\n\r\n"));
        QVERIFY(!d.control("imgLogo").get("Picture").picture());
    }

    void cancelledNewProjectOpensNothing()
    {
        Designer d;
        // Command3 cancels, and no projects folder is made.
        onModalDialog([](QWidget *dialog) { QTest::mouseClick(child<QPushButton>(dialog, "Command3"), Qt::LeftButton); });
        d.action("mnuNew")->trigger();
        QVERIFY(!d.window->surface());
        QVERIFY(!d.dir.exists("projects"));
    }

    void openProjectThroughTheDialog()
    {
        Designer d;
        d.dir.write("projects/Quiz/dep/Quiz_cfg.txt", "f.caption Opened\r\n");
        d.dir.write("projects/Alpha/dep/Alpha_cfg.txt", "");
        onModalDialog([&d](QWidget *dialog) {
            auto *list = child<QComboBox>(dialog, "Combo1");
            // The two projects are listed with Alpha first, so index 1 is Quiz.
            QCOMPARE(list->count(), 2);
            QCOMPARE(list->itemText(0), QStringLiteral("Alpha"));
            QCOMPARE(list->currentIndex(), -1);
            // Typing picks nothing.
            QTest::keyClicks(list, QStringLiteral("Q"));
            QCOMPARE(list->currentIndex(), -1);
            // Command1 with nothing picked gives a notice and keeps the dialog open.
            QTest::mouseClick(child<QPushButton>(dialog, "Command1"), Qt::LeftButton);
            QCOMPARE(d.platform.messages.size(), size_t(1));
            QCOMPARE(d.platform.messages[0].text, std::string("Select a project to open."));
            QCOMPARE(d.platform.messages[0].title, std::string("Select Project"));
            list->setCurrentIndex(1);
            QTest::mouseClick(child<QPushButton>(dialog, "Command1"), Qt::LeftButton);
        });
        d.action("mnuOpen")->trigger();
        QVERIFY(d.window->surface());
        QCOMPARE(d.window->surface()->document().projectName(), std::string("Quiz"));
        QCOMPARE(d.surface().windowTitle(), QStringLiteral("Opened"));
        // Opening a project sets the working folder to projects/<name>/, with a trailing slash.
        QCOMPARE(d.state.workingFolder, d.dir.file("projects/Quiz/"));
    }

    void everyInputOfTheDesignersWindowsHasAName()
    {
        Designer d;
        // The control window alone first, before any project exists.
        QVERIFY2(unnamedInputs(d.window.get()).isEmpty(), qPrintable(unnamedInputs(d.window.get()).join(' ')));
        QStringList inDialogs;
        // The same collector is armed for each dialog in turn. It records every unnamed input as
        // dialogName.inputName and then closes the dialog.
        const auto collect = [&inDialogs](QWidget *dialog) {
            for (const QString &name : unnamedInputs(dialog))
                inDialogs << dialog->objectName() + "." + name;
            dialog->close();
        };
        onModalDialog(collect);
        // The New dialog is checked and closed without creating anything; createProject then arms
        // its own handler.
        d.action("mnuNew")->trigger();
        d.createProject(QStringLiteral("Quiz"));
        QVERIFY(d.window->surface());
        // Both tabs are checked, because hidden pages are skipped.
        for (int tab : {0, 1}) {
            d.w<QTabWidget>("SSTab1")->setCurrentIndex(tab);
            QVERIFY2(unnamedInputs(d.window.get()).isEmpty(), qPrintable(unnamedInputs(d.window.get()).join(' ')));
        }
        auto *caption = QAccessible::queryAccessibleInterface(d.w<QLineEdit>("txtCaption"));
        QCOMPARE(caption->text(QAccessible::Name), QStringLiteral("Caption"));
        auto *name = QAccessible::queryAccessibleInterface(d.w<QLineEdit>("txtName"));
        QCOMPARE(name->text(QAccessible::Name), QStringLiteral("Project Name"));

        d.w<QTabWidget>("SSTab1")->setCurrentIndex(0);
        onModalDialog(collect);
        QTest::mouseClick(d.w<QPushButton>("Command8"), Qt::LeftButton); // Multi
        onModalDialog(collect);
        QTest::mouseClick(d.w<QPushButton>("Command4"), Qt::LeftButton); // dependency files
        d.dir.write("tmpl_", "launcher");
        onModalDialog(collect);
        QTest::mouseClick(d.w<QPushButton>("Command5"), Qt::LeftButton); // compile
        QVERIFY2(inDialogs.isEmpty(), qPrintable(inDialogs.join(' ')));
    }

    void chooserListsEveryControlButTheWorkingOnesSorted()
    {
        Designer d;
        d.createProject(QStringLiteral("Quiz"));
        auto *chooser = d.w<QComboBox>("Combo1");
        const int controls = int(d.window->surface()->form().controls().size());
        // The four working controls are left out of the chooser. The rest are in strictly
        // ascending order ignoring case, so no name appears twice.
        QCOMPARE(chooser->count(), controls - 4);
        for (const char *working : {"lbl_surround", "File1", "txtReportHtml", "Timer1"})
            QCOMPARE(chooser->findText(QString::fromLatin1(working)), -1);
        for (int i = 1; i < chooser->count(); ++i)
            QVERIFY2(chooser->itemText(i - 1).compare(chooser->itemText(i), Qt::CaseInsensitive) < 0,
                     qPrintable(chooser->itemText(i)));
        QCOMPARE(chooser->currentIndex(), -1);
        // With a project open, the placeholder text is empty.
        QCOMPARE(chooser->placeholderText(), QString());

        // Typing into the chooser chooses nothing; picking fills and frames.
        chooser->setFocus();
        QTest::keyClicks(chooser, QStringLiteral("lbl"));
        QCOMPARE(chooser->currentIndex(), -1);
        chooser->setCurrentIndex(chooser->findText(QStringLiteral("lblTitle")));
        QCOMPARE(d.window->surface()->document().selection().name(), std::string("lblTitle"));
        // The frame, lbl_surround, sits 15 units, one pixel, left of the chosen control.
        QCOMPARE(d.control("lbl_surround").number("Left"), d.control("lblTitle").number("Left") - 15);
        // The grid shows the chosen control: row 16 is Left.
        QCOMPARE(d.window->gridView()->valueBox(16)->text(), QStringLiteral("600"));
    }

    void bothDropDownsDiscardTypedKeysAlsoWhileDroppedDown_data()
    {
        QTest::addColumn<QString>("comboBox");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("wouldJumpTo");

        // Each row gives the drop-down, the tab it sits on, the keys typed, and an entry those
        // keys would jump to if typed keys were not discarded.
        QTest::newRow("chooser") << "Combo1" << 0 << "lblt" << "lblTestOptionsTitleBar";
        QTest::newRow("speed") << "Combo2" << 1 << "v" << "Very Fast";
    }

    void bothDropDownsDiscardTypedKeysAlsoWhileDroppedDown()
    {
        QFETCH(QString, comboBox);
        QFETCH(int, tab);
        QFETCH(QString, typed);
        QFETCH(QString, wouldJumpTo);
        Designer d;
        d.createProject(QStringLiteral("Quiz"));
        d.w<QTabWidget>("SSTab1")->setCurrentIndex(tab);
        auto *combo = d.w<QComboBox>(qPrintable(comboBox));
        QVERIFY(combo->findText(wouldJumpTo) >= 0);
        QWidget *popup = test::dropDown(combo);
        QVERIFY(popup);
        // Up moves the current entry by arrow, so there is a valid index to compare with after the
        // typing.
        test::keyIntoPopup(popup, Qt::Key_Up);
        const QModelIndex before = combo->view()->currentIndex();
        QVERIFY(before.isValid());
        QVERIFY(before.data().toString() != wouldJumpTo);
        test::typeIntoPopup(popup, typed);
        // The typed keys left the view's current index where the arrow put it.
        QCOMPARE(combo->view()->currentIndex(), before);
        // Return picks the entry the arrows went to, never one the typing jumped to.
        test::keyIntoPopup(popup, Qt::Key_Return);
        // Return closes the popup.
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(combo->currentText(), before.data().toString());
    }

    void multiOpensOverTheSurfaceAndTheGridGoesWithTheProject()
    {
        Designer d;
        d.createProject(QStringLiteral("Quiz"));
        d.w<QTabWidget>("SSTab1")->setCurrentIndex(0);
        QString shown;
        int listed = 0;
        onModalDialog([&](QWidget *dialog) {
            shown = dialog->objectName();
            listed = child<QListWidget>(dialog, "List1")->count();
            dialog->close();
        });
        QTest::mouseClick(d.w<QPushButton>("Command8"), Qt::LeftButton);
        QCOMPARE(shown, QStringLiteral("frmMulti"));
        // The multi tool lists as many controls as the chooser.
        QCOMPARE(listed, d.w<QComboBox>("Combo1")->count());

        d.surface().close();
        // The surface goes away after close() returns, so QTRY waits for it.
        QTRY_VERIFY(!d.window->surface());
        QVERIFY(!d.window->gridView());
        QVERIFY(d.w<QWidget>("gridPlace")->isHidden());
    }

    void ctrlDAndCtrlRSwitchModesFromBothWindows()
    {
        Designer d;
        d.createProject(QStringLiteral("Quiz"));
        auto *design = d.w<QPushButton>("Option1");
        auto *preview = d.w<QPushButton>("Option2");

        d.ctrl(d.window.get(), Qt::Key_D);
        QVERIFY(design->isChecked());
        QVERIFY(d.window->designModeSelected());
        // The frame shows in Design Mode and hides again in Preview Mode.
        QVERIFY(d.control("lbl_surround").boolean("Visible"));
        d.ctrl(d.window.get(), Qt::Key_R);
        QVERIFY(preview->isChecked());
        QVERIFY(!d.window->designModeSelected());
        QVERIFY(!d.control("lbl_surround").boolean("Visible"));

        // The same shortcuts work from the surface.
        d.ctrl(&d.surface(), Qt::Key_D);
        QVERIFY(design->isChecked());
        QVERIFY(d.window->designModeSelected());
        d.ctrl(&d.surface(), Qt::Key_R);
        QVERIFY(preview->isChecked());
        QVERIFY(!d.window->designModeSelected());

        // Clicking the selected mode again changes nothing.
        QTest::mouseClick(preview, Qt::LeftButton);
        QVERIFY(preview->isChecked());
        QVERIFY(!d.window->designModeSelected());
    }

    void aClickChoosesAControlInDesignModeOnly()
    {
        Designer d;
        d.createProject(QStringLiteral("Quiz"));
        QWidget *title = d.surface().widgetFor("lblTitle");
        QVERIFY(title);
        QTest::mousePress(title, Qt::LeftButton);
        QTest::mouseRelease(title, Qt::LeftButton);
        // In Preview Mode a press and release choose nothing.
        QCOMPARE(d.window->surface()->document().selection().name(), std::string());

        d.ctrl(d.window.get(), Qt::Key_D);
        QTest::mousePress(title, Qt::LeftButton);
        QTest::mouseRelease(title, Qt::LeftButton);
        QCOMPARE(d.window->surface()->document().selection().name(), std::string("lblTitle"));
        QCOMPARE(d.w<QComboBox>("Combo1")->currentText(), QStringLiteral("lblTitle"));
        // In Design Mode the chooser follows the click, and the frame sits 15 units above the
        // control.
        QCOMPARE(d.control("lbl_surround").number("Top"), d.control("lblTitle").number("Top") - 15);

        // The test list gives no mouse-down: the author moving into it chooses it, the focus
        // returning with its window does not.
        QWidget *list = d.surface().widgetFor("lstTestList");
        // Focus that returns with its window keeps lblTitle chosen; focus reached by Tab chooses
        // the list.
        QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(list, &back);
        QCOMPARE(d.window->surface()->document().selection().name(), std::string("lblTitle"));
        QFocusEvent tabbed(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(list, &tabbed);
        QCOMPARE(d.window->surface()->document().selection().name(), std::string("lstTestList"));
    }

    void saveIsRefusedInDesignModeAndWritesInPreviewMode()
    {
        Designer d;
        d.createProject(QStringLiteral("Quiz"));
        (void)d.control("lblTitle").setValue("Left", Value(900));

        d.ctrl(d.window.get(), Qt::Key_D);
        d.ctrl(d.window.get(), Qt::Key_S);
        QCOMPARE(d.platform.messages.size(), size_t(1));
        QCOMPARE(d.platform.messages[0].text, std::string("Please exit 'Design Mode' before saving."));
        QCOMPARE(d.platform.messages[0].title, std::string("Alert"));
        // The refusal leaves the file as the template wrote it, comment line included.
        QCOMPARE(d.script(), std::string(TemplateScript));

        d.ctrl(&d.surface(), Qt::Key_R);
        d.ctrl(&d.surface(), Qt::Key_S);
        // The message count is still one, because saving in Preview Mode asks nothing.
        QCOMPARE(d.platform.messages.size(), size_t(1));
        const std::string saved = d.script();
        QVERIFY(saved.find("f.lblTitle.Left 900\r\n") != std::string::npos);
        // The saved script is written from the design, so the template's comment line is gone and
        // the file ends with CR LF.
        QVERIFY(saved.find("' the template") == std::string::npos);
        QVERIFY(saved.size() > 2 && saved.substr(saved.size() - 2) == "\r\n");
    }

    void theCaptionBoxEditsTheWindowCaption()
    {
        Designer d;
        d.createProject(QStringLiteral("Quiz"));
        d.w<QTabWidget>("SSTab1")->setCurrentIndex(1);
        auto *caption = d.w<QLineEdit>("txtCaption");
        QVERIFY(caption->isEnabled());
        caption->selectAll();
        QTest::keyClicks(caption, QStringLiteral("Übungen"));
        QCOMPARE(d.surface().windowTitle(), QStringLiteral("Übungen"));
        // The design keeps the caption in the single-byte code page, with Ü stored as the byte
        // 0xDC.
        QCOMPARE(d.window->surface()->form().window().text("Caption"), std::string("\xDC" "bungen"));

        // The run of typing is one step: undo puts the caption and its box back.
        QTest::keyClick(caption, Qt::Key_Return);
        d.window->undo();
        QCOMPARE(d.surface().windowTitle(), QStringLiteral("Welcome to %TESTTITLE%"));
        QCOMPARE(caption->text(), QStringLiteral("Welcome to %TESTTITLE%"));
        d.window->redo();
        QCOMPARE(caption->text(), QStringLiteral("Übungen"));
    }

    void theCaptionBoxRefusesCharactersTheCodePageLacks()
    {
        Designer d;
        d.createProject(QStringLiteral("Quiz"));
        d.w<QTabWidget>("SSTab1")->setCurrentIndex(1);
        auto *caption = d.w<QLineEdit>("txtCaption");
        caption->setFocus();
        caption->end(false);
        // The typed Ω and the pasted ✓ are both dropped, and only "!" goes in. The tool tip names
        // the refused ✓.
        test::typeCharacters(caption, QString::fromUtf8("\u03A9!"));
        QApplication::clipboard()->setText(QString::fromUtf8(" \u2713"));
        QTest::keyClick(caption, Qt::Key_V, Qt::ControlModifier);
        // Only what the code page holds went in: shown, it would have been saved as "?".
        QCOMPARE(caption->text(), QStringLiteral("Welcome to %TESTTITLE%!"));
        QCOMPARE(d.window->surface()->form().window().text("Caption"), std::string("Welcome to %TESTTITLE%!"));
        QVERIFY2(QToolTip::text().contains(QString::fromUtf8("\u2713")), qPrintable(QToolTip::text()));
    }

    void anEditorSessionAndAMultiObjectCommandAreOneStepEach()
    {
        Designer d;
        d.createProject(QStringLiteral("Quiz"));
        d.chooseInDesignMode("lblTitle");
        const double left = d.control("lblTitle").number("Left");
        onModalDialog([](QWidget *dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("frmValue"));
            auto *text = child<QLineEdit>(dialog, "Text1");
            text->selectAll();
            QTest::keyClicks(text, QStringLiteral("1234"));
            QTest::mouseClick(child<QPushButton>(dialog, "Command1"), Qt::LeftButton);
        });
        // Row 16 of the grid is Left. Opening it shows frmValue, where the handler types 1234 and
        // presses Command1.
        d.window->gridView()->openRow(16);
        QCOMPARE(d.control("lblTitle").number("Left"), 1234.0);
        // The whole editor session is one step of history.
        QCOMPARE(d.window->surface()->history().steps().size(), size_t(1));
        d.window->undo();
        QCOMPARE(d.control("lblTitle").number("Left"), left);

        // A layout command of the multi-object tool, "&Done", and undo.
        const double top = d.control("lblTitle").number("Top");
        d.w<QTabWidget>("SSTab1")->setCurrentIndex(0);
        onModalDialog([](QWidget *dialog) {
            auto *list = child<QListWidget>(dialog, "List1");
            // Ticks two controls in the tool's list before the layout command.
            for (const char *name : {"lblTitle", "lblSummary"})
                list->findItems(QString::fromLatin1(name), Qt::MatchExactly).first()->setCheckState(Qt::Checked);
            // The first layout command lines the ticked controls up.
            QTest::mouseClick(static_cast<bd::MultiToolDialog *>(dialog)->layoutButton(0), Qt::LeftButton);
            dialog->close();
        });
        QTest::mouseClick(d.w<QPushButton>("Command8"), Qt::LeftButton);
        // A change to any of these three values counts, because the test does not fix which
        // control the command moves.
        const bool changed = d.control("lblTitle").number("Top") != top || d.control("lblTitle").number("Left") != left
                             || d.control("lblSummary").number("Left") != 3960;
        QVERIFY(changed);
        QVERIFY(d.window->surface()->history().canUndo());
        d.window->undo();
        QCOMPARE(d.control("lblTitle").number("Top"), top);
        QCOMPARE(d.control("lblTitle").number("Left"), left);
        // After the undo the history is back at its saved state.
        QVERIFY(!d.window->surface()->history().isModified());
    }

    void closingWithUnsavedWorkAsks()
    {
        Designer d;
        d.createProject(QStringLiteral("Quiz"));
        // Unchanged: closes without a question and returns to the no-project state.
        d.surface().close();
        QTRY_VERIFY(!d.window->surface());
        QVERIFY(d.platform.messages.empty());
        QVERIFY(d.action("mnuNew")->isEnabled());
        QVERIFY(!d.w<QComboBox>("Combo1")->isEnabled());
        QVERIFY(!d.w<QPushButton>("Option1")->isEnabled());

        onModalDialog([](QWidget *dialog) {
            // Opens the first listed project, Quiz.
            child<QComboBox>(dialog, "Combo1")->setCurrentIndex(0);
            QTest::mouseClick(child<QPushButton>(dialog, "Command1"), Qt::LeftButton);
        });
        d.action("mnuOpen")->trigger();
        QVERIFY(d.window->surface());
        d.chooseInDesignMode("lblTitle");
        const double top = d.control("lblTitle").number("Top");
        // Ctrl+Down moves the chosen control 15 units down.
        QTest::keyClick(&d.surface(), Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(d.control("lblTitle").number("Top"), top + 15);

        // Cancel keeps the project open; Yes leaves Design Mode, saves and closes.
        d.platform.answers = {MessageAnswer::Cancel};
        d.surface().close();
        QVERIFY(d.window->surface());
        QCOMPARE(d.platform.messages.size(), size_t(1));
        QCOMPARE(d.platform.messages[0].text, std::string("Save changes to project Quiz?"));
        QCOMPARE(d.platform.messages[0].buttons, MessageButtons::YesNoCancel);

        d.platform.answers = {MessageAnswer::Yes};
        d.surface().close();
        QTRY_VERIFY(!d.window->surface());
        QVERIFY(!d.window->designModeSelected());
        QVERIFY(d.w<QPushButton>("Option2")->isChecked());
        // The saved Top is the new value written as a whole number.
        QVERIFY(d.script().find("f.lblTitle.Top " + std::to_string(int(top + 15)) + "\r\n") != std::string::npos);
        // The pointers the design gave are back in the saved script, not the Size All of Design Mode.
        QVERIFY(d.script().find("f.lblTitle.MousePointer 0\r\n") != std::string::npos);
    }

    void exitAsksAboutUnsavedWork()
    {
        Designer d;
        // Counts exitRequested. Cancel at the menu and at the background keeps the count at zero,
        // while No at the control window's close exits without saving.
        QSignalSpy ending(d.window.get(), &ControlWindow::exitRequested);
        d.createProject(QStringLiteral("Quiz"));
        // A change made through the caption box counts as a change of the design.
        d.w<QTabWidget>("SSTab1")->setCurrentIndex(1);
        QTest::keyClicks(d.w<QLineEdit>("txtCaption"), QStringLiteral(" now"));
        d.platform.answers = {MessageAnswer::Cancel};
        d.action("mnuExit")->trigger();
        QCOMPARE(ending.count(), 0);
        d.platform.answers = {MessageAnswer::Cancel};
        d.window->background().close();
        QCOMPARE(ending.count(), 0);
        QVERIFY(d.window->background().isVisible());
        d.platform.answers = {MessageAnswer::No};
        d.window->close();
        QCOMPARE(ending.count(), 1);
        // One question for each of the three tries, and the script stays as the template wrote it.
        QCOMPARE(d.platform.messages.size(), size_t(3));
        QCOMPARE(d.script(), std::string(TemplateScript));
    }

    void anActionsCloseInThePreviewOffersToSaveFirst()
    {
        // The preview runs the design's actions; "<CLOSE>" ends the designer at once, with one
        // question (Yes or No: there is no way back) when the design has unsaved changes.
        for (const MessageAnswer answer : {MessageAnswer::Yes, MessageAnswer::No}) {
            Designer d;
            d.createProject(QStringLiteral("Quiz"));
            d.chooseInDesignMode("lblTitle");
            QTest::keyClick(&d.surface(), Qt::Key_Down, Qt::ControlModifier);
            const std::string moved = "f.lblTitle.Top " + std::to_string(int(d.control("lblTitle").number("Top")));
            d.window->selectPreviewMode();
            d.platform.answers = {answer};
            bool ended = false;
            try {
                // doRunCommand ends the program by throwing ProgramEnded; the question has only
                // Yes and No, because there is no way back.
                d.window->surface()->logic().doRunCommand("<CLOSE>");
            } catch (const ProgramEnded &) {
                ended = true;
            }
            QVERIFY(ended);
            QCOMPARE(d.platform.messages.size(), size_t(1));
            QCOMPARE(d.platform.messages[0].text, std::string("Save changes to project Quiz?"));
            QCOMPARE(d.platform.messages[0].buttons, MessageButtons::YesNo);
            // The moved Top is in the script only when the answer was Yes.
            QCOMPARE(d.script().find(moved + "\r\n") != std::string::npos, answer == MessageAnswer::Yes);
        }

        // Saved work ends without a question.
        Designer d;
        d.createProject(QStringLiteral("Quiz"));
        // Unchanged work ends with no question.
        QVERIFY_EXCEPTION_THROWN(d.window->surface()->logic().doRunCommand("<CLOSE>"), ProgramEnded);
        QVERIFY(d.platform.messages.empty());
    }

    void theFrameSurroundsAControlInsideAPanel()
    {
        Designer d;
        d.createProject(QStringLiteral("Quiz"));
        // <OPTIONS> shows the options panel, so chkShuffle is on screen inside it.
        d.window->surface()->logic().doRunCommand("<OPTIONS>");
        QWidget *check = d.chooseInDesignMode("chkShuffle");
        QWidget *frame = d.surface().widgetFor("lbl_surround");
        QVERIFY(frame);
        // The frame moves into the control's panel and is one pixel larger on every side.
        QCOMPARE(frame->parentWidget(), check->parentWidget());
        QCOMPARE(frame->geometry(), check->geometry().adjusted(-1, -1, 1, 1)); // 15 units a pixel
        QVERIFY(frame->isVisible());

        d.chooseInDesignMode("lblTitle");
        // For a control on the surface itself, the frame moves back to the surface.
        QCOMPARE(frame->parentWidget(), &d.surface());
        QCOMPARE(frame->geometry(), d.surface().widgetFor("lblTitle")->geometry().adjusted(-1, -1, 1, 1));

        // The frame is dotted: along its top edge drawn pixels alternate with gaps.
        const QImage edge = frame->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        int drawn = 0;
        for (int x = 0; x < edge.width(); ++x)
            drawn += qAlpha(edge.pixel(x, 0)) > 128 && qGray(edge.pixel(x, 0)) < 64 ? 1 : 0;
        QVERIFY2(drawn > edge.width() / 5 && drawn < edge.width() * 4 / 5, qPrintable(QString::number(drawn)));
    }

    void inDesignModeAClickChoosesABoxWithoutTickingIt()
    {
        // A student's default must not change under the author's mouse: the script would keep it
        // and no undo step would bring it back. In Preview Mode the box ticks as the student's.
        Designer d;
        d.createProject(QStringLiteral("Quiz"));
        d.window->surface()->logic().doRunCommand("<OPTIONS>");
        // The box's default is read first; a click in Design Mode must change neither the value
        // nor the widget's tick.
        const int check = d.control("chkEnableBack").integer("Value");
        QWidget *box = d.chooseInDesignMode("chkEnableBack");
        QCOMPARE(d.w<QComboBox>("Combo1")->currentText(), QStringLiteral("chkEnableBack"));
        QCOMPARE(d.control("chkEnableBack").integer("Value"), check);
        QCOMPARE(static_cast<QCheckBox *>(box)->isChecked(), check == 1);
        // An option button clicked in Design Mode stays false too.
        QTest::mouseClick(d.surface().widgetFor("optNeverShowAnswer"), Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(d.control("optNeverShowAnswer").boolean("Value"), false);

        d.window->selectPreviewMode();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(2, 2));
        // In Preview Mode the same click flips the box, and the option button turns true.
        QCOMPARE(d.control("chkEnableBack").integer("Value"), check == 1 ? 0 : 1);
        QTest::mouseClick(d.surface().widgetFor("optNeverShowAnswer"), Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(d.control("optNeverShowAnswer").boolean("Value"), true);
    }

    void dragsFollowTheMouseWithEitherButton()
    {
        Designer d;
        d.createProject(QStringLiteral("Quiz"));
        d.window->selectDesignMode();
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
            QWidget *title = d.surface().widgetFor("lblTitle");
            const double left = d.control("lblTitle").number("Left");
            const double top = d.control("lblTitle").number("Top");
            // The last move decides: ending 40 pixels right and 6 pixels down of the press moves
            // the control by 40 × 15 and 6 × 15 units.
            d.drag(title, button, QPoint(10, 10), {QPoint(20, 10), QPoint(40, 6)});
            QCOMPARE(d.control("lblTitle").number("Left"), left + 40 * 15);
            QCOMPARE(d.control("lblTitle").number("Top"), top + 6 * 15);
            QCOMPARE(d.window->surface()->document().selection().name(), std::string("lblTitle"));
            QCOMPARE(d.control("lbl_surround").number("Left"), d.control("lblTitle").number("Left") - 15);
            // The grid's Left row shows the new value, left plus 600, which is 40 × 15.
            QCOMPARE(d.window->gridView()->valueBox(16)->text(), QString::number(left + 600));
        }
        // With drag off, a press chooses without moving.
        d.w<QCheckBox>("chkDrag")->click();
        QWidget *summary = d.surface().widgetFor("lblSummary");
        const double left = d.control("lblSummary").number("Left");
        d.drag(summary, Qt::LeftButton, QPoint(10, 10), {QPoint(50, 20)});
        QCOMPARE(d.control("lblSummary").number("Left"), left);
        QCOMPARE(d.window->surface()->document().selection().name(), std::string("lblSummary"));
    }

    void aDragStopsAtThePanelsEdge()
    {
        Designer d;
        d.createProject(QStringLiteral("Quiz"));
        (void)d.control("wndPanel1").setValue("Visible", Value(true));
        d.window->selectDesignMode();
        QWidget *box = d.surface().widgetFor("chkShuffle");
        QVERIFY(box && box->isVisible());
        const Control &panel = d.control("wndPanel1");
        const double left = d.control("chkShuffle").number("Left");
        // Far beyond the panel's right edge: the control travels only as far as the cursor
        // could, to the panel's last pixel.
        const QPoint start(5, 5);
        // The press point in the panel's coordinates. The cursor is held to the panel's last
        // pixel, so a panel 200 pixels wide with a press at x 30 moves the box 169 pixels, or 2535
        // units.
        const QPoint startOnPanel = box->mapTo(d.surface().widgetFor("wndPanel1"), start);
        d.drag(box, Qt::LeftButton, start, {QPoint(100, 0), QPoint(2000, 0)});
        // The panel's width is turned into pixels at 15 units a pixel, rounded.
        const int panelWidth = qRound(panel.number("Width") / 15);
        QCOMPARE(d.control("chkShuffle").number("Left"), left + (panelWidth - 1 - startOnPanel.x()) * 15);
    }

    void aHeldKeyRepeatedByTheXServerStepsAtTheChosenSpeed()
    {
        // The X server repeats a held key as a release and a press with one time stamp. Those
        // pairs must not step: the nudge timer sets the pace, here one step in 500 ms.
        Designer d;
        d.createProject(QStringLiteral("Quiz"));
        auto *speed = d.w<QComboBox>("Combo2");
        // Very Slow is the speed of one step every 500 ms.
        speed->setCurrentIndex(speed->findText(QStringLiteral("Very Slow")));
        d.chooseInDesignMode("lblTitle");
        const double left = d.control("lblTitle").number("Left");
        const auto send = [&d](QEvent::Type type, quint64 time) {
            QKeyEvent key(type, Qt::Key_Right, Qt::ControlModifier);
            key.setTimestamp(time);
            QApplication::sendEvent(&d.surface(), &key);
        };
        // The first press steps at once, by 15 units.
        send(QEvent::KeyPress, 1000);
        QCOMPARE(d.control("lblTitle").number("Left"), left + 15);
        // Ten release-and-press pairs, from 1400 to 1760 ms in steps of 40, each pair sharing one
        // time stamp; none of them may step.
        for (quint64 time = 1400; time < 1800; time += 40) {
            send(QEvent::KeyRelease, time);
            send(QEvent::KeyPress, time);
        }
        QCOMPARE(d.control("lblTitle").number("Left"), left + 15);
        // The nudge timer then gives the second step within a second.
        QTRY_COMPARE_WITH_TIMEOUT(d.control("lblTitle").number("Left"), left + 30, 1000);

        // A real release ends the hold: the nudge timer stops, with no step after the release.
        send(QEvent::KeyRelease, 3000);
        // A release with its own time stamp is a real release and ends the hold.
        QTRY_VERIFY(!d.window->background().nudgeTimer().isActive());
        QCOMPARE(d.control("lblTitle").number("Left"), left + 30);
        // The hold was one step of the design.
        d.ctrl(&d.surface(), Qt::Key_Z);
        QCOMPARE(d.control("lblTitle").number("Left"), left);
    }

    void threeCtrlRightPressesMoveAControl45UnitsAndUndoTakesThemBack()
    {
        Designer d;
        d.createProject(QStringLiteral("Quiz"));
        d.chooseInDesignMode("lblTitle");
        const double left = d.control("lblTitle").number("Left");
        const double width = d.control("lblTitle").number("Width");
        // Three Ctrl+Right presses move the control 15 units each, 45 in all.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(&d.surface(), Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(d.control("lblTitle").number("Left"), left + 45);
        QCOMPARE(d.window->gridView()->valueBox(16)->text(), QString::number(left + 45));
        // Shift+Left makes the control 15 units narrower.
        QTest::keyClick(&d.surface(), Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(d.control("lblTitle").number("Width"), width - 15);
        // The Edit menu names the step.
        auto *edit = d.window->findChild<QMenu *>(QStringLiteral("mnuEdit"));
        emit edit->aboutToShow();
        QCOMPARE(d.action("mnuUndo")->text(), QStringLiteral("&Undo Resize"));
        // Redo is disabled because nothing has been undone yet.
        QVERIFY(!d.action("mnuRedo")->isEnabled());
        emit edit->aboutToHide();

        // Each press is one step; undo takes them back one by one, from either window.
        d.ctrl(d.window.get(), Qt::Key_Z);
        QCOMPARE(d.control("lblTitle").number("Width"), width);
        // The menu follows the history without being opened.
        QVERIFY(d.action("mnuRedo")->isEnabled());
        QCOMPARE(d.action("mnuRedo")->text(), QStringLiteral("&Redo Resize"));
        // After the resize is undone, Redo names the resize and Undo names the last move.
        QCOMPARE(d.action("mnuUndo")->text(), QStringLiteral("&Undo Move"));
        d.ctrl(&d.surface(), Qt::Key_Z);
        QCOMPARE(d.control("lblTitle").number("Left"), left + 30);
        // Ctrl+Y redoes the move, and the three Ctrl+Z presses then undo the moves one by one.
        d.ctrl(&d.surface(), Qt::Key_Y);
        QCOMPARE(d.control("lblTitle").number("Left"), left + 45);
        d.ctrl(d.window.get(), Qt::Key_Z);
        d.ctrl(d.window.get(), Qt::Key_Z);
        d.ctrl(d.window.get(), Qt::Key_Z);
        QCOMPARE(d.control("lblTitle").number("Left"), left);
        d.surface().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d.surface()));
        // Ctrl+Shift+Z is the other Redo shortcut and brings back the first move.
        QTest::keyClick(&d.surface(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(d.control("lblTitle").number("Left"), left + 15);
    }

    void nudgeKeysMoveNoTabBarOrListOfTheControlWindow()
    {
        Designer d;
        d.createProject(QStringLiteral("Quiz"));
        d.chooseInDesignMode("lblTitle");
        const double left = d.control("lblTitle").number("Left");
        const double height = d.control("lblTitle").number("Height");
        d.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d.window.get()));

        auto *tabs = d.w<QTabWidget>("SSTab1");
        tabs->setCurrentIndex(0);
        tabs->tabBar()->setFocus();
        // With a control chosen in Design Mode, Ctrl+Right on the tab bar nudges the control and
        // leaves the tab unchanged.
        QTest::keyClick(tabs->tabBar(), Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(d.control("lblTitle").number("Left"), left + 15);
        QCOMPARE(tabs->currentIndex(), 0);

        auto *chooser = d.w<QComboBox>("Combo1");
        chooser->setFocus();
        // Shift+Down on the chooser makes the control taller instead of picking the next entry.
        QTest::keyClick(chooser, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(d.control("lblTitle").number("Height"), height + 15);
        QCOMPARE(chooser->currentText(), QStringLiteral("lblTitle"));

        // Without a nudge to make, the arrows are the tab bar's as ever.
        d.window->selectPreviewMode();
        tabs->tabBar()->setFocus();
        // In Preview Mode there is no nudge to make, so the tab bar changes tab.
        QTest::keyClick(tabs->tabBar(), Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(d.control("lblTitle").number("Left"), left + 15);
    }

    void undoOfADragAndOfToFront()
    {
        Designer d;
        d.createProject(QStringLiteral("Quiz"));
        QWidget *title = d.chooseInDesignMode("lblTitle");
        const double left = d.control("lblTitle").number("Left");
        QList<QPoint> travel;
        // Ten moves in steps of 2 pixels, ending 20 pixels right, which is 300 units.
        for (int x = 2; x <= 20; x += 2)
            travel << QPoint(x, 0);
        d.drag(title, Qt::LeftButton, QPoint(10, 10), travel);
        QCOMPARE(d.control("lblTitle").number("Left"), left + 300);

        d.w<QTabWidget>("SSTab1")->setCurrentIndex(0);
        QTest::mouseClick(d.w<QPushButton>("Command6"), Qt::LeftButton); // To Back
        // To Back records one zorder line and marks the design modified.
        QCOMPARE(d.window->surface()->document().zorderList().text(), std::string("f.lblTitle.zorder 1\r\n"));
        QVERIFY(d.window->surface()->history().isModified());

        d.window->undo();
        QCOMPARE(d.window->surface()->document().zorderList().text(), std::string());
        // The whole drag is one step.
        d.window->undo();
        QCOMPARE(d.control("lblTitle").number("Left"), left);
        // Undoing both steps returns to the saved state, and redo brings the drag back.
        QVERIFY(!d.window->surface()->history().isModified());
        d.window->redo();
        QCOMPARE(d.control("lblTitle").number("Left"), left + 300);
    }

    void aRubberBandOnTheBareSurfaceOpensTheMultiToolWithItsCatch()
    {
        // BareTopScript hides the controls at the top of the window, so the point (3, 3) is bare
        // and the press starts a band.
        Designer d(BareTopScript);
        d.createProject(QStringLiteral("Quiz"));
        d.window->selectDesignMode();
        LaunchWindowWidget &surface = d.surface();
        QVERIFY(!surface.childAt(QPoint(3, 3)));
        QStringList ticked;
        onModalDialog([&](QWidget *dialog) {
            auto *list = child<QListWidget>(dialog, "List1");
            for (int i = 0; i < list->count(); ++i) {
                if (list->item(i)->checkState() == Qt::Checked)
                    ticked << list->item(i)->text();
            }
            // The band stays drawn while the tool is open.
            ticked << QString::number(surface.findChild<QWidget *>(QStringLiteral("rubberBand"))->isVisible());
            dialog->close();
        });
        QTest::mousePress(&surface, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseMove(&surface, QPoint(200, 40));
        QTest::mouseMove(&surface, QPoint(420, 75));
        QTest::mouseRelease(&surface, Qt::LeftButton, {}, QPoint(420, 75));
        // The band from (3, 3) to (420, 75) catches only lblTitle; the "1" is the band's
        // visibility while the dialog was open.
        QCOMPARE(ticked, (QStringList{QStringLiteral("lblTitle"), QStringLiteral("1")}));
        // The band is hidden once the tool has closed.
        QVERIFY(!surface.findChild<QWidget *>(QStringLiteral("rubberBand"))->isVisible());
    }

    void findBlinksTheChosenControlAndLeavesItVisible()
    {
        Designer d;
        d.createProject(QStringLiteral("Quiz"));
        auto *chooser = d.w<QComboBox>("Combo1");
        auto *find = d.w<QPushButton>("Command2");
        d.w<QTabWidget>("SSTab1")->setCurrentIndex(0);
        QTest::mouseClick(find, Qt::LeftButton); // nothing chosen: nothing happens
        QVERIFY(chooser->isEnabled());
        (void)d.control("lblTitle").setValue("Visible", Value(false));
        chooser->setCurrentIndex(chooser->findText(QStringLiteral("lblTitle")));
        QTest::mouseClick(find, Qt::LeftButton);
        // The chooser and Find stay disabled while the blinking runs, and both come back within 8
        // seconds.
        QVERIFY(!chooser->isEnabled());
        QVERIFY(!find->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(chooser->isEnabled(), 8000);
        QVERIFY(find->isEnabled());
        QVERIFY(d.control("lblTitle").boolean("Visible"));
    }

    void helpOpensThePageBelowTheProgramFolder()
    {
        Designer d;
        d.action("mnuHelp")->trigger();
        // The program path is brightdeck inside the temporary folder, so its folder holds
        // help/help.htm.
        QCOMPARE(d.platform.documents, (std::vector<std::string>{d.dir.file("help/help.htm")}));
    }

    void aClickOnTheBackgroundRaisesTheSurface()
    {
        Designer d;
        d.createProject(QStringLiteral("Quiz"));
        QTest::mouseClick(&d.window->background(), Qt::LeftButton, {}, QPoint(40, 10));
        // The raise signal is set by the click and cleared again later.
        QVERIFY(d.window->background().raiseSignal());
        QTRY_VERIFY(!d.window->background().raiseSignal());
    }
};

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestDesignerWindows)
#include "tst_designer_windows.moc"
