#include "designer_app.h"

#include "core/app_state.h"
#include "delivery/settings.h"
#include "designer/control_window.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_platform.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <optional>

namespace bd {

namespace {

struct Options
{
    QString programFolder; // empty: the program file's folder
};

// Help and bad options are answered here and end the program with the returned status.
std::optional<int> parseOptions(const QStringList &args, Options &o)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Designs practice-test launchers: creates and opens projects, "
                                                    "edits the launch window and saves its script."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption programFolder(QStringLiteral("program-folder"),
                                           QStringLiteral("Use DIR as the program folder (templates, projects, "
                                                          "help) instead of the program file's folder."),
                                           QStringLiteral("DIR"));
    parser.addOption(programFolder);
    const auto helpText = [&] {
        return parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("brightdeck"));
    };
    if (!parser.parse(args)) {
        std::fprintf(stderr, "%s\n%s", qPrintable(parser.errorText()), qPrintable(helpText()));
        return 2;
    }
    if (parser.isSet(help)) {
        std::fputs(qPrintable(helpText()), stdout);
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "unexpected argument: %s\n%s", qPrintable(parser.positionalArguments().first()),
                     qPrintable(helpText()));
        return 2;
    }
    o.programFolder = parser.value(programFolder);
    if (parser.isSet(programFolder) && !QFileInfo(o.programFolder).isDir()) {
        std::fprintf(stderr, "the program folder %s does not exist\n", qPrintable(o.programFolder));
        return 2;
    }
    return std::nullopt;
}

} // namespace

int runDesigner(int argc, char **argv)
{
    QStringList rawArgs;
    for (int i = 0; i < argc; ++i)
        rawArgs << QString::fromLocal8Bit(argv[i]);
    Options options;
    if (const auto status = parseOptions(rawArgs, options))
        return *status;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("brightdeck"));
    // Closing the control or background window ends the designer through its own question about
    // unsaved work, not through the last window going away.
    QApplication::setQuitOnLastWindowClosed(false);
    installClassicFonts();

    const QString folder = options.programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                           : QDir(options.programFolder).absolutePath();
    const std::string programFolder = pathFromQt(QDir::cleanPath(folder));

    QtPlatform platform;
    auto loaded = loadSettings(settingsFilePath(FolderLayout::withSeparator(programFolder)));
    if (!loaded) {
        platform.messageBox("The settings cannot be used:\n" + loaded.error().message, AlertTitle, MessageIcon::Critical,
                            MessageButtons::Ok);
        return 1;
    }
    setSettings(loaded.value());

    ControlWindow controlWindow(platform, appState());
    QObject::connect(&controlWindow, &ControlWindow::exitRequested, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    controlWindow.load(programFolder);
    return app.exec();
}

} // namespace bd
