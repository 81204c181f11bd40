#pragma once

#include "designer/control_drag.h"
#include "designer/design_context.h"
#include "designer/nudge.h"
#include "designer/reorder.h"
#include "designer/rubber_band.h"

namespace bd {

// Everything the design surface and the control window need for working on the launch window
// directly, in one place: choosing and dragging, nudging, the rubber band and re-ordering,
// sharing one context. The history, if given, must have been made over the same surface and the
// role's z-order list. The mode they follow is the role's; the document switches it.
class DirectManipulation
{
public:
    DirectManipulation(Form &surface, DesignerRole &role, Selection &selection, PropertyGrid &grid,
                       DesignHistory *history)
        : m_context{surface, role, selection, grid, history}
    {
    }
    DirectManipulation(const DirectManipulation &) = delete;
    DirectManipulation &operator=(const DirectManipulation &) = delete;

    DesignContext &context() { return m_context; }
    DesignPreferences &preferences() { return m_context.preferences; }


    ControlDrag &drag() { return m_drag; }
    Nudger &nudger() { return m_nudger; }
    RubberBand &band() { return m_band; }

    bool toFront() { return bd::toFront(m_context); }
    bool toBack() { return bd::toBack(m_context); }

private:
    DesignContext m_context;
    ControlDrag m_drag{m_context};
    Nudger m_nudger{m_context};
    RubberBand m_band{m_context};
};

} // namespace bd
