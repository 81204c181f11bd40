#pragma once

#include "core/folder_layout.h"
#include "core/result.h"
#include "platform/platform.h"

#include <string>

namespace bd {

// "Try as a student": the open project compiled into a scratch folder and laid out there as the
// exam product lays out an installed launcher, with sample practice tests, a stand-in test player
// and a stand-in flash-card program, so the author can run the launcher as a student would.
inline constexpr std::string_view TryCompiledFolderName = "compiled";
inline constexpr std::string_view TryStudentFolderName = "student";
inline constexpr std::string_view SamplesFolderName = "samples";

struct TryRequest
{
    FolderLayout programFolder; // tmpl_ and defimg.jpg
    FolderLayout project;       // the project folder and name
    std::string launcherName;   // empty: the project's name
    std::string scratchFolder;  // made fresh; ending in a separator or not
    std::string samplesFolder;  // the sample tests and stand-ins, laid out as a launcher folder holds them
};

struct TriedLauncher
{
    std::string studentFolder; // the launcher's run folder, ending in a separator
    std::string program;       // d<N>.exe in it
};

// Compiles (without a word on success and without touching any description file), then lays the
// student folder out: the samples first, then the compiled launcher and its dep files directly in
// dep/, as a running launcher expects them. Refusals of the compile are shown by it; a failed
// layout answers the reason.
Result<TriedLauncher> prepareTry(Platform &platform, const TryRequest &request);

// Where a try of the project goes: the user's cache folder, else beside the program folder.
std::string tryFolderFor(const FolderLayout &programFolder, const std::string &projectName);

// The sample tests to lay a launcher over: the program folder's own samples/ when it has one,
// else <program file folder>/samples (a build), else the installed data's samples folder. Empty
// when there are none.
std::string findSamplesFolder(const std::string &programFolder, const std::string &programFileFolder,
                              const std::string &configuredDataFolder);

} // namespace bd
