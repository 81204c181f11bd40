#pragma once

#include "core/folder_layout.h"
#include "core/names.h"
#include "core/result.h"
#include "platform/platform.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bd {

// The refusals of the open-project dialog, letter for letter (the name refusals are in names.h).
inline constexpr std::string_view SelectProjectMessage = "Select a project to open.";
inline constexpr std::string_view SelectProjectTitle = "Select Project";
// Cases the dialogs would otherwise get wrong without a word.
inline constexpr std::string_view NoTemplateMessage = "There is no template to create the project from.";
inline constexpr std::string_view ProjectIncompleteMessage = "The project was created, but not completely:\n";
inline constexpr std::string_view ProjectNotCreatedMessage = "The project could not be created:\n";

// The part of a path after its last separator, or the whole text when it has none; the caller's
// variable takes the result too. Both the backslash that designs write and the platform's own
// separator count, so folder paths and Windows-style names give the same last part.
std::string GetLastPathPart(std::string &path);

// The names of a folder's subfolders (templates, projects), in name order without regard to
// letter case; a missing folder lists nothing. Hidden folders are left out.
std::vector<std::string> listSubfolders(const std::string &folder);
// Every subfolder of the projects folder, dot-named ones included, in the same order.
std::vector<std::string> listProjects(const std::string &projectsFolder);
// The ordinary files directly in a folder: no subfolders, no hidden files (a leading dot on
// this platform). Name order without regard to letter case.
std::vector<std::string> listOrdinaryFiles(const std::string &folder);

// Creates projects/<project>/ and its dep folder from a template: the template's top-level files
// copied as they are, its dep.txt rewritten for the new prefix, its dep files copied with every
// "<template>_" in their names turned into "<project>_". Refusals and failures are shown through
// the platform ("Alert", information icon); answers the trimmed project name when the project
// folder was made, nothing when the dialog should stay open.
std::optional<std::string> doCreateProject(Platform &platform, const FolderLayout &programFolder,
                                           std::string_view templateName, std::string_view typedName);

// The open dialog's "&Open": answers the chosen project's name, or refuses an empty choice.
std::optional<std::string> doOpenProject(Platform &platform, std::string_view chosen);

} // namespace bd
