#pragma once

#include "core/app_state.h"
#include "core/form.h"
#include "core/zorder_list.h"
#include "platform/platform.h"

#include <string>
#include <string_view>

namespace bd {

inline constexpr std::string_view ExitDesignModeBeforeSaving = "Please exit 'Design Mode' before saving.";
// The old script stays when the new one cannot be written, and the author is told so.
inline constexpr std::string_view SaveFailedMessage =
    "The project could not be saved. The script on disk is unchanged.\n";

inline constexpr std::string_view ScriptNotOpenedMessage =
    "The project was not opened, because its script cannot be read:\n";

// Whether the project's script can be opened for editing: the whole file read, in the single-byte
// code page. A script that cannot be read (permissions, a pipe or folder in its place, a read
// error) or is UTF-16 would open as the template's design and the next save would overwrite the
// author's design with it, so the designer opens nothing and says why. A missing script is
// created empty, as the launcher does.
Status checkProjectScript(const std::string &programFolder, std::string_view projectName);

// The script's bytes exactly as project save writes them: the design, the window lines, the
// z-order section without empty lines at its end, and one more CR LF.
std::string projectScriptText(const Form &form, const ZOrderList &zorderList);

// Project save: writes the design surface into <working folder>/dep/<name>_cfg.txt, where the
// name is the project-name box's text trimmed. Refused while Design Mode is selected
// (previewSelected false). The panels are made visible while the text is built and get their
// visibility back; the z-order list keeps the heading it may gain. The file is replaced
// atomically and a failure is reported. Answers whether the script was written.
bool doSaveProject(Form &form, Platform &platform, const AppState &state, ZOrderList &zorderList,
                   std::string_view projectNameBox, bool previewSelected);

} // namespace bd
