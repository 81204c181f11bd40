#pragma once

#include "core/folder_layout.h"
#include "project_tools/launcher_descriptions.h"
#include "core/names.h"
#include "core/result.h"
#include "core/user_folders.h"
#include "platform/platform.h"

#include <string>
#include <string_view>
#include <vector>

namespace bd {

struct Settings;

inline constexpr std::string_view CompileCompleteMessage = "Compilation Complete!";
inline constexpr std::string_view CompileCompleteTitle = "Success";
inline constexpr std::string_view DesignModeCompileMessage = "Please exit 'Design Mode' before compiling.";
inline constexpr std::string_view SaveFirstTitle = "Save Project First?";
inline constexpr std::string_view SaveFirstMessage =
    "Would you like to save your project first (so any \r\n"
    "changes you have made will be reflected in the compile)?\r\n\r\n";
inline constexpr std::string_view CompileFailedMessage = "The launcher was not compiled completely:\n";
inline constexpr std::string_view CompileUnchangedNote = "Nothing in the destination was changed.";

enum class CompileDestination { SharedFolder, CompileFolder };

// The exam product's shared folder: the setting when there is one, else a folder of this user's
// data folder (XDG_DATA_HOME, else ~/.local/share), since the exam product's Windows path does
// not exist here. Ends in a separator. The environment is read as the file system's names, not
// through the code page.
std::string sharedFolderFor(const Settings &settings, const EnvironmentLookup &environment = processEnvironment());
// The local compile folder below the setting's parent, by default the program folder.
std::string compileFolderFor(const Settings &settings, const FolderLayout &programFolder);

struct CompileRequest
{
    FolderLayout programFolder;       // tmpl_ and defimg.jpg live there
    FolderLayout project;             // the project folder and the project name as prefix
    std::string launcherName;         // as typed; trimmed here
    std::string destination;          // the folder chosen, ending in a separator
    bool updateDescription = false;   // the shared folder was chosen
    std::string description;          // in the code page, exactly as typed
    std::string picture;              // the launcher's picture; empty: the program folder's defimg.jpg
    bool offerToOpenFolder = false;   // the dialog: "Compilation Complete!" asks whether to open the folder
    bool reportSuccess = true;        // false: a compile for trying the launcher says nothing on success
};

// "Compilation Complete!" and where the launcher went: its program's name and folder.
std::string compileCompleteText(const std::string &destination, std::string_view launcherName);
inline constexpr std::string_view OpenFolderQuestion = "Open this folder?";

// "Compile Now": the name checks with their messages; then every input is checked (the project's
// dep folder, script, list and files, the launcher build, the picture as a readable JPEG, no link
// at dep/ or dep/d<N>/) before anything is written; then every file is built beside its target
// and all are put in place together, ldesc.txt last. A failure at any point leaves every file of
// the destination as it was and is shown with its reasons instead of "Compilation Complete!".
// Answers true when the launcher was compiled; false leaves the dialog open. On success, with
// offerToOpenFolder, the message asks whether to open the destination and opens it on Yes.
bool doCompile(Platform &platform, const CompileRequest &request);

} // namespace bd
