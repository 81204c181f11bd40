#include "designer/selection_frame.h"

namespace bd {

void frameControl(Form &form, const Control &control)
{
    Control *frame = form.control(names::SelectionFrame);
    // The window itself lies in no container and is never framed.
    if (!frame || frame == &control || control.isWindow())
        return;
    // Its numbers are taken in the control's container, so the frame goes there first.
    (void)form.moveToContainer(*frame, control.container());
    // A control without a place (the timer) leaves those steps undone, as a failed property
    // read would.
    const auto place = [&](std::string_view property, double offset) {
        const Result<Value> v = control.property(property);
        if (v.ok())
            (void)frame->setValue(property, Value(v.value().toDouble() + offset));
    };
    place("Left", -SelectionFrameMargin);
    place("Top", -SelectionFrameMargin);
    place("Width", 2 * SelectionFrameMargin);
    place("Height", 2 * SelectionFrameMargin);
    (void)frame->zorder(0);
}

} // namespace bd
