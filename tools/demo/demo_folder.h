#pragma once

#include <string>

namespace bd::demo {

inline constexpr const char *DemoPrefix = "dDemo";

// Writes a launcher folder that shows off a design: the prefix file, a configuration script and
// a linked logo picture drawn here. Returns an error text, or the empty text on success.
std::string writeDemoLauncherFolder(const std::string &folder);

} // namespace bd::demo
