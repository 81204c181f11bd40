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

// "&Close": dep.txt made again from the folder as it is now, one "<project>\<file>" line per
// file and an empty line at the end, replacing the old list in one step. A file whose name the
// list cannot hold leaves the old list as it was and is named in the error.
Status regenerateDependencyList(const FolderLayout &project);

// A text file the program changes as a whole (the dependency list, the launcher description
// file) read as one text, every line followed by CR LF; a missing file is created empty first.
Result<std::string> readDependencyText(const std::string &listPath);

} // namespace bd
