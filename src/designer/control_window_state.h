#pragma once

#include "core/form.h"
#include "designer/control_chooser.h"

#include <string>
#include <vector>

namespace bd {

// The find blink: 20 ticks of 250 ms that toggle the chosen control's visibility.
inline constexpr int FindIntervalMs = 250;
inline constexpr int FindTicks = 20;

// What the control window enables and shows, as its routines decide it; the Qt window only
// mirrors these fields. Start values are those of a designer with no project loaded.
struct ControlWindowState
{
    // The mode buttons (Option1 "Design Mode", Option2 "Preview Mode") and saving.
    bool designModeEnabled = false;
    bool previewModeEnabled = false;
    bool saveButtonEnabled = false;
    bool saveMenuEnabled = false;
    bool compileEnabled = false;
    // The "Object Properties" tab.
    bool chooserEnabled = true;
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
    bool newEnabled = true;
    bool openEnabled = true;

    // The chooser's list, kept sorted, and its text.
    std::vector<std::string> chooserList;
    ControlChooser chooser;

    // Find: the ticks counted so far, and whether the blink runs.
    int findCounter = 0;
    bool findRunning = false;
};

// The window names that never enter the chooser: the selection frame and the working controls.
bool isChooserExcluded(std::string_view controlName);

// Prepares the control window for a loaded project: enables exactly what a loaded project
// needs and lists the launch window's controls in the chooser, whose text becomes blank.
void doInit(ControlWindowState &state, const Form &form);
// Back to the no-project state. The chooser keeps its list (disabled), and the grid's contents,
// the project-name box and the selected mode stay as they are.
void doUnInit(ControlWindowState &state);

// Starts the find blink on the chosen control; does nothing (false) when none is chosen.
bool startFind(ControlWindowState &state, const Form &form);
// One tick: the chosen control's Visible flips. The twentieth tick leaves it visible, ends the
// blink and gives back the chooser and "Find". Answers whether the blink has ended.
bool findTick(ControlWindowState &state, Form &form);

} // namespace bd
