#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace bd {

// The steps of the product's own file changes (atomic rewrites, copies, removals) at which a
// test can make the system fail. Tests need this seam because they may run as root, where
// read-only folders and files stop nothing, and because a full disk, a rename that fails or a
// disk that fails mid-read cannot be arranged on demand.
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

// The read step: a read of the file gets this many bytes, then fails with the error, as a
// disk with a bad sector does. Every read of a file's bytes asks (whole reads, record reads,
// the source of a copy, the kept tail of a rewrite).
struct ReadFault
{
    uint64_t after = 0;
    int error = 0;
};
using ReadFaultHook = std::function<std::optional<ReadFault>(const std::string &path)>;

void setReadFault(ReadFaultHook hook);
std::optional<ReadFault> readFault(const std::string &path);

} // namespace bd
