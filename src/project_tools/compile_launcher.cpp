#include "project_tools/compile_launcher.h"

#include "core/record_file.h"
#include "core/strings.h"
#include "core/text_file.h"
#include "core/user_folders.h"
#include "delivery/settings.h"
#include "project_tools/dependency_files.h"
#include "project_tools/dependency_list.h"
#include "project_tools/image_linking.h"
#include "project_tools/launcher_descriptions.h"
#include "project_tools/project_folders.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;

namespace bd {

namespace {

void alert(Platform &platform, std::string_view text)
{
    platform.messageBox(text, AlertTitle, MessageIcon::Information, MessageButtons::Ok);
}

} // namespace

std::string sharedFolderFor(const Settings &settings, const EnvironmentLookup &environment)
{
    if (!settings.sharedFolder.empty())
        return FolderLayout::withSeparator(settings.sharedFolder);
    std::string data = userDataFolder(environment);
    if (data.empty())
        data = FolderLayout::join(".", "brightdeck");
    return FolderLayout::withSeparator(FolderLayout::join(FolderLayout::join(data, "shared"), "launchbay"));
}

std::string compileFolderFor(const Settings &settings, const FolderLayout &programFolder)
{
    return FolderLayout::compileFolder(settings.compileParent.empty() ? programFolder.programFolder()
                                                                      : settings.compileParent);
}

namespace {

// What a compile puts into the destination, staged beside each target until every part is ready.
class CompilePlan
{
public:
    AtomicFile &add(std::string target)
    {
        m_files.push_back(std::make_unique<AtomicFile>(std::move(target)));
        return *m_files.back();
    }
    // Folders made for the compile; removed again (when still empty) if it fails.
    Status makeFolder(const std::string &folder)
    {
        std::error_code ec;
        if (fs::is_directory(fs::symlink_status(folder, ec)))
            return {};
        std::vector<std::string> made;
        fs::path full = fs::path(folder).lexically_normal();
        if (!full.has_filename())
            full = full.parent_path();
        for (fs::path p = full; !p.empty() && !fs::exists(fs::symlink_status(p, ec)); p = p.parent_path()) {
            made.push_back(p.string());
            if (p == p.parent_path())
                break;
        }
        if (!fs::create_directories(folder, ec) && ec)
            return makeError(ErrorKind::Io, "cannot create the folder \"" + folder + "\": " + ec.message());
        m_madeFolders.insert(m_madeFolders.end(), made.begin(), made.end());
        return {};
    }
    // Every file replaced, or, when one cannot be, every file as it was.
    Status commitAll()
    {
        for (auto &file : m_files) {
            if (Status kept = file->keepOld(); !kept)
                return kept;
        }
        for (size_t i = 0; i < m_files.size(); ++i) {
            if (Status done = m_files[i]->commit(); !done) {
                for (size_t j = i; j-- > 0;)
                    m_files[j]->rollBack();
                return done;
            }
        }
        m_done = true;
        return {};
    }
    ~CompilePlan()
    {
        m_files.clear(); // the staged temporaries go first, so the folders are empty again
        if (m_done)
            return;
        // Deepest first: a folder is removed only once empty.
        std::sort(m_madeFolders.begin(), m_madeFolders.end(),
                  [](const std::string &a, const std::string &b) { return a.size() > b.size(); });
        std::error_code ec;
        for (const std::string &folder : m_madeFolders)
            fs::remove(folder, ec);
    }

private:
    std::vector<std::unique_ptr<AtomicFile>> m_files;
    std::vector<std::string> m_madeFolders;
    bool m_done = false;
};

// A source the compile copies must be a regular file it can open.
void checkReadable(const std::string &path, std::vector<std::string> &failures)
{
    auto opened = openRegularFile(path);
    if (!opened) {
        failures.push_back(textFromPath(opened.error().message));
        return;
    }
    ::close(*opened);
}

void showFailures(Platform &platform, const std::vector<std::string> &failures)
{
    std::string message(CompileFailedMessage);
    for (const std::string &f : failures)
        message += f + "\n";
    message += CompileUnchangedNote;
    platform.messageBox(message, AlertTitle, MessageIcon::Exclamation, MessageButtons::Ok);
}

} // namespace

std::string compileCompleteText(const std::string &destination, std::string_view launcherName)
{
    // The Part's words first; where the launcher is follows, since the folder depends on settings.
    return std::string(CompileCompleteMessage) + "\r\n\r\nThe launcher d" + std::string(launcherName) + ".exe is in "
         + textFromPath(FolderLayout::withSeparator(destination));
}

bool doCompile(Platform &platform, const CompileRequest &request)
{
    const std::string name(trimBlanks(request.launcherName));
    // The launcher refuses exactly the prefixes this rule refuses, so a launcher compiled here
    // always starts; the prefix file holds the name as code-page text.
    if (auto fault = launcherNameFault(name)) {
        alert(platform, launcherNameMessage(*fault));
        return false;
    }
    const bool describe = request.updateDescription && !trimBlanks(request.description).empty();
    // A tag inside a description would end or begin another launcher's entry at a later update.
    if (describe && holdsLauncherTag(request.description)) {
        alert(platform, DescriptionHoldsTagMessage);
        return false;
    }

    const std::string prefix = "d" + name;
    const std::string dest = FolderLayout::withSeparator(request.destination);
    const std::string depPart = FolderLayout::join(DepFolderName, prefix);
    const std::string launcherDep = FolderLayout::join(dest, depPart);
    const FolderLayout &project = request.project;
    std::vector<std::string> failures;
    auto note = [&failures](const Status &s) {
        if (!s)
            failures.push_back(textFromPath(s.error().message));
    };

    // Every input is checked before anything is written, so a refused compile changes nothing.
    std::error_code ec;
    std::vector<std::string> files;
    // Without its dep folder or script the project would compile into a launcher without design.
    if (!fs::is_directory(project.depFolder(), ec)) {
        failures.push_back("the project's dep folder " + textFromPath(project.depFolder()) + " is missing");
    } else {
        if (!fs::is_regular_file(project.scriptFile(), ec))
            failures.push_back("the project's script " + textFromPath(project.scriptFile()) + " is missing");
        files = dependencyFiles(project);
        for (const std::string &file : files)
            checkReadable(project.depFile(file), failures);
    }
    checkReadable(request.programFolder.launcherBuild(), failures);
    auto list = compiledDependencyList(project, textFromPath(name));
    note(list ? Status() : Status(list.error()));
    const std::string picture = request.picture.empty() ? request.programFolder.defaultPicture() : request.picture;
    // The exam product shows d<N>.jpg as a JPEG; another kind of picture under that name would not show.
    if (auto head = RecordReader::open(picture); !head) {
        note(head.error());
    } else {
        std::string bytes(3, '\0');
        if (!head->readAt(0, bytes.size(), bytes.data()))
            failures.push_back(textFromPath(head->failure()));
        else if (!isJpegData(bytes))
            failures.push_back("the launcher picture " + textFromPath(picture) + " is not a JPEG picture");
    }
    // The compile owns dep/ and dep/d<N>/ below the destination and never writes through a link there.
    note(refuseFolderLinks(dest, depPart));
    if (!failures.empty()) {
        showFailures(platform, failures);
        return false;
    }

    // Everything is built beside its target; only when every part is ready does any of it
    // replace what the destination holds, the description file last.
    CompilePlan plan;
    // A per-user shared folder may be several levels from anything that exists.
    note(plan.makeFolder(dest));
    if (failures.empty())
        note(plan.makeFolder(launcherDep));
    if (failures.empty()) {
        note(plan.add(dest + prefix + ".exe").copyFrom(request.programFolder.launcherBuild(), 0, true));
        note(plan.add(dest + prefix + ".txt").write(*list));
        note(plan.add(dest + prefix + ".jpg").copyFrom(picture, 0, true));
        const std::string projectPart = project.launcherPrefix() + "_";
        const std::string launcherPart = prefix + "_";
        for (const std::string &file : files) {
            note(plan.add(FolderLayout::join(launcherDep, replaceAll(file, projectPart, launcherPart)))
                     .copyFrom(project.depFile(file), 0, true));
        }
        note(plan.add(FolderLayout::join(launcherDep, PrefixFileName)).write(textFromPath(prefix) + std::string(CrLf)));
        if (describe) {
            note(stageDescriptionUpdate(dest + std::string(LauncherDescriptionFileName), textFromPath(name),
                                        request.description, plan.add(dest + std::string(LauncherDescriptionFileName))));
        }
    }
    if (failures.empty())
        note(plan.commitAll());
    if (!failures.empty()) {
        showFailures(platform, failures);
        return false;
    }
    if (!request.reportSuccess)
        return true;
    std::string complete = compileCompleteText(dest, textFromPath(name));
    if (!request.offerToOpenFolder) {
        platform.messageBox(complete, CompileCompleteTitle, MessageIcon::Information, MessageButtons::Ok);
        return true;
    }
    complete += "\r\n\r\n" + std::string(OpenFolderQuestion);
    if (platform.messageBox(complete, CompileCompleteTitle, MessageIcon::Information, MessageButtons::YesNo)
        == MessageAnswer::Yes)
        (void)platform.openDocument(dest);
    return true;
}

} // namespace bd
