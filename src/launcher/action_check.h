#pragma once

#include "core/form.h"

#include <string>
#include <string_view>
#include <vector>

namespace bd {

// What an author's action string would do wrong when a student clicks: a keyword the launcher
// does not know (it does nothing), a misspelt keyword that would be opened as a document, a
// <BEHAVIOR> whose control, property or value does not work, a property reference that cannot
// be read, a placeholder that is not one, a document under %DEPFOLDER%\ that is not in the dep
// folder, an empty Tag whose caption would be opened as a document. Nothing here runs anything.
struct ActionFinding
{
    std::string command; // the command as the action string holds it (code-page text)
    std::string reason;
};

// One action string as doRunAction would take it from a control with this Tag and Caption
// (the Tag trimmed, else the Caption). depFolder is the folder %DEPFOLDER%\ stands for, ending
// in a separator; the form is the window the commands would act on.
std::vector<ActionFinding> checkActionString(const Form &form, std::string_view tag, std::string_view caption,
                                             const std::string &depFolder);

struct ActionProblem
{
    std::string control;
    ActionFinding finding;
};

// Every actionable control of the window as it stands (the design applied), in template order.
std::vector<ActionProblem> checkActions(const Form &form, const std::string &depFolder);

} // namespace bd
