#pragma once

#include "core/folder_layout.h"
#include "core/result.h"

#include <string>
#include <string_view>
#include <vector>

namespace bd {

// True when the bytes begin as every JPEG picture does.
bool isJpegData(std::string_view bytes);


// The three kinds of linked image, in the order they are removed.
inline constexpr std::string_view LinkedImageExtensions[] = {".gif", ".jpg", ".ico"};

inline constexpr std::string_view UnsupportedPictureMessage =
    "This picture cannot be linked: choose a GIF, JPEG (.jpg) or icon (.ico) file.";

// The list entry of a control's linked image: "<project>\<project>_<control><ext>".
std::string linkedImageEntry(const FolderLayout &project, std::string_view control, std::string_view extension);

// The control's linked-image files in the dep folder: the three kinds, in any letter case of the
// name (a template made on Windows may hold Std_imgLogo.GIF), in name order.
std::vector<std::string> linkedImageFiles(const FolderLayout &project, std::string_view control);
// True when a list line is the entry of one of the control's linked images, in any letter case.
bool isLinkedImageEntry(const FolderLayout &project, std::string_view control, std::string_view line);

// "&Apply" with a chosen file: the file copied in as the control's linked image, then every other
// linked image of the control removed (other kinds, other letter cases), and dep.txt made to name
// the new file: the first entry of one of the control's pictures (any kind or letter case) becomes
// its entry, further ones are emptied, and without one the entry is appended. dep.txt is not
// rewritten when it already names the file and nothing else. Answers the linked file's path.
// Choosing one of the control's own linked files is safe: the new file is in place before any
// old one goes, and a refusal or failed read changes nothing.
Result<std::string> applyLinkedImage(const FolderLayout &project, std::string_view control, const std::string &source);

// "&Unlink Image": the control's linked images removed in every letter case, and their entries
// (any kind, any letter case) taken out of dep.txt, leaving empty lines where they stood.
Status unlinkImage(const FolderLayout &project, std::string_view control);

} // namespace bd
