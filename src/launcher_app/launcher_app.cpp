/*
 * Entry point of the launcher program: reads its own options, chooses the Qt platform plugin,
 * applies settings, starts the launcher session and then prints the design, checks it, saves a
 * snapshot, or shows the window and runs the event loop. Environment changes are made before the
 * QApplication is built, since Qt reads QT_QPA_PLATFORM then. Sounds are held from before the
 * session starts until the first paint, or released at once for a minimised window. Exit status is
 * 2 for bad options, a missing test or a failed snapshot, 1 when settings are refused, a message
 * box was shown or the check found a fault, and 0 otherwise.
 */
#include "launcher_app.h"

#include "core/text_file.h"
#include "delivery/settings.h"
#include "first_paint.h"
#include "views/launch_window_widget.h"
#include "launcher_session.h"
#include "launcher/config_script.h"
#include "launcher/launch_window.h"
#include "launcher/launch_window_template.h"
#include "launcher/design_check.h"
#include "core/template_names.h"
#include "platform/qt/command_line.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/snapshot_file.h"
#include "platform/qt/qt_platform.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <vector>

namespace bd {

namespace {

struct Options
{
    bool printDesign = false;
    bool check = false;
    // Empty unless a snapshot is asked for, or set to a default file when no display is found.
    QString snapshot;
    int selectTest = 0; // 1-based position in the test list to pick before showing; 0: none
    QStringList rest;   // the command line the launcher sees
};

// Reads the launcher's own options; every other argument is the launcher's command line. Help
// and bad options are answered here and end the program with the returned status.
std::optional<int> parseOptions(const QStringList &args, Options &o)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows a practice-test launcher for the launcher folder it is "
                                                    "started in."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Print the version and exit."));
    parser.addOption(version);
    const QCommandLineOption printDesign(QStringLiteral("print-design"),
                                         QStringLiteral("Print the effective design in the script format and exit."));
    const QCommandLineOption check(QStringLiteral("check"),
                                   QStringLiteral("Check the design: every script line that has no effect and every "
                                                  "action string that would not work, with the reason; exit 1 "
                                                  "when there is one (notes do not count)."));
    const QCommandLineOption snapshot(QStringLiteral("snapshot"),
                                      QStringLiteral("Render the launch window into a PNG file and exit."),
                                      QStringLiteral("FILE.png"));
    const QCommandLineOption selectTest(QStringLiteral("select-test"),
                                        QStringLiteral("Pick the N-th test of the list after start-up, as a click "
                                                       "on it would (for --snapshot and --print-design)."),
                                        QStringLiteral("N"));
    parser.addOptions({printDesign, check, snapshot, selectTest});
    parser.addPositionalArgument(QStringLiteral("arguments"),
                                 QStringLiteral("The launcher's command line (it has no effect on a launcher)."),
                                 QStringLiteral("[arguments...]"));
    // Options are read before the application object exists, which would otherwise name the program.
    const auto helpText = [&] {
        return parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("brightdeck-launcher"));
    };
    // parseOrAnswer answers --help, --version and unknown options itself and then returns the
    // status to exit with.
    if (const std::optional<int> answered = parseOrAnswer(parser, args, help, version, "brightdeck-launcher " BD_VERSION, helpText))
        return *answered;
    o.printDesign = parser.isSet(printDesign);
    o.check = parser.isSet(check);
    o.snapshot = parser.value(snapshot);
    if (parser.isSet(selectTest)) {
        bool number = false;
        // Example: "0", "-3" and "x" are all refused with status 2 and the help text.
        o.selectTest = parser.value(selectTest).toInt(&number);
        if (!number || o.selectTest < 1) {
            std::fprintf(stderr, "--select-test takes a test's position in the list, from 1\n%s", qPrintable(helpText()));
            return 2;
        }
    }
    // Everything that is not a launcher option becomes the command line QtPlatform is given.
    o.rest = parser.positionalArguments();
    return std::nullopt;
}

bool hasDisplay()
{
    // A chosen QT_QPA_PLATFORM counts as a display, so an explicit plugin is never overridden
    // below.
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// The window is shown and events are processed once so that it is laid out and painted before grab
// reads it.
int saveSnapshot(LaunchWindowWidget &window, const QString &file)
{
    window.show();
    QCoreApplication::processEvents();
    return writeSnapshot(window.grab().toImage(), file) ? 0 : 2;
}

} // namespace

int runLauncher(int argc, char **argv)
{
    Options options;
    if (const auto status = parseOptions(argumentList(argc, argv), options))
        return *status;
    const bool automation = options.printDesign || options.check || !options.snapshot.isEmpty();
    // With no display every run is off screen, and a plain run saves brightdeck-launcher.png in
    // the current folder instead of opening a window.
    if (!hasDisplay()) {
        // Without a display the window is rendered off screen into a picture instead.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!automation)
            options.snapshot = QDir::current().absoluteFilePath(QStringLiteral("brightdeck-launcher.png"));
    } else if (options.printDesign || options.check) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("brightdeck-launcher"));
    // Desktops take the running window's name and icon from the installed entry of this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("brightdeck-launcher"));
    QApplication::setQuitOnLastWindowClosed(true);
    installClassicFonts();

    QtPlatform platform(options.rest);
    // In automation and snapshot runs no dialog may block: messages go to standard error and
    // sounds stay silent.
    platform.setMessagesToStandardError(automation || !options.snapshot.isEmpty());
    platform.setSilent(automation || !options.snapshot.isEmpty());

    // Settings are taken from the program's own folder; a refusal is shown and ends the run with
    // status 1 before any session starts.
    if (Status applied = applySettingsFor({pathFromQt(QCoreApplication::applicationDirPath())}); !applied) {
        platform.messageBox(SettingsRefusedMessage + applied.error().message, AlertTitle, MessageIcon::Critical,
                            MessageButtons::Ok);
        return 1;
    }

    // The start sound (and the click of a single test's selection) waits for the first paint.
    platform.holdSounds();
    LauncherSession session(platform, appState());
    session.start();
    Form &form = session.form();
    const AppState &state = appState();

    if (options.selectTest > 0) {
        // Picked as a student picks it: the list's choice, then the click that shows the test.
        Control *list = form.control(names::TestList);
        // A missing list and a position past its last item both end the run with status 2.
        // Example: with three tests, 4 is refused and 3 sets ListIndex 2.
        if (!list || options.selectTest > int(list->items().size())) {
            std::fprintf(stderr, "there is no test %d in the list\n", options.selectTest);
            return 2;
        }
        (void)list->setValue("ListIndex", Value(int32_t(options.selectTest - 1)));
        // The click after setting ListIndex runs the same logic a student's click would, so the
        // test shows as it would after a real pick.
        session.logic().controlClicked(*list);
    }

    // Taken after start-up and the pick, so any message they showed makes the run end with status
    // 1.
    const int messageStatus = platform.messagesShown() > 0 ? 1 : 0;
    if (options.printDesign) {
        const std::string text = writeDesign(form, ZOrderList());
        std::fwrite(text.data(), 1, text.size(), stdout);
        return messageStatus;
    }
    if (options.check) {
        const std::string path = state.layout().scriptFile();
        // The check starts from a fresh template window, not the session's form, which start-up
        // has already changed; an unreadable script is checked as empty text.
        Form fresh;
        buildLaunchWindow(fresh, platform);
        const auto bytes = readWholeFile(path);
        const DesignCheck check =
            checkDesign(fresh, bytes ? *bytes : std::string(), FolderLayout::withSeparator(state.layout().depFolder()));
        const std::string report = formatDesignCheck(path, check);
        std::fwrite(report.data(), 1, report.size(), stdout);
        return check.hasFault() ? 1 : messageStatus;
    }

    LaunchWindowWidget &window = session.window();
    if (!options.snapshot.isEmpty()) {
        const int status = saveSnapshot(window, options.snapshot);
        // A failed snapshot's status 2 takes precedence over a message status.
        return status != 0 ? status : messageStatus;
    }
    const QString report = firstPaintReportFile();
    // platform is captured by reference; this holds because the routine can only run inside
    // app.exec below, while platform is still in scope.
    afterFirstPaint(window, [&platform, report] {
        if (!report.isEmpty())
            appendFirstPaintReport(report, "first-paint");
        platform.releaseSounds();
        if (!report.isEmpty()) {
            appendFirstPaintReport(report, "sounds-released");
            QCoreApplication::quit();
        }
    });
    // WindowState 1 shows the window minimised, 2 maximised, and any other value normally.
    switch (form.window().integer("WindowState")) {
    case 1:
        // A minimised window is not painted: its sounds need not wait.
        window.showMinimized();
        // Released on the next turn of the event loop, as no first paint will come to release
        // them.
        QTimer::singleShot(0, &window, [&platform] { platform.releaseSounds(); });
        break;
    case 2: window.showMaximized(); break;
    default: window.show(); break;
    }
    return app.exec();
}

} // namespace bd
