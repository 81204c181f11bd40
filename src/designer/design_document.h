#pragma once

#include "core/app_state.h"
#include "core/folder_layout.h"
#include "core/form.h"
#include "designer/design_history.h"
#include "designer/design_mode.h"
#include "designer/selection.h"
#include "launcher/launch_window.h"
#include "platform/platform.h"

#include <string>
#include <string_view>

namespace bd {

// An open project as one object: its folder layout, its design (the launch window's Form, built
// from the template and the project's script), the z-order list, the undo history and the mode
// with its switch, and the author's selection.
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
    // project's script. The history starts empty, which counts as saved. A script the designer
    // could not edit faithfully (unreadable, not a regular file, UTF-16) opens nothing: the
    // answer says why, so no save can put the template's design over the author's.
    Status open();

    const FolderLayout &layout() const { return m_role.project; }
    const std::string &projectName() const { return m_role.project.launcherPrefix(); }
    Form &form() { return m_form; }
    const Form &form() const { return m_form; }
    LaunchWindow &logic() { return m_logic; }
    DesignHistory &history() { return m_history; }
    ZOrderList &zorderList() { return m_role.zorderList; }
    DesignerRole &role() { return m_role; }
    // The chosen control; nothing is chosen when the project opens.
    Selection &selection() { return m_selection; }
    Platform &platform() { return m_platform; }
    AppState &state() { return m_state; }

    // "Design Mode" is selected.
    bool designMode() const { return m_role.designMode; }
    void selectDesignMode() { m_modes.selectDesignMode(m_form, m_role); }
    void selectPreviewMode() { m_modes.selectPreviewMode(m_form, m_role); }
    const DesignModeSwitch &modes() const { return m_modes; }

    // One author operation as one step of the history.
    template<typename Change>
    bool edit(std::string label, Change &&change, std::string mergeKey = {})
    {
        return m_history.edit(std::move(label), std::forward<Change>(change), std::move(mergeKey));
    }

    // The image browser's outcome on an image control, each as one step: Stretch and the
    // linked picture (none given: Stretch only), or no picture.
    void linkImage(Control &control, bool stretch, const std::string &linkedFile);
    void unlinkImage(Control &control);

    // Project save (refused unless Preview Mode is selected); a saved design counts as unchanged.
    // Answers whether the script was written.
    bool save(bool previewSelected);
    bool isModified() const { return m_history.isModified(); }

private:
    Platform &m_platform;
    AppState &m_state;
    DesignerRole m_role;
    Form m_form;
    LaunchWindow m_logic;
    DesignHistory m_history;
    DesignModeSwitch m_modes;
    Selection m_selection;
};

} // namespace bd
