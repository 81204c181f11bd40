#pragma once

#include "core/app_state.h"
#include "core/form.h"
#include "designer/control_chooser.h"
#include "designer/design_history.h"
#include "designer/direct_manipulation.h"
#include "designer/property_grid.h"
#include "launcher/launch_window.h"
#include "platform/platform.h"

#include <QObject>
#include <QPoint>

#include <functional>
#include <memory>
#include <set>
#include <string>

class QKeyEvent;
class QMouseEvent;
class QTimer;

namespace bd {

class LaunchWindowWidget;

// The launch window's Timer1: how often the design surface looks at the raise signal.
inline constexpr int RaiseIntervalMs = 100;

// The launch window as the designer's design surface: the template, its start-up in the
// designer role, its widget, the property grid over it, the undo history and the direct
// manipulation that the surface's mouse and keyboard drive. One lives for each opened project.
class DesignSurface : public QObject
{
    Q_OBJECT

public:
    // nudgeTimer repeats a held nudge; it belongs to the background window and outlives this.
    DesignSurface(Platform &platform, AppState &state, DesignerLink &designer, ControlChooser &chooser,
                  QTimer &nudgeTimer, QObject *parent = nullptr);
    ~DesignSurface() override;

    // Runs the launch window's start-up for the project the state names, then shows it. The
    // history starts empty.
    void open();

    Form &form() { return m_form; }
    LaunchWindow &logic() { return m_logic; }
    PropertyGrid &grid() { return m_grid; }
    DesignHistory &history() { return m_history; }
    DirectManipulation &direct() { return m_direct; }
    LaunchWindowWidget &window() { return *m_window; }

    // The design as it was opened or last saved: an edit since, not undone, changes it.
    void markSaved() { m_history.markSaved(); }
    bool changedSinceSaved() const { return m_history.isModified(); }

    // Asked before the author's close goes ahead (unsaved work); closes without asking once
    // closeWithoutAsking() was called.
    std::function<bool()> confirmClose;
    // Answers true once when the designer asks for the surface to come to the front.
    std::function<bool()> takeRaiseSignal;

    // Closes the window as if the author had, but without the question.
    void closeWithoutAsking();

signals:
    // The window has closed and the launch window has unloaded.
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void raiseTick();
    bool controlMouseDown(QWidget *pressed, QMouseEvent *event);
    bool surfaceMouse(QMouseEvent *event);
    void dragMouse(QMouseEvent *event);
    void focusArrived(QObject *widget);
    bool key(QKeyEvent *event, bool pressed);
    bool applyKey(int key, bool pressed, Qt::KeyboardModifiers modifiers);
    void flushRelease();
    void nudgeTick();
    void releaseEverything();
    SurfacePoint surfacePoint(const QPointF &global) const;

    AppState &m_state;
    Form m_form;
    LaunchWindow m_logic;
    PropertyGrid m_grid;
    DesignHistory m_history;
    DirectManipulation m_direct;
    QTimer &m_nudgeTimer;
    std::unique_ptr<LaunchWindowWidget> m_window;
    QWidget *m_band = nullptr; // draws the rubber band over the controls
    QTimer *m_raiseTimer = nullptr;
    bool m_askBeforeClose = true;
    bool m_banding = false;
    std::set<int> m_heldArrows;
    struct PressKey
    {
        quint64 timestamp = 0;
        QPoint global;
        int button = 0;
        bool operator==(const PressKey &) const = default;
    };
    PressKey m_lastPress;
    NudgeKeys m_keys;
    // An arrow's release waits a moment: the X server repeats a held key as a release and a
    // press of the same time, which must not end the hold (each would step at once and restart
    // the nudge timer, so the chosen speed would be lost to the keyboard's own rate).
    QTimer *m_releaseTimer = nullptr;
    int m_pendingRelease = 0;
    Qt::KeyboardModifiers m_pendingModifiers;
    quint64 m_pendingTimestamp = 0;
};

} // namespace bd
