/*
 * Starts the designer: it parses the command line, settles the Qt platform plugin, applies the
 * settings and chooses the program folder, filling it if needed. It then either runs one project
 * command without windows or builds the control window. Options are checked before QApplication
 * exists, because the platform must be chosen through QT_QPA_PLATFORM first. The settings are
 * applied before the folder is chosen, since the choice reads them. A snapshot run renders the
 * windows into a picture and ends instead of entering the event loop. Exit status 2 marks bad
 * options, a missing display or an unknown project; 1 marks a refusal at start or a failed
 * snapshot.
 */
#include "designer_app.h"

#include "core/app_state.h"
#include "delivery/settings.h"
#include "designer/control_window.h"
#include "designer_app/program_folder.h"
#include "platform/qt/command_line.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/snapshot_file.h"
#include "platform/qt/qt_platform.h"
#include "project_commands.h"
#include "project_tools/try_launcher.h"

#include "core/names.h"
#include "core/strings.h"
#include "designer/design_surface_view.h"
#include "views/launch_window_widget.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

namespace bd {

namespace {

// What the command line asked for, filled by parseOptions; runDesigner reads it to choose between
// a project command, a snapshot and the windows.
struct Options
{
    QString programFolder; // empty: the setting, the program file's folder or the per-user folder
    QString open;          // a project to open at start
    QString snapshot;      // without a command: render the windows into this picture and end
    QStringList command;   // a project command and its arguments; empty: the windows
    // The options only a project command uses, handed to it whole.
    ProjectCommandOptions commandOptions;
};

// Help and bad options are answered here and end the program with the returned status.
std::optional<int> parseOptions(const QStringList &args, Options &o)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Designs practice-test launchers: creates and opens projects, "
                                                    "edits the launch window and saves its script."));
    // Kept so it can be handed to parseOrAnswer together with --version and the help text.
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Print the version and exit."));
    parser.addOption(version);
    const QCommandLineOption programFolder(QStringLiteral("program-folder"),
                                           QStringLiteral("Use DIR as the program folder (templates, projects, "
                                                          "help). Without it: [paths] program_folder of the "
                                                          "settings, else the program file's folder when it "
                                                          "holds templates, else ~/.local/share/brightdeck."),
                                           QStringLiteral("DIR"));
    parser.addOption(programFolder);
    const QCommandLineOption templ(QStringLiteral("template"), QStringLiteral("new: the template to copy."),
                                   QStringLiteral("TEMPLATE"));
    const QCommandLineOption launcher(QStringLiteral("launcher"),
                                      QStringLiteral("compile: the launcher name (the launcher is d<LAUNCHER>)."),
                                      QStringLiteral("LAUNCHER"));
    const QCommandLineOption to(QStringLiteral("to"),
                                QStringLiteral("compile: shared (the exam product's shared folder, the default) "
                                               "or compile (the local compile folder)."),
                                QStringLiteral("shared|compile"));
    const QCommandLineOption description(QStringLiteral("description"),
                                         QStringLiteral("compile: the launcher's description for the shared folder."),
                                         QStringLiteral("TEXT"));
    const QCommandLineOption picture(QStringLiteral("picture"),
                                     QStringLiteral("compile: the launcher's picture instead of defimg.jpg."),
                                     QStringLiteral("FILE.jpg"));
    const QCommandLineOption snapshot(
        QStringLiteral("snapshot"),
        QStringLiteral("Render the control window and the open project's design surface into FILE.png and exit "
                       "(works without a display); with try, the launcher renders its window instead."),
        QStringLiteral("FILE.png"));
    const QCommandLineOption open(QStringLiteral("open"), QStringLiteral("Open the project NAME at start."),
                                  QStringLiteral("NAME"));
    parser.addOption(open);
    const QCommandLineOption selectTest(QStringLiteral("select-test"),
                                        QStringLiteral("try: the launcher picks the N-th test of its list first."),
                                        QStringLiteral("N"));
    // --snapshot is added with these but left out of the command-only check below, because it also
    // serves the windows.
    parser.addOptions({templ, launcher, to, description, picture, snapshot, selectTest});
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("A project command (below); none opens "
                                                                           "the designer's windows."),
                                 QStringLiteral("[command [arguments]]"));
    // A lambda, so the help text is built only when it is printed; it puts brightdeck in place of
    // <executable_name> and appends the project commands' help.
    const auto helpText = [&] {
        return parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("brightdeck")) + '\n'
            + projectCommandsHelp();
    };
    // A value means the run is already answered; no further checks are made then.
    if (const std::optional<int> answered = parseOrAnswer(parser, args, help, version, "brightdeck " BD_VERSION, helpText))
        return *answered;
    const QStringList positional = parser.positionalArguments();
    // Only the first positional argument must name a project command; the rest are that command's
    // own arguments. E.g. "brightdeck foo" prints the help and ends with 2.
    if (!positional.isEmpty() && !isProjectCommand(positional.first())) {
        std::fprintf(stderr, "unexpected argument: %s\n%s", qPrintable(positional.first()), qPrintable(helpText()));
        return 2;
    }
    if (positional.isEmpty()) {
        // Without a command, any command-only option is a mistake, reported by its first name;
        // e.g. --launcher given alone ends with status 2.
        for (const QCommandLineOption *commandOnly : {&templ, &launcher, &to, &description, &picture, &selectTest}) {
            if (parser.isSet(*commandOnly)) {
                std::fprintf(stderr, "--%s belongs to a project command\n%s", qPrintable(commandOnly->names().first()),
                             qPrintable(helpText()));
                return 2;
            }
        }
    }
    // Options that were not given read as empty strings; launcherSet keeps an absent --launcher
    // apart from an empty one.
    o.command = positional;
    o.commandOptions.templateName = parser.value(templ);
    o.commandOptions.launcherName = parser.value(launcher);
    o.commandOptions.launcherSet = parser.isSet(launcher);
    o.commandOptions.destination = parser.value(to);
    o.commandOptions.description = parser.value(description);
    o.commandOptions.picture = parser.value(picture);
    // The snapshot file goes to both paths: to the command (try renders the launcher's window) and
    // to the windows' own snapshot below.
    o.commandOptions.snapshot = parser.value(snapshot);
    o.commandOptions.selectTest = parser.value(selectTest);
    o.programFolder = parser.value(programFolder);
    o.open = parser.value(open);
    o.snapshot = parser.value(snapshot);
    // --open is refused with a command even though its value was already copied; the run ends with
    // 2 either way.
    if (!positional.isEmpty() && parser.isSet(open)) {
        std::fprintf(stderr, "--open belongs to the windows, not to a project command\n%s", qPrintable(helpText()));
        return 2;
    }
    // Only a folder given on the command line must already exist here; e.g. --program-folder
    // /nowhere ends with status 2.
    if (parser.isSet(programFolder) && !QFileInfo(o.programFolder).isDir()) {
        std::fprintf(stderr, "the program folder %s does not exist\n", qPrintable(o.programFolder));
        return 2;
    }
    return std::nullopt;
}

// The control window and, when a project is open, its design surface side by side, as an author
// sees them, in one picture.
int saveWindowsSnapshot(ControlWindow &controlWindow, const QString &file)
{
    // A fixed number of rounds of event processing, so pending layout and paint events have run
    // before the windows are grabbed.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    // In order from left to right: the control window first, then the design surface's window when
    // a project is open.
    std::vector<QImage> parts{controlWindow.grab().toImage()};
    if (DesignSurface *surface = controlWindow.surface())
        parts.push_back(surface->window().grab().toImage());
    // As wide as the parts together and as tall as the tallest. E.g. parts of 400×300 and 640×480
    // give 1040×480, with the strip below the shorter part left dark grey.
    int width = 0;
    int height = 0;
    for (const QImage &part : parts) {
        width += part.width();
        height = std::max(height, part.height());
    }
    // At least 1×1, so the picture is never a null image.
    QImage picture(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    picture.fill(Qt::darkGray);
    QPainter painter(&picture);
    int x = 0;
    for (const QImage &part : parts) {
        painter.drawImage(x, 0, part);
        x += part.width();
    }
    painter.end();
    // 0 when the file was written, 1 otherwise; runDesigner passes this on as the exit status.
    return writeSnapshot(picture, file) ? 0 : 1;
}

} // namespace

int runDesigner(int argc, char **argv)
{
    Options options;
    if (const auto status = parseOptions(argumentList(argc, argv), options))
        return *status;

    // Project commands show no window, wherever they run.
    options.commandOptions.platformChosen = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    // A platform the user set is kept, as recorded just above in platformChosen; only an unset
    // variable becomes offscreen.
    if (!options.command.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A snapshot of the windows needs no display: they are rendered off screen.
    if (options.command.isEmpty() && !options.snapshot.isEmpty() && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The windows need a display; without one Qt would abort with advice about reinstalling.
    // Say what is missing and what works without a display instead.
    if (options.command.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
        && qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        // Reached only for the windows with no platform set and neither display variable. A
        // snapshot run never gets here, because it has just been switched to offscreen.
        std::fprintf(stderr,
                     "brightdeck: the designer's windows need a display, and there is none (DISPLAY and "
                     "WAYLAND_DISPLAY are not set).\nWithout a display, work on projects with the project "
                     "commands:\n\n%s",
                     qPrintable(projectCommandsHelp()));
        return 2;
    }

    // Created only once QT_QPA_PLATFORM is settled, since Qt loads the platform plugin when
    // QApplication is constructed.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("brightdeck"));
    // Desktops take the running window's name and icon from the installed entry of this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("brightdeck"));
    // Closing the control or background window ends the designer through its own question about
    // unsaved work, not through the last window going away.
    QApplication::setQuitOnLastWindowClosed(false);
    installClassicFonts();

    QtPlatform platform;
    // Project commands and snapshots run without anyone to answer a message.
    if (!options.command.isEmpty() || !options.snapshot.isEmpty())
        platform.setMessagesToStandardError(true);
    // Only project commands are made silent; a snapshot run keeps its messages, sent to standard
    // error.
    if (!options.command.isEmpty())
        platform.setSilent(true);
    // Shows a critical message and yields exit status 1; every failure at start after this point
    // goes through it.
    const auto refuse = [&platform](const std::string &what) {
        platform.messageBox(what, AlertTitle, MessageIcon::Critical, MessageButtons::Ok);
        return 1;
    };

    const std::string programFileFolder = pathFromQt(QCoreApplication::applicationDirPath());
    // An empty string means no --program-folder was given. A given folder is made absolute and
    // cleaned; e.g. "a/../b" run in /home/u becomes /home/u/b.
    const std::string named =
        options.programFolder.isEmpty() ? std::string() : pathFromQt(QDir::cleanPath(QDir(options.programFolder).absolutePath()));
    // Applied before the folder is chosen, because the choice reads settings().programFolder.
    if (Status applied = applySettingsFor({named, programFileFolder}); !applied)
        return refuse(SettingsRefusedMessage + applied.error().message);

    // The candidates are passed in the order the --program-folder help describes.
    const auto chosen = chooseProgramFolder(named, settings().programFolder, programFileFolder,
                                            userDataFolder(processEnvironment()));
    if (!chosen)
        return refuse("The designer cannot start: " + chosen.error().message + ".");
    const std::string programFolder = chosen.value().folder;
    // Filled from the installed data only when the chosen folder calls for it. A failure of the
    // whole fill refuses to start. Single paths that could not be filled are listed in one
    // warning, and start goes on.
    if (fillsFromInstallation(chosen.value())) {
        const auto filled =
            fillProgramFolder(programFolder, findInstalledData(programFileFolder, BD_INSTALLED_DATA_FOLDER));
        if (!filled)
            return refuse("The designer cannot start: " + filled.error().message + ".");
        if (!filled.value().empty()) {
            std::string text = "The program folder " + textFromPath(programFolder) + " could not be filled completely:";
            for (const std::string &failure : filled.value())
                text += "\n" + textFromPath(failure);
            platform.messageBox(text, AlertTitle, MessageIcon::Exclamation, MessageButtons::Ok);
        }
    }

    // Stored in the command options, which only a project command receives; the windows below are
    // not given them.
    options.commandOptions.samplesFolder = findSamplesFolder(programFolder, programFileFolder, BD_INSTALLED_DATA_FOLDER);
    // A project command's status ends the program here; the windows are never built and the event
    // loop never runs.
    if (!options.command.isEmpty())
        return runProjectCommand(platform, settings(), programFolder, options.command, options.commandOptions);

    ControlWindow controlWindow(platform, appState());
    // Queued, so the loop quits after the control window's current handler has returned, not from
    // inside it.
    QObject::connect(&controlWindow, &ControlWindow::exitRequested, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    controlWindow.load(programFolder);
    if (!options.open.isEmpty()) {
        // Blanks around the name are trimmed. The error_code form of is_directory keeps a
        // filesystem error from throwing; such an error counts as no project and ends the run with
        // 2.
        const std::string name(trimBlanks(pathFromQt(options.open)));
        std::error_code ec;
        if (projectNameFault(name)
            || !std::filesystem::is_directory(FolderLayout({}, {}, programFolder).projectFolder(name), ec)) {
            std::fprintf(stderr, "there is no project %s\n", qPrintable(options.open));
            return 2;
        }
        controlWindow.openProjectNamed(name);
    }
    if (!options.snapshot.isEmpty()) {
        // The snapshot is taken without entering the event loop; a failed write yields its own
        // status before the open is judged.
        const int written = saveWindowsSnapshot(controlWindow, options.snapshot);
        // A project that was asked for and could not be opened fails the run; the reason is on
        // standard error.
        return written != 0 ? written : (!options.open.isEmpty() && !controlWindow.surface() ? 1 : 0);
    }
    // Runs until exitRequested quits the loop; closing the last window alone does not end it.
    return app.exec();
}

} // namespace bd
