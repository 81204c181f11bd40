#pragma once

#include "designer/design_document.h"
#include "platform/platform.h"

#include <functional>

namespace bd {

inline constexpr const char *ControlWindowCaption = "Velmora Brightdeck";
inline constexpr const char *SaveChangesQuestion = "Save changes to project ";

// The "Save changes to project <name>?" question before a project closes or the program ends,
// written once for every way out; Yes saves through the document.
class ProjectController
{
public:
    explicit ProjectController(Platform &platform) : m_platform(platform) {}

    enum class Ending { MayCancel, AtOnce };
    // Asks about unsaved work when the design changed since it was opened or saved. Yes
    // switches to Preview Mode (toPreview) and saves; No discards; Cancel, offered unless the
    // program ends at once whatever the answer, stops. Answers whether the caller may go on.
    bool askToSave(DesignDocument *document, Ending ending, const std::function<void()> &toPreview);

private:
    Platform &m_platform;
};

} // namespace bd
