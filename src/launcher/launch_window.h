#pragma once

#include "core/app_state.h"
#include "core/form.h"
#include "platform/platform.h"

#include <string>

namespace bd {

// What the launch window needs from the designer's control window while it serves as the
// design surface. The launcher role has none.
class DesignerLink
{
public:
    virtual ~DesignerLink() = default;
    virtual void doInit() = 0;
    virtual void doUnInit() = 0;
    virtual void setCaptionBox(const std::string &caption) = 0;
};

inline constexpr std::string_view PrefixFileName = "prfx_";

// The launch window's routines over the control model: start-up, applying the design and
// shut-down. The Qt window shows the model; this class decides what the model holds.
class LaunchWindow
{
public:
    LaunchWindow(Form &form, Platform &platform, AppState &state, DesignerLink *designer = nullptr);

    // Runs the start-up sequence. In the launcher role a missing prefix file is reported and the
    // program ends through the platform, so this does not return then.
    void load();
    void unload();

    // Applies the linked images and the configuration script to the live window.
    void form_init_routine();

    Form &form() { return m_form; }
    Platform &platform() { return m_platform; }
    AppState &state() { return m_state; }
    // Every line of the script as last read, each followed by CR LF.
    const std::string &capturedScript() const { return m_captured; }

private:
    void giveLinkCursor(std::string_view fromControl);
    void loadLinkedImages();
    void readPrefixFile();

    Form &m_form;
    Platform &m_platform;
    AppState &m_state;
    DesignerLink *m_designer;
    std::string m_captured;
};

} // namespace bd
