#pragma once

#include <functional>
#include <string>

namespace bd {

// The steps of the product's own file changes (atomic rewrites, copies, removals) at which a
// test can make the system fail. Tests need this seam because they may run as root, where
// read-only folders and files stop nothing, and because a full disk or a rename that fails
// cannot be arranged on demand.
enum class FileStep {
    CreateTemporary, // temporary is the name about to be created exclusively
    Write,           // the new bytes go into temporary; a fault stops the write half-way
    Rename,          // temporary is about to replace target
    Remove,          // target is about to be removed
};

// Answers the error number the step fails with, or 0 to let it run. It may also change the
// file system first (plant a link at the temporary name, say) and answer 0.
using FileFault = std::function<int(FileStep step, const std::string &target, const std::string &temporary)>;

// An empty fault (the default) lets every step run.
void setFileFault(FileFault fault);
int fileFault(FileStep step, const std::string &target, const std::string &temporary = {});

} // namespace bd
