#include "project_tools/project_folders.h"

#include "core/strings.h"
#include "core/text_file.h"
#include "project_tools/dependency_list.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace bd {

namespace {

bool isHidden(const fs::path &entry)
{
    const std::string name = entry.filename().string();
    return !name.empty() && name.front() == '.';
}

void sortByName(std::vector<std::string> &names)
{
    std::sort(names.begin(), names.end(), [](const std::string &a, const std::string &b) {
        const std::string la = toLower(a);
        const std::string lb = toLower(b);
        return la != lb ? la < lb : a < b;
    });
}

template<typename Keep>
std::vector<std::string> listEntries(const std::string &folder, Keep keep)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (keep(*it))
            names.push_back(it->path().filename().string());
    }
    sortByName(names);
    return names;
}

void alert(Platform &platform, std::string_view text, std::string_view title = AlertTitle)
{
    platform.messageBox(text, title, MessageIcon::Information, MessageButtons::Ok);
}

// Copies one file over whatever stands at the target; answers why it failed, or nothing.
std::optional<std::string> copyOver(const fs::path &from, const fs::path &to)
{
    if (Status copied = copyFileAtomic(from.string(), to.string()); !copied)
        return textFromPath(copied.error().message);
    return std::nullopt;
}

} // namespace

std::string GetLastPathPart(std::string &path)
{
    const size_t cut = path.find_last_of(std::string{'\\', FolderLayout::separator()});
    if (cut != std::string::npos)
        path = path.substr(cut + 1);
    return path;
}

std::vector<std::string> listSubfolders(const std::string &folder)
{
    return listEntries(folder, [](const fs::directory_entry &e) {
        std::error_code ec;
        return !isHidden(e.path()) && e.is_directory(ec);
    });
}

std::vector<std::string> listProjects(const std::string &projectsFolder)
{
    // A project named ".secret" is a project like any other: the new dialog makes it, so the
    // open dialog lists it.
    return listEntries(projectsFolder, [](const fs::directory_entry &e) {
        std::error_code ec;
        return e.is_directory(ec);
    });
}

std::vector<std::string> listOrdinaryFiles(const std::string &folder)
{
    return listEntries(folder, [](const fs::directory_entry &e) {
        std::error_code ec;
        return !isHidden(e.path()) && e.is_regular_file(ec);
    });
}

std::optional<std::string> doCreateProject(Platform &platform, const FolderLayout &programFolder,
                                           std::string_view templateName, std::string_view typedName)
{
    const std::string project(trimBlanks(typedName));
    if (auto fault = projectNameFault(project)) {
        alert(platform, projectNameMessage(*fault));
        return std::nullopt;
    }

    // Without a template there would be nothing to copy but the templates folder's own files.
    const fs::path templateFolder(programFolder.templateFolder(templateName));
    std::error_code ec;
    if (templateName.empty() || !fs::is_directory(templateFolder, ec)) {
        alert(platform, NoTemplateMessage);
        return std::nullopt;
    }
    // The template's name is replaced in the dependency list's lines and in file names.
    if (auto fault = templateNameFault(templateName)) {
        alert(platform, templateNameMessage(*fault, templateName));
        return std::nullopt;
    }

    // A fresh program folder may not have its projects folder yet.
    fs::create_directories(programFolder.projectsFolder(), ec);
    // Without a separator at its end, so that a file of that name is seen as what it is.
    fs::path projectFolder(programFolder.projectFolder(project));
    if (projectFolder.filename().empty())
        projectFolder = projectFolder.parent_path();
    const fs::path depFolder = projectFolder / DepFolderName;
    for (const fs::path &folder : {projectFolder, depFolder}) {
        if (fs::create_directory(folder, ec))
            continue;
        // Anything already standing at the name (a folder, a file, a link) means the name is
        // taken. Otherwise the folder could not be made (too long a name, a read-only projects
        // folder), and saying so helps more than the usual refusal.
        std::error_code statusEc;
        if (fs::symlink_status(folder, statusEc).type() != fs::file_type::not_found && !statusEc) {
            alert(platform, ProjectExistsMessage);
            return std::nullopt;
        }
        platform.messageBox(std::string(ProjectNotCreatedMessage) + textFromPath(folder.string()) + ": " + ec.message(),
                            AlertTitle, MessageIcon::Exclamation, MessageButtons::Ok);
        return std::nullopt;
    }

    std::vector<std::string> failures;
    for (const std::string &name : listOrdinaryFiles(templateFolder.string())) {
        if (auto failed = copyOver(templateFolder / name, projectFolder / name))
            failures.push_back(*failed);
    }

    const fs::path list = projectFolder / DependencyListFileName;
    if (fs::is_regular_file(list, ec)) {
        // The list's entries are text in the code page, not paths.
        if (Status renamed = renameDependencyList(list.string(), textFromPath(std::string(templateName)),
                                                  textFromPath(project));
            !renamed)
            failures.push_back(textFromPath(renamed.error().message));
    }

    const fs::path templateDep = templateFolder / DepFolderName;
    const std::string templatePrefix = std::string(templateName) + '_';
    const std::string projectPrefix = project + '_';
    for (const std::string &name : listOrdinaryFiles(templateDep.string())) {
        if (auto failed = copyOver(templateDep / name, depFolder / replaceAll(name, templatePrefix, projectPrefix)))
            failures.push_back(*failed);
    }

    if (!failures.empty()) {
        std::string text(ProjectIncompleteMessage);
        for (const std::string &f : failures)
            text += f + "\n";
        platform.messageBox(text, AlertTitle, MessageIcon::Exclamation, MessageButtons::Ok);
    }
    return project;
}

std::optional<std::string> doOpenProject(Platform &platform, std::string_view chosen)
{
    const std::string project(trimBlanks(chosen));
    if (project.empty()) {
        alert(platform, SelectProjectMessage, SelectProjectTitle);
        return std::nullopt;
    }
    // A folder put there by hand may hold a name no project can have (a line break would split
    // every line of its dependency list).
    if (auto fault = projectNameFault(project)) {
        alert(platform, projectNameMessage(*fault));
        return std::nullopt;
    }
    return project;
}

} // namespace bd
