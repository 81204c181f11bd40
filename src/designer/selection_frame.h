#pragma once

#include "core/form.h"
#include "core/template_names.h"

#include <string_view>

namespace bd {

// The dotted rectangle names::SelectionFrame marks the chosen control on the design surface.
// How far the frame lies outside the framed control's edges, in layout units.
inline constexpr double SelectionFrameMargin = 15;

// Frames a control: the frame is placed SelectionFrameMargin outside its edges and brought to
// the front of its layer. Each step that fails is skipped; the frame's visibility is left alone.
// The model cannot yet move a control from one container to another, so a control inside a
// panel is framed at its panel-relative place in the frame's own container.
void frameControl(Form &form, const Control &control);

} // namespace bd
