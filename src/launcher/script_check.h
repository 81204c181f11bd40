#pragma once

#include "core/form.h"

#include <string>
#include <vector>

namespace bd {

struct ScriptProblem
{
    int lineNumber = 0; // 1-based
    std::string line;
    std::string reason;
};

// Carries out the script's lines on the window, as applying the design does, and lists every
// line that had no effect and why. Comments, blank lines and the "ZORDER LIST" section line
// are there on purpose and are not listed.
std::vector<ScriptProblem> checkScript(Form &form, const std::vector<std::string> &lines);

std::string formatProblems(const std::string &scriptPath, const std::vector<ScriptProblem> &problems);

} // namespace bd
