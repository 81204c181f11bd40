#include "file_faults.h"

#include <utility>

namespace bd {

namespace {

FileFault &currentFault()
{
    static FileFault fault;
    return fault;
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

} // namespace bd
