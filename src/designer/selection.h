#pragma once

#include "core/form.h"

#include <string>

namespace bd {

// The control the author has chosen, by name. The grid and every editor look the control up
// again on each change instead of holding on to it, so a choice that has moved on is always
// respected. Nothing is chosen when a project opens; the control window's chooser shows the
// choice and its prompt, the document holds it.
class Selection
{
public:
    bool empty() const { return m_name.empty(); }
    const std::string &name() const { return m_name; }
    void choose(std::string controlName) { m_name = std::move(controlName); }
    void clear() { m_name.clear(); }
    // The chosen control; nothing when none is chosen or the name matches no control.
    Control *control(const Form &form) const;

private:
    std::string m_name;
};

} // namespace bd
