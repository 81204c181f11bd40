#include "designer/reorder.h"

namespace bd {

namespace {

bool reorder(DesignContext &context, int position)
{
    Control *control = context.chosenControl();
    if (!control)
        return false;
    const auto reorder = [&] {
        // The model's own spelling of the name: the chooser lists exactly these names, and one
        // spelling per control keeps the list at one line for it.
        context.role.zorderList.record(control->name(), position);
        (void)control->zorder(position);
    };
    if (context.history)
        (void)context.history->edit(position == 0 ? EditLabels::ToFront : EditLabels::ToBack, reorder);
    else
        reorder();
    return true;
}

} // namespace

bool toFront(DesignContext &context)
{
    return reorder(context, 0);
}

bool toBack(DesignContext &context)
{
    return reorder(context, 1);
}

} // namespace bd
