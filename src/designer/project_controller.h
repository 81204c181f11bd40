#pragma once

#include "designer/design_document.h"
#include "platform/platform.h"

#include <functional>

namespace bd {

inline constexpr const char *ControlWindowCaption = "Velmora Brightdeck";
inline constexpr const char *SaveChangesQuestion = "Save changes to project ";

// What the control window does with a project's document, written once and without widgets:
// opening it (and saying why when it cannot be), the "Save changes to project <name>?" question
// for every way out, closing, and what a compile or a try asks first. Saving itself is the
// document's (DesignDocument::save).
class ProjectController
{
public:
    explicit ProjectController(Platform &platform) : m_platform(platform) {}

    // Opens the document; a project that cannot be opened is refused with the reason, and
    // nothing of it stays open. Answers whether it opened.
    bool open(DesignDocument &document);

    enum class Ending { MayCancel, AtOnce };
    // Asks about unsaved work when the design changed since it was opened or saved. Yes
    // switches to Preview Mode (toPreview) and saves; No discards; Cancel, offered unless the
    // program ends at once whatever the answer, stops. Answers whether the caller may go on.
    bool askToSave(DesignDocument *document, Ending ending, const std::function<void()> &toPreview);

    // Before the author's close of the design surface: unsaved work is asked about first (Cancel
    // keeps the project open), then Preview Mode is selected, so the next project starts as a
    // launcher. Answers whether the close goes ahead.
    bool close(DesignDocument *document, const std::function<void()> &toPreview);

    // Before a compile or a try: refused in Design Mode, then the offer to save first. Answers
    // whether to go on.
    bool readyToCompile(DesignDocument &document);

    // "Try as a Student": asks what a compile asks, compiles the saved design into a scratch
    // folder laid out with the sample tests and starts the launcher there; what goes wrong is
    // said.
    void tryAsStudent(DesignDocument &document, const std::string &samplesFolder);

private:
    Platform &m_platform;
};

} // namespace bd
