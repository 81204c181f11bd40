#include "project_tools/image_linking.h"

#include "core/strings.h"
#include "core/text_file.h"
#include "project_tools/dependency_files.h"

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

    const std::string target = project.linkedImage(control, ext);
    if (Status written = writeFileAtomic(target, *bytes); !written)
        return written.error();
    for (std::string_view kind : LinkedImageExtensions) {
        if (kind == ext)
            continue;
        if (Status removed = removeFile(project.linkedImage(control, kind)); !removed)
            return removed.error();
    }

    const std::string list = project.dependencyList();
    auto text = readDependencyText(list);
    if (!text)
        return text.error();
    const std::string entry = linkedImageEntry(project, control, ext);
    if (toLower(*text).find(toLower(entry)) == std::string::npos) {
        if (Status written = writeFileAtomic(list, *text + entry + std::string(CrLf)); !written)
            return written.error();
    }
    return target;
}

Status unlinkImage(const FolderLayout &project, std::string_view control)
{
    for (std::string_view kind : LinkedImageExtensions) {
        if (Status removed = removeFile(project.linkedImage(control, kind)); !removed)
            return removed;
    }
    const std::string list = project.dependencyList();
    auto text = readDependencyText(list);
    if (!text)
        return text.error();
    std::string changed = *text;
    for (std::string_view kind : LinkedImageExtensions)
        changed = replaceAll(changed, linkedImageEntry(project, control, kind), "");
    return writeFileAtomic(list, changed + std::string(CrLf));
}

} // namespace bd
