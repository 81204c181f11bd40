#pragma once

#include "designer/property_editor.h"

#include <string_view>
#include <vector>

namespace bd {

// frmAdvCombo: edits a control's action string (Tag). A change of the command drop-down's text
// inserts that whole text at the text box's caret, replacing the selection; typing into the
// drop-down therefore inserts each growing prefix ("a", then "ab"). The frame is left alone.
class ActionEditor : public PropertyEditor
{
public:
    static constexpr std::string_view PromptLabel = "Enter command, or choose internal function:";
    static constexpr std::string_view CommandsLabel = "Commands";
    static constexpr std::string_view HelpCaption = "&Help";

    ActionEditor(PropertyGrid &grid, int row);

    // The commands of the drop-down, sorted.
    const std::vector<std::string> &commands() const { return m_commands; }

    const std::string &text() const { return m_text; }
    // Caret and selection in the text box, in characters of the text. A text set by the grid
    // puts the caret at the start.
    int selectionStart() const { return m_selStart; }
    int selectionLength() const { return m_selLength; }

    // A change of the text box: typed by the author, or set by the grid when it opens. The
    // selection is kept, shortened where the new text is shorter.
    void setText(std::string text);
    void setSelection(int start, int length);

    const std::string &commandText() const { return m_commandText; }
    // A change of the drop-down's text: a pick from the list or a typed character.
    void setCommandText(std::string text);
    // A pick of the command the drop-down already shows: its text does not change, but the
    // author asked for the command again, so it is inserted again.
    void repickCommand();

private:
    void insertCommand();
    void textChanged();

    std::vector<std::string> m_commands;
    std::string m_text;
    int m_selStart = 0;
    int m_selLength = 0;
    std::string m_commandText;
};

} // namespace bd
