/*
 * Keeps the edit state of an action string: the text, a caret and selection always clamped into
 * it, and the drop-down's command text. Setters ignore unchanged values; a real change calls
 * changed(), and a change of the text also goes through textChanged, which shows it in the grid
 * row and writes it to the chosen control.
 */
#include "designer/action_editor.h"

#include "designer/choice_editor.h"
#include "designer/property_grid.h"
#include "designer/property_sheet.h"

#include <algorithm>

namespace bd {

ActionEditor::ActionEditor(PropertyGrid &grid, int row)
    : PropertyEditor(grid, EditorKind::Action, row)
    , m_commands(ActionCommands.begin(), ActionCommands.end())
{
    // Sorted once here; the list never changes afterwards.
    sortListItems(m_commands);
}

void ActionEditor::setSelection(int start, int length)
{
    const int size = int(m_text.size());
    const int s = std::clamp(start, 0, size);
    // Example: text "abc" and setSelection(5, 2) give start 3, length 0.
    const int l = std::clamp(length, 0, size - s);
    if (s == m_selStart && l == m_selLength)
        return;
    m_selStart = s;
    m_selLength = l;
    changed();
}

void ActionEditor::setText(std::string text)
{
    if (text == m_text)
        return;
    m_text = std::move(text);
    const int size = int(m_text.size());
    m_selStart = std::min(m_selStart, size);
    m_selLength = std::min(m_selLength, size - m_selStart);
    changed();
    textChanged();
}

void ActionEditor::setCommandText(std::string text)
{
    if (text == m_commandText)
        return;
    m_commandText = std::move(text);
    insertCommand();
}

void ActionEditor::repickCommand()
{
    if (!m_commandText.empty())
        insertCommand();
}

void ActionEditor::insertCommand()
{
    std::string inserted = m_text;
    // Example: text "go x", selection start 3, length 1, command "run" gives "go run", caret at 6.
    inserted.replace(size_t(m_selStart), size_t(m_selLength), m_commandText);
    // The caret ends after the inserted command, with nothing selected, ready for the next one.
    m_selStart += int(m_commandText.size());
    m_selLength = 0;
    // A caret move alone still reports changed(), without writing the property.
    if (inserted == m_text) {
        changed();
        return;
    }
    m_text = std::move(inserted);
    changed();
    textChanged();
}

void ActionEditor::textChanged()
{
    showInRow(m_text);
    if (nothingChosen())
        return;
    if (Control *control = chosenControl())
        write([&] { (void)PropertySheet(*control).setProperty(row(), m_text); });
}

} // namespace bd
