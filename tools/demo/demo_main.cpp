#include "demo_folder.h"

#include "standin/standin.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: brightdeck-demo FOLDER\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The encoded fields and the flash-card markers must match what the launcher will use.
    bd::standin::loadToolSettings(QCoreApplication::applicationDirPath().toStdString());
    if (const bd::Status written = bd::demo::writeDemoLauncherFolder(argv[1]); !written) {
        std::fprintf(stderr, "%s\n", written.error().message.c_str());
        return 1;
    }
    std::printf("demo launcher folder written to %s\n", argv[1]);
    return 0;
}
