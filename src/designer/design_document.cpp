#include "designer/design_document.h"

#include "designer/project_save.h"
#include "launcher/launch_window_template.h"

namespace bd {

DesignDocument::DesignDocument(Platform &platform, AppState &state, const std::string &programFolder,
                               std::string_view projectName, DesignerLink *link)
    : m_platform(platform)
    , m_state(state)
    , m_role{FolderLayout::forProject(programFolder, projectName), false, {}, link}
    , m_logic(m_form, platform, state, &m_role)
    , m_history(m_form, m_role.zorderList)
{
    buildLaunchWindow(m_form, platform);
}

Status DesignDocument::open()
{
    if (Status openable = checkProjectScript(m_role.project.programFolder(), projectName()); !openable)
        return openable;
    m_logic.load();
    // The load reads the script again; a read that failed there is refused all the same, and
    // the project it began to open is closed again.
    if (!m_logic.scriptFailure().empty()) {
        m_logic.unload();
        return makeError(ErrorKind::Io, m_logic.scriptFailure());
    }
    m_history.reset(m_form, m_role.zorderList);
    return {};
}

void DesignDocument::linkImage(Control &control, bool stretch, const std::string &linkedFile)
{
    // A picture is never set by the script's rules (no script line can set one), so it is given
    // the way the launcher gives linked pictures; it is decoded before the step opens.
    const PicturePtr picture = linkedFile.empty() ? PicturePtr() : m_platform.decodePicture(linkedFile);
    (void)edit("Image", [&] {
        (void)control.setValue("Stretch", Value(stretch));
        if (picture)
            control.setInitial("Picture", Value(picture));
    });
}

void DesignDocument::unlinkImage(Control &control)
{
    (void)edit("Image", [&] { control.setInitial("Picture", Value(PicturePtr())); });
}

bool DesignDocument::save(bool previewSelected)
{
    if (!doSaveProject(m_form, m_platform, m_state, m_role.zorderList, projectName(), previewSelected))
        return false;
    m_history.markSaved();
    return true;
}

} // namespace bd
