#pragma once

#include "designer/design_context.h"

#include <optional>

namespace bd {

// The keys that nudging looks at, as the design surface last saw them: held down inside this
// program. Keys held in another program's window do not count.
struct NudgeKeys
{
    bool ctrl = false;
    bool shift = false;
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
    bool operator==(const NudgeKeys &) const = default;
};

enum class NudgeArrow { Up, Down, Left, Right };

// One line of the nudge table: Ctrl moves, Shift resizes, one pixel (15 layout units) a step.
struct NudgeRule
{
    bool resize;
    NudgeArrow arrow;
    const char *property;
    double change; // shown in the grid's row of the property
};

// The rule the held keys choose: Ctrl wins over Shift, and the first arrow held in the order
// Up, Down, Left, Right; nothing without a modifier or an arrow.
std::optional<NudgeRule> nudgeRule(const NudgeKeys &keys);

// Ctrl or Shift with an arrow key moves or resizes the chosen control, step by step.
//
// The design surface keeps the state of Ctrl, Shift and the four arrows from the key events it
// receives and calls (auto-repeated key events are not presses; one that slips through with
// the keys unchanged takes no step):
//   - press(keys) after Ctrl, Shift or an arrow went down. When the keys now held make a
//     combination, the control takes one step at once and the answer is true: (re)start a
//     repeat timer with repeatInterval(), so the first repeat comes one interval later.
//   - step(keys) on every tick of that timer: one more step while a combination is held; when
//     it answers false, stop the timer.
//   - release(keys) after one of those keys went up, and release({}) when the program loses
//     the keyboard; a hold ends once no combination is held any more.
// A hold, however many steps it takes, is one step of the undo history.
class Nudger
{
public:
    explicit Nudger(DesignContext &context) : m_context(context) {}

    // chkArrowKeys: ticking starts nudging, clearing stops it (and ends a hold).
    void setArrowKeysEnabled(bool enabled);
    bool arrowKeysEnabled() const { return m_context.preferences.arrowKeysEnabled; }
    // The speed list's pick: the repeat interval follows.
    bool setSpeed(std::string_view choice) { return m_context.preferences.setSpeed(choice); }
    int repeatInterval() const { return m_context.preferences.repeatInterval(); }

    bool press(const NudgeKeys &keys);
    bool step(const NudgeKeys &keys);
    void release(const NudgeKeys &keys);
    bool holding() const { return m_holding; }

private:
    void nudge(const NudgeRule &rule);
    void endHold();

    DesignContext &m_context;
    NudgeKeys m_keys;
    bool m_holding = false;
};

} // namespace bd
