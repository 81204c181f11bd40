#pragma once

#include "result.h"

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

Result<std::string> readWholeFile(const std::string &path);
// Splits text into lines at CR LF, and also at a lone CR or LF so that files edited on other
// systems read the same. A final line break does not start another line.
std::vector<std::string> splitLines(std::string_view text);
Result<std::vector<std::string>> readLines(const std::string &path);
// The file's lines, each followed by CR LF, as the program reads a list back to rewrite it: line
// ends of any kind come out as CR LF, and a last line without one gets one.
Result<std::string> readLinesAsCrLfText(const std::string &path);

// Writes beside the target and renames over it, so a failure never leaves the old file
// deleted and the new one missing. The file beside it gets a fresh name and is created
// exclusively, so a link planted in a shared folder is never written through; a link at the
// target itself is replaced, not followed. The new file keeps the target's permissions. Errors
// name the target.
Status writeFileAtomic(const std::string &path, std::string_view bytes);

// The same for a file whose start is rewritten: the head replaces the file's first bytes and
// the rest of the old file follows it unchanged, streamed rather than read into memory (a file
// may be gigabytes long). A missing file gets the head alone.
Status writeFileAtomicKeepingTail(const std::string &path, std::string_view head);

// Copies a file the same way: into a fresh file beside the target, renamed over it once
// complete, so a copy that fails part-way leaves no truncated file behind. The copy gets the
// source's permissions.
Status copyFileAtomic(const std::string &from, const std::string &to);

// Removes a file, or a link without following it. A file that is not there is success.
Status removeFile(const std::string &path);

// Creates the file empty when it is missing; an existing file is left untouched. Nothing is
// created through a link.
Status ensureFileExists(const std::string &path);

// The program's way of changing a text file: read all of it, replace every exact,
// case-sensitive occurrence, and write the text back followed by one more CR LF.
Status rewriteTextFile(const std::string &path, std::string_view from, std::string_view to);

} // namespace bd
