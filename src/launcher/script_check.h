#pragma once

#include "core/form.h"
#include "core/result.h"

#include <string>
#include <string_view>
#include <vector>

namespace bd {

struct ScriptProblem
{
    int lineNumber = 0; // 1-based
    std::string line;
    std::string reason;
    // A line the designer's save writes by its own rule (every property of its vocabulary that
    // the control has) although the launcher cannot set it: reported, but not a fault.
    bool note = false;
};

// True when a problem is a fault an author has to mend (not a note).
bool hasFault(const std::vector<ScriptProblem> &problems);

// Carries out the script's lines on the window, as applying the design does, and lists every
// line that had no effect and why. Comments, blank lines and the "ZORDER LIST" section line
// are there on purpose and are not listed.
std::vector<ScriptProblem> checkScript(Form &form, const std::vector<std::string> &lines);

// The same for the script file's bytes as read. A script saved as UTF-16 (with or without its
// byte-order mark) has no line that takes effect, since the launcher reads the single-byte code
// page: its lines are decoded, numbered as an editor shows them and each listed with that
// reason. Any other text is cut into lines as the launcher cuts it.
std::vector<ScriptProblem> checkScriptFile(Form &form, std::string_view bytes);

// Whether the bytes are UTF-16 text (by its byte-order mark, or by the zero bytes of ASCII text
// in every other place), which the launcher cannot read as the single-byte code page.
bool isUtf16Text(std::string_view bytes);

// The script's lines as the designer opens them: the whole file or the reason it cannot be
// edited. Missing: created empty, as the launcher's reader does. Not a regular file, unreadable,
// a read that fails part-way, or UTF-16 text: refused, since opening it would show the template's
// design and the next save would overwrite the author's with it.
Result<std::vector<std::string>> readScriptForEditing(const std::string &path);

// One entry per problem: the path, the line number and the reason (notes say "note:" first),
// then the line itself. Zero
// bytes are shown as "\0", so the report is one whole text. The parts are joined as given: the
// caller brings the path and the problems to one encoding first.
std::string formatProblems(const std::string &scriptPath, const std::vector<ScriptProblem> &problems);

} // namespace bd
