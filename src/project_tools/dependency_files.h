#pragma once

#include "core/folder_layout.h"
#include "core/result.h"

#include <string>
#include <string_view>
#include <vector>

namespace bd {

// The project is given as a layout whose working folder is the project folder and whose
// launcher prefix is the project name.

// The files the dependency dialog lists: the dep folder's ordinary files in name order, hidden
// files left out.
std::vector<std::string> dependencyFiles(const FolderLayout &project);

// "&Add File": copies the chosen file into the dep folder under its own name, replacing a file
// of that name. A name the dependency list cannot hold is refused with a BadValue error that
// names it; other failures are Io errors.
Status addDependencyFile(const FolderLayout &project, const std::string &source);

// "&Remove" after the author said Yes. Only a plain name directly in the dep folder is taken.
Status removeDependencyFile(const FolderLayout &project, std::string_view fileName);

} // namespace bd
