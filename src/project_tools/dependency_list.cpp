/*
 * Keeps the dependency list as one CR LF text and changes it with pure text functions, each paired
 * with a Status wrapper that reads the list, applies the change and writes the result back. The
 * text functions (prefix renaming, relinking or emptying matching lines, building from folder
 * names, compiling) never touch files. The wrappers read through readDependencyList or
 * readLinesAsCrLfText and write through writeList or writeFileAtomic. Line edits cut the text at
 * "\n" and join it again, so each line keeps its own "\r" and untouched lines come back byte for
 * byte.
 */
#include "project_tools/dependency_list.h"

#include "core/names.h"
#include "core/strings.h"
#include "core/text_file.h"
#include "project_tools/dependency_files.h"

namespace bd {

namespace {

// Writes the changed text back as the format wants it: followed by one more CR LF.
Status writeList(const std::string &listPath, std::string_view text)
{
    AtomicFile file(listPath);
    (void)file.write(text);
    (void)file.write(CrLf);
    return file.commit();
}

} // namespace

Result<std::string> readDependencyList(const std::string &listPath)
{
    if (Status made = ensureFileExists(listPath); !made)
        return made.error();
    return readLinesAsCrLfText(listPath);
}

std::string renamedDependencyText(std::string_view text, std::string_view from, std::string_view to)
{
    // Example: from "Std", to "MyStd": "Std\Std_imgLogo.gif" matches both and becomes
    // "MyStd\MyStd_imgLogo.gif", while "Std\readme.txt" matches only one and becomes
    // "MyStd\readme.txt". both is tried first so that the file name's own prefix is renamed too.
    const std::string both = std::string(from) + '\\' + std::string(from);
    const std::string one = std::string(from) + '\\';
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        // With an empty from, both and one would be a lone backslash and every backslash would be
        // replaced; the guard copies the text unchanged instead.
        if (!from.empty() && text.substr(at, both.size()) == both) {
            out.append(to).append(1, '\\').append(to);
            at += both.size();
        } else if (!from.empty() && text.substr(at, one.size()) == one) {
            out.append(to).append(1, '\\');
            at += one.size();
        } else {
            // A character that starts no match is copied alone; after a match, at skips past it,
            // so replaced text is never scanned again.
            out += text[at++];
        }
    }
    return out;
}

std::string dependencyListText(std::string_view prefix, const std::vector<std::string> &fileNames)
{
    // Example: prefix "Demo", names {"a.gif"} gives "Demo\a.gif\r\n\r\n"; no names gives "\r\n"
    // alone.
    std::string text;
    for (const std::string &name : fileNames) {
        text += prefix;
        text += '\\';
        text += name;
        text += CrLf;
    }
    text += CrLf;
    return text;
}

std::string compiledDependencyText(std::string_view listText, std::string_view projectName,
                                   std::string_view launcherName)
{
    // Example: launcher "3" gives "d3", so "Demo\Demo_img.gif" becomes "d3\d3_img.gif" and the
    // added entry is "d3\" followed by the prefix file's name.
    const std::string d = "d" + std::string(launcherName);
    std::string text = renamedDependencyText(listText, projectName, d);
    text += CrLf;
    text += d + '\\' + std::string(PrefixFileName);
    text += CrLf;
    text += CrLf;
    return text;
}

namespace {

// The list's lines cut at "\n", each keeping a "\r" before it; joined again they give the text.
std::vector<std::string> pieces(std::string_view text)
{
    return split(text, '\n');
}

std::string joined(const std::vector<std::string> &lines)
{
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out += '\n';
        out += lines[i];
    }
    return out;
}

std::string_view bare(std::string_view line)
{
    // Drops one trailing "\r", so a matcher sees the entry without its line end.
    return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
}

} // namespace

std::string relinkedEntryText(std::string_view listText, const EntryMatch &matches, std::string_view entry)
{
    std::vector<std::string> lines = pieces(listText);
    bool placed = false;
    for (std::string &line : lines) {
        // Taken before the line is replaced, so the new line gets the same ending as the old one.
        const bool crlf = bare(line).size() != line.size();
        if (!matches(bare(line)))
            continue;
        // Later matches become empty lines rather than being removed, so every other line keeps
        // its place.
        line = (placed ? std::string() : std::string(entry)) + (crlf ? "\r" : "");
        placed = true;
    }
    std::string text = joined(lines);
    // An added entry ends the text; the one CR LF written after the text ends its line.
    if (!placed)
        text += entry;
    return text;
}

std::string withoutEntryLines(std::string_view listText, const EntryMatch &matches)
{
    std::vector<std::string> lines = pieces(listText);
    for (std::string &line : lines) {
        if (matches(bare(line)))
            line = bare(line).size() != line.size() ? "\r" : "";
    }
    return joined(lines);
}

Status renameDependencyList(const std::string &listPath, std::string_view from, std::string_view to)
{
    // Unlike the relink and remove wrappers, a missing list is not created first; the read's error
    // is answered.
    auto text = readLinesAsCrLfText(listPath);
    if (!text)
        return text.error();
    return writeList(listPath, renamedDependencyText(*text, from, to));
}

Status relinkDependencyEntry(const std::string &listPath, const EntryMatch &matches, std::string_view entry)
{
    auto text = readDependencyList(listPath);
    if (!text)
        return text.error();
    const std::string changed = relinkedEntryText(*text, matches, entry);
    // Example: a list that already names the entry once, with no other match, comes back equal and
    // the file is left untouched.
    if (changed == *text)
        return {};
    return writeList(listPath, changed);
}

Status removeDependencyEntries(const std::string &listPath, const EntryMatch &matches)
{
    auto text = readDependencyList(listPath);
    if (!text)
        return text.error();
    return writeList(listPath, withoutEntryLines(*text, matches));
}

Status rebuildDependencyList(const FolderLayout &project)
{
    std::vector<std::string> names;
    std::string refused;
    // Every name is checked before anything is written, so the error lists every refused file at
    // once rather than only the first.
    for (const std::string &name : dependencyFiles(project)) {
        if (auto fault = dependencyFileNameFault(name))
            refused += dependencyFileNameMessage(*fault, name) + "\n";
        else
            names.push_back(textFromPath(name));
    }
    // A list that leaves a file out, or names it with "?", would compile into a launcher that
    // lacks it; the old list stays until the file is renamed.
    if (!refused.empty())
        return makeError(ErrorKind::BadValue, "The dependency list was not rewritten:\n" + refused);
    // The built text already ends with its extra CR LF, so it is written as it is, not through
    // writeList.
    return writeFileAtomic(project.dependencyList(),
                           dependencyListText(textFromPath(project.launcherPrefix()), names));
}

Result<std::string> compiledDependencyList(const FolderLayout &project, std::string_view launcherName)
{
    // The compile reads the list as it stands and does not create a missing one.
    auto list = readLinesAsCrLfText(project.dependencyList());
    if (!list)
        return list.error();
    return compiledDependencyText(*list, textFromPath(project.launcherPrefix()), launcherName);
}

} // namespace bd
