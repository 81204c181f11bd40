/*
 * Turns Ctrl or Shift with an arrow into moves and resizes of the chosen control. nudgeRule finds
 * the table row for the held keys, press and step apply that row through nudge, and release or a
 * failed step ends the hold. The first nudge of a hold begins one history entry, and endHold
 * commits it, so a whole hold undoes as one edit.
 */
#include "designer/nudge.h"

#include "designer/property_sheet.h"
#include "designer/selection_frame.h"

#include <array>

namespace bd {

namespace {

// Each row changes one layout property by one pixel's worth of layout units. Up and Left lower
// Top, Left, Height or Width, while Down and Right raise them.
constexpr std::array<NudgeRule, 8> NudgeTable = {{
    {false, NudgeArrow::Up, "Top", -TwipsPerPixel},
    {false, NudgeArrow::Down, "Top", +TwipsPerPixel},
    {false, NudgeArrow::Left, "Left", -TwipsPerPixel},
    {false, NudgeArrow::Right, "Left", +TwipsPerPixel},
    {true, NudgeArrow::Up, "Height", -TwipsPerPixel},
    {true, NudgeArrow::Down, "Height", +TwipsPerPixel},
    {true, NudgeArrow::Left, "Width", -TwipsPerPixel},
    {true, NudgeArrow::Right, "Width", +TwipsPerPixel},
}};

} // namespace

std::optional<NudgeRule> nudgeRule(const NudgeKeys &keys)
{
    if (!keys.ctrl && !keys.shift)
        return std::nullopt;
    // Ctrl alone, or Ctrl with Shift, moves; only Shift alone resizes. For example, Ctrl+Shift+Up
    // chooses the Top row with -TwipsPerPixel.
    const bool resize = !keys.ctrl;
    std::optional<NudgeArrow> arrow;
    if (keys.up)
        arrow = NudgeArrow::Up;
    else if (keys.down)
        arrow = NudgeArrow::Down;
    else if (keys.left)
        arrow = NudgeArrow::Left;
    else if (keys.right)
        arrow = NudgeArrow::Right;
    if (!arrow)
        return std::nullopt;
    for (const NudgeRule &rule : NudgeTable) {
        if (rule.resize == resize && rule.arrow == *arrow)
            return rule;
    }
    return std::nullopt;
}

void Nudger::setArrowKeysEnabled(bool enabled)
{
    m_context.preferences.arrowKeysEnabled = enabled;
    // Clearing the option commits a running hold, so its history entry is not left open.
    if (!enabled)
        endHold();
}

bool Nudger::press(const NudgeKeys &keys)
{
    // The same keys again is a key's own repeat, which the repeat timer already covers.
    if (keys == m_keys && m_holding)
        return true;
    // The keys are stored before stepping so that the next press can recognise a repeat of the
    // same combination.
    m_keys = keys;
    return step(keys);
}

bool Nudger::step(const NudgeKeys &keys)
{
    const std::optional<NudgeRule> rule = nudgeRule(keys);
    // A combination that no longer holds, or nudging switched off, closes the hold. The false
    // answer tells the caller to stop its timer.
    if (!rule || !arrowKeysEnabled()) {
        endHold();
        return false;
    }
    nudge(*rule);
    return true;
}

void Nudger::release(const NudgeKeys &keys)
{
    m_keys = keys;
    // Letting go of one key while a combination is still held, such as Up while Ctrl and Left stay
    // down, keeps the hold going.
    if (!nudgeRule(keys))
        endHold();
}

void Nudger::nudge(const NudgeRule &rule)
{
    // Outside design, or with preferences disabled, nothing moves, and the hold is neither begun
    // nor ended here.
    if (!m_context.designing() || !m_context.preferencesAreEnabled())
        return;
    Control *control = m_context.chosenControl();
    if (!control)
        return;
    const Result<Value> current = control->property(rule.property);
    if (!current)
        return;
    // Only the first step of a hold begins the history entry, labelled Resize or Move according to
    // the rule.
    if (!m_holding) {
        m_holding = true;
        if (m_context.history)
            m_context.history->begin(rule.resize ? EditLabels::Resize : EditLabels::Move);
    }
    recordEdit(m_context.history,
               [&] { (void)control->setValue(rule.property, Value(current->toDouble() + rule.change)); });
    // What the control took, which is not the sum when the toolkit refused it (a width below 0).
    const int row = PropertySheet::indexOf(rule.property);
    m_context.grid.setValueBoxText(row, PropertySheet(*control).displayText(row));
    frameControl(m_context.surface, *control);
}

void Nudger::endHold()
{
    if (!m_holding)
        return;
    m_holding = false;
    if (m_context.history)
        (void)m_context.history->commit();
}

} // namespace bd
