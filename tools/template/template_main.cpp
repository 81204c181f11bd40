#include "demo/demo_folder.h"
#include "core/folder_layout.h"
#include "core/text_file.h"
#include "project_tools/dependency_list.h"
#include "project_tools/project_folders.h"

#include <QGuiApplication>

#include <cstdio>
#include <filesystem>

// Writes a complete designer template from the demo design into <templates folder>/<name>/, so
// that a program folder has something to create projects from.
int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: brightdeck-template TEMPLATES_FOLDER NAME\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const std::string name = argv[2];
    const std::string folder = (std::filesystem::path(argv[1]) / name).string();
    if (const bd::Status written = bd::demo::writeDemoTemplateFiles(folder, name); !written) {
        std::fprintf(stderr, "%s\n", written.error().message.c_str());
        return 1;
    }
    // The dependency list names every file of the dep folder, as the designer writes it.
    const std::string dep = (std::filesystem::path(folder) / bd::DepFolderName).string();
    const std::string list = (std::filesystem::path(folder) / bd::DependencyListFileName).string();
    const std::string text = bd::dependencyListText(bd::textFromPath(name), bd::listOrdinaryFiles(dep));
    if (const bd::Status written = bd::writeFileAtomic(list, text); !written) {
        std::fprintf(stderr, "%s\n", written.error().message.c_str());
        return 1;
    }
    std::printf("template %s written to %s\n", name.c_str(), folder.c_str());
    return 0;
}
