#pragma once

#include "core/result.h"
#include "project_tools/installed_data.h"

#include <string>
#include <vector>

namespace bd {

// Where the designer's program folder (templates, projects, tmpl_, defimg.jpg, the help page)
// comes from, in the order it is looked for.
enum class ProgramFolderSource {
    Option,      // --program-folder DIR
    Setting,     // [paths] program_folder
    ProgramFile, // the program file's folder, when it holds templates (a build folder, a copy)
    PerUser,     // this user's data folder, filled from the installed data
};

struct ProgramFolderChoice
{
    std::string folder; // no separator at its end
    ProgramFolderSource source = ProgramFolderSource::Option;
};

// The first of: the folder the option names, the folder the setting names, the program file's
// folder when it holds a templates folder, the per-user folder. A folder the option or the
// setting names must exist; the per-user folder need not exist yet.
Result<ProgramFolderChoice> chooseProgramFolder(const std::string &option, const std::string &setting,
                                                const std::string &programFileFolder,
                                                const std::string &perUserFolder);

// True when the chosen folder is filled from the installation at start: always the per-user
// folder, and a folder named by --program-folder while it is still empty, so that a folder made
// for the purpose ("mkdir ~/launchers") starts as the per-user one does.
bool fillsFromInstallation(const ProgramFolderChoice &choice);

// Creates the per-user program folder when it is missing and gives it what it lacks: the
// templates on its first start only and defimg.jpg whenever it is missing (an author may
// delete, change or replace them), and the program's own files (tmpl_, the help page) whenever
// they differ from the installed ones, so an update of the package reaches compiled launchers.
// Fails when the folder cannot be made; otherwise answers what could not be copied, and why.
Result<std::vector<std::string>> fillProgramFolder(const std::string &folder, const InstalledData &installed);

} // namespace bd
