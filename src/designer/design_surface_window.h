#pragma once

#include "core/app_state.h"
#include "core/form.h"
#include "designer/control_chooser.h"
#include "designer/property_grid.h"
#include "launcher/launch_window.h"
#include "platform/platform.h"

#include <QObject>

#include <functional>
#include <memory>
#include <string>

class QTimer;

namespace bd {

class LaunchWindowWidget;

// The launch window's Timer1: how often the design surface looks at the raise signal.
inline constexpr int RaiseIntervalMs = 100;

// The launch window as the designer's design surface: the template, its start-up in the
// designer role, its widget and the property grid over it. One lives for each opened project.
class DesignSurface : public QObject
{
    Q_OBJECT

public:
    DesignSurface(Platform &platform, AppState &state, DesignerLink &designer, const ControlChooser &chooser,
                  QObject *parent = nullptr);
    ~DesignSurface() override;

    // Runs the launch window's start-up for the project the state names, then shows it.
    void open();

    Form &form() { return m_form; }
    LaunchWindow &logic() { return m_logic; }
    PropertyGrid &grid() { return m_grid; }
    LaunchWindowWidget &window() { return *m_window; }

    // The design as it was opened or last saved, compared with what saving now would write.
    void markSaved();
    bool changedSinceSaved() const;

    // Asked before the author's close goes ahead (unsaved work); closes without asking once
    // closeWithoutAsking() was called.
    std::function<bool()> confirmClose;
    // Answers true once when the designer asks for the surface to come to the front.
    std::function<bool()> takeRaiseSignal;

    // Closes the window as if the author had, but without the question.
    void closeWithoutAsking();

signals:
    // A mouse-down on a control of the surface (the views report every button).
    void controlMouseDown(bd::Control *control, int button, int shift, int x, int y);
    // The window has closed and the launch window has unloaded.
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void raiseTick();

    Platform &m_platform;
    AppState &m_state;
    Form m_form;
    LaunchWindow m_logic;
    PropertyGrid m_grid;
    std::unique_ptr<LaunchWindowWidget> m_window;
    QTimer *m_raiseTimer = nullptr;
    std::string m_saved;
    bool m_askBeforeClose = true;
};

} // namespace bd
