#pragma once

#include "core/result.h"

#include <string>
#include <vector>

namespace bd {

// Folder and file operations of the deliveries: emptying and refilling the play folder, copying
// a test's files. Paths may end in a separator.

// Deletes the folder with everything below it. Read-only files and folders are made writable
// first, as the exam product's own routine clears their attributes. Symbolic links are removed,
// never followed. The first failure (a missing folder, an entry that cannot go) stops the
// deletion and is returned; what was removed before it stays removed.
Status deleteFolder(const std::string &folder);

// Creates one folder (its parent must exist). A folder that is already there is success: the
// deliveries only need it to exist afterwards.
Status createFolder(const std::string &folder);

bool isFolder(const std::string &path);

// The names of the plain files of a folder, without subfolders and without hidden files, sorted
// by name without regard to letter case. Hidden means a name beginning with "." on this
// platform, with one exception: ".log" is the test player's alternative result log, which the
// deliveries have to see (the play copy leaves it out by name, the flash-card copy takes it).
// A missing folder gives no names; callers that must tell the difference ask isFolder.
std::vector<std::string> listPlainFiles(const std::string &folder);

// Copies a file, replacing one of the same name. The copy is complete or not there: a copy
// that fails part-way leaves the target as it was.
Status copyFile(const std::string &from, const std::string &to);

} // namespace bd
