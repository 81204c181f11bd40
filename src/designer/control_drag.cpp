/*
 * Chooses a control with the mouse and drags it on the design surface, and decides which control
 * events start that. doMove and focusEntered lead into DragControl, which chooses the control,
 * records the buttons that are down, works out the area the cursor is held to and opens a Move
 * step in the design history. Each dragMove shifts Left and Top by the confined cursor's travel
 * and refreshes the frame and the grid's two value boxes. finish runs once the tracked buttons are
 * released or cancel is called: it fills the grid and commits the step. A non-null m_control is
 * the only mark of a drag in progress.
 */
#include "designer/control_drag.h"

#include "core/strings.h"
#include "designer/property_sheet.h"
#include "designer/selection_frame.h"
#include "core/template_names.h"

#include <algorithm>
#include <cmath>

namespace bd {

namespace {

// The views place a widget at its layout units rounded to the nearest pixel; the area has to
// match what is on screen.
int toPixels(double twips)
{
    // std::lround rounds halves away from zero, so a position worth 2.5 pixels lands on 3.
    return int(std::lround(twips / TwipsPerPixel));
}

// Names match without regard to letter case.
bool isOneOf(std::string_view name, std::initializer_list<std::string_view> names)
{
    return std::any_of(names.begin(), names.end(), [name](std::string_view n) { return equalsNoCase(n, name); });
}

// An empty overlap collapses onto the far edge instead of turning inside out: {0,0,10,10} with
// {20,0,30,10} gives {20,0,20,10}.
PixelRect intersect(const PixelRect &a, const PixelRect &b)
{
    PixelRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    return r;
}

} // namespace

bool mouseDownCallsDoMove(std::string_view controlName)
{
    return !isOneOf(controlName, {names::RaiseTimer, names::FirstLaunchButton, names::SelectionFrame,
                                  names::TestList, names::NumOfQuestions});
}

bool focusCallsDoMove(std::string_view controlName)
{
    return isOneOf(controlName, {names::TestList, names::NumOfQuestions});
}

PixelRect containerClientArea(const Form &surface, const Control *container)
{
    // No container means the launch window itself: its area starts at the surface origin and takes
    // the window's Width and Height.
    if (!container) {
        const Control &window = surface.window();
        return PixelRect{0, 0, toPixels(window.number("Width")), toPixels(window.number("Height"))};
    }
    // A position counts from its container's own corner, wherever the areas around cut it.
    int left = 0;
    int top = 0;
    // Adds the offsets of the container and of every container around it, so a panel 15 pixels
    // into a panel that sits 30 pixels in starts at 45.
    for (const Control *at = container; at; at = at->container()) {
        left += toPixels(at->number("Left"));
        top += toPixels(at->number("Top"));
    }
    const PixelRect own{left, top, left + toPixels(container->number("Width")),
                        top + toPixels(container->number("Height"))};
    // The recursion cuts the panel by each enclosing area in turn, down to the window's, so only
    // the part of the panel that can be seen remains.
    return intersect(containerClientArea(surface, container->container()), own);
}

bool ControlDrag::doMove(Control &control, MouseButtons buttons, SurfacePoint cursor)
{
    // A press during a drag belongs to that drag, so it reports a drag in progress and starts
    // nothing.
    if (isDragging())
        return true;
    if (!m_context.designing())
        return false;
    return DragControl(control, buttons, cursor);
}

void ControlDrag::focusEntered(Control &control)
{
    // No buttons are passed, so with drag enabled DragControl chooses the control and finishes at
    // once.
    if (m_context.designing())
        (void)doMove(control, NoButton, SurfacePoint{});
}

bool ControlDrag::DragControl(Control &control, MouseButtons buttons, SurfacePoint cursor)
{
    if (isDragging())
        return true;
    if (!m_context.chooserIsEnabled())
        return false;
    // With drag off, no history step is opened and no drag state is set.
    if (!m_context.preferences.dragEnabled) {
        frameControl(m_context.surface, control);
        m_context.choose(control);
        return false;
    }
    m_context.choose(control);
    m_control = &control;
    // Only the three mouse buttons are tracked; any other bits in buttons are dropped.
    m_tracked = buttons & (LeftButton | RightButton | MiddleButton);
    m_area = containerClientArea(m_context.surface, control.container());
    // The first move is measured from a point inside the area, so a press outside it cannot make
    // the first move jump.
    m_last = confine(cursor);
    // The step opened here is committed in finish, so a whole drag undoes as one step.
    if (m_context.history)
        m_context.history->begin(EditLabels::Move);
    // With no tracked button the step is committed with no move in it, and the grid is filled
    // straight away.
    if (m_tracked == NoButton)
        finish();
    return isDragging();
}

SurfacePoint ControlDrag::confine(SurfacePoint cursor) const
{
    // Clamps v to low through high minus one; when high is not above low the answer is low. With
    // left 10 and right 110, x 200 becomes 109 and x -5 becomes 10.
    const auto hold = [](int v, int low, int high) { return std::max(low, std::min(v, std::max(low, high - 1))); };
    return SurfacePoint{hold(cursor.x, m_area.left, m_area.right), hold(cursor.y, m_area.top, m_area.bottom)};
}

void ControlDrag::dragMove(SurfacePoint cursor, MouseButtons buttons)
{
    if (!isDragging())
        return;
    const SurfacePoint at = confine(cursor);
    // The move is the pixel change times TwipsPerPixel: going from x 50 to 53 adds 3 *
    // TwipsPerPixel to Left.
    if (at != m_last) {
        // A property that cannot be read or set leaves the control where it is; the drag goes on.
        const Result<Value> left = m_control->property("Left");
        const Result<Value> top = m_control->property("Top");
        if (left && top) {
            // Both writes go through one recordEdit call against the context's history.
            recordEdit(m_context.history, [&] {
                (void)m_control->setValue("Left", Value(left->toDouble() + (at.x - m_last.x) * TwipsPerPixel));
                (void)m_control->setValue("Top", Value(top->toDouble() + (at.y - m_last.y) * TwipsPerPixel));
            });
        }
        frameControl(m_context.surface, *m_control);
        m_last = at;
    }
    // The grid's Left and Top boxes are refreshed on every event, whether or not the control
    // moved.
    showPlaceInGrid();
    // A button pressed after the start does not keep the drag going; releasing the buttons it
    // started with ends it.
    if ((buttons & m_tracked) == NoButton)
        finish();
}

void ControlDrag::cancel()
{
    // The control stays where the last move put it; the step is committed as on release.
    if (isDragging())
        finish();
}

void ControlDrag::showPlaceInGrid()
{
    // Only the Left and Top value boxes are written during a drag; the full fill waits for finish.
    const PropertySheet sheet(*m_control);
    m_context.grid.setValueBoxText(LeftRow, sheet.displayText(LeftRow));
    m_context.grid.setValueBoxText(TopRow, sheet.displayText(TopRow));
}

void ControlDrag::finish()
{
    // The drag state is cleared first, so isDragging() already reports false while the grid fills
    // and the step commits.
    Control *control = m_control;
    m_control = nullptr;
    m_tracked = NoButton;
    m_context.grid.doFillProperties(*control);
    if (m_context.history)
        (void)m_context.history->commit();
}

} // namespace bd
