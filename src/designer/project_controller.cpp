#include "designer/project_controller.h"

#include "core/folder_layout.h"
#include "designer/project_save.h"

namespace bd {

bool ProjectController::open(DesignDocument &document)
{
    const Status opened = document.open();
    if (!opened)
        m_platform.messageBox(std::string(ScriptNotOpenedMessage) + textFromPath(opened.error().message), AlertTitle,
                              MessageIcon::Exclamation, MessageButtons::Ok);
    return bool(opened);
}

bool ProjectController::save(DesignDocument *document, bool previewSelected)
{
    return document && document->save(previewSelected);
}

bool ProjectController::askToSave(DesignDocument *document, Ending ending, const std::function<void()> &toPreview)
{
    if (!document || !document->isModified())
        return true;
    const std::string question = std::string(SaveChangesQuestion) + textFromPath(document->projectName()) + "?";
    const MessageButtons buttons = ending == Ending::MayCancel ? MessageButtons::YesNoCancel : MessageButtons::YesNo;
    switch (m_platform.messageBox(question, ControlWindowCaption, MessageIcon::Question, buttons)) {
    case MessageAnswer::Yes:
        // Saving is refused in Design Mode; the author who said Yes wants the design saved.
        if (toPreview)
            toPreview();
        return save(document, true) || ending == Ending::AtOnce;
    case MessageAnswer::No:
        return true;
    default:
        return ending == Ending::AtOnce;
    }
}

bool ProjectController::close(DesignDocument *document, const std::function<void()> &toPreview)
{
    if (!askToSave(document, Ending::MayCancel, toPreview))
        return false;
    if (toPreview)
        toPreview();
    return true;
}

} // namespace bd
