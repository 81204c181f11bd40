#include "designer/design_document.h"

#include "designer/project_save.h"
#include "launcher/launch_window_template.h"

namespace bd {

DesignDocument::DesignDocument(Platform &platform, AppState &state, const std::string &programFolder,
                               std::string_view projectName, DesignerLink *link)
    : m_platform(platform)
    , m_state(state)
    , m_layout(FolderLayout::forProject(programFolder, projectName))
    , m_logic(m_form, platform, state, link)
    , m_history(m_form, state.zorderList)
{
    buildLaunchWindow(m_form, platform);
}

void DesignDocument::open()
{
    // The launch window's start-up reads the designer's project from the process state.
    m_state.designer = true;
    m_state.programFolder = m_layout.programFolder();
    m_state.projectName = projectName();
    m_logic.load();
    m_history.reset(m_form, m_state.zorderList);
}

bool DesignDocument::save(bool previewSelected)
{
    if (!doSaveProject(m_form, m_platform, m_state, projectName(), previewSelected))
        return false;
    m_history.markSaved();
    return true;
}

} // namespace bd
