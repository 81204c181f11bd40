/*
 * Looks up a nudge speed's repeat interval by its exact choice text, and chooses a control through
 * the host when there is one.
 */
#include "designer/design_context.h"

namespace bd {

std::optional<int> nudgeInterval(std::string_view choice)
{
    for (const NudgeSpeed &speed : NudgeSpeeds) {
        // Matching is exact and case-sensitive: "medium" finds nothing.
        if (choice == speed.choice)
            return speed.intervalMs;
    }
    return std::nullopt;
}

bool DesignPreferences::setSpeed(std::string_view choice)
{
    if (!nudgeInterval(choice))
        return false;
    speed = std::string(choice);
    return true;
}

void DesignContext::choose(const Control &control)
{
    if (host)
        host->chooseControl(control.name());
    else
        chooseHere(control);
}

void DesignContext::chooseHere(const Control &control)
{
    // The selection changes first, so the grid refills from the new choice.
    selection.choose(control.name());
    grid.selectionChanged();
}

} // namespace bd
