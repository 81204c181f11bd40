#pragma once

#include "designer/property_editor.h"

namespace bd {

// frmText: edits Caption, Text and ToolTipText in a multi-line text box. The frame follows the
// control on every change, because a label that sizes itself to its caption grows and shrinks
// while the author types.
class TextEditor : public PropertyEditor
{
public:
    TextEditor(PropertyGrid &grid, int row);

    const std::string &text() const { return m_text; }
    // A change of the text box, typed or set by the grid when it opens the editor.
    void setText(std::string text);

private:
    std::string m_text;
};

} // namespace bd
