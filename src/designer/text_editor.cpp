#include "designer/text_editor.h"

#include "designer/property_grid.h"
#include "designer/property_sheet.h"
#include "designer/selection_frame.h"

namespace bd {

TextEditor::TextEditor(PropertyGrid &grid, int row)
    : PropertyEditor(grid, EditorKind::Text, row)
{
}

void TextEditor::setText(std::string text)
{
    if (text == m_text)
        return;
    m_text = std::move(text);
    changed();
    if (nothingChosen())
        return;
    showInRow(m_text);
    if (Control *control = chosenControl()) {
        // A property the control shows but refuses at run time (a list's Text) stays as it is;
        // the editor must never end the program over it.
        write([&] { (void)PropertySheet(*control).setProperty(row(), m_text); });
        frameControl(grid().form(), *control);
    }
}

} // namespace bd
