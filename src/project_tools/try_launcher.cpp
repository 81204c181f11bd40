/*
 * Prepares a try of the launcher. The samples folder is checked, the scratch folder is emptied,
 * and the project is compiled quietly into scratch/compiled. Then scratch/student is filled: first
 * the samples, then the launcher program, then its dep files. tryFolderFor chooses the scratch
 * folder for each project, and findSamplesFolder chooses which samples to use. Each failure in the
 * layout ends the try with its reason.
 */
#include "project_tools/try_launcher.h"

#include "core/names.h"
#include "core/strings.h"
#include "core/text_file.h"
#include "core/user_folders.h"
#include "project_tools/compile_launcher.h"
#include "project_tools/installed_data.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace bd {

namespace {

Error layoutError(const std::string &what, const fs::path &path, const std::error_code &ec)
{
    // Gives text such as: cannot empty "<scratch>": followed by the system's reason.
    return makeError(ErrorKind::Io, what + " \"" + path.string() + "\": " + ec.message());
}

// The whole tree or the first reason it could not be copied.
Status copyTree(const fs::path &from, const fs::path &to)
{
    std::vector<std::string> failures;
    // copyFolderTree goes on past a failed file, so the whole tree is attempted, but only the
    // first reason is reported.
    copyFolderTree(from.string(), to.string(), failures);
    if (!failures.empty())
        return makeError(ErrorKind::Io, failures.front());
    return {};
}

bool isFolder(const std::string &path)
{
    std::error_code ec;
    // An empty path means no samples were found, and is treated as not a folder.
    return !path.empty() && fs::is_directory(path, ec);
}

} // namespace

Result<TriedLauncher> prepareTry(Platform &platform, const TryRequest &request)
{
    // Checked before the scratch folder is removed, so a missing samples folder leaves the earlier
    // try untouched.
    if (!isFolder(request.samplesFolder))
        return makeError(ErrorKind::Io, "the sample tests are missing (looked for \"" + request.samplesFolder + "\")");
    // For example, an empty launcher name with the prefix " Math " gives "Math".
    const std::string name(trimBlanks(request.launcherName.empty() ? request.project.launcherPrefix()
                                                                   : request.launcherName));
    const fs::path scratch(request.scratchFolder);
    const fs::path compiled = scratch / TryCompiledFolderName;
    const fs::path student = scratch / TryStudentFolderName;
    // Each try starts from nothing: what an earlier try left (an old launcher name, a score
    // history) would not be what a student of this launcher sees.
    std::error_code ec;
    // Removing a folder that does not exist is no error, so a project's first try passes this
    // step.
    fs::remove_all(scratch, ec);
    if (ec)
        return layoutError("cannot empty", scratch, ec);

    CompileRequest compile;
    compile.programFolder = request.programFolder;
    compile.project = request.project;
    compile.launcherName = name;
    compile.destination = compiled.string();
    compile.updateDescription = false;
    compile.reportSuccess = false;
    // The compile has already shown its own refusal, so only a short reason is returned here.
    if (!doCompile(platform, compile))
        return makeError(ErrorKind::Other, "the project was not compiled");

    // The exam product's part: its tests and programs, then the launcher with its dep files
    // directly in dep/ (the compile keeps them in dep/d<N>/ for the product to take).
    if (Status copied = copyTree(request.samplesFolder, student); !copied)
        return copied.error();
    // With "Math" this gives dMath, dMath.exe, and the dep files taken from compiled/dep/dMath/.
    const std::string prefix = "d" + name;
    const fs::path program = student / (prefix + ".exe");
    // Copied after the samples, so a samples file of the same name is replaced.
    if (Status copied = copyFileAtomic((compiled / (prefix + ".exe")).string(), program.string()); !copied)
        return copied.error();
    if (Status copied = copyTree(compiled / std::string(DepFolderName) / prefix, student / std::string(DepFolderName));
        !copied)
        return copied.error();
    return TriedLauncher{FolderLayout::withSeparator(student.string()), program.string()};
}

std::string tryFolderFor(const FolderLayout &programFolder, const std::string &projectName)
{
    // Without a user cache folder, tries go to <program folder>/cache/try/<project>/.
    std::string base = userCacheFolder(processEnvironment());
    if (base.empty())
        base = FolderLayout::join(programFolder.programFolder(), "cache");
    return FolderLayout::withSeparator(FolderLayout::join(FolderLayout::join(base, "try"), projectName));
}

std::string findSamplesFolder(const std::string &programFolder, const std::string &programFileFolder,
                              const std::string &configuredDataFolder)
{
    // The program folder's own samples come first, then the build's, then the installed data's.
    const std::string own = FolderLayout::join(programFolder, SamplesFolderName);
    if (isFolder(own))
        return own;
    const std::string beside = FolderLayout::join(programFileFolder, SamplesFolderName);
    if (isFolder(beside))
        return beside;
    const InstalledData installed = findInstalledData(programFileFolder, configuredDataFolder);
    const std::string data = FolderLayout::join(installed.dataFolder, SamplesFolderName);
    // An empty answer makes prepareTry refuse, naming the empty path.
    return isFolder(data) ? data : std::string();
}

} // namespace bd
