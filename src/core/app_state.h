#pragma once

#include "folder_layout.h"

#include <cstdint>
#include <string>

namespace bd {

// The six runtime values that placeholders stand for, filled when the catalogue loads.
struct PlaceholderValues
{
    std::string testTitle;
    std::string copyright;
    std::string windowsFolder;
    std::string windowsSystemFolder;
    std::string rootFolder;
    std::string rootDrive;
};

constexpr int16_t NoTestSelected = 99;
constexpr const char *DefaultLauncherPrefix = "d31a";

// What the launch window's routines share while it runs: the folder and prefix its files are
// found by, the selected test and the placeholders' values. The designer's project, mode and
// z-order list belong to its design document, not here.
struct AppState
{
    bool closeNext = false;
    std::string workingFolder; // ends in the platform's separator
    // A path, as it begins file names in the dep folder: a prefix read as text goes through
    // pathFromText() first.
    std::string launcherPrefix = DefaultLauncherPrefix;
    int16_t selectedTestIndex = NoTestSelected;
    std::string selectedTestFolder; // ends in the separator; empty until a test is picked
    PlaceholderValues placeholders;

    // Every path of the launcher folder comes from here.
    FolderLayout layout() const { return FolderLayout(workingFolder, launcherPrefix); }
    std::string depFolder() const { return layout().depFolder(); }
};

AppState &appState();
// Tests start every case from a fresh state.
void resetAppState();

} // namespace bd
