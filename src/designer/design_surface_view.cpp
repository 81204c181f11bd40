#include "designer/design_surface_view.h"

#include "designer/project_save.h"
#include "launcher/launch_window_template.h"
#include "core/template_names.h"
#include "views/launch_window_widget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <utility>

namespace bd {

namespace {

// Long enough for the press that follows a repeated key's release, short enough that a real
// release stops a held nudge before the author sees another step.
constexpr int KeyRepeatGraceMs = 30;

MouseButtons classicButtons(Qt::MouseButtons buttons)
{
    MouseButtons b = NoButton;
    if (buttons & Qt::LeftButton)
        b |= LeftButton;
    if (buttons & Qt::RightButton)
        b |= RightButton;
    if (buttons & Qt::MiddleButton)
        b |= MiddleButton;
    return b;
}

bool isArrow(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
}

// The rubber band, drawn over the controls as a dotted focus-style rectangle while the left
// button is held on the bare surface. Mouse events pass through it.
class BandOverlay : public QWidget
{
public:
    BandOverlay(QWidget *parent, const RubberBand &band) : QWidget(parent), m_band(band)
    {
        setObjectName(QStringLiteral("rubberBand"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const std::optional<PixelRect> r = m_band.bandRect();
        if (!r)
            return;
        QPainter p(this);
        QPen pen(Qt::black, 1, Qt::DotLine);
        p.setPen(pen);
        p.drawRect(QRect(QPoint(r->left, r->top), QPoint(r->right - 1, r->bottom - 1)));
        pen.setColor(Qt::white);
        pen.setDashOffset(1);
        p.setPen(pen);
        p.drawRect(QRect(QPoint(r->left, r->top), QPoint(r->right - 1, r->bottom - 1)));
    }

private:
    const RubberBand &m_band;
};

} // namespace

DesignSurface::DesignSurface(Platform &platform, AppState &state, const std::string &programFolder,
                             const std::string &projectName, SurfaceHost &host, QTimer &nudgeTimer,
                             QObject *parent)
    : QObject(parent)
    , m_host(host)
    , m_document(platform, state, programFolder, projectName, &host)
    , m_grid(m_document.form(), platform, m_document.selection())
    , m_direct(m_document.form(), m_document.role(), m_document.selection(), m_grid, &m_document.history())
    , m_nudgeTimer(nudgeTimer)
{
    m_grid.prepare();
    m_grid.setHistory(&m_document.history());
    m_direct.context().host = &host;
    connect(&m_nudgeTimer, &QTimer::timeout, this, &DesignSurface::nudgeTick);
    m_releaseTimer = new QTimer(this);
    m_releaseTimer->setSingleShot(true);
    m_releaseTimer->setInterval(KeyRepeatGraceMs);
    connect(m_releaseTimer, &QTimer::timeout, this, &DesignSurface::flushRelease);
}

DesignSurface::~DesignSurface()
{
    qApp->removeEventFilter(this);
    m_nudgeTimer.stop();
}

void DesignSurface::show()
{

    m_window = std::make_unique<LaunchWindowWidget>(m_document.logic());
    m_window->centreOnScreen();
    m_band = new BandOverlay(m_window.get(), m_direct.band());
    // The surface reads the mouse during a drag and the keys for nudging inside this program,
    // wherever they go.
    qApp->installEventFilter(this);

    const Control *timer = form().control(names::RaiseTimer);
    const int interval = timer ? timer->integer("Interval") : 0;
    m_raiseTimer = new QTimer(this);
    m_raiseTimer->setInterval(interval > 0 ? interval : RaiseIntervalMs);
    connect(m_raiseTimer, &QTimer::timeout, this, &DesignSurface::raiseTick);
    m_raiseTimer->start();

    m_window->show();
}

void DesignSurface::closeWithoutAsking()
{
    m_askBeforeClose = false;
    if (m_window)
        m_window->close();
}

SurfacePoint DesignSurface::surfacePoint(const QPointF &global) const
{
    const QPoint at = m_window->mapFromGlobal(global.toPoint());
    return SurfacePoint{at.x(), at.y()};
}

bool DesignSurface::controlMouseDown(QWidget *pressed, QMouseEvent *event)
{
    // The control is the nearest widget up from the one pressed that stands for one (a list's
    // viewport belongs to its list, a panel's child to itself).
    for (QWidget *at = pressed; at && at != m_window.get(); at = at->parentWidget()) {
        Control *control = form().control(at->objectName().toStdString());
        if (!control)
            continue;
        if (mouseDownCallsDoMove(control->name())) {
            // Every button down now: the one just pressed and any held since before.
            (void)m_direct.drag().doMove(*control, classicButtons(event->buttons() | event->button()),
                                         surfacePoint(event->globalPosition()));
        }
        return true;
    }
    return false;
}

void DesignSurface::dragMouse(QMouseEvent *event)
{
    // Every button still down after the event; the drag ends once none it tracks is.
    m_direct.drag().dragMove(surfacePoint(event->globalPosition()), classicButtons(event->buttons()));
}

bool DesignSurface::surfaceMouse(QMouseEvent *event)
{
    const SurfacePoint at{int(event->position().x()), int(event->position().y())};
    RubberBand &band = m_direct.band();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        band.mouseDown(classicButtons(event->button()), at);
        m_banding = true;
        m_band->setGeometry(m_window->rect());
        m_band->raise();
        return true;
    case QEvent::MouseMove:
        if (!m_banding)
            return false;
        band.mouseMove(classicButtons(event->buttons()), at);
        m_band->setVisible(band.bandRect().has_value());
        m_band->update();
        return true;
    case QEvent::MouseButtonRelease:
        if (!m_banding)
            return false;
        // The multi-object tool opens from here, with the band still drawn.
        (void)band.mouseUp(classicButtons(event->button()), at);
        if (!(event->buttons() & Qt::LeftButton)) {
            m_banding = false;
            m_band->hide();
        }
        return true;
    default:
        return false;
    }
}

void DesignSurface::focusArrived(QObject *widget)
{
    // The two drop-downs choose themselves when they take the focus in Design Mode.
    for (QObject *at = widget; at && at != m_window.get(); at = at->parent()) {
        const std::string name = at->objectName().toStdString();
        if (focusCallsDoMove(name)) {
            if (Control *control = form().control(name))
                m_direct.drag().focusEntered(*control);
            return;
        }
    }
}

bool DesignSurface::key(QKeyEvent *event, bool pressed)
{
    const int k = event->key();
    const bool modifier = k == Qt::Key_Control || k == Qt::Key_Shift;
    if (event->isAutoRepeat() || (!modifier && !isArrow(k)))
        return false;
    if (isArrow(k) && m_pendingRelease == k) {
        if (!pressed)
            return false; // the same release passed on to a parent
        // A repeated key's press carries its release's time; the hold goes on at the timer's pace.
        if (event->timestamp() != 0 && event->timestamp() == m_pendingTimestamp) {
            m_releaseTimer->stop();
            m_pendingRelease = 0;
            return m_direct.nudger().holding();
        }
    }
    // Anything else comes after the release that is waiting.
    flushRelease();
    if (isArrow(k) && !pressed && m_heldArrows.count(k)) {
        m_pendingRelease = k;
        m_pendingModifiers = event->modifiers();
        m_pendingTimestamp = event->timestamp();
        m_releaseTimer->start();
        return false;
    }
    return applyKey(k, pressed, event->modifiers());
}

void DesignSurface::flushRelease()
{
    if (!m_pendingRelease)
        return;
    const int k = std::exchange(m_pendingRelease, 0);
    m_releaseTimer->stop();
    (void)applyKey(k, false, m_pendingModifiers);
}

bool DesignSurface::applyKey(int k, bool pressed, Qt::KeyboardModifiers modifiers)
{
    if (isArrow(k)) {
        if (pressed)
            m_heldArrows.insert(k);
        else
            m_heldArrows.erase(k);
    }
    NudgeKeys keys;
    keys.ctrl = k == Qt::Key_Control ? pressed : bool(modifiers & Qt::ControlModifier);
    keys.shift = k == Qt::Key_Shift ? pressed : bool(modifiers & Qt::ShiftModifier);
    keys.up = m_heldArrows.count(Qt::Key_Up) > 0;
    keys.down = m_heldArrows.count(Qt::Key_Down) > 0;
    keys.left = m_heldArrows.count(Qt::Key_Left) > 0;
    keys.right = m_heldArrows.count(Qt::Key_Right) > 0;
    // A key event that a widget passes on to its parent comes by again: the same keys, no step.
    if (keys == m_keys)
        return pressed && isArrow(k) && m_direct.nudger().holding();
    m_keys = keys;

    Nudger &nudger = m_direct.nudger();
    if (!pressed) {
        nudger.release(keys);
        if (!nudger.holding())
            m_nudgeTimer.stop();
        return false;
    }
    if (!nudger.press(keys)) {
        m_nudgeTimer.stop();
        return false;
    }
    m_nudgeTimer.start(nudger.repeatInterval());
    // An arrow that nudges does nothing else, in whichever of the program's windows has the
    // keyboard: it must not also move the focus, a list's pick or a tab bar's tab.
    return isArrow(k) && nudger.holding();
}

void DesignSurface::nudgeTick()
{
    // While a release waits to be told from a repeat, the hold neither steps nor stops: a real
    // release must bring no step after it, and a repeat keeps the timer's pace.
    if (m_pendingRelease)
        return;
    if (!m_direct.nudger().step(m_keys))
        m_nudgeTimer.stop();
}

void DesignSurface::releaseEverything()
{
    m_releaseTimer->stop();
    m_pendingRelease = 0;
    m_heldArrows.clear();
    m_keys = NudgeKeys{};
    m_direct.nudger().release(m_keys);
    m_nudgeTimer.stop();
    m_direct.drag().cancel();
}

bool DesignSurface::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_direct.drag().isDragging()) {
            // The same event comes by for its window and for each widget it travels up through;
            // a move to where the control already is changes nothing, so each may take it.
            dragMouse(mouse);
            return false;
        }
        if (!watched->isWidgetType() || !m_window)
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::MouseButtonPress) {
            // A press a widget does not take travels on to its parents: only the widget that
            // got it first decides, a control or the bare surface.
            const PressKey key{mouse->timestamp(), mouse->globalPosition().toPoint(), int(mouse->button())};
            if (key == m_lastPress)
                return false;
            m_lastPress = key;
            if (widget != m_window.get()) {
                if (m_window->isAncestorOf(widget))
                    (void)controlMouseDown(widget, mouse);
                return false;
            }
        }
        if (widget == m_window.get())
            return surfaceMouse(mouse);
        return false;
    }
    case QEvent::FocusIn: {
        // The author moving into a drop-down chooses it; the focus coming back with the window
        // (the raise signal, a click on the title bar) is no choice of the author's.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && watched->isWidgetType()
            && m_window && m_window->isAncestorOf(static_cast<QWidget *>(watched)))
            focusArrived(watched);
        return false;
    }
    case QEvent::KeyPress:
        return key(static_cast<QKeyEvent *>(event), true);
    case QEvent::KeyRelease:
        return key(static_cast<QKeyEvent *>(event), false);
    case QEvent::ApplicationDeactivate:
        releaseEverything();
        return false;
    case QEvent::Close:
        if (watched != m_window.get())
            return false;
        if (m_askBeforeClose && !m_host.confirmClose()) {
            event->ignore();
            return true;
        }
        // The widget's own close unloads the launch window, which returns the designer to its
        // no-project state; the surface goes once that has run.
        releaseEverything();
        m_raiseTimer->stop();
        QTimer::singleShot(0, this, &DesignSurface::closed);
        return false;
    default:
        return false;
    }
}

void DesignSurface::raiseTick()
{
    if (!m_host.takeRaiseSignal())
        return;
    m_window->raise();
    m_window->activateWindow();
}

} // namespace bd
