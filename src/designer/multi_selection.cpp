#include "multi_selection.h"

#include "core/form.h"
#include "core/strings.h"

#include <algorithm>
#include <optional>

namespace bd {

namespace {

struct Corner
{
    double left;
    double top;
};

// The control's top-left corner on the window, or nothing when the control is not on show.
// Left and Top of a control in a panel count from the panel, so the panels' own positions are
// added; a hidden panel hides its children even though their own Visible stays true.
std::optional<Corner> shownCorner(const Control &c)
{
    Corner corner{0, 0};
    for (const Control *at = &c; at; at = at->container()) {
        const auto visible = at->property("Visible");
        const auto left = at->property("Left");
        const auto top = at->property("Top");
        if (!visible || !left || !top || !visible->toBool())
            return std::nullopt;
        corner.left += left->toDouble();
        corner.top += top->toDouble();
    }
    return corner;
}

} // namespace

std::string rubberBandSelection(const Form &surface, BandPoint start, BandPoint end)
{
    if (start.x == 0 || start.y == 0 || end.x == 0 || end.y == 0)
        return {};
    const double minX = std::min(start.x, end.x), maxX = std::max(start.x, end.x);
    const double minY = std::min(start.y, end.y), maxY = std::max(start.y, end.y);

    std::string list;
    for (const auto &control : surface.controls()) {
        if (equalsNoCase(control->name(), "Timer1"))
            continue;
        const auto corner = shownCorner(*control);
        if (corner && corner->top > minY && corner->top < maxY && corner->left > minX && corner->left < maxX)
            list += control->name() + ",";
    }
    return list;
}

} // namespace bd
