/*
 * Checks names that will become file or folder names and turns each fault into the text shown for
 * that kind of name. The shared rules run in a fixed order (empty, separator, "." or "..", control
 * character); each kind of name layers checks for forbidden characters and for the code page on
 * top. Each checker returns the first fault it meets or nothing, so the order of the checks
 * decides which message the user sees.
 */
#include "core/names.h"

#include "core/folder_layout.h"

namespace bd {

namespace {

bool isSeparator(char c)
{
    // Both slashes count on every platform, so a name written on either system is refused the same
    // way.
    return c == '/' || c == '\\';
}

bool holdsSeparator(std::string_view name)
{
    for (char c : name) {
        if (isSeparator(c))
            return true;
    }
    return false;
}

bool isDotName(std::string_view name)
{
    return name == "." || name == "..";
}

// The rule every name that becomes one file name shares.
std::optional<NameFault> componentFault(std::string_view name)
{
    // The first rule that fails decides the fault: "" is Empty, and "a/.." is Separator, never
    // DotName.
    if (name.empty())
        return NameFault::Empty;
    if (holdsSeparator(name))
        return NameFault::Separator;
    if (isDotName(name))
        return NameFault::DotName;
    if (holdsControlCharacter(name))
        return NameFault::ControlCharacter;
    return std::nullopt;
}

// A file name that the exam product's code page can also hold: what the designer writes.
std::optional<NameFault> writableComponentFault(std::string_view name)
{
    if (auto fault = componentFault(name))
        return fault;
    // Runs only once the shared rules pass, so a name that is both empty and unwritable reports
    // Empty.
    if (!fitsCodePage(name))
        return NameFault::OutsideCodePage;
    return std::nullopt;
}

std::string quoted(std::string_view name)
{
    // The name goes through textFromPath, so characters the code page lacks show as "?" inside the
    // quotes.
    return "\"" + textFromPath(name) + "\"";
}

} // namespace

bool IsValidFileName(std::string_view name)
{
    // Looks only for ForbiddenNameCharacters; an empty name passes here and is caught by the
    // callers.
    return name.find_first_of(ForbiddenNameCharacters) == std::string_view::npos;
}

bool holdsControlCharacter(std::string_view name)
{
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes below 0x20 and DEL count; bytes of 0x80 and above, as in UTF-8 letters, do not.
        if (u < 0x20 || u == 0x7F)
            return true;
    }
    return false;
}

bool fitsCodePage(std::string_view name)
{
    // A name fits when converting it to the code page and back gives the same bytes; a character
    // the code page lacks comes back as "?" and the bytes differ.
    return nativeFromText(textFromPath(name)) == name;
}

std::optional<NameFault> launcherPrefixFault(std::string_view prefix)
{
    // An empty prefix is the Part's own case (an empty prefix file): files named "_cfg.txt".
    if (prefix.empty())
        return std::nullopt;
    return componentFault(prefix);
}

std::optional<NameFault> projectNameFault(std::string_view trimmedName)
{
    // Order: empty, then forbidden characters, then the shared rules and the code page.
    if (trimmedName.empty())
        return NameFault::Empty;
    if (!IsValidFileName(trimmedName))
        return NameFault::ForbiddenCharacter;
    return writableComponentFault(trimmedName);
}

std::optional<NameFault> templateNameFault(std::string_view name)
{
    return writableComponentFault(name);
}

std::optional<NameFault> launcherNameFault(std::string_view trimmedName)
{
    if (trimmedName.empty())
        return NameFault::Empty;
    // A separator is what would make the launcher refuse its prefix; say so rather than list
    // the other symbols.
    if (holdsSeparator(trimmedName))
        return NameFault::Separator;
    if (!IsValidFileName(trimmedName))
        return NameFault::ForbiddenCharacter;
    // The launcher's prefix is "d" followed by the name, so that string is what the prefix rules
    // judge; with the "d" in front it is never empty, and ".." becomes "d..", which passes as a
    // file name.
    if (auto fault = launcherPrefixFault("d" + std::string(trimmedName)))
        return fault;
    if (!fitsCodePage(trimmedName))
        return NameFault::OutsideCodePage;
    return std::nullopt;
}

std::optional<NameFault> dependencyFileNameFault(std::string_view fileName)
{
    return writableComponentFault(fileName);
}

std::string projectNameMessage(NameFault fault)
{
    switch (fault) {
    case NameFault::Empty: return std::string(EnterProjectNameMessage);
    case NameFault::ForbiddenCharacter:
    // A separator and a forbidden character get the same message for a project.
    case NameFault::Separator: return std::string(InvalidProjectNameMessage);
    // "." and ".." name folders that are always there, and creating them fails as for any
    // name already taken.
    case NameFault::DotName: return std::string(ProjectExistsMessage);
    case NameFault::ControlCharacter: return std::string(ControlCharacterProjectNameMessage);
    case NameFault::OutsideCodePage: return std::string(UnwritableProjectNameMessage);
    }
    return {};
}

std::string templateNameMessage(NameFault fault, std::string_view name)
{
    switch (fault) {
    case NameFault::Empty: return "There is no template to create the project from.";
    case NameFault::ControlCharacter:
        return "The template name cannot hold a line break, tab or other control character.";
    case NameFault::OutsideCodePage:
        return "The template name " + quoted(name)
             + " cannot be written in the exam product's character set (Windows-1252).";
    case NameFault::ForbiddenCharacter:
    case NameFault::Separator:
    // A template name that cannot name a single folder is reported as a template that does not
    // exist.
    case NameFault::DotName: return "There is no template " + quoted(name) + ".";
    }
    return {};
}

std::string launcherNameMessage(NameFault fault)
{
    switch (fault) {
    case NameFault::Empty: return std::string(EnterLauncherNameMessage);
    case NameFault::ForbiddenCharacter: return std::string(InvalidLauncherNameMessage);
    case NameFault::Separator: return std::string(SeparatorLauncherNameMessage);
    case NameFault::ControlCharacter: return std::string(ControlCharacterLauncherNameMessage);
    case NameFault::OutsideCodePage: return std::string(UnwritableLauncherNameMessage);
    // The prefix always begins with "d", so it is never "." or "..".
    case NameFault::DotName: return std::string(InvalidLauncherNameMessage);
    }
    return {};
}

std::string dependencyFileNameMessage(NameFault fault, std::string_view fileName)
{
    switch (fault) {
    case NameFault::Empty:
    case NameFault::DotName:
    case NameFault::Separator:
    // Every fault that means the text cannot name one file gets the same wording, quoting the name
    // unconverted.
    case NameFault::ForbiddenCharacter: return "Not a file name: \"" + std::string(fileName) + "\".";
    case NameFault::ControlCharacter:
        return "The file name \"" + std::string(fileName)
             + "\" holds a line break, tab or other control character, which would split its line in the "
               "dependency list.";
    case NameFault::OutsideCodePage:
        return "The file name \"" + std::string(fileName)
             + "\" cannot be written in the exam product's character set (Windows-1252): the dependency list "
               "would name it with \"?\" in place of its letters. Rename the file first.";
    }
    return {};
}

std::string launcherPrefixReason(NameFault fault)
{
    switch (fault) {
    case NameFault::Separator: return "holds a path separator";
    case NameFault::DotName: return "is \".\" or \"..\", which name folders, not files";
    case NameFault::ControlCharacter: return "holds a control character";
    case NameFault::Empty:
    case NameFault::ForbiddenCharacter:
    case NameFault::OutsideCodePage: break;
    }
    // Empty, ForbiddenCharacter and OutsideCodePage share the general reason.
    return "is not a file name";
}

} // namespace bd
