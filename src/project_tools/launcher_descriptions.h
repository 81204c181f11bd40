#pragma once

#include "core/result.h"

#include <functional>
#include <string>
#include <string_view>

namespace bd {

class AtomicFile;

// The exam product's launcher description file "ldesc.txt" in its shared folder: one entry per
// launcher, the opening tag "<d<N>>", the description exactly as typed (it may span lines) and
// the closing tag "</d<N>>". Entries are found by their opening tag in any letter case. Other
// launchers' entries are shared data: every byte of them survives an update.
inline constexpr std::string_view LauncherDescriptionFileName = "ldesc.txt";
inline constexpr std::string_view DescriptionMarker = "VQ7_NEW_DESC_HERE";
inline constexpr std::string_view DescriptionHoldsTagMessage =
    "The description cannot hold a launcher tag such as <dName> or </dName>: the description file marks "
    "each launcher's entry with these tags, and another launcher's entry would lose its end.";

// Whether the text holds "<d" or "</d" (any letter case) followed by a name a launcher could
// have and ">": a tag that a later update would take for a launcher's entry's beginning or end.
bool holdsLauncherTag(std::string_view text);

// The updated file is handed out piece by piece, so a file of any size costs about its own size
// in memory once (the text) and never a second, lowered or rebuilt, copy.
using TextSink = std::function<void(std::string_view)>;

// Hands out ldesc.txt's text (every line followed by CR LF) after entering the description of
// launcher N, followed by one more CR LF: a new entry appended, or the entry found by its opening
// tag (any letter case) replaced in place. The old entry (from its opening tag up to its first
// closing tag after it) is replaced wherever it occurs exactly, and the closing tags of N in the
// typed case are dropped elsewhere, as the exam product's own update does. An opening tag with no
// closing tag after it is refused before anything is handed out.
Status updateDescriptionText(std::string_view text, std::string_view launcherName, std::string_view description,
                             const TextSink &out);
// The same as one text.
Result<std::string> updatedDescriptionText(std::string_view text, std::string_view launcherName,
                                           std::string_view description);

// The compile's update of the file at path, written into out (committed by the caller, after
// everything else of the compile is in place). A missing file counts as empty; a file that
// cannot be read whole is refused and out gets nothing.
Status stageDescriptionUpdate(const std::string &path, std::string_view launcherName, std::string_view description,
                              AtomicFile &out);

} // namespace bd
