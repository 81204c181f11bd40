/*
 * Implements the deliveries' folder operations on std::filesystem and reports failures as Io
 * errors that fsError builds from a description, the path and the system message. deleteFolder
 * checks that the path is a real folder and hands it to deleteTree, which makes each entry
 * writable before removing it. createFolder, isFolder and listPlainFiles first pass their path
 * through folderPath, so a trailing separator is ignored. Every filesystem call takes an
 * error_code, so none of them throws.
 */
#include "folder_ops.h"

#include "core/strings.h"
#include "core/text_file.h"
#include "delivery/test_files.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace bd {

namespace {

constexpr char HiddenPrefix = '.';

Error fsError(const std::string &what, const fs::path &path, const std::error_code &ec)
{
    return makeError(ErrorKind::Io, what + " \"" + path.string() + "\": " + ec.message());
}

// Clears the read-only state so that the entry, or what it holds, can be removed.
void makeWritable(const fs::path &path, bool folder)
{
    std::error_code ec;
    // Folders also get execute permission, because their entries must be listed and reached. A
    // failure here is ignored and shows up later at the removal.
    const fs::perms add = folder ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write;
    fs::permissions(path, add, fs::perm_options::add | fs::perm_options::nofollow, ec);
}

Status deleteTree(const fs::path &folder)
{
    std::error_code ec;
    makeWritable(folder, true);
    // Collect first: removing entries while iterating leaves the iterator's position undefined.
    std::vector<fs::directory_entry> entries;
    // The entries are collected before the loop below removes anything. An iteration error stops
    // the collection and is reported before any entry is deleted.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(*it);
    if (ec)
        return fsError("cannot read the folder", folder, ec);

    for (const fs::directory_entry &entry : entries) {
        std::error_code typeEc;
        // When the type cannot be read, typeEc makes both tests false and the entry is treated as
        // a file. A link to a folder is removed as a link and not descended into.
        if (entry.is_directory(typeEc) && !entry.is_symlink(typeEc)) {
            if (auto st = deleteTree(entry.path()); !st)
                return st;
            continue;
        }
        if (!entry.is_symlink(typeEc))
            makeWritable(entry.path(), false);
        if (!fs::remove(entry.path(), ec) || ec)
            return fsError("cannot delete", entry.path(), ec);
    }
    if (!fs::remove(folder, ec) || ec)
        return fsError("cannot delete the folder", folder, ec);
    return {};
}

// "a/b/" names the same folder as "a/b"; the trailing separator would make its file name empty.
fs::path folderPath(const std::string &folder)
{
    fs::path p(folder);
    // For example, "a/b/" becomes "a/b". The root "/" has no file name either, but it is kept as
    // it is.
    if (!p.has_filename() && p.has_parent_path() && p != p.root_path())
        p = p.parent_path();
    return p;
}

} // namespace

Status deleteFolder(const std::string &folder)
{
    const fs::path p = folderPath(folder);
    std::error_code ec;
    // symlink_status does not follow links, so a link to a folder is refused instead of being
    // deleted through.
    if (!fs::is_directory(fs::symlink_status(p, ec)))
        return makeError(ErrorKind::Io, "there is no folder \"" + p.string() + "\" to delete");
    return deleteTree(p);
}

Status createFolder(const std::string &folder)
{
    const fs::path p = folderPath(folder);
    std::error_code ec;
    // create_directory returns false without an error when the path already exists. Only an
    // existing folder then counts as success; anything else there is reported as file_exists.
    if (fs::create_directory(p, ec) || (!ec && fs::is_directory(p, ec)))
        return {};
    if (!ec)
        ec = std::make_error_code(std::errc::file_exists);
    return fsError("cannot create the folder", p, ec);
}

bool isFolder(const std::string &path)
{
    std::error_code ec;
    return fs::is_directory(folderPath(path), ec);
}

std::vector<std::string> listPlainFiles(const std::string &folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    // An iteration error ends the listing with the names found so far, and a missing folder gives
    // no names at all.
    for (fs::directory_iterator it(folderPath(folder), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc))
            continue;
        std::string name = it->path().filename().string();
        // A regular file's name is never empty, so front() always has a character.
        if (name.front() == HiddenPrefix && name != AlternativeLogFileName)
            continue;
        names.push_back(std::move(name));
    }
    // Names are ordered by their lower-case form first, with the exact form as the tie break: "b",
    // "a" and "A" sort to "A", "a", "b".
    std::sort(names.begin(), names.end(), [](const std::string &a, const std::string &b) {
        const std::string la = toLower(a), lb = toLower(b);
        return la != lb ? la < lb : a < b;
    });
    return names;
}

Status copyFile(const std::string &from, const std::string &to)
{
    return copyFileAtomic(from, to);
}

} // namespace bd
