/*
 * Keeps a Qt widget tree in step with a form model for the launch window. A control gets a
 * ControlView only once it is wanted: shown and inside the window, or inside a shown container
 * that already has a view. m_views maps each control to its view. A model observer routes every
 * property change to the window itself, to restacking, to re-parenting, to the tab order or to the
 * control's own view, and makes views for controls that come into sight. Keyboard handling follows
 * the model's tab order and then the images in reading order, puts the focus inside a panel opened
 * from the keyboard and closes the front panel on Escape, while clicks are signalled and passed to
 * the launch window's logic.
 */
#include "launch_window_widget.h"

#include "launcher/launch_window.h"
#include "launcher/launch_window_access.h"
#include "core/template_names.h"
#include "core/scoped_flag.h"
#include "delivery/settings.h"
#include "platform/qt/qt_convert.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QShortcut>

#include <algorithm>
#include <utility>

namespace bd {

namespace {

// Accessibility factory: the launch window widget itself is described as a plain window, and every
// other object is handed to controlAccessible.
QAccessibleInterface *launchWindowAccessible(const QString &className, QObject *object)
{
    if (auto *window = qobject_cast<LaunchWindowWidget *>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    return controlAccessible(className, object);
}

} // namespace

QIcon launcherIcon()
{
    // A 32 x 32 exam sheet with a tick.
    QPixmap pix(32, 32);
    // The transparent fill keeps the corners outside the rounded sheet see-through in the icon.
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 53, 68), 1.5));
    p.setBrush(Qt::white);
    // The sheet spans x 5.5 to 26.5 and y 2.5 to 29.5, which leaves room inside the 32-pixel
    // square for the 1.5-pixel outline.
    p.drawRoundedRect(QRectF(5.5, 2.5, 21, 27), 2, 2);
    p.setPen(QPen(QColor(160, 170, 180), 1.5));
    // Three grey rules at y 9, 14 and 19 stand for lines of text on the sheet.
    for (int y : {9, 14, 19})
        p.drawLine(10, y, 22, y);
    // The tick runs from (12, 22) down to (16, 27) and then up to (28, 13), past the sheet's right
    // edge at 26.5, and it is drawn last so it lies over the rules.
    QPainterPath tick;
    tick.moveTo(12, 22);
    tick.lineTo(16, 27);
    tick.lineTo(28, 13);
    p.setPen(QPen(QColor(230, 140, 20), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
    // Painting ends before the pixmap is handed to QIcon.
    p.end();
    return QIcon(pix);
}

LaunchWindowWidget::LaunchWindowWidget(LaunchWindow &logic, QWidget *parent)
    : QWidget(parent)
    , m_logic(logic)
    , m_form(logic.form())
{
    // The widget takes the model window's name as its Qt object name.
    setObjectName(QString::fromStdString(m_form.window().name()));
    setWindowIcon(launcherIcon());
    // paintEvent fills the whole rectangle itself, so Qt does not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The standard widgets of the window (lists, boxes, drop-downs) take what the model leaves
    // to the system from the same palette as the colours the design names.
    if (settings().systemColours == SystemColourSource::Classic)
        setPalette(classicPalette());
    // The window's own look first: its controls inherit its font.
    syncWindow({});

    // Only what can be seen gets a widget now: hidden controls, the panels' contents and the
    // spare controls parked outside the window get theirs when they come into view.
    {
        // While m_building is set, ensureView skips its own restack and tab-order pass; both run
        // once below for the whole batch.
        const ScopedFlag building(m_building);
        for (const auto &control : m_form.controls()) {
            if (wanted(*control))
                ensureView(*control);
        }
    }
    // The function-local static installs the factory once per process, however many windows are
    // built; the comma expression only supplies a value to initialise it with.
    static const bool describesItself = (QAccessible::installFactory(&launchWindowAccessible), true);
    (void)describesItself;
    // The logic asks for focus through this callback; the destructor clears it so that no call
    // reaches a destroyed widget.
    m_logic.focusRequest = [this](const std::string &name) { focusRequested(name); };
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &LaunchWindowWidget::closePanelByKey);
    // Top-level controls are stacked first, then the children of every container that already has
    // a view.
    restack(nullptr);
    for (const auto &control : m_form.controls()) {
        if (isContainerKind(control->kind()) && m_views.count(control.get()))
            restack(control.get());
    }
    applyTabOrder();
    // The observer is subscribed last, once every initial view exists; the returned id is what the
    // destructor removes.
    m_observer = m_form.addObserver([this](Control &c, std::string_view p) { onModelChanged(c, p); });
}

// Undoes the two hooks the constructor set on the logic and on the form; the views themselves go
// with their parent widgets.
LaunchWindowWidget::~LaunchWindowWidget()
{
    m_logic.focusRequest = nullptr;
    m_form.removeObserver(m_observer);
}

// Makes the view, and the views of its containers, on demand, even for a control that wanted()
// would leave out. It gives null when no view can be made for the control or for one of its
// containers.
QWidget *LaunchWindowWidget::widgetFor(Control &control)
{
    ControlView *view = ensureView(control);
    return view ? view->widget() : nullptr;
}

// An unknown name gives null.
QWidget *LaunchWindowWidget::widgetFor(std::string_view name)
{
    Control *c = m_form.control(name);
    return c ? widgetFor(*c) : nullptr;
}

// Decides from the model alone whether a control gets a widget now.
bool LaunchWindowWidget::wanted(const Control &control) const
{
    if (control.kind() == ControlKind::Timer)
        return false;
    // An empty Visible counts as shown; only an explicit false hides the control.
    if (!control.get("Visible").isEmpty() && !control.boolean("Visible"))
        return false;
    // Inside a container only the container matters: it must be visible and already have a view,
    // and the child's own position is not tested.
    if (const Control *box = control.container())
        return box->boolean("Visible") && m_views.count(box);
    // Client area in pixels. Example: with a 100 x 80 pixel window, a control at Left 120 pixels
    // does not overlap it, so a control parked beyond the right edge stays without a widget.
    const QRect area(0, 0, twipsToPixels(m_form.window().number("Width")),
                     twipsToPixels(m_form.window().number("Height")));
    // Width and height are at least 1 because an empty rectangle intersects nothing; a zero-sized
    // control is still judged by its position.
    const QRect place(twipsToPixels(control.number("Left")), twipsToPixels(control.number("Top")),
                      std::max(1, twipsToPixels(control.number("Width"))),
                      std::max(1, twipsToPixels(control.number("Height"))));
    return area.intersects(place);
}

ControlView *LaunchWindowWidget::ensureView(Control &control)
{
    if (auto it = m_views.find(&control); it != m_views.end())
        return it->second;
    QWidget *parentWidget = this;
    if (Control *box = control.container()) {
        // The container's view is made first, recursively, so the new widget has a parent widget;
        // if the container gets no view, the control gets none either.
        ControlView *boxView = ensureView(*box);
        if (!boxView)
            return nullptr;
        parentWidget = boxView->widget();
    }
    // The window itself is passed as the sink that receives the view's clicks and keys.
    ControlView *view = createControlView(control, parentWidget, this);
    if (!view)
        return nullptr;
    // The view is registered before applyOverride, which looks it up in m_views.
    m_views.emplace(&control, view);
    // A control under override takes it the moment its widget appears.
    applyOverride(control);
    if (std::find(names::PickOnlyDropDowns.begin(), names::PickOnlyDropDowns.end(), control.name())
        != names::PickOnlyDropDowns.end())
        discardTyping(view);
    // Outside a batch, the new widget is stacked among its siblings and chained into the tab order
    // at once.
    if (!m_building) {
        restack(control.container());
        applyTabOrder();
    }
    return view;
}

// Only one control is overridden at a time: setting a new one, or none, first returns the previous
// one to its model Visible. Calling again for the same control only changes the shown flag.
void LaunchWindowWidget::overrideShown(Control *control, bool shown)
{
    Control *was = std::exchange(m_overridden, control);
    m_overrideShown = shown;
    if (was && was != control) {
        // Back to what the model says.
        if (const auto it = m_views.find(was); it != m_views.end())
            it->second->sync("Visible");
    }
    // A null control just ends the override.
    if (!control)
        return;
    if (shown)
        (void)ensureView(*control); // a control designed hidden may have no widget yet
    applyOverride(*control);
}

void LaunchWindowWidget::applyOverride(const Control &control)
{
    // Only the currently overridden control is touched, and only if it has a view.
    if (&control != m_overridden)
        return;
    if (const auto it = m_views.find(&control); it != m_views.end())
        it->second->widget()->setVisible(m_overrideShown);
}

// Routes each model notification. Most branches return early, so a property handled by the window,
// stacking, re-parenting or the tab order never reaches the view's sync.
void LaunchWindowWidget::onModelChanged(Control &control, std::string_view property)
{
    if (control.isWindow()) {
        syncWindow(property);
        // A resized window may now reach controls that lay outside it; views made earlier stay as
        // they are.
        if (property == "Width" || property == "Height")
            createWantedViews(nullptr);
        return;
    }
    if (property == "ZOrder") {
        // A control without a view has nothing to restack.
        if (m_views.count(&control))
            restack(control.container());
        return;
    }
    if (property == "Container") {
        moveView(control);
        return;
    }
    if (property == ListClickNotice)
        return; // an event for the window's logic; the position itself came as ListIndex
    if (property == "TabIndex") {
        applyTabOrder();
        return;
    }
    if (property == "Caption" && control.kind() == ControlKind::Label) {
        // A title names the list, image or panel it titles.
        for (const names::TitledBy &t : names::TitlingLabels) {
            if (t.label != control.name())
                continue;
            if (const auto titled = m_views.find(m_form.control(t.control)); titled != m_views.end())
                titled->second->syncAccess();
        }
    }
    auto it = m_views.find(&control);
    if (it != m_views.end()) {
        // sync runs first and applyOverride after it, so a change to the model's Visible cannot
        // undo the override on screen.
        it->second->sync(property);
        applyOverride(control);
        // A container that becomes visible gets views for its wanted children now.
        if (property == "Visible" && isContainerKind(control.kind()) && control.boolean("Visible"))
            createWantedViews(&control);
        return;
    }
    // Without a view, only a change of Visible or of position and size can make the control
    // wanted.
    const bool placement = property == "Visible" || property == "Left" || property == "Top" || property == "Width"
                           || property == "Height";
    if (placement && wanted(control)) {
        ensureView(control);
        // A container brought in this way also fills in its direct children.
        if (isContainerKind(control.kind()))
            createWantedViews(&control);
    }
}

void LaunchWindowWidget::moveView(Control &control)
{
    const auto it = m_views.find(&control);
    // A control with no view just gets one if it is now wanted.
    if (it == m_views.end()) {
        if (wanted(control))
            ensureView(control);
        return;
    }
    QWidget *widget = it->second->widget();
    QWidget *parentWidget = this;
    if (const Control *box = control.container()) {
        const auto boxView = m_views.find(box);
        if (boxView == m_views.end()) {
            // Its container is not shown; the view is made again when the container is.
            m_views.erase(it);
            // Hiding makes the widget vanish at once, while deleteLater defers its deletion to the
            // event loop.
            widget->hide();
            widget->deleteLater();
            return;
        }
        parentWidget = boxView->second->widget();
    }
    // Qt hides a widget when its parent changes, so the view is synced again and the override
    // reapplied; then it is stacked among its new siblings.
    widget->setParent(parentWidget);
    it->second->sync({});
    applyOverride(control);
    restack(control.container());
}

// Looks only at controls whose container is exactly the given one, with null meaning the window's
// top level. Containers among them get views here, but not yet their own children.
void LaunchWindowWidget::createWantedViews(const Control *container)
{
    bool made = false;
    {
        const ScopedFlag building(m_building);
        for (const auto &control : m_form.controls()) {
            if (control->container() == container && !m_views.count(control.get()) && wanted(*control)) {
                ensureView(*control);
                made = true;
            }
        }
    }
    // Restacking and the tab chain run once, and only if something was made.
    if (made) {
        restack(container);
        applyTabOrder();
    }
}

// Chains consecutive widgets with setTabOrder. Controls without a view and widgets that take no
// Tab focus are left out of the chain, and images, which have no tab index, are reached through
// focusNextPrevChild.
void LaunchWindowWidget::applyTabOrder()
{
    QWidget *previous = nullptr;
    for (Control *control : m_form.tabOrder()) {
        const auto it = m_views.find(control);
        if (it == m_views.end())
            continue;
        QWidget *w = it->second->widget();
        if (!(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

// Nothing happens when there is no stop.
void LaunchWindowWidget::focusFirstInTabOrder()
{
    const std::vector<QWidget *> stops = tabStops();
    if (!stops.empty())
        stops.front()->setFocus(Qt::TabFocusReason);
}

void LaunchWindowWidget::focusRequested(const std::string &name)
{
    // As on the classic toolkit, a window that is not on screen yet gives no focus: it opens
    // with the focus where the tab order says.
    if (!isVisible())
        return;
    // widgetFor may create the view here, for example for a control that was never shown.
    QWidget *w = widgetFor(name);
    if (!w)
        return;
    if (isTabStop(w)) {
        w->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The focus target lies where nobody sees it (the template parks it below the window): the
    // window itself takes the focus instead, so that keys no longer reach the control that had
    // it and no focus sits unseen; the Tab key goes on from that control.
    m_resumeTabFrom = viewWidgetOf(focusWidget());
    setFocus(Qt::OtherFocusReason);
}

// Climbs from a focused widget, which may be an inner part of a view, to the nearest ancestor that
// is a ControlView, stopping at the window. Gives null for null input or for the window itself.
QWidget *LaunchWindowWidget::viewWidgetOf(QWidget *widget) const
{
    for (QWidget *w = widget; w && w != this; w = w->parentWidget()) {
        if (dynamic_cast<ControlView *>(w))
            return w;
    }
    return nullptr;
}

std::vector<QWidget *> LaunchWindowWidget::tabCandidates() const
{
    std::vector<QWidget *> candidates;
    for (Control *control : m_form.tabOrder()) {
        if (const auto it = m_views.find(control); it != m_views.end())
            candidates.push_back(it->second->widget());
    }
    std::vector<QWidget *> images;
    for (const auto &control : m_form.controls()) {
        if (control->kind() != ControlKind::Image)
            continue;
        if (const auto it = m_views.find(control.get()); it != m_views.end())
            images.push_back(it->second->widget());
    }
    // Reading order: rows from the top, each row from the left; an image whose top lies within
    // the upper half of the row's first image belongs to that row (the template's four icons
    // stand a pixel or two apart in height).
    const auto at = [this](QWidget *w) { return QRect(w->mapTo(this, QPoint(0, 0)), w->size()); };
    // Stable sorts keep the form's order for ties.
    std::stable_sort(images.begin(), images.end(), [&](QWidget *a, QWidget *b) { return at(a).top() < at(b).top(); });
    for (auto rowStart = images.begin(); rowStart != images.end();) {
        const QRect first = at(*rowStart);
        // Example: if a row's first image has top 100 and height 32, the limit is 116, so images
        // at 101 and 102 join its row and one at 140 starts the next; the max keeps the limit at
        // least a pixel below for very short images.
        const auto rowEnd = std::find_if(rowStart, images.end(), [&](QWidget *w) {
            return at(w).top() > first.top() + std::max(1, first.height() / 2);
        });
        std::stable_sort(rowStart, rowEnd, [&](QWidget *a, QWidget *b) { return at(a).left() < at(b).left(); });
        rowStart = rowEnd;
    }
    candidates.insert(candidates.end(), images.begin(), images.end());
    return candidates;
}

bool LaunchWindowWidget::isTabStop(QWidget *w) const
{
    // isVisibleTo(this) also rejects a widget under a hidden ancestor, such as a closed panel, and
    // answers even before the window is shown; isEnabled is likewise false under a disabled
    // ancestor.
    if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(this))
        return false;
    // A visible widget parked outside the window's rectangle is no stop.
    return rect().intersects(QRect(w->mapTo(this, QPoint(0, 0)), w->size()));
}

std::vector<QWidget *> LaunchWindowWidget::tabStops() const
{
    std::vector<QWidget *> stops;
    for (QWidget *w : tabCandidates()) {
        if (isTabStop(w))
            stops.push_back(w);
    }
    return stops;
}

// Replaces Qt's own Tab handling: it steps through tabCandidates, wrapping at both ends, to the
// next widget that is a stop now.
bool LaunchWindowWidget::focusNextPrevChild(bool next)
{
    const std::vector<QWidget *> candidates = tabCandidates();
    // Returns false when there is no stop at all, and the focus stays where it is.
    if (std::none_of(candidates.begin(), candidates.end(), [this](QWidget *w) { return isTabStop(w); }))
        return false;
    // While the window itself holds the focus, as after focusRequested, Tab goes on from
    // m_resumeTabFrom.
    QWidget *from = focusWidget() == this ? m_resumeTabFrom.data() : viewWidgetOf(focusWidget());
    const auto n = qsizetype(candidates.size());
    const auto found = std::find(candidates.begin(), candidates.end(), from);
    // From nowhere the Tab key starts at the first stop, Shift+Tab at the last.
    qsizetype i = found != candidates.end() ? qsizetype(found - candidates.begin()) : (next ? n - 1 : 0);
    // At most n steps are taken, so each candidate is tried once; when the starting widget is the
    // only stop, the last step lands on it again.
    for (qsizetype step = 0; step < n; ++step) {
        i = next ? (i + 1) % n : (i - 1 + n) % n;
        if (isTabStop(candidates[size_t(i)])) {
            candidates[size_t(i)]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

// A panel counts as open only when the model shows it and it has a view.
bool LaunchWindowWidget::isOpenPanel(const Control &control) const
{
    return control.boolean("Visible") && m_views.count(&control);
}

// Handles a click made with the keyboard. The panels closed before the click are noted so that one
// the click opened can be found afterwards.
void LaunchWindowWidget::controlKeyClicked(Control &control)
{
    std::vector<const Control *> closed;
    for (std::string_view name : names::Panels) {
        if (const Control *panel = m_form.control(name); panel && !isOpenPanel(*panel))
            closed.push_back(panel);
    }
    // Taken before the click, which may move the focus; the QPointer drops a widget deleted
    // meanwhile.
    const QPointer<QWidget> opener = viewWidgetOf(focusWidget());
    controlClicked(control);
    // A panel opened from the keyboard takes the focus, so the student goes on inside it.
    for (const Control *panel : closed) {
        if (!isOpenPanel(*panel))
            continue;
        // isOpenPanel has just confirmed that the view exists.
        const QWidget *panelWidget = m_views.at(panel)->widget();
        // Following tabStops' order, the panel's first stop in Tab order gets the focus; the
        // opener is remembered only when such a stop exists.
        for (QWidget *stop : tabStops()) {
            if (panelWidget->isAncestorOf(stop)) {
                m_panelOpener = opener;
                stop->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    }
}

void LaunchWindowWidget::closePanelByKey()
{
    // The front-most open panel's "X".
    for (const Control *c : m_form.zOrder(nullptr)) {
        if (!isContainerKind(c->kind()) || !isOpenPanel(*c))
            continue;
        for (const auto &[panel, closeBox] : names::PanelCloseBoxes) {
            Control *button = m_form.control(closeBox);
            if (panel != c->name() || !button)
                continue;
            // The close box is clicked as if by the mouse, so the logic does the closing.
            controlClicked(*button);
            // The focus goes back to the opener if it is still a stop. Otherwise, if the focus is
            // gone or sat in the closed panel, it goes to the first stop.
            if (m_panelOpener && isTabStop(m_panelOpener))
                m_panelOpener->setFocus(Qt::TabFocusReason);
            else if (QWidget *f = focusWidget(); !f || !isTabStop(f))
                focusFirstInTabOrder();
            m_panelOpener = nullptr;
            return;
        }
    }
}

void LaunchWindowWidget::restack(const Control *container)
{
    // Windowless controls always lie beneath windowed ones; within each layer the model's
    // order decides. Raising from back to front leaves the front-most on top.
    const auto &order = m_form.zOrder(container);
    // Example with the order front to back A, B, C, where only B is windowed: the first pass
    // raises C and then A, the second raises B, leaving B on top and A above C. Only controls with
    // views are raised, each within its own parent widget.
    for (bool windowless : {true, false}) {
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            if (isWindowless((*it)->kind()) != windowless)
                continue;
            if (auto view = m_views.find(*it); view != m_views.end())
                view->second->widget()->raise();
        }
    }
}

void LaunchWindowWidget::syncWindow(std::string_view property)
{
    const Control &window = m_form.window();
    // An empty property, as the constructor passes, applies every part.
    const auto touches = [&](std::string_view name) { return property.empty() || property == name; };
    if (touches("Caption"))
        setWindowTitle(toQt(window.text("Caption")));
    if (touches("Width") || touches("Height") || touches("BorderStyle"))
        applyOuterSize();
    if (touches("BackColor"))
        update();
    if (touches("Enabled"))
        setEnabled(window.boolean("Enabled"));
    // Any property whose name starts with Font resets the whole font, which the child widgets
    // inherit.
    if (property.empty() || property.substr(0, 4) == "Font")
        setFont(fontFor(window));
    if (touches("MousePointer") || touches("MouseIcon")) {
        // MousePointer 0 drops the window's own cursor.
        if (window.integer("MousePointer") == 0)
            unsetCursor();
        else
            setCursor(cursorFor(window));
    }
    // Skipped while the window is hidden, because these show calls would put it on screen; 1
    // minimises, 2 maximises and anything else restores.
    if (touches("WindowState") && isVisible()) {
        switch (window.integer("WindowState")) {
        case 1: showMinimized(); break;
        case 2: showMaximized(); break;
        default: showNormal(); break;
        }
    }
}

void LaunchWindowWidget::applyOuterSize()
{
    const Control &window = m_form.window();
    // The template's bottom strip ends exactly at the window's height, so the model's size is
    // given to the area the controls live in; the window manager's frame goes around it.
    const QSize client(std::max(1, twipsToPixels(window.number("Width"))),
                       std::max(1, twipsToPixels(window.number("Height"))));
    // BorderStyle 2 leaves the window resizable: the limits a previous setFixedSize set are lifted
    // and the model size is only the starting size. Other styles fix the size and remove the
    // maximise button.
    if (window.integer("BorderStyle") == 2) {
        setMinimumSize(1, 1);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(client);
        setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    } else {
        setFixedSize(client);
        setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    }
}

void LaunchWindowWidget::centreOnScreen()
{
    // Falls back to the primary screen when the window is not on one yet; with no screen at all,
    // nothing moves.
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect area = s->availableGeometry();
    // Example: an available area centred at (960, 520) and a 640 x 480 widget give the top-left
    // corner (640, 280).
    move(area.center() - QPoint(width() / 2, height() / 2));
}

void LaunchWindowWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Paints the window's own background over the whole rectangle, as WA_OpaquePaintEvent
    // requires.
    paintContainer(p, m_form.window(), rect());
}

void LaunchWindowWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show sets the initial focus; later shows, such as after a minimise, keep the
    // focus where it was.
    if (!std::exchange(m_shownBefore, true))
        focusFirstInTabOrder();
}

void LaunchWindowWidget::closeEvent(QCloseEvent *event)
{
    // The close is always accepted, and the logic is told to unload.
    event->accept();
    m_logic.unload();
}

void LaunchWindowWidget::controlClicked(Control &control)
{
    // Listeners get the signal before the logic acts on the click.
    emit clicked(&control);
    m_logic.controlClicked(control);
}

void LaunchWindowWidget::controlMouseDown(Control &control, int button, int shift, int x, int y)
{
    // Mouse-down is only signalled; the logic is not called.
    emit mouseDown(&control, button, shift, x, y);
}

void LaunchWindowWidget::controlDoubleClicked(Control &control)
{
    // A double click is only signalled, like mouse-down.
    emit doubleClicked(&control);
}

bool LaunchWindowWidget::takesInput() const
{
    // The views take no input while the logic is in design mode.
    return !m_logic.designing();
}

} // namespace bd
