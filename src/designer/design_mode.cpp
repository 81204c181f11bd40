/*
 * Switches the role between Design Mode and Preview Mode. Entering Design Mode stores each
 * control's MousePointer as text, gives every control the Size All pointer and shows the selection
 * frame; returning to Preview Mode puts the stored pointers back and hides the frame.
 */
#include "designer/design_mode.h"

#include "designer/selection_frame.h"

namespace bd {

namespace {

void showFrame(Form &surface, bool visible)
{
    if (Control *frame = surface.control(names::SelectionFrame))
        (void)frame->setValue("Visible", Value(visible));
}

} // namespace

void DesignModeSwitch::selectDesignMode(Form &surface, DesignerRole &role)
{
    if (role.designMode)
        return;
    // Entries follow positions in controls(); controls past SavedPointerCapacity are neither
    // stored nor changed.
    std::vector<std::string> saved(SavedPointerCapacity);
    size_t position = 0;
    for (const auto &control : surface.controls()) {
        if (position < saved.size()) {
            const Result<Value> pointer = control->property("MousePointer");
            if (pointer)
                saved[position] = pointer->toText();
            (void)control->setValue("MousePointer", Value(PointerSizeAll));
        }
        ++position;
    }
    m_saved = std::move(saved);
    role.designMode = true;
    showFrame(surface, true);
}

void DesignModeSwitch::selectPreviewMode(Form &surface, DesignerRole &role)
{
    if (!role.designMode)
        return;
    if (m_saved) {
        size_t position = 0;
        for (const auto &control : surface.controls()) {
            // An empty entry is skipped, which covers a control whose pointer could not be read.
            if (position < m_saved->size() && !(*m_saved)[position].empty())
                (void)control->setProperty("MousePointer", (*m_saved)[position]);
            ++position;
        }
    }
    role.designMode = false;
    showFrame(surface, false);
}

} // namespace bd
