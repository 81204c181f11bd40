/*
 * Keeps one process-wide file-step hook and one read hook, each in a function-local static, and
 * asks them on demand. An unset hook means no fault: a step gets 0 and a read gets an empty
 * optional.
 */
#include "file_faults.h"

#include <utility>

namespace bd {

namespace {

FileFault &currentFault()
{
    static FileFault fault;
    return fault;
}

ReadFaultHook &currentReadFault()
{
    static ReadFaultHook hook;
    return hook;
}

} // namespace

void setFileFault(FileFault fault)
{
    currentFault() = std::move(fault);
}

int fileFault(FileStep step, const std::string &target, const std::string &temporary)
{
    const FileFault &fault = currentFault();
    return fault ? fault(step, target, temporary) : 0;
}

void setReadFault(ReadFaultHook hook)
{
    currentReadFault() = std::move(hook);
}

std::optional<ReadFault> readFault(const std::string &path)
{
    const ReadFaultHook &hook = currentReadFault();
    return hook ? hook(path) : std::nullopt;
}

} // namespace bd
