#pragma once

#include "core/form.h"
#include "launcher/launch_window.h"

#include <optional>
#include <string>
#include <vector>

namespace bd {

// The switch between "Preview Mode" and "Design Mode". While designing, every control shows
// the four-way Size All pointer; the pointers the design gave them are kept aside and put back
// when the author previews again. The mode is the design document's: a project closes in
// Preview Mode, so the next one starts as a launcher.
class DesignModeSwitch
{
public:
    // Room for this many controls; a control beyond it keeps its pointer.
    static constexpr int SavedPointerCapacity = 1000;

    // A change from Preview Mode records every control's pointer (as text, in collection order;
    // a control without a pointer keeps an empty entry but takes its place), gives every
    // control the Size All pointer, switches the flag on and shows the selection frame.
    // Selecting Design Mode again changes nothing.
    void selectDesignMode(Form &surface, DesignerRole &role);
    // A change from Design Mode puts each recorded pointer back (an empty entry, a control
    // without a pointer or no list at all is skipped), switches the flag off and hides the
    // selection frame. Selecting Preview Mode again changes nothing.
    void selectPreviewMode(Form &surface, DesignerRole &role);

    // The recorded pointers; nothing before Design Mode was first selected.
    const std::optional<std::vector<std::string>> &savedPointers() const { return m_saved; }

private:
    std::optional<std::vector<std::string>> m_saved;
};

} // namespace bd
