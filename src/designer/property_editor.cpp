/*
 * Links one editor session to its grid: the constructor opens a history step named after the row's
 * property, the destructor commits it, and the helpers forward to the grid's selection and value
 * boxes.
 */
#include "designer/property_editor.h"

#include "designer/property_grid.h"
#include "designer/property_sheet.h"

namespace bd {

PropertyEditor::PropertyEditor(PropertyGrid &grid, EditorKind kind, int row)
    : m_grid(grid)
    , m_kind(kind)
    , m_row(row)
    , m_caption(grid.selection().name() + "." + PropertySheet::propertyName(row))
    , m_history(grid.history())
{
    // A grid without history gives a null pointer here, so nothing is recorded or committed.
    if (m_history)
        m_history->begin(PropertySheet::propertyName(row), m_caption);
}

PropertyEditor::~PropertyEditor()
{
    if (m_history)
        (void)m_history->commit();
}

const char *PropertyEditor::propertyName() const
{
    return PropertySheet::propertyName(m_row);
}

Control *PropertyEditor::chosenControl() const
{
    return m_grid.chosenControl();
}

bool PropertyEditor::nothingChosen() const
{
    return m_grid.selection().empty();
}

void PropertyEditor::showInRow(const std::string &text) const
{
    m_grid.setValueBoxText(m_row, text);
}

void PropertyEditor::changed() const
{
    // With no observer set, the change is simply not shown.
    if (m_observer)
        m_observer();
}

} // namespace bd
