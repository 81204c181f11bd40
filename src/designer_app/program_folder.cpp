/*
 * Chooses the designer's program folder and fills it from the installed data. chooseProgramFolder
 * tries four candidates in turn: the option, the setting, the program file's folder and the
 * per-user folder. fillsFromInstallation then decides whether fillProgramFolder runs for the
 * folder that was chosen. Filling copies the templates tree only when the folder has none, and the
 * default picture only when it is missing. The help page and the launcher build are copied
 * whenever their size or modification time differs. Every copy takes over its source's time, so
 * the next start sees it as the same file, and copy failures are gathered as messages rather than
 * stopping the fill.
 */
#include "designer_app/program_folder.h"

#include "core/folder_layout.h"
#include "core/text_file.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace bd {

namespace {

// An empty path is refused before the file system is asked. The error-code overload answers false
// on failure, so an unreadable path counts as no folder.
bool isFolder(const std::string &path)
{
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

// Strips every trailing separator but stops at one character, so a folder that is only a separator
// is kept instead of becoming empty.
std::string withoutSeparator(std::string folder)
{
    while (folder.size() > 1 && folder.back() == FolderLayout::separator())
        folder.pop_back();
    return folder;
}

// Copies one file, taking over its modification time, so that "the same file" can later be
// told by size and time: a package's files carry the time they were built, which may be earlier
// than a copy made before the package was updated.
void copyKeepingTime(const fs::path &from, const fs::path &to, std::vector<std::string> &failures)
{
    std::error_code ec;
    // An error while making the parent folders is not reported here; it can only surface through
    // the copy below.
    fs::create_directories(to.parent_path(), ec);
    if (auto copied = copyFileAtomic(from.string(), to.string()); !copied) {
        failures.push_back(copied.error().message);
        return;
    }
    // The time is set only when it could be read. A failure to set it is ignored, which makes a
    // later WhenDifferent refresh copy the file again.
    if (const auto time = fs::last_write_time(from, ec); !ec)
        fs::last_write_time(to, time, ec);
}

// WhenMissing leaves an existing target alone whatever it holds; WhenDifferent replaces it unless
// both size and modification time match.
enum class Refresh { WhenMissing, WhenDifferent };

void refresh(const fs::path &from, const fs::path &to, Refresh when, std::vector<std::string> &failures)
{
    std::error_code ec;
    // A missing or non-regular source copies nothing and records no failure.
    if (!fs::is_regular_file(from, ec))
        return;
    if (fs::exists(to, ec)) {
        if (when == Refresh::WhenMissing)
            return;
        // Each query has its own error code. If any size or time cannot be read, the files count
        // as different and the copy goes ahead.
        std::error_code a, b, c, d;
        if (fs::file_size(from, a) == fs::file_size(to, b) && fs::last_write_time(from, c) == fs::last_write_time(to, d)
            && !a && !b && !c && !d)
            return;
    }
    copyKeepingTime(from, to, failures);
}

} // namespace

Result<ProgramFolderChoice> chooseProgramFolder(const std::string &option, const std::string &setting,
                                                const std::string &programFileFolder,
                                                const std::string &perUserFolder)
{
    // A named folder that does not exist is an error rather than a fall-through to the next
    // candidate, so a mistyped path is reported.
    if (!option.empty()) {
        if (!isFolder(option))
            return makeError(ErrorKind::Other, "the program folder \"" + option + "\" does not exist");
        return ProgramFolderChoice{withoutSeparator(option), ProgramFolderSource::Option};
    }
    if (!setting.empty()) {
        if (!isFolder(setting))
            return makeError(ErrorKind::Other, "the program folder \"" + setting +
                                                      "\" that [paths] program_folder names does not exist");
        return ProgramFolderChoice{withoutSeparator(setting), ProgramFolderSource::Setting};
    }
    // The program file's folder is taken only when it already holds a templates folder.
    if (isFolder(FolderLayout::join(programFileFolder, TemplatesFolderName)))
        return ProgramFolderChoice{withoutSeparator(programFileFolder), ProgramFolderSource::ProgramFile};
    // The per-user folder is the last resort and need not exist yet; only an empty path is an
    // error.
    if (perUserFolder.empty())
        return makeError(ErrorKind::Other, "there is no program folder: neither --program-folder, the setting "
                                              "[paths] program_folder nor HOME names one");
    return ProgramFolderChoice{withoutSeparator(perUserFolder), ProgramFolderSource::PerUser};
}

bool fillsFromInstallation(const ProgramFolderChoice &choice)
{
    if (choice.source == ProgramFolderSource::PerUser)
        return true;
    // Setting and program-file folders are never filled. An option folder is filled only while it
    // has no entries, and an error reading it counts as not empty.
    if (choice.source != ProgramFolderSource::Option)
        return false;
    std::error_code ec;
    return fs::is_empty(choice.folder, ec) && !ec;
}

Result<std::vector<std::string>> fillProgramFolder(const std::string &folder, const InstalledData &installed)
{
    const fs::path root(folder);
    std::error_code ec;
    fs::create_directories(root, ec);
    // The is_directory check also catches a path that exists as a file. The error code is reused
    // so that its message reaches the error text.
    if (ec || !fs::is_directory(root, ec))
        return makeError(ErrorKind::Io, "cannot create the program folder \"" + folder + "\"" +
                                            (ec ? ": " + ec.message() : std::string()));

    std::vector<std::string> failures;
    const fs::path data(installed.dataFolder);
    // Missing installed data is recorded as a failure, not an error, so the launcher program below
    // is still refreshed.
    if (installed.dataFolder.empty() || !fs::is_directory(data, ec)) {
        failures.push_back("the installed data \"" + installed.dataFolder + "\" is missing");
    } else {
        const fs::path templates = root / TemplatesFolderName;
        // Templates are copied only when the folder has none at all, so an author's edited
        // templates are not overwritten.
        if (!fs::exists(templates, ec) && fs::is_directory(data / TemplatesFolderName, ec))
            copyFolderTree((data / TemplatesFolderName).string(), templates.string(), failures);
        // The default picture is the author's to replace; the help page is the program's.
        refresh(data / DefaultPictureFileName, root / DefaultPictureFileName, Refresh::WhenMissing, failures);
        refresh(data / HelpFolderName / HelpPageFileName, root / HelpFolderName / HelpPageFileName,
                Refresh::WhenDifferent, failures);
    }
    // The launcher program is stored under the build name whenever it differs from the installed
    // one.
    if (!fs::is_regular_file(installed.launcherProgram, ec))
        failures.push_back("the launcher program \"" + installed.launcherProgram + "\" is missing");
    else
        refresh(installed.launcherProgram, root / LauncherBuildFileName, Refresh::WhenDifferent, failures);

    // An empty list means everything was already in place or was copied.
    return failures;
}

} // namespace bd
