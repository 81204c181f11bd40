#pragma once

#include "result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bd {

inline constexpr std::string_view CrLf = "\r\n";

// Files hold the exam product's single-byte code page (Windows-1252); the model keeps those
// bytes as they are, and only the display edge converts.
std::string cp1252ToUtf8(std::string_view bytes);
// Characters outside the code page become "?".
std::string utf8ToCp1252(std::string_view utf8);
// Appends one character below U+10000 as UTF-8: one to three bytes, enough for the code page and
// for single UTF-16 units.
void appendUtf8(std::string &out, char32_t cp);

// Why a path cannot be read as a data file: it is a folder, a named pipe or a device. Readers
// open without waiting (a named pipe would block until a writer came) and read only regular
// files, so nothing placed where a file is expected can hang the program or pass for an empty
// file. Empty when the mode is a regular file's.
std::string notRegularFileReason(unsigned mode);

// Why something that is there cannot be read as a data file ("cannot read "<path>": it is a named
// pipe, ..."), or empty when the path holds a regular file (through links) or nothing at all.
std::string notRegularFileAt(const std::string &path);

// Opens a regular file for reading, or answers why not (missing, unreadable, a folder, a pipe,
// a device). The descriptor is the caller's to close.
Result<int> openRegularFile(const std::string &path);

// The whole file, or the reason it could not be read whole: a read that fails part-way (a disk
// error), a file too large for the memory left, or a path that is not a regular file. A
// shortened text is never answered as the file.
Result<std::string> readWholeFile(const std::string &path);
// Splits text into lines at CR LF, and also at a lone CR or LF so that files edited on other
// systems read the same. A final line break does not start another line.
std::vector<std::string> splitLines(std::string_view text);
Result<std::vector<std::string>> readLines(const std::string &path);
// The file's lines, each followed by CR LF, as the program reads a list back to rewrite it: line
// ends of any kind come out as CR LF, and a last line without one gets one.
Result<std::string> readLinesAsCrLfText(const std::string &path);
// The same for text already read.
std::string crLfText(std::string_view text);

// A new version of a file, written beside it and put in its place in one step, so a failure
// never leaves the old file deleted and the new one missing, and a reader never sees half a
// file. The file beside it gets a fresh name that this program recognises as its own and is
// created exclusively, so a link planted in a shared folder is never written through; a link at
// the target itself is replaced, not followed. Temporaries that a killed program left beside
// the target are removed when the file is next written. The new file keeps the target's
// permissions, or a copied source's. Errors name the target.
//
//     AtomicFile file(path);
//     (void)file.write(head);       // a failure is kept and answered again by commit()
//     if (Status done = file.commit(); !done) ...
//
// Nothing is replaced without commit(); an uncommitted temporary is removed when the object goes.
class AtomicFile
{
public:
    explicit AtomicFile(std::string target);
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    const std::string &target() const { return m_target; }

    // Appends bytes to the new version.
    Status write(std::string_view bytes);
    // Appends the regular file source from the byte offset to its end. With takePermissions the
    // new file gets the source's permissions instead of the target's.
    Status copyFrom(const std::string &source, uint64_t offset = 0, bool takePermissions = false);
    // Puts the new version in place of the target. The first failure of any step is answered here.
    [[nodiscard]] Status commit();

    // For files replaced together, all or none: keepOld() before commit() keeps the version about
    // to be replaced under a second name beside it, and rollBack() after commit() puts it back
    // (or removes the new file where there was none). The kept name goes with the object.
    [[nodiscard]] Status keepOld();
    void rollBack();

private:
    Status start();
    Status fail(Error error);

    std::string m_target;
    std::string m_temporary;
    int m_fd = -1;
    bool m_started = false;
    bool m_takePermissionsFromSource = false;
    unsigned m_sourcePermissions = 0;
    int m_writeFault = 0;
    std::optional<Error> m_failure;
    bool m_keptOld = false;
    bool m_committed = false;
    std::string m_old;
};

Status writeFileAtomic(const std::string &path, std::string_view bytes);

// The same for a file whose start is rewritten: the head replaces the file's first bytes and
// the rest of the old file follows it unchanged, streamed rather than read into memory (a file
// may be gigabytes long). A missing file gets the head alone.
Status writeFileAtomicKeepingTail(const std::string &path, std::string_view head);

// Copies a regular file into a fresh file beside the target, renamed over it once complete, so
// a copy that fails part-way leaves no truncated file behind. The copy gets the source's
// permissions.
Status copyFileAtomic(const std::string &from, const std::string &to);

// Refuses to go on when a folder below base, named by the relative path below, is a link (or no
// folder at all): the program writes into such folders and must not write through a link
// planted there into another folder. Folders that do not exist yet pass.
Status refuseFolderLinks(const std::string &base, std::string_view below);

// Removes a file, or a link without following it. A file that is not there is success.
Status removeFile(const std::string &path);

// Creates the file empty when it is missing; an existing file is left untouched. Nothing is
// created through a link.
Status ensureFileExists(const std::string &path);

// The program's way of changing a text file: read all of it, replace every exact,
// case-sensitive occurrence, and write the text back followed by one more CR LF.
// A failed read leaves the file as it is.
Status rewriteTextFile(const std::string &path, std::string_view from, std::string_view to);

} // namespace bd
