#pragma once

#include "core/folder_layout.h"
#include "core/result.h"

#include <string>
#include <string_view>

namespace bd {

// True when the bytes begin as every JPEG picture does.
bool isJpegData(std::string_view bytes);


// The three kinds of linked image, in the order they are removed.
inline constexpr std::string_view LinkedImageExtensions[] = {".gif", ".jpg", ".ico"};

inline constexpr std::string_view UnsupportedPictureMessage =
    "This picture cannot be linked: choose a GIF, JPEG (.jpg) or icon (.ico) file.";

// The list entry of a control's linked image: "<project>\<project>_<control><ext>".
std::string linkedImageEntry(const FolderLayout &project, std::string_view control, std::string_view extension);

// "&Apply" with a chosen file: the control's linked images of the other kinds removed, the file
// copied in as the control's linked image and its entry appended to dep.txt when no line of
// that text (in any letter case) is there. Answers the linked file's path. Choosing one of the
// control's own linked files is safe: the new file is in place before any old one goes, and a
// refusal or failed read changes nothing.
Result<std::string> applyLinkedImage(const FolderLayout &project, std::string_view control, const std::string &source);

// "&Unlink Image": the three files removed and their entries taken out of dep.txt exactly as
// written, leaving empty lines where they stood.
Status unlinkImage(const FolderLayout &project, std::string_view control);

} // namespace bd
