#pragma once

#include "folder_layout.h"
#include "zorder_list.h"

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

// Process-wide state shared by the launch window's routines. One instance lives for the whole
// run; the role (designer flag) never changes once set.
struct AppState
{
    bool designer = false;
    bool designMode = false;
    bool closeNext = false;
    std::string workingFolder; // ends in the platform's separator
    // A path, as it begins file names in the dep folder: a prefix read as text goes through
    // pathFromText() first.
    std::string launcherPrefix = DefaultLauncherPrefix;
    std::string projectName;
    std::string programFolder; // ends in the platform's separator
    int16_t selectedTestIndex = NoTestSelected;
    std::string selectedTestFolder; // ends in the separator; empty until a test is picked
    PlaceholderValues placeholders;
    ZOrderList zorderList;

    // Every path of the launcher folder and the program folder comes from here.
    FolderLayout layout() const { return FolderLayout(workingFolder, launcherPrefix, programFolder); }
    std::string depFolder() const { return layout().depFolder(); }
};

AppState &appState();
// Tests start every case from a fresh state.
void resetAppState();

} // namespace bd
