/*
 * Builds the launch window's form after its logic is bound to it, loads it through start, and
 * creates the centred widget only on the first call to window.
 */
#include "launcher_session.h"

#include "launcher/launch_window_template.h"
#include "platform/qt/qt_platform.h"

namespace bd {

LauncherSession::LauncherSession(QtPlatform &platform, AppState &state)
    : m_platform(platform)
    , m_logic(m_form, platform, state)
{
    buildLaunchWindow(m_form, platform);
}

void LauncherSession::start()
{
    m_logic.load();
}

LaunchWindowWidget &LauncherSession::window()
{
    if (!m_window) {
        m_window = std::make_unique<LaunchWindowWidget>(m_logic);
        m_window->centreOnScreen();
    }
    return *m_window;
}

} // namespace bd
