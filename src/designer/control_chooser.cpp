/*
 * Looks up the control that the chooser's text names in a form.
 */
#include "designer/control_chooser.h"

namespace bd {

Control *ControlChooser::chosenControl(const Form &form) const
{
    if (showsPrompt() || m_text.empty())
        return nullptr;
    return form.control(m_text);
}

} // namespace bd
