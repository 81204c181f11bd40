#pragma once

#include "core/file_faults.h"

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

} // namespace bd::test
