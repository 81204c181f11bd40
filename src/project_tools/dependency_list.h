#pragma once

#include "core/folder_layout.h"
#include "core/result.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bd {

// The dependency list "dep.txt": one "<prefix>\<file>" entry per line, CR LF line ends, empty
// lines anywhere. Every change works on the whole text (read every line, join them with CR LF
// after each, change the text, write it back followed by one more CR LF) and never parses lines
// into fields. This module is the only writer of the list: new project, image linking, the
// dependency dialog and the compile all go through it. A list that cannot be read whole is never
// rewritten, and the reason is answered.

// The list's text, every line followed by CR LF; a missing list is created empty first.
Result<std::string> readDependencyList(const std::string &listPath);

// Entries renamed from one prefix to another: "<from>\<from>" becomes "<to>\<to>" and any other
// "<from>\" becomes "<to>\", in one pass from left to right, so a new name that ends in the old
// one ("MyDemo" from "Demo") is not renamed a second time.
std::string renamedDependencyText(std::string_view text, std::string_view from, std::string_view to);

// The list's text for a dep folder's files: one "<prefix>\<file>" line each, in the order given,
// every line ending in CR LF, and one more CR LF after the last.
std::string dependencyListText(std::string_view prefix, const std::vector<std::string> &fileNames);

// The compiled dependency list: the project's list text with its prefix turned into "d<N>" and
// the prefix file's entry added, ready to write.
std::string compiledDependencyText(std::string_view listText, std::string_view projectName,
                                   std::string_view launcherName);

// Which lines are the entries an operation is about (a control's linked pictures, say).
using EntryMatch = std::function<bool(std::string_view line)>;

// The list's text with its entries relinked to entry: the first line that matches becomes entry,
// further matching lines are emptied, and without a match entry is appended (the list's last line
// break ends it). Lines keep their own line ends.
std::string relinkedEntryText(std::string_view listText, const EntryMatch &matches, std::string_view entry);
// The list's text with every matching line emptied, so an empty line stays where each stood.
std::string withoutEntryLines(std::string_view listText, const EntryMatch &matches);

// New project: the list at listPath renamed from the template's prefix to the project's.
Status renameDependencyList(const std::string &listPath, std::string_view from, std::string_view to);
// Linking: the list relinked to the entry (see relinkedEntryText); not rewritten when it already
// names the entry and nothing else matches.
Status relinkDependencyEntry(const std::string &listPath, const EntryMatch &matches, std::string_view entry);
// Unlinking: every matching line emptied.
Status removeDependencyEntries(const std::string &listPath, const EntryMatch &matches);
// "&Close" of the dependency dialog: the list made again from the dep folder's ordinary files. A
// file whose name the list cannot hold leaves the old list as it was and is named in the error.
Status rebuildDependencyList(const FolderLayout &project);
// The compile: the project's list as compiled for launcher N (see compiledDependencyText).
Result<std::string> compiledDependencyList(const FolderLayout &project, std::string_view launcherName);

} // namespace bd
