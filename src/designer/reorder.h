#pragma once

#include "designer/design_context.h"

namespace bd {

// "To Front" and "To Back" on the control window: the chosen control goes to the front (back)
// of its layer in its container, and the z-order list gets one line for it, at its end, so the
// order survives save and reload. One step of the undo history each, the list's text included.
// Nothing happens when no control is chosen. Answers whether something was done.
bool toFront(DesignContext &context);
bool toBack(DesignContext &context);

} // namespace bd
