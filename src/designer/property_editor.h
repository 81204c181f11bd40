#pragma once

#include "core/control.h"
#include "designer/design_history.h"
#include "designer/property_rows.h"

#include <functional>
#include <string>
#include <string_view>

namespace bd {

class PropertyGrid;

inline constexpr std::string_view EditorDoneCaption = "&Done";

// One editing session of one grid row: from the moment the grid opens it until "&Done" drops
// it. Every change of its input is written into the chosen control and the row's value box at
// once; there is nothing to apply or cancel when it closes. The session is one step of the
// grid's history, opened with the editor and closed when it goes; a session on the same
// property of the same control as the step before folds into that step. A dialog shows the session and
// forwards the author's input to it; the session tells the dialog when its own state changed
// (a text rewritten, a scroll bar moved), so the dialog can show it without a loop.
class PropertyEditor
{
public:
    virtual ~PropertyEditor();
    PropertyEditor(const PropertyEditor &) = delete;
    PropertyEditor &operator=(const PropertyEditor &) = delete;

    EditorKind kind() const { return m_kind; }
    // The grid row served; the property name comes from the row table.
    int row() const { return m_row; }
    const char *propertyName() const;
    // The dialog's caption: the chosen control's name, a dot and the property name.
    const std::string &caption() const { return m_caption; }

    void setObserver(std::function<void()> observer) { m_observer = std::move(observer); }

protected:
    PropertyEditor(PropertyGrid &grid, EditorKind kind, int row);

    PropertyGrid &grid() const { return m_grid; }
    // Looked up from the selection on every change, never kept.
    Control *chosenControl() const;
    bool nothingChosen() const;
    void showInRow(const std::string &text) const;
    void changed() const;
    // Writes the author's input into the model as a change of the session's step.
    template<typename Change>
    void write(Change &&change) const
    {
        recordEdit(m_history, std::forward<Change>(change));
    }

private:
    PropertyGrid &m_grid;
    EditorKind m_kind;
    int m_row;
    std::string m_caption;
    std::function<void()> m_observer;
    DesignHistory *m_history;
};

} // namespace bd
