#pragma once

#include "designer/property_editor.h"

#include <vector>

namespace bd {

// frmCombo: edits the rows with named values (alignment, Booleans, styles, pointers) and the
// font name, from a sorted drop-down that takes no typed keys. The frame is left where it is,
// even when the pick resizes the control.
class ChoiceEditor : public PropertyEditor
{
public:
    // The items in the order they are added; the list shows them sorted.
    ChoiceEditor(PropertyGrid &grid, int row, std::vector<std::string> items);

    const std::vector<std::string> &items() const { return m_items; }
    const std::string &text() const { return m_text; }
    // A pick from the list, or the grid setting the current font name when it opens the editor.
    void setText(std::string text);

private:
    std::vector<std::string> m_items;
    std::string m_text;
};

// The order of a sorted list of the forms toolkit: letter case does not count, and equal names
// keep the order they were added in.
void sortListItems(std::vector<std::string> &items);

} // namespace bd
