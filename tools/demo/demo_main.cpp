/*
 * Command-line entry of the demo writer. It checks the arguments, lets Qt run without a display,
 * starts a QGuiApplication, and loads the launcher's tool settings from the program's own folder.
 * It then writes either the whole demo launcher folder or, with --samples, only the sample tests.
 * Write errors exit with 1 and usage mistakes with 2.
 */
#include "demo_folder.h"

#include "standin/standin.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>

namespace {

constexpr const char *Usage =
    "usage: brightdeck-demo FOLDER\n"
    "       brightdeck-demo --samples FOLDER\n"
    "Writes a complete demo launcher folder into FOLDER: the prefix file, the configuration\n"
    "script, linked images, sounds, a test catalogue with its practice tests, and the stand-ins\n"
    "for the exam product's test player (vqc.exe) and flash-card program (dep/flash.exe).\n"
    "Start brightdeck-launcher with FOLDER as its current folder to try it.\n"
    "With --samples, writes only what surrounds a launcher (the catalogue, the practice tests,\n"
    "the sounds and the stand-ins), for the designer's \"try as a student\".\n";

} // namespace

int main(int argc, char **argv)
{
    // Help is asked for, not a folder called "--help"; any other option is a mistake too.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(Usage, stdout);
        return 0;
    }
    // --samples counts only as the first of exactly two arguments; "brightdeck-demo --samples"
    // alone has argc 2 and is rejected below.
    const bool samples = argc == 3 && std::strcmp(argv[1], "--samples") == 0;
    if (!samples && (argc != 2 || argv[1][0] == '-')) {
        std::fputs(Usage, stderr);
        return 2;
    }
    const char *folder = argv[argc - 1];
    // Only an unset or empty variable is replaced, so a platform the caller chose still wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Created before the settings load, because applicationDirPath needs an application object.
    QGuiApplication app(argc, argv);
    // The encoded fields and the flash-card markers must match what the launcher will use.
    bd::standin::loadToolSettings(QCoreApplication::applicationDirPath().toStdString());
    const bd::Status written =
        samples ? bd::demo::writeSampleTests(folder) : bd::demo::writeDemoLauncherFolder(folder);
    if (!written) {
        std::fprintf(stderr, "%s\n", written.error().message.c_str());
        return 1;
    }
    std::printf(samples ? "sample tests written to %s\n" : "demo launcher folder written to %s\n", folder);
    return 0;
}
