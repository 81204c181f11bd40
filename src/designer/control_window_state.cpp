#include "designer/control_window_state.h"

#include "core/strings.h"
#include "launcher/template_names.h"

#include <algorithm>

namespace bd {

namespace {

void setProjectControls(ControlWindowState &s, bool loaded)
{
    s.designModeEnabled = loaded;
    s.previewModeEnabled = loaded;
    s.saveButtonEnabled = loaded;
    s.gridVisible = loaded;
    s.findEnabled = loaded;
    s.chooserEnabled = loaded;
    s.saveMenuEnabled = loaded;
    s.captionBoxEnabled = loaded;
    s.newEnabled = !loaded;
    s.openEnabled = !loaded;
    s.addDependenciesEnabled = loaded;
    s.compileEnabled = loaded;
    s.toBackEnabled = loaded;
    s.toFrontEnabled = loaded;
    s.preferencesEnabled = loaded;
    s.dragBoxEnabled = loaded;
    s.arrowKeysBoxEnabled = loaded;
    s.speedListEnabled = loaded;
    s.arrowKeysLabelEnabled = loaded;
    s.speedLabelEnabled = loaded;
    s.multiEnabled = loaded;
}

} // namespace

bool isChooserExcluded(std::string_view controlName)
{
    return std::any_of(names::WorkingControls.begin(), names::WorkingControls.end(),
                       [&](std::string_view n) { return equalsNoCase(n, controlName); });
}

void doInit(ControlWindowState &state, const Form &form)
{
    state.chooserList.clear();
    state.chooser.setText({});
    for (const auto &control : form.controls()) {
        if (!isChooserExcluded(control->name()))
            state.chooserList.push_back(control->name());
    }
    // A sorted list box orders its entries without regard to letter case.
    std::stable_sort(state.chooserList.begin(), state.chooserList.end(),
                     [](const std::string &a, const std::string &b) { return toLower(a) < toLower(b); });
    setProjectControls(state, true);
}

void doUnInit(ControlWindowState &state)
{
    setProjectControls(state, false);
    // A blink still running ends with its project: its control is gone.
    state.findRunning = false;
    state.findCounter = 0;
}

bool startFind(ControlWindowState &state, const Form &form)
{
    if (state.findRunning || !state.chooser.chosenControl(form))
        return false;
    state.chooserEnabled = false;
    state.findEnabled = false;
    state.findRunning = true;
    return true;
}

bool findTick(ControlWindowState &state, Form &form)
{
    if (!state.findRunning)
        return true;
    Control *control = state.chooser.chosenControl(form);
    if (control)
        (void)control->setValue("Visible", Value(!control->boolean("Visible")));
    ++state.findCounter;
    if (state.findCounter < FindTicks)
        return false;
    if (control)
        (void)control->setValue("Visible", Value(true));
    state.findCounter = 0;
    state.findRunning = false;
    state.chooserEnabled = true;
    state.findEnabled = true;
    return true;
}

} // namespace bd
