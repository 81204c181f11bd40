/*
 * Runs the project's open, save prompt, close and try-as-student steps, reporting failures and
 * asking questions through the platform's message boxes. close is built on askToSave. tryAsStudent
 * passes readyToCompile and confirmCompileAfterCheck first, then prepares the try with prepareTry
 * and starts the program it returns.
 */
#include "designer/project_controller.h"

#include "core/folder_layout.h"
#include "designer/project_save.h"
#include "project_tools/compile_launcher.h"
#include "project_tools/design_gate.h"
#include "project_tools/try_launcher.h"

namespace bd {

bool ProjectController::open(DesignDocument &document)
{
    const Status opened = document.open();
    // A failed open shows the error after ScriptNotOpenedMessage, and the result tells the caller
    // whether the document opened.
    if (!opened)
        m_platform.messageBox(std::string(ScriptNotOpenedMessage) + textFromPath(opened.error().message), AlertTitle,
                              MessageIcon::Exclamation, MessageButtons::Ok);
    return bool(opened);
}

bool ProjectController::askToSave(DesignDocument *document, Ending ending, const std::function<void()> &toPreview)
{
    // With no document, or nothing modified, there is nothing to ask, and the caller may go on.
    if (!document || !document->isModified())
        return true;
    const std::string question = std::string(SaveChangesQuestion) + textFromPath(document->projectName()) + "?";
    // Only a MayCancel ending offers Cancel; an AtOnce ending asks only Yes or No.
    const MessageButtons buttons = ending == Ending::MayCancel ? MessageButtons::YesNoCancel : MessageButtons::YesNo;
    switch (m_platform.messageBox(question, ControlWindowCaption, MessageIcon::Question, buttons)) {
    case MessageAnswer::Yes:
        // Saving is refused in Design Mode; the author who said Yes wants the design saved.
        if (toPreview)
            toPreview();
        // With AtOnce the caller goes on even when saving fails; otherwise a failed save stops it.
        return document->save(true) || ending == Ending::AtOnce;
    case MessageAnswer::No:
        return true;
    default:
        // Cancel, or any other answer, stops a MayCancel ending and lets an AtOnce ending go on.
        return ending == Ending::AtOnce;
    }
}

bool ProjectController::close(DesignDocument *document, const std::function<void()> &toPreview)
{
    if (!askToSave(document, Ending::MayCancel, toPreview))
        return false;
    // toPreview runs after any go-ahead, so it also runs when the author answered No or nothing
    // was modified.
    if (toPreview)
        toPreview();
    return true;
}

bool ProjectController::readyToCompile(DesignDocument &document)
{
    // In Design Mode compiling is refused, and the author is told why.
    if (document.designMode()) {
        m_platform.messageBox(DesignModeCompileMessage, AlertTitle, MessageIcon::Information, MessageButtons::Ok);
        return false;
    }
    if (m_platform.messageBox(SaveFirstMessage, SaveFirstTitle, MessageIcon::Question, MessageButtons::YesNo)
        == MessageAnswer::Yes)
        (void)document.save(true);
    return true;
}

void ProjectController::tryAsStudent(DesignDocument &document, const std::string &samplesFolder)
{
    if (!readyToCompile(document))
        return;
    TryRequest request;
    request.programFolder = FolderLayout::forProgram(document.layout().programFolder());
    request.project = document.layout();
    // What the launcher would make of the saved design is said first, as before a compile.
    if (!confirmCompileAfterCheck(m_platform, request.project))
        return;
    request.scratchFolder = tryFolderFor(request.programFolder, document.projectName());
    request.samplesFolder = samplesFolder;
    const auto tried = prepareTry(m_platform, request);
    if (!tried) {
        m_platform.messageBox("The launcher cannot be tried: " + textFromPath(tried.error().message), AlertTitle,
                              MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    // The program starts with no arguments in the prepared student folder, in a normal window. A
    // failure is reported with the program's path and the platform's error text.
    const StartedProgram started =
        m_platform.startProgram(tried->program, {}, tried->studentFolder, ShowWindow::Normal, false);
    if (!started.ok)
        m_platform.messageBox("The launcher " + textFromPath(tried->program) + " cannot start: "
                                  + textFromPath(started.error),
                              AlertTitle, MessageIcon::Exclamation, MessageButtons::Ok);
}

} // namespace bd
