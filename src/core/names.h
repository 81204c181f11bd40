#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bd {

// The rules for every kind of name the product turns into file names or list lines, one place
// per kind. The dialogs, the project commands and the launcher all ask here, so a name one of
// them accepts is never refused by another.
//
// Names here are the file system's names (UTF-8 on this platform), as typed or as read from a
// folder. A launcher prefix read from a prefix file is code-page text; its rule looks only at
// ASCII characters, which both encodings share.

// The nine characters the classic toolkit's file-name test refuses: | / \ ? : * < > and ".
inline constexpr std::string_view ForbiddenNameCharacters = "|/\\?:*<>\"";

// What is wrong with a name, when something is.
enum class NameFault {
    Empty,             // nothing left after trimming
    ForbiddenCharacter, // one of the nine characters above
    Separator,         // "/" or "\": the name would reach into another folder
    DotName,           // exactly "." or "..": the folder itself or its parent
    ControlCharacter,  // a line break, tab or other control character would split a list line
    OutsideCodePage,   // a character Windows-1252 lacks would become "?" in the exam product's files
};

// True when no character of the name is one of the nine forbidden characters.
bool IsValidFileName(std::string_view name);
// True for the C0 control characters and DEL: list lines, prefix files and ldesc.txt entries
// end at a line break, and a name holding one would be read back as two.
bool holdsControlCharacter(std::string_view name);
// True when the name survives the exam product's code page unchanged.
bool fitsCodePage(std::string_view name);

// A launcher prefix is one name in the dep folder: no separator of either kind, not "." or "..",
// no control character. The launcher refuses to start with any other; the compile refuses every
// launcher name whose prefix would be refused here.
std::optional<NameFault> launcherPrefixFault(std::string_view prefix);

// A project name, already trimmed: not empty, none of the nine characters, not "." or "..", no
// control character, and representable in the code page (it is the prefix of every list entry).
std::optional<NameFault> projectNameFault(std::string_view trimmedName);

// A template name is a folder of the templates folder chosen by name: one component, no control
// character (its name is replaced in the dependency list's lines), representable in the code page.
std::optional<NameFault> templateNameFault(std::string_view name);

// A launcher name, already trimmed (the compile prefixes it with "d"): not empty, no separator,
// none of the other forbidden characters, no control character, representable in the code page.
// Every name accepted here gives a prefix "d<N>" that launcherPrefixFault accepts, and every
// name whose prefix it refuses is refused here for the same reason.
std::optional<NameFault> launcherNameFault(std::string_view trimmedName);

// A dependency file's name (the part after the last separator): one component, no control
// character, representable in the code page, since dep.txt names it as code-page text.
std::optional<NameFault> dependencyFileNameFault(std::string_view fileName);

// The messages that say why, one per kind. Where a dialog has its own wording for a fault, the
// dialog's text is used letter for letter. The messages are code-page text for message boxes,
// except the dependency file's, which is an error's text and keeps the file's name as it is.
std::string projectNameMessage(NameFault fault);
std::string templateNameMessage(NameFault fault, std::string_view name);
std::string launcherNameMessage(NameFault fault);
std::string dependencyFileNameMessage(NameFault fault, std::string_view fileName);
// Why the launcher refuses a prefix, as the end of "the prefix "X" in its prefix file ...".
std::string launcherPrefixReason(NameFault fault);

// The refusals of the new-project and compile dialogs, letter for letter.
inline constexpr std::string_view EnterProjectNameMessage = "Please enter a name for this project.";
inline constexpr std::string_view InvalidProjectNameMessage =
    "Invalid Project Name (cannot include symbols ? : *  < > |).\"";
inline constexpr std::string_view ProjectExistsMessage =
    "A Project of the same name already exists - choose a different name.";
inline constexpr std::string_view EnterLauncherNameMessage = "Please enter a name for this launcher.";
inline constexpr std::string_view InvalidLauncherNameMessage =
    "Invalid launcher name (cannot include symbols ? : *  < > |).\"";
// Cases the dialogs' own texts do not cover.
inline constexpr std::string_view UnwritableProjectNameMessage =
    "The project name cannot be written in the exam product's character set (Windows-1252).";
inline constexpr std::string_view UnwritableLauncherNameMessage =
    "The launcher name cannot be written in the exam product's character set (Windows-1252).";
inline constexpr std::string_view ControlCharacterProjectNameMessage =
    "The project name cannot hold a line break, tab or other control character.";
inline constexpr std::string_view SeparatorLauncherNameMessage =
    "The launcher name cannot hold / or \\: the launcher's files are named after it inside one folder.";
inline constexpr std::string_view ControlCharacterLauncherNameMessage =
    "The launcher name cannot hold a line break, tab or other control character.";

} // namespace bd
