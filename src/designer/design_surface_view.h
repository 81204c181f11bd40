#pragma once

#include "core/app_state.h"
#include "core/form.h"
#include "designer/design_document.h"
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

// What the design surface asks of the control window: the launch window's link (doInit,
// doUnInit, the caption box), direct manipulation's host, and the two questions below.
class SurfaceHost : public DesignerLink, public DesignHost
{
public:
    // Asked before the author's close goes ahead (unsaved work).
    virtual bool confirmClose() = 0;
    // Answers true once when the designer asks for the surface to come to the front.
    virtual bool takeRaiseSignal() = 0;
};

// The launch window as the designer's design surface: the template, its start-up in the
// designer role, its widget, the property grid over it, the undo history and the direct
// manipulation that the surface's mouse and keyboard drive. One lives for each opened project.
class DesignSurface : public QObject
{
    Q_OBJECT

public:
    // nudgeTimer repeats a held nudge; it belongs to the background window and outlives this.
    DesignSurface(Platform &platform, AppState &state, const std::string &programFolder,
                  const std::string &projectName, SurfaceHost &host, QTimer &nudgeTimer,
                  QObject *parent = nullptr);
    ~DesignSurface() override;

    // Shows the opened document's launch window as the design surface; the project controller
    // opens the document first.
    void show();

    DesignDocument &document() { return m_document; }
    Form &form() { return m_document.form(); }
    LaunchWindow &logic() { return m_document.logic(); }
    PropertyGrid &grid() { return m_grid; }
    DesignHistory &history() { return m_document.history(); }
    DirectManipulation &direct() { return m_direct; }
    LaunchWindowWidget &window() { return *m_window; }

    // The design as it was opened or last saved: an edit since, not undone, changes it.
    bool changedSinceSaved() const { return m_document.isModified(); }

    // Whether the author's close asks the host first (unsaved work); it does until told not to.
    void askBeforeClose(bool ask) { m_askBeforeClose = ask; }
    // Closes the window as if the author had, but without the host's question.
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

    SurfaceHost &m_host;
    DesignDocument m_document;
    PropertyGrid m_grid;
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
