#pragma once

#include "core/form.h"
#include "designer/design_history.h"
#include "designer/property_grid.h"
#include "designer/selection.h"
#include "launcher/launch_window.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace bd {

// A point on the design surface in pixels, counted from the top-left corner of the launch
// window's client area (what QWidget::mapFromGlobal gives for the launch window). The model's
// layout units are these pixels times TwipsPerPixel.
struct SurfacePoint
{
    int x = 0;
    int y = 0;
    bool operator==(const SurfacePoint &) const = default;
};

// A rectangle in surface pixels; right and bottom lie just outside it, as the platform's
// rectangles do.
struct PixelRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const PixelRect &) const = default;
};

// Mouse buttons, numbered as the classic toolkit numbers them; several may be or-ed together.
using MouseButtons = unsigned;
inline constexpr MouseButtons NoButton = 0;
inline constexpr MouseButtons LeftButton = 1;
inline constexpr MouseButtons RightButton = 2;
inline constexpr MouseButtons MiddleButton = 4;

// The nudge speed list: its choices in order and the repeat interval each stands for.
struct NudgeSpeed
{
    const char *choice;
    int intervalMs;
};
inline constexpr std::array<NudgeSpeed, 5> NudgeSpeeds = {{
    {"Very Slow", 500},
    {"Slow", 300},
    {"Medium", 200},
    {"Fast", 100},
    {"Very Fast", 1},
}};
inline constexpr const char *DefaultNudgeSpeed = "Medium";
std::optional<int> nudgeInterval(std::string_view choice);

// The preferences on the control window. They last for one run.
struct DesignPreferences
{
    bool dragEnabled = true;      // chkDrag "Enable drag movement of controls"
    bool arrowKeysEnabled = true; // chkArrowKeys "Enable Shift/Ctrl + Arrowkey"
    std::string speed = DefaultNudgeSpeed; // Combo2

    // A pick in the speed list; a text that is no choice changes nothing and answers false.
    bool setSpeed(std::string_view choice);
    int repeatInterval() const { return nudgeInterval(speed).value_or(200); }
};

// What direct manipulation asks of the control window: choosing shows the name in its chooser,
// whose change fills the grid; Find's blink and a closed project switch choosing and nudging
// off; a rubber band's catch opens the multi-object tool there.
class DesignHost
{
public:
    virtual ~DesignHost() = default;
    virtual void chooseControl(const std::string &name) = 0;
    virtual bool chooserEnabled() const = 0;
    virtual bool preferencesEnabled() const = 0;
    // Given the selection list (each caught name followed by a comma); shows the tool modally.
    virtual void openMultiTool(const std::string &selectionList) = 0;
};

// What direct manipulation works on and through: the design surface, the designer's role (the
// mode and the z-order list), the selection, the grid, the preferences and the undo history. The Qt windows own these
// and hand them over once.
struct DesignContext
{
    DesignContext(Form &surface, DesignerRole &role, Selection &selection, PropertyGrid &grid,
                  DesignHistory *history)
        : surface(surface)
        , role(role)
        , selection(selection)
        , grid(grid)
        , history(history)
    {
    }

    Form &surface;
    DesignerRole &role;
    Selection &selection;
    PropertyGrid &grid;
    DesignHistory *history; // nothing: edits are not recorded
    DesignPreferences preferences;

    // The control window; without one the choice is made and the grid filled directly,
    // choosing and nudging are always on and a rubber band opens nothing.
    DesignHost *host = nullptr;

    // "Design Mode" is selected.
    bool designing() const { return role.designMode; }
    bool chooserIsEnabled() const { return !host || host->chooserEnabled(); }
    bool preferencesAreEnabled() const { return !host || host->preferencesEnabled(); }
    // The chosen control, if any.
    Control *chosenControl() const { return selection.control(surface); }
    // Chooses a control through the control window, whose chooser shows it; the change then
    // fills the grid, which frames the control.
    void choose(const Control &control);
    // The same without the control window: the choice made and the grid filled here.
    void chooseHere(const Control &control);
};

} // namespace bd
