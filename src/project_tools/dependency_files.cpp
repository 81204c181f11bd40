#include "project_tools/dependency_files.h"

#include "core/names.h"
#include "core/text_file.h"
#include "project_tools/project_folders.h"

namespace bd {

std::vector<std::string> dependencyFiles(const FolderLayout &project)
{
    return listOrdinaryFiles(project.depFolder());
}

Status addDependencyFile(const FolderLayout &project, const std::string &source)
{
    std::string name = source;
    GetLastPathPart(name);
    if (name.empty() || name == "." || name == "..")
        return makeError(ErrorKind::Io, "No file was chosen.");
    // A name the list cannot hold on one line, or only with "?" for its letters, is refused
    // before the file reaches the dep folder.
    if (auto fault = dependencyFileNameFault(name))
        return makeError(ErrorKind::BadValue, dependencyFileNameMessage(*fault, name));
    return copyFileAtomic(source, project.depFile(name));
}

Status removeDependencyFile(const FolderLayout &project, std::string_view fileName)
{
    // A name from anywhere but the list must not reach outside the dep folder.
    if (fileName.empty() || fileName == "." || fileName == ".."
        || fileName.find(FolderLayout::separator()) != std::string_view::npos)
        return makeError(ErrorKind::Io, "Not a file of the dep folder: " + std::string(fileName));
    return removeFile(project.depFile(fileName));
}

} // namespace bd
