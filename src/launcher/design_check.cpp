/*
 * Checks a design in two passes: the script file's own lines on the template window, then every
 * actionable control's action string as the design leaves it. Each action problem is tied to the
 * script line that set the control's Tag or Caption, so that both kinds of finding can be sorted
 * into a single list by line. formatDesignCheck turns that list into a UTF-8 report with one
 * paragraph a finding and a summary line.
 */
#include "design_check.h"

#include "action_check.h"
#include "config_script.h"
#include "script_check.h"

#include "core/strings.h"
#include "core/text_file.h"

#include <algorithm>

namespace bd {

namespace {

// The last script line that set the control's property (the one in force), or 0.
int lineSetting(const std::vector<std::string> &lines, std::string_view control, std::string_view property)
{
    // Walks backwards, so the last setting wins; the result is 1-based (index 4 gives 5), leaving
    // 0 for "never set". The control name must match exactly, while the property matches in any
    // letter case.
    for (size_t i = lines.size(); i-- > 0;) {
        const ScriptLine line = parseScriptLine(lines[i]);
        if (line.kind == ScriptLineKind::ControlLine && line.control == control && equalsNoCase(line.property, property))
            return int(i + 1);
    }
    return 0;
}

} // namespace

bool DesignCheck::hasFault() const
{
    // Notes alone never make a fault; an empty list has none.
    return std::any_of(findings.begin(), findings.end(), [](const DesignFinding &f) { return !f.note; });
}

DesignCheck checkDesign(Form &form, std::string_view scriptBytes, const std::string &depFolder)
{
    DesignCheck check;
    // Runs first; it carries out the script on the form, so the action check below sees the design
    // applied.
    for (ScriptProblem &p : checkScriptFile(form, scriptBytes))
        check.findings.push_back({p.lineNumber, {}, std::move(p.line), std::move(p.reason), p.note});

    const std::vector<std::string> lines = splitLines(scriptBytes);
    for (ActionProblem &p : checkActions(form, depFolder)) {
        const Control *control = form.control(p.control);
        // Whether the action comes from the Tag follows from the control's trimmed Tag after the
        // script has run, matching how the action string is chosen.
        const bool fromTag = control && !trimBlanks(control->text("Tag")).empty();
        int line = lineSetting(lines, p.control, fromTag ? "Tag" : "Caption");
        // An empty Tag that the script set makes the caption the action too.
        if (!fromTag && line == 0)
            line = lineSetting(lines, p.control, "Tag");
        // Action findings are always faults, never notes.
        check.findings.push_back({line, p.control, std::move(p.finding.command), std::move(p.finding.reason), false});
    }
    std::stable_sort(check.findings.begin(), check.findings.end(),
                     [](const DesignFinding &a, const DesignFinding &b) { return a.line < b.line; });
    return check;
}

std::string formatDesignCheck(const std::string &scriptPath, const DesignCheck &check)
{
    // NUL bytes would cut the report, so each one is shown as "\0" before the code-page text
    // becomes UTF-8.
    const auto shown = [](std::string_view text) { return cp1252ToUtf8(replaceAll(text, std::string_view("\0", 1), "\\0")); };
    std::string out;
    size_t faults = 0;
    size_t notes = 0;
    for (const DesignFinding &f : check.findings) {
        (f.note ? notes : faults) += 1;
        out += scriptPath + ":";
        out += f.line > 0 ? std::to_string(f.line) : std::string("template");
        out += ": ";
        if (f.note)
            out += "note: ";
        if (!f.control.empty())
            out += "control " + shown(f.control) + ", action: ";
        out += shown(f.reason) + "\n    " + shown(f.text) + "\n";
    }
    // Notes alone still count as "every line takes effect", with their number given in
    // parentheses.
    if (faults == 0)
        out += scriptPath + ": every line takes effect"
             + (notes ? " (" + std::to_string(notes) + (notes == 1 ? " note)" : " notes)") : std::string()) + "\n";
    else
        out += scriptPath + ": " + std::to_string(faults) + (faults == 1 ? " problem" : " problems") + "\n";
    return out;
}

} // namespace bd
