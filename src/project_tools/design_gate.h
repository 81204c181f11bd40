#pragma once

#include "core/folder_layout.h"
#include "core/result.h"
#include "launcher/design_check.h"
#include "platform/platform.h"

#include <string_view>

namespace bd {

inline constexpr std::string_view DesignCheckTitle = "Design Check";
inline constexpr std::string_view CompileAnywayQuestion =
    "Compile anyway? (Yes compiles the launcher as it is; No goes back to the design.)";

// The design check of the project's saved script, on a fresh launch window: what the launcher
// would make of it. Fails when the script cannot be read.
Result<DesignCheck> checkProjectDesign(const FolderLayout &project);

// Run before a compile: a design without faults goes on at once; otherwise the faults are listed
// with their line and control and the author chooses to compile anyway (true) or go back (false).
bool confirmCompileAfterCheck(Platform &platform, const FolderLayout &project);

} // namespace bd
