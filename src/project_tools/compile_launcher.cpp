#include "project_tools/compile_launcher.h"

#include "core/record_file.h"
#include "core/strings.h"
#include "core/text_file.h"
#include "core/user_folders.h"
#include "delivery/settings.h"
#include "project_tools/dependency_files.h"
#include "project_tools/image_linking.h"
#include "project_tools/project_folders.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace bd {

namespace {

void alert(Platform &platform, std::string_view text)
{
    platform.messageBox(text, AlertTitle, MessageIcon::Information, MessageButtons::Ok);
}

// Tags are looked up regardless of case in the code page's letters: <dübung> is <dÜbung>'s entry.
size_t findNoCase(std::string_view text, std::string_view what, size_t from = 0)
{
    return findNoCaseCp1252(text, what, from);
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

std::string compiledDependencyText(std::string_view listText, std::string_view projectName,
                                   std::string_view launcherName)
{
    const std::string d = "d" + std::string(launcherName);
    std::string text = renamedDependencyText(listText, projectName, d);
    text += CrLf;
    text += d + '\\' + std::string(PrefixFileName);
    text += CrLf;
    text += CrLf;
    return text;
}

Result<std::string> updatedDescriptionText(std::string_view text, std::string_view launcherName,
                                           std::string_view description)
{
    const std::string open = "<d" + std::string(launcherName) + ">";
    const std::string close = "</d" + std::string(launcherName) + ">";
    const std::string entry = open + std::string(description) + close;
    std::string result(text);
    const size_t start = findNoCase(text, open);
    if (start == std::string_view::npos) {
        result += CrLf;
        result += entry;
        result += CrLf;
    } else {
        // Only a closing tag after the entry's start ends it; one before it belongs elsewhere.
        const size_t end = findNoCase(text, close, start);
        if (end == std::string_view::npos)
            return makeError(ErrorKind::BadValue, "The entry " + open + " in " + std::string(LauncherDescriptionFileName)
                                                      + " has no closing tag " + close + "; the file was left unchanged.");
        const std::string old(text.substr(start, end - start));
        // Each stretch between the old entries loses its exact closing tags, and the new entry
        // takes each old entry's place. Working piece by piece keeps the new description's own
        // text (and any marker-like text already in the file) out of the replacements.
        result.clear();
        size_t from = 0;
        for (size_t at = text.find(old); at != std::string_view::npos; at = text.find(old, from)) {
            result += replaceAll(text.substr(from, at - from), close, "");
            result += entry;
            from = at + old.size();
        }
        result += replaceAll(text.substr(from), close, "");
    }
    result += CrLf;
    return result;
}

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

    const std::string prefix = "d" + name;
    const std::string dest = FolderLayout::withSeparator(request.destination);
    std::vector<std::string> failures;
    auto note = [&failures](const Status &s) {
        if (!s)
            failures.push_back(textFromPath(s.error().message));
    };

    std::error_code ec;
    // Without its dep folder or script the project would compile into a launcher without design.
    if (!fs::is_directory(request.project.depFolder(), ec))
        failures.push_back("the project's dep folder " + textFromPath(request.project.depFolder()) + " is missing");
    else if (!fs::is_regular_file(request.project.scriptFile(), ec))
        failures.push_back("the project's script " + textFromPath(request.project.scriptFile()) + " is missing");
    // A per-user shared folder may be several levels from anything that exists.
    fs::create_directories(dest, ec);

    note(copyFileAtomic(request.programFolder.launcherBuild(), dest + prefix + ".exe"));
    const std::string projectName = request.project.launcherPrefix();
    const std::string listTextName = textFromPath(projectName);
    if (auto list = readLinesAsCrLfText(request.project.dependencyList())) {
        note(writeFileAtomic(dest + prefix + ".txt",
                             compiledDependencyText(*list, listTextName, textFromPath(name))));
    } else {
        note(list.error());
    }
    const std::string picture = request.picture.empty() ? request.programFolder.defaultPicture() : request.picture;
    // The exam product shows d<N>.jpg as a JPEG; another kind of picture under that name would not show.
    if (auto head = RecordReader::open(picture); head && !isJpegData(head->record(1, 3)))
        failures.push_back("the launcher picture " + textFromPath(picture) + " is not a JPEG picture");
    else
        note(copyFileAtomic(picture, dest + prefix + ".jpg"));

    const std::string launcherDep = FolderLayout::join(FolderLayout::join(dest, DepFolderName), prefix);
    fs::create_directories(launcherDep, ec);
    const std::string projectPart = projectName + "_";
    const std::string launcherPart = prefix + "_";
    for (const std::string &file : dependencyFiles(request.project))
        note(copyFileAtomic(request.project.depFile(file),
                            FolderLayout::join(launcherDep, replaceAll(file, projectPart, launcherPart))));
    note(writeFileAtomic(FolderLayout::join(launcherDep, PrefixFileName), textFromPath(prefix) + std::string(CrLf)));

    if (request.updateDescription && !trimBlanks(request.description).empty()) {
        const std::string descFile = dest + std::string(LauncherDescriptionFileName);
        // The shared folder of a fresh installation has no description file yet.
        if (auto text = readDependencyText(descFile)) {
            auto updated = updatedDescriptionText(*text, textFromPath(name), request.description);
            if (updated)
                note(writeFileAtomic(descFile, *updated));
            else
                note(updated.error());
        } else {
            note(text.error());
        }
    }

    if (!failures.empty()) {
        std::string message(CompileFailedMessage);
        for (const std::string &f : failures)
            message += f + "\n";
        platform.messageBox(message, AlertTitle, MessageIcon::Exclamation, MessageButtons::Ok);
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
