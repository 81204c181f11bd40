#pragma once

#include "core/form.h"

#include <string>
#include <string_view>

namespace bd {

inline constexpr std::string_view ChooseAControlPrompt = "-- Choose a Control --";

// The text of the control window's chooser, which names the chosen control. The grid and every
// editor look the control up again on each change instead of holding on to it, so a chooser
// that has moved on is always respected.
class ControlChooser
{
public:
    const std::string &text() const { return m_text; }
    void setText(std::string text) { m_text = std::move(text); }

    // The start text: filling the grid and the editors' writes stop on it.
    bool showsPrompt() const { return m_text == ChooseAControlPrompt; }
    // The launch-window control the text names; nothing for the prompt, a blank text or a name
    // that matches no control.
    Control *chosenControl(const Form &form) const;

private:
    std::string m_text{ChooseAControlPrompt};
};

} // namespace bd
