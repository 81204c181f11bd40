#include "designer/choice_editor.h"

#include "designer/property_grid.h"
#include "designer/property_sheet.h"

#include "core/strings.h"

#include <algorithm>

namespace bd {

void sortListItems(std::vector<std::string> &items)
{
    std::stable_sort(items.begin(), items.end(),
                     [](const std::string &a, const std::string &b) { return toLower(a) < toLower(b); });
}

ChoiceEditor::ChoiceEditor(PropertyGrid &grid, int row, std::vector<std::string> items)
    : PropertyEditor(grid, EditorKind::Choice, row)
    , m_items(std::move(items))
{
    sortListItems(m_items);
}

void ChoiceEditor::setText(std::string text)
{
    if (text == m_text)
        return;
    m_text = std::move(text);
    changed();
    const Value value = choiceValue(m_text);
    showInRow(value.toText());
    if (nothingChosen())
        return;
    // A number the control's kind refuses (centred text in a check box) leaves the property as
    // it was rather than ending the program.
    if (Control *control = chosenControl())
        write([&] { (void)PropertySheet(*control).setValue(row(), value); });
}

} // namespace bd
