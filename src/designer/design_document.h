#pragma once

#include "core/app_state.h"
#include "core/folder_layout.h"
#include "core/form.h"
#include "designer/design_history.h"
#include "launcher/launch_window.h"
#include "platform/platform.h"

#include <string>
#include <string_view>

namespace bd {

// An open project as one object: its folder layout, its design (the launch window's Form, built
// from the template and the project's script), the z-order list, the undo history and the mode.
// The designer's windows, the project commands and the tests open a project through it, so the
// command line saves exactly what the window would.
//
// What happens on Ctrl+S: the control window's saveProject (control_window.cpp) calls save()
// here (design_document.cpp), which writes the script through doSaveProject (project_save.cpp)
// and marks the history saved. How an edit reaches the undo stack: every author operation runs
// as one step through edit(), or an EditScope with record() for each change (design_history.h,
// design_history.cpp).
class DesignDocument
{
public:
    // A document over the template; open() runs the project's start-up. The link, if any, is
    // the control window's (doInit and doUnInit, the caption box).
    DesignDocument(Platform &platform, AppState &state, const std::string &programFolder,
                   std::string_view projectName, DesignerLink *link = nullptr);
    DesignDocument(const DesignDocument &) = delete;
    DesignDocument &operator=(const DesignDocument &) = delete;

    // Opens the project: the launch window's start-up in the designer role, which applies the
    // project's script. The history starts empty, which counts as saved.
    void open();

    const FolderLayout &layout() const { return m_layout; }
    const std::string &projectName() const { return m_layout.launcherPrefix(); }
    Form &form() { return m_form; }
    const Form &form() const { return m_form; }
    LaunchWindow &logic() { return m_logic; }
    DesignHistory &history() { return m_history; }
    ZOrderList &zorderList() { return m_state.zorderList; }
    Platform &platform() { return m_platform; }
    AppState &state() { return m_state; }
    // "Design Mode" is selected.
    bool designMode() const { return m_state.designMode; }

    // One author operation as one step of the history.
    template<typename Change>
    bool edit(std::string label, Change &&change, std::string mergeKey = {})
    {
        return m_history.edit(std::move(label), std::forward<Change>(change), std::move(mergeKey));
    }

    // Project save (refused unless Preview Mode is selected); a saved design counts as unchanged.
    // Answers whether the script was written.
    bool save(bool previewSelected);
    bool isModified() const { return m_history.isModified(); }

private:
    Platform &m_platform;
    AppState &m_state;
    FolderLayout m_layout;
    Form m_form;
    LaunchWindow m_logic;
    DesignHistory m_history;
};

} // namespace bd
