#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Shared by the fuzz targets: a scratch folder per process, a way to cut one input into the
// several files or texts a target needs, and a check that stops the run with a report.

namespace bd::fuzz {

// Aborts with the property and the detail when cond is false, so libFuzzer keeps the input.
void check(bool cond, std::string_view property, std::string_view detail = {});

// A folder of its own below the system's temporary folder, emptied on request.
const std::string &scratchFolder(); // with a trailing "/"
void emptyScratchFolder();
void writeFile(const std::string &path, std::string_view bytes);
std::string readFile(const std::string &path);

// The input cut at each "\n@@\n" into exactly count parts; missing parts are empty and the
// last part keeps any further separators.
std::vector<std::string> parts(const uint8_t *data, size_t size, size_t count);
inline constexpr std::string_view PartSeparator = "\n@@\n";

// The lines of a text part, cut at "\n" (a trailing "\r" stays with its line).
std::vector<std::string> lines(std::string_view text);

} // namespace bd::fuzz
