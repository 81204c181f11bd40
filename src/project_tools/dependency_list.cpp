#include "project_tools/dependency_list.h"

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
    const std::string both = std::string(from) + '\\' + std::string(from);
    const std::string one = std::string(from) + '\\';
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        if (!from.empty() && text.substr(at, both.size()) == both) {
            out.append(to).append(1, '\\').append(to);
            at += both.size();
        } else if (!from.empty() && text.substr(at, one.size()) == one) {
            out.append(to).append(1, '\\');
            at += one.size();
        } else {
            out += text[at++];
        }
    }
    return out;
}

std::string dependencyListText(std::string_view prefix, const std::vector<std::string> &fileNames)
{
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
    const std::string d = "d" + std::string(launcherName);
    std::string text = renamedDependencyText(listText, projectName, d);
    text += CrLf;
    text += d + '\\' + std::string(PrefixFileName);
    text += CrLf;
    text += CrLf;
    return text;
}

bool holdsEntry(std::string_view listText, std::string_view entry)
{
    return toLower(listText).find(toLower(entry)) != std::string::npos;
}

std::string withoutEntries(std::string_view listText, const std::vector<std::string> &entries)
{
    std::string text(listText);
    for (const std::string &entry : entries)
        text = replaceAll(text, entry, "");
    return text;
}

Status renameDependencyList(const std::string &listPath, std::string_view from, std::string_view to)
{
    auto text = readLinesAsCrLfText(listPath);
    if (!text)
        return text.error();
    return writeList(listPath, renamedDependencyText(*text, from, to));
}

Status appendDependencyEntry(const std::string &listPath, std::string_view entry)
{
    auto text = readDependencyList(listPath);
    if (!text)
        return text.error();
    if (holdsEntry(*text, entry))
        return {};
    AtomicFile file(listPath);
    (void)file.write(*text);
    (void)file.write(entry);
    (void)file.write(CrLf);
    return file.commit();
}

Status removeDependencyEntries(const std::string &listPath, const std::vector<std::string> &entries)
{
    auto text = readDependencyList(listPath);
    if (!text)
        return text.error();
    return writeList(listPath, withoutEntries(*text, entries));
}

Status rebuildDependencyList(const FolderLayout &project)
{
    std::vector<std::string> names;
    for (const std::string &name : dependencyFiles(project))
        names.push_back(textFromPath(name));
    return writeFileAtomic(project.dependencyList(),
                           dependencyListText(textFromPath(project.launcherPrefix()), names));
}

Result<std::string> compiledDependencyList(const FolderLayout &project, std::string_view launcherName)
{
    auto list = readLinesAsCrLfText(project.dependencyList());
    if (!list)
        return list.error();
    return compiledDependencyText(*list, textFromPath(project.launcherPrefix()), launcherName);
}

} // namespace bd
