/*
 * Works out the control window's enabled states, runs Find's blink on a chosen control and fills
 * the chooser when a project opens. doInit sets projectOpen and everOpened, which
 * ControlWindowState::enablement passes back into controlWindowEnablement. doUnInit clears
 * projectOpen and stops the blink, so it holds no control of a closed project. startFind refuses
 * while a blink runs, and findTick advances the blink until it ends.
 */
#include "designer/control_window_state.h"

#include "core/strings.h"
#include "core/template_names.h"

#include <algorithm>

namespace bd {

ControlWindowEnablement controlWindowEnablement(bool projectOpen, bool findRunning, bool chooserNeverFilled)
{
    const bool open = projectOpen;
    // The blink holds the chooser and Find; everything else stays as the project has it.
    const bool choosing = open && !findRunning;
    ControlWindowEnablement e;
    e.designModeEnabled = e.previewModeEnabled = open;
    e.saveButtonEnabled = e.saveMenuEnabled = e.compileEnabled = open;
    // The chooser is on while a project is open and nothing blinks, or before any project ever
    // opened; after one project has closed it is off.
    e.chooserEnabled = choosing || (!open && chooserNeverFilled);
    e.findEnabled = choosing;
    e.toBackEnabled = e.toFrontEnabled = e.multiEnabled = open;
    e.gridVisible = open;
    e.captionBoxEnabled = e.addDependenciesEnabled = open;
    e.preferencesEnabled = e.dragBoxEnabled = e.arrowKeysBoxEnabled = open;
    e.arrowKeysLabelEnabled = e.speedLabelEnabled = e.speedListEnabled = open;
    e.newEnabled = e.openEnabled = !open;
    return e;
}

std::optional<bool> FindBlink::shownNow() const
{
    if (!m_control)
        return std::nullopt;
    // Odd ticks show the opposite of the design, even ones the design.
    const bool designed = m_control->get("Visible").isEmpty() || m_control->boolean("Visible");
    // For a control designed visible, tick 1 hides it and tick 2 shows it again; an empty Visible
    // counts as visible.
    return m_counter % 2 == 1 ? !designed : designed;
}

void FindBlink::start(Control &control)
{
    m_control = &control;
    m_counter = 0;
}

bool FindBlink::tick(DesignHistory *history)
{
    if (!m_control)
        return true;
    // Ticks one to nineteen only change what shownNow answers; the twentieth ends the blink.
    if (++m_counter < FindTicks)
        return false;
    // The control is kept here because stop clears the pointer.
    Control &control = *m_control;
    stop();
    if (!control.hasProperty("Visible") || control.boolean("Visible"))
        return true;
    const auto show = [&] { (void)control.setValue("Visible", Value(true)); };
    // With no open step, the change becomes its own undoable "Find" step; inside an open step it
    // is applied directly and only counted as a change.
    if (history && !history->inStep()) {
        (void)history->edit("Find", show);
    } else {
        show();
        if (history)
            history->noteUnrecordedChange();
    }
    return true;
}

void FindBlink::stop()
{
    m_control = nullptr;
    m_counter = 0;
}

bool isChooserExcluded(std::string_view controlName)
{
    return std::any_of(names::WorkingControls.begin(), names::WorkingControls.end(),
                       [&](std::string_view n) { return equalsNoCase(n, controlName); });
}

void doInit(ControlWindowState &state, const Form &form)
{
    state.chooserList.clear();
    for (const auto &control : form.controls()) {
        // Names are checked against WorkingControls without regard to letter case.
        if (!isChooserExcluded(control->name()))
            state.chooserList.push_back(control->name());
    }
    // A sorted list box orders its entries without regard to letter case.
    std::stable_sort(state.chooserList.begin(), state.chooserList.end(),
                     [](const std::string &a, const std::string &b) { return toLower(a) < toLower(b); });
    state.projectOpen = true;
    state.everOpened = true;
}

void doUnInit(ControlWindowState &state)
{
    state.projectOpen = false;
    // A blink still running ends with its project: its control is gone.
    state.find.stop();
}

bool startFind(ControlWindowState &state, Control *chosen)
{
    if (state.find.running() || !chosen)
        return false;
    state.find.start(*chosen);
    return true;
}

bool findTick(ControlWindowState &state, DesignHistory *history)
{
    return state.find.tick(history);
}

} // namespace bd
