#pragma once

#include "designer/design_context.h"
#include "designer/multi_selection.h"

#include <functional>
#include <optional>
#include <string>

namespace bd {

// Several controls caught at once with a rectangle dragged on the bare design surface, handed
// to the multi-object tool.
//
// The design surface calls mouseDown, mouseMove and mouseUp for the mouse events of its bare
// area (the events a control receives never come here), with the event's button (down, up) or
// every button held (move). Each does something only while the designer flag and the
// design-mode flag are on and the left button is part of the event. After each call the
// surface repaints; while bandRect() holds a rectangle it draws it as a dotted focus-style band.
class RubberBand
{
public:
    // A catch opens the multi-object tool through the context's host, with the band still
    // drawn until it returns.
    explicit RubberBand(DesignContext &context) : m_context(context) {}

    void mouseDown(MouseButtons button, SurfacePoint at);
    void mouseMove(MouseButtons buttons, SurfacePoint at);
    // Catches the controls whose top-left corner lies strictly inside the band and opens the
    // multi-object tool with them; answers the selection list (empty when nothing was caught, or
    // when the band has a corner on the surface's left or top edge or never moved).
    std::string mouseUp(MouseButtons button, SurfacePoint at);

    // The band in surface pixels while it is on screen.
    std::optional<PixelRect> bandRect() const;
    // The corners in layout units; (0, 0) when there is none.
    BandPoint start() const { return m_start; }
    BandPoint end() const { return m_end; }

private:
    bool active(MouseButtons buttons) const;

    DesignContext &m_context;
    BandPoint m_start;
    BandPoint m_end;
};

} // namespace bd
