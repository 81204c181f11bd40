#pragma once

#include "designer/design_context.h"

#include <string_view>

namespace bd {

// Whether a control's mouse-down (any button) goes to doMove: every control of the launch
// window but the timer, the off-screen button, the selection frame and the two drop-downs.
bool mouseDownCallsDoMove(std::string_view controlName);
// Whether focus arriving at a control goes to doMove: only the two drop-downs, which give no
// mouse-down of their own.
bool focusCallsDoMove(std::string_view controlName);

// The area a drag holds the cursor to: the client area of the container's window (the launch
// window, or the panel holding the control), in surface pixels. A panel's area is cut to what
// of it lies inside the areas around it.
PixelRect containerClientArea(const Form &surface, const Control *container);

// Choosing a control with the mouse and dragging it, driven by the design surface's events.
//
// The design surface calls, in this order:
//   1. doMove(control, buttons, cursor) on the mouse-down of a control for which
//      mouseDownCallsDoMove() holds, with every button that is down and the cursor;
//      focusEntered(control) when focus arrives at a control for which focusCallsDoMove() holds.
//   2. while isDragging(): dragMove(cursor, buttons) on every mouse move, press and release,
//      with the cursor and every button down after the event. The drag ends by itself once no
//      button that was down at its start is down any more; the control is then where the last
//      cursor put it and the grid is filled from it.
//   3. cancel() if the surface loses the mouse (focus gone, grab broken): the drag ends there.
// The surface never grabs or moves the system cursor: the cursor position is held to the
// container's client area here, so the control travels exactly as far as a cursor confined to
// that area would let it.
class ControlDrag
{
public:
    explicit ControlDrag(DesignContext &context) : m_context(context) {}

    // The control's mouse-down: does nothing unless the designer flag is on and Design Mode is
    // selected, then DragControl. A mouse-down during a drag is part of that drag and starts
    // nothing. Answers whether a drag is now in progress.
    bool doMove(Control &control, MouseButtons buttons, SurfacePoint cursor);
    // Focus arriving at one of the drop-downs in Design Mode: chooses it as a mouse-down would,
    // without a drag.
    void focusEntered(Control &control);

    // Chooses the control and, with drag enabled, starts dragging it with the buttons given.
    // Nothing while the chooser is disabled. With drag disabled the control is only framed and
    // chosen. Answers whether a drag is now in progress.
    bool DragControl(Control &control, MouseButtons buttons, SurfacePoint cursor);

    void dragMove(SurfacePoint cursor, MouseButtons buttons);
    void cancel();

    bool isDragging() const { return m_control != nullptr; }
    Control *control() const { return m_control; }

private:
    SurfacePoint confine(SurfacePoint cursor) const;
    void showPlaceInGrid();
    void finish();

    DesignContext &m_context;
    Control *m_control = nullptr;
    MouseButtons m_tracked = NoButton;
    SurfacePoint m_last;
    PixelRect m_area;
};

} // namespace bd
