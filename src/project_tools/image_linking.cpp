#include "project_tools/image_linking.h"

#include "core/strings.h"
#include "core/text_file.h"
#include "project_tools/dependency_files.h"
#include "project_tools/dependency_list.h"

#include <filesystem>

namespace bd {

bool isJpegData(std::string_view bytes)
{
    return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF
        && static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF;
}

namespace {

// Whether the bytes begin as a picture of the kind the extension names does.
bool isPictureOfKind(std::string_view ext, std::string_view bytes)
{
    if (ext == ".jpg")
        return isJpegData(bytes);
    if (ext == ".gif")
        return bytes.substr(0, 6) == "GIF87a" || bytes.substr(0, 6) == "GIF89a";
    // An icon file: reserved zero, then type 1.
    return bytes.size() >= 4 && bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 1 && bytes[3] == 0;
}

// The extension a chosen file is linked under: one of the three kinds whatever the letter case of
// its name when the file holds that kind of picture, ".jpg" for JPEG data under any other name
// ("photo.jpeg"), else nothing, so no file arises that the launcher would never load (it decodes
// a linked picture by its extension).
std::string extensionFor(const std::string &source, std::string_view bytes)
{
    const std::string ext = toLower(std::filesystem::path(source).extension().string());
    for (std::string_view kind : LinkedImageExtensions) {
        if (ext == kind && isPictureOfKind(kind, bytes))
            return ext;
    }
    return isJpegData(bytes) ? std::string(".jpg") : std::string();
}

} // namespace

std::string linkedImageEntry(const FolderLayout &project, std::string_view control, std::string_view extension)
{
    const std::string prefix = textFromPath(project.launcherPrefix());
    return prefix + '\\' + prefix + '_' + textFromPath(control) + std::string(extension);
}

Result<std::string> applyLinkedImage(const FolderLayout &project, std::string_view control, const std::string &source)
{
    // The source is read whole before anything in the dep folder changes, so it may be one of
    // the files about to be removed.
    auto bytes = readWholeFile(source);
    if (!bytes)
        return bytes.error();
    const std::string ext = extensionFor(source, *bytes);
    if (ext.empty())
        return makeError(ErrorKind::BadValue, std::string(UnsupportedPictureMessage));

    // A list that cannot be read is refused before any picture changes, so the folder and the list
    // never disagree because of it.
    if (auto list = readDependencyList(project.dependencyList()); !list)
        return list.error();

    const std::string target = project.linkedImage(control, ext);
    if (Status written = writeFileAtomic(target, *bytes); !written)
        return written.error();
    // Every other linked picture of the control goes, whatever the letter case of its name (a
    // template made on Windows may hold Std_imgLogo.GIF): the launcher would find it too.
    const std::string targetName = std::filesystem::path(target).filename().string();
    for (const std::string &variant : linkedImageFiles(project, control)) {
        if (variant == targetName)
            continue;
        if (Status removed = removeFile(project.depFile(variant)); !removed)
            return removed.error();
    }

    // The list names the file just written: an entry for one of the control's pictures (any kind,
    // any letter case) becomes its entry, further ones are emptied, and without one it is added.
    const auto isOurs = [&](std::string_view line) { return isLinkedImageEntry(project, control, line); };
    if (Status listed = relinkDependencyEntry(project.dependencyList(), isOurs, linkedImageEntry(project, control, ext));
        !listed)
        return listed.error();
    return target;
}

Status unlinkImage(const FolderLayout &project, std::string_view control)
{
    if (auto list = readDependencyList(project.dependencyList()); !list)
        return list.error();
    for (const std::string &variant : linkedImageFiles(project, control)) {
        if (Status removed = removeFile(project.depFile(variant)); !removed)
            return removed;
    }
    // Entries of every kind and letter case go; an empty line stays where each stood.
    return removeDependencyEntries(project.dependencyList(),
                                   [&](std::string_view line) { return isLinkedImageEntry(project, control, line); });
}

std::vector<std::string> linkedImageFiles(const FolderLayout &project, std::string_view control)
{
    std::vector<std::string> found;
    for (const std::string &name : dependencyFiles(project)) {
        for (std::string_view kind : LinkedImageExtensions) {
            const std::string wanted = std::filesystem::path(project.linkedImage(control, kind)).filename().string();
            if (sameFileNameNoCase(name, wanted)) {
                found.push_back(name);
                break;
            }
        }
    }
    return found;
}

bool isLinkedImageEntry(const FolderLayout &project, std::string_view control, std::string_view line)
{
    for (std::string_view kind : LinkedImageExtensions) {
        if (equalsNoCaseCp1252(line, linkedImageEntry(project, control, kind)))
            return true;
    }
    return false;
}

} // namespace bd
