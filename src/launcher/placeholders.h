#pragma once

#include "core/app_state.h"
#include "core/form.h"
#include "core/result.h"

#include <string>
#include <string_view>

namespace bd {

inline constexpr std::string_view DepFolderPlaceholder = "%DEPFOLDER%\\";

// Runs once per application of the design, in the launcher role: every control's Caption and
// Tag, then the window's caption, get the runtime values in place of their placeholders.
void runStartupPlaceholderPass(Form &form, const PlaceholderValues &values);

// The action-string pass: only "%DEPFOLDER%\" is replaced, by the dep folder.
std::string replaceDepFolder(std::string_view action, const AppState &state);

// Expands a text that a command is about to use: a property reference that makes up the whole
// text (_GETPROPERTY(f.ctl.prop) or !_GETPROPERTY(f.ctl.prop)), then the placeholders.
// rootFolder is the role's value of %ROOTFOLDER%. Fails when a reference cannot be read.
Result<std::string> doTranslate(const Form &form, std::string_view text, const PlaceholderValues &values,
                                std::string_view rootFolder);

} // namespace bd
