#pragma once

#include "core/file_faults.h"

#include <filesystem>
#include <utility>

namespace bd::test {

// Makes the product's file steps fail as the fault says while the object lives. Faults work
// where permission bits do not (tests run as root in CI), so a test can always provoke them.
class ScopedFileFault
{
public:
    explicit ScopedFileFault(FileFault fault) { setFileFault(std::move(fault)); }
    ~ScopedFileFault() { setFileFault({}); }
    ScopedFileFault(const ScopedFileFault &) = delete;
    ScopedFileFault &operator=(const ScopedFileFault &) = delete;
};

// Fails one step for one target with the given error number; every other step runs.
inline FileFault failStep(FileStep step, std::string target, int error)
{
    return [step, target = std::move(target), error](FileStep s, const std::string &t, const std::string &) {
        return s == step && t == target ? error : 0;
    };
}

// Makes reads fail as the hook says while the object lives.
class ScopedReadFault
{
public:
    explicit ScopedReadFault(ReadFaultHook hook) { setReadFault(std::move(hook)); }
    ~ScopedReadFault() { setReadFault({}); }
    ScopedReadFault(const ScopedReadFault &) = delete;
    ScopedReadFault &operator=(const ScopedReadFault &) = delete;
};

// Every read of the file at path gets the first `after` bytes, then fails with the error.
inline ReadFaultHook failReadAfter(std::string path, uint64_t after, int error)
{
    return [path = std::filesystem::path(path).lexically_normal(), after,
            error](const std::string &p) -> std::optional<ReadFault> {
        if (std::filesystem::path(p).lexically_normal() != path)
            return std::nullopt;
        return ReadFault{after, error};
    };
}

} // namespace bd::test
