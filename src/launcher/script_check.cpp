#include "script_check.h"

#include "config_script.h"
#include "core/strings.h"

namespace bd {

std::vector<ScriptProblem> checkScript(Form &form, const std::vector<std::string> &lines)
{
    std::vector<ScriptProblem> problems;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string &text = lines[i];
        const ScriptLine line = parseScriptLine(text);
        std::string reason;
        if (line.kind == ScriptLineKind::Comment)
            continue;
        if (line.kind == ScriptLineKind::Skipped) {
            if (trimBlanks(text).empty() || text == ZOrderSection)
                continue;
            reason = "skipped: the line holds no dot";
        } else if (auto status = applyScriptLine(form, line); !status) {
            const Error &e = status.error();
            if (e.kind == ErrorKind::NoSuchControl && line.control.find(' ') != std::string::npos)
                reason = "a window line whose value holds a dot is read as a line for a control \"" + line.control
                         + "\", which does not exist";
            else if (e.kind == ErrorKind::NoSuchControl)
                reason = "no such control: " + e.message;
            else if (e.kind == ErrorKind::NoSuchProperty)
                reason = "no such property: " + e.message;
            else if (e.kind == ErrorKind::NotSettable)
                reason = "cannot be set: " + e.message;
            else
                reason = "value does not convert: " + e.message;
        } else {
            continue;
        }
        problems.push_back({int(i + 1), text, reason});
    }
    return problems;
}

std::string formatProblems(const std::string &scriptPath, const std::vector<ScriptProblem> &problems)
{
    std::string out;
    for (const auto &p : problems)
        out += scriptPath + ":" + std::to_string(p.lineNumber) + ": " + p.reason + "\n    " + p.line + "\n";
    return out;
}

} // namespace bd
