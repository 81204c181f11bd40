/*
 * Builds the launch window's form and property grid when constructed, then open() runs the launch
 * window's load, shows its widget centred and watches it through an event filter. A timer polls
 * takeRaiseSignal to bring the window forward while the designer role is set. Unsaved work is
 * judged against a snapshot of the project script text. A close asks confirmClose unless told not
 * to, stops the raise timer and emits closed on a later event-loop turn.
 */
#include "designer/design_surface_window.h"

#include "designer/project_save.h"
#include "launcher/launch_window_template.h"
#include "launcher/template_names.h"
#include "views/launch_window_widget.h"

#include <QCloseEvent>
#include <QTimer>

namespace bd {

DesignSurface::DesignSurface(Platform &platform, AppState &state, DesignerLink &designer,
                             const ControlChooser &chooser, QObject *parent)
    : QObject(parent)
    , m_platform(platform)
    , m_state(state)
    , m_logic(m_form, platform, state, &designer)
    , m_grid(m_form, platform, chooser)
{
    // The measurer holds the platform by reference, so the platform must outlive the form.
    m_form.setCaptionMeasurer(
        [&platform](const Control &c, bool wrap, double width) { return platform.measureCaption(c, wrap, width); });
    buildLaunchWindow(m_form);
    m_grid.prepare();
}

DesignSurface::~DesignSurface()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

void DesignSurface::open()
{
    m_logic.load();
    // Trimmed before markSaved takes its snapshot, so the opened state is compared in its trimmed
    // form.
    m_state.zorderList = withoutTrailingEmptyLines(m_state.zorderList);
    m_window = std::make_unique<LaunchWindowWidget>(m_logic);
    m_window->centreOnScreen();
    m_window->installEventFilter(this);
    connect(m_window.get(), &LaunchWindowWidget::mouseDown, this, &DesignSurface::controlMouseDown);

    const Control *timer = m_form.control(names::RaiseTimer);
    const int interval = timer ? timer->integer("Interval") : 0;
    m_raiseTimer = new QTimer(this);
    // A missing raise timer control or an Interval of 0 or less gives RaiseIntervalMs, 100 ms.
    m_raiseTimer->setInterval(interval > 0 ? interval : RaiseIntervalMs);
    connect(m_raiseTimer, &QTimer::timeout, this, &DesignSurface::raiseTick);
    m_raiseTimer->start();

    // The snapshot follows load, so changes made by the start-up itself do not count as unsaved.
    markSaved();
    m_window->show();
}

void DesignSurface::markSaved()
{
    m_saved = projectScriptText(m_form, m_state.zorderList);
}

bool DesignSurface::changedSinceSaved() const
{
    return projectScriptText(m_form, m_state.zorderList) != m_saved;
}

void DesignSurface::closeWithoutAsking()
{
    m_askBeforeClose = false;
    if (m_window)
        m_window->close();
}

bool DesignSurface::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window.get() && event->type() == QEvent::Close) {
        // Without a confirmClose callback the close goes ahead; a refusal ignores the event and
        // swallows it, so the window stays open.
        if (m_askBeforeClose && confirmClose && !confirmClose()) {
            event->ignore();
            return true;
        }
        // The widget's own close unloads the launch window, which returns the designer to its
        // no-project state; the surface goes once that has run.
        m_raiseTimer->stop();
        QTimer::singleShot(0, this, &DesignSurface::closed);
    }
    return QObject::eventFilter(watched, event);
}

void DesignSurface::raiseTick()
{
    // A true answer is consumed by the call, so each signal raises the window once.
    if (!m_state.designer || !takeRaiseSignal || !takeRaiseSignal())
        return;
    m_window->raise();
    m_window->activateWindow();
}

} // namespace bd
