#pragma once

#include <string>
#include <vector>

namespace bd {

// What an installation brings for a program folder and for trying a launcher.
struct InstalledData
{
    std::string dataFolder;      // templates/, samples/, help/help.htm, defimg.jpg
    std::string launcherProgram; // becomes tmpl_, the launcher that compiling copies
};

// The installed data beside a program file laid out as installed (<prefix>/bin/program and
// <prefix>/share/brightdeck), else in the folder the build was configured to install to. Both
// the installed and an unpacked package work this way.
InstalledData findInstalledData(const std::string &programFileFolder, const std::string &configuredDataFolder);

// Copies a folder's tree into another, file by file (each file atomically, with its permissions);
// what cannot be copied is added to failures with the reason, and the rest goes on.
void copyFolderTree(const std::string &from, const std::string &to, std::vector<std::string> &failures);

} // namespace bd
