#include "project_tools/launcher_descriptions.h"

#include "core/strings.h"
#include "core/text_file.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace bd {

namespace {

constexpr std::string_view NameForbidden = "|/\\?:*<>\"";

// Tags are looked up regardless of case in the code page's letters (<dübung> is <dÜbung>'s
// entry), without a lowered copy of a text that may be hundreds of megabytes long.
size_t findNoCase(std::string_view text, std::string_view what, size_t from = 0)
{
    if (from > text.size())
        return std::string_view::npos;
    const auto it = std::search(text.begin() + long(from), text.end(), what.begin(), what.end(),
                                [](char a, char b) { return lowerCp1252(a) == lowerCp1252(b); });
    return it == text.end() && !what.empty() ? std::string_view::npos : size_t(it - text.begin());
}

// Hands out the text with every exact occurrence of what left out.
void emitWithout(std::string_view text, std::string_view what, const TextSink &out)
{
    size_t from = 0;
    for (size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, from)) {
        if (at > from)
            out(text.substr(from, at - from));
        from = at + what.size();
    }
    if (from < text.size())
        out(text.substr(from));
}

} // namespace

bool holdsLauncherTag(std::string_view text)
{
    for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        size_t p = at + 1;
        if (p < text.size() && text[p] == '/')
            ++p;
        if (p >= text.size() || lowerCp1252(text[p]) != 'd')
            continue;
        const size_t nameStart = p + 1;
        const size_t end = text.find('>', nameStart);
        if (end == std::string_view::npos || end == nameStart)
            continue;
        const std::string_view name = text.substr(nameStart, end - nameStart);
        if (name.find_first_of(NameForbidden) == std::string_view::npos
            && std::none_of(name.begin(), name.end(), [](char c) { return c == '\r' || c == '\n'; }))
            return true;
    }
    return false;
}

Status updateDescriptionText(std::string_view text, std::string_view launcherName, std::string_view description,
                             const TextSink &out)
{
    const std::string open = "<d" + std::string(launcherName) + ">";
    const std::string close = "</d" + std::string(launcherName) + ">";
    const size_t start = findNoCase(text, open);
    if (start == std::string_view::npos) {
        out(text);
        out(CrLf);
        out(open);
        out(description);
        out(close);
        out(CrLf);
        out(CrLf);
        return {};
    }
    // Only a closing tag after the entry's start ends it; one before it belongs elsewhere.
    const size_t end = findNoCase(text, close, start);
    if (end == std::string_view::npos)
        return makeError(ErrorKind::BadValue, "The entry " + open + " in " + std::string(LauncherDescriptionFileName)
                                                  + " has no closing tag " + close + "; the file was left unchanged.");
    const std::string_view old = text.substr(start, end - start);
    // Each stretch between the old entries loses its exact closing tags, and the new entry takes
    // each old entry's place. Working piece by piece keeps the new description's own text (and any
    // marker-like text already in the file) out of the replacements.
    size_t from = 0;
    for (size_t at = text.find(old); at != std::string_view::npos; at = text.find(old, from)) {
        emitWithout(text.substr(from, at - from), close, out);
        out(open);
        out(description);
        out(close);
        from = at + old.size();
    }
    emitWithout(text.substr(from), close, out);
    out(CrLf);
    return {};
}

Result<std::string> updatedDescriptionText(std::string_view text, std::string_view launcherName,
                                           std::string_view description)
{
    std::string result;
    if (Status done = updateDescriptionText(text, launcherName, description,
                                            [&result](std::string_view piece) { result += piece; });
        !done)
        return done.error();
    return result;
}

Status stageDescriptionUpdate(const std::string &path, std::string_view launcherName, std::string_view description,
                              AtomicFile &out)
{
    // The shared folder of a fresh installation has no description file yet; it is not created
    // here, so a compile that fails later leaves no empty file behind.
    struct stat info {};
    std::string text;
    if (::lstat(path.c_str(), &info) == 0 || errno != ENOENT) {
        auto read = readLinesAsCrLfText(path);
        if (!read)
            return read.error();
        text = std::move(read.value());
    }
    Status written;
    Status updated = updateDescriptionText(text, launcherName, description, [&](std::string_view piece) {
        if (written)
            written = out.write(piece);
    });
    if (!updated)
        return updated;
    return written;
}

} // namespace bd
