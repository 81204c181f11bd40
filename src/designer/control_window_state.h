#pragma once

#include "core/form.h"
#include "designer/design_history.h"

#include <optional>
#include <string>
#include <vector>

namespace bd {

// The find blink: 20 ticks of 250 ms that show and hide the chosen control on screen.
inline constexpr int FindIntervalMs = 250;
inline constexpr int FindTicks = 20;

// What the control window enables and shows. None of it is stored: it follows from whether a
// project is open and whether Find is blinking (controlWindowEnablement).
struct ControlWindowEnablement
{
    // The mode buttons (Option1 "Design Mode", Option2 "Preview Mode") and saving.
    bool designModeEnabled = false;
    bool previewModeEnabled = false;
    bool saveButtonEnabled = false;
    bool saveMenuEnabled = false;
    bool compileEnabled = false;
    // The "Object Properties" tab.
    bool chooserEnabled = false;
    bool findEnabled = false;
    bool toBackEnabled = false;
    bool toFrontEnabled = false;
    bool multiEnabled = false;
    bool gridVisible = false;
    // The "Global Properties" tab; the project-name box is never enabled.
    bool captionBoxEnabled = false;
    bool addDependenciesEnabled = false;
    bool preferencesEnabled = false;
    bool dragBoxEnabled = false;
    bool arrowKeysBoxEnabled = false;
    bool arrowKeysLabelEnabled = false; // Label3
    bool speedLabelEnabled = false;     // Label4
    bool speedListEnabled = false;
    // The File menu.
    bool newEnabled = false;
    bool openEnabled = false;

    bool operator==(const ControlWindowEnablement &) const = default;
};

// Every enabled state of the control window from the two facts that decide them. The chooser is
// the one exception to "nothing without a project": at start, before any project was open, it is
// enabled with its empty list (chooserNeverFilled), and after a project closed it keeps that
// project's names, disabled.
ControlWindowEnablement controlWindowEnablement(bool projectOpen, bool findRunning, bool chooserNeverFilled = false);

// Find's blink is shown, never designed: the chosen control blinks on screen while its Visible
// in the model, which is what is saved, compiled, undone and shown in the grid, stays as the
// author made it. At the end the control is visible, in the design too.
class FindBlink
{
public:
    bool running() const { return m_control != nullptr; }
    Control *control() const { return m_control; }
    int counter() const { return m_counter; }
    // Whether the blinking control is on screen now; nothing while no blink runs.
    std::optional<bool> shownNow() const;

    void start(Control &control);
    // One tick; answers whether the blink has ended. The twentieth makes the control's design
    // visible, as one step of the history ("Find") when it was hidden; while another step is
    // open (an editor session) the change stays out of that step and the design counts as
    // changed.
    bool tick(DesignHistory *history);
    // The project closes: the control goes with it.
    void stop();

private:
    Control *m_control = nullptr;
    int m_counter = 0;
};

// The control window's own state: whether a project is open, the chooser's list and the blink.
// The choice itself is the open document's.
struct ControlWindowState
{
    bool projectOpen = false;
    bool everOpened = false; // a project was open once this run
    // The chooser's list, kept sorted.
    std::vector<std::string> chooserList;
    FindBlink find;

    ControlWindowEnablement enablement() const
    {
        return controlWindowEnablement(projectOpen, find.running(), !everOpened);
    }
};

// The window names that never enter the chooser: the selection frame and the working controls.
bool isChooserExcluded(std::string_view controlName);

// Prepares the control window for a loaded project: a project is open and the chooser lists
// the launch window's controls.
void doInit(ControlWindowState &state, const Form &form);
// Back to the no-project state. The chooser keeps its list (disabled), and the grid's contents,
// the project-name box and the selected mode stay as they are; a running blink ends.
void doUnInit(ControlWindowState &state);

// Starts the find blink on the chosen control; does nothing (false) when none is chosen or a
// blink runs already.
bool startFind(ControlWindowState &state, Control *chosen);
// One tick of the blink (FindBlink::tick); answers whether it has ended.
bool findTick(ControlWindowState &state, DesignHistory *history);

} // namespace bd
