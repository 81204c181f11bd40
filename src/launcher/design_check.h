#pragma once

#include "core/form.h"

#include <string>
#include <string_view>
#include <vector>

namespace bd {

// One finding of the design check: a script line that has no effect, or an action string that
// would not do what it says. line is the script line it comes from (for an action, the line
// that set the control's Tag or Caption), 0 when the template's own value is meant.
struct DesignFinding
{
    int line = 0;
    std::string control; // the control whose action string it is; empty for a script line
    std::string text;    // the script line, or the command (code-page text)
    std::string reason;  // code-page text
    bool note = false;   // reported, but no fault (lines the designer's save writes by rule)
};

struct DesignCheck
{
    std::vector<DesignFinding> findings;
    bool hasFault() const;
};

// The check that --check, "brightdeck check" and the designer before a compile share: the
// script's bytes carried out on the fresh template window (form), then every actionable
// control's action string as the design leaves it. depFolder is the folder %DEPFOLDER%\ stands
// for, ending in a separator.
DesignCheck checkDesign(Form &form, std::string_view scriptBytes, const std::string &depFolder);

// The report, one finding a paragraph ("path:line: reason", the line or command below it), in
// UTF-8; scriptPath is the file system's name. Ends with a summary line.
std::string formatDesignCheck(const std::string &scriptPath, const DesignCheck &check);

} // namespace bd
