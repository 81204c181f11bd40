#pragma once

#include "core/form.h"
#include "views/launch_window_widget.h"
#include "launcher/launch_window.h"

#include <memory>

namespace bd {

class QtPlatform;

// One launch window in the launcher role: the template, its start-up and, when asked for, the
// widget that shows it. The launcher program and the end-to-end tests start it the same way.
class LauncherSession
{
public:
    explicit LauncherSession(QtPlatform &platform, AppState &state);

    // Runs the start-up sequence; a missing prefix file ends the program through the platform.
    void start();
    LaunchWindowWidget &window();

    Form &form() { return m_form; }
    LaunchWindow &logic() { return m_logic; }

private:
    QtPlatform &m_platform;
    Form m_form;
    LaunchWindow m_logic;
    std::unique_ptr<LaunchWindowWidget> m_window;
};

} // namespace bd
