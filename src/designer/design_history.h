#pragma once

#include "core/form.h"
#include "core/value.h"
#include "core/zorder_list.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bd {

// Names of the steps the designer's own edits record, for the Edit menu's "Undo <label>".
namespace EditLabels {
inline constexpr const char *Move = "Move";
inline constexpr const char *Resize = "Resize";
inline constexpr const char *ToFront = "To Front";
inline constexpr const char *ToBack = "To Back";
} // namespace EditLabels

// Everything an author can change on the design surface, as it stands at one moment: every
// control's stored values and items, every container's front-to-back order and the z-order
// list's text. The selection frame is left out: it only marks the chosen control, moves with
// every choice and is never saved.
struct DesignState
{
    std::vector<std::vector<Value>> values;        // [0] the window, [i + 1] controls()[i]
    std::vector<std::vector<std::string>> items;   // same slots
    std::vector<std::vector<int>> orders;          // per container: slots, front to back
    std::string zorderListText;

    static DesignState capture(const Form &surface, const ZOrderList &zorderList);
    bool operator==(const DesignState &) const = default;
};

// The designer's undo and redo. Every change an author makes to the design surface goes
// through one edit path: begin(label) before it, commit() after it. The history compares the
// design before and after and keeps the difference as one step, so a drag, a held nudge, a
// multi-object command or an editor session undoes as a whole however many properties it
// touched. Steps nest: only the outermost begin and commit count, so a nudge during a drag
// joins the drag's step.
//
// Undo and redo put back only the values that the step changed, exactly as they were, so
// what happened since on other properties (the pointers of a mode switch, a Find blink) stays.
class DesignHistory
{
public:
    struct PropertyChange
    {
        int slot;  // 0 the window, i + 1 the form's i-th control
        int index; // in the control kind's property order
        Value before;
        Value after;
    };
    struct ItemsChange
    {
        int slot;
        std::vector<std::string> before;
        std::vector<std::string> after;
    };
    struct OrderChange
    {
        int container; // slot of the container
        std::vector<int> before;
        std::vector<int> after;
    };
    struct Step
    {
        std::string label;
        std::vector<PropertyChange> properties;
        std::vector<ItemsChange> items;
        std::vector<OrderChange> orders;
        std::optional<std::pair<std::string, std::string>> zorderListText; // before, after
    };

    // The surface and the list must outlive the history, or be replaced through reset().
    DesignHistory(Form &surface, ZOrderList &zorderList);
    DesignHistory(const DesignHistory &) = delete;
    DesignHistory &operator=(const DesignHistory &) = delete;

    // A project was opened: an empty history on this surface, which counts as saved.
    void reset(Form &surface, ZOrderList &zorderList);
    void clear();

    // Opens a step, or joins the one already open (the label of the outermost one stays).
    void begin(std::string label);
    // Closes the step opened by the matching begin. The outermost commit records a step when
    // the design changed and drops the redo steps; answers whether it recorded one.
    bool commit();
    bool inStep() const { return m_depth > 0; }

    // Runs an edit as one step.
    template<typename Edit>
    bool edit(std::string label, Edit &&change)
    {
        begin(std::move(label));
        std::forward<Edit>(change)();
        return commit();
    }

    bool canUndo() const { return m_depth == 0 && m_index > 0; }
    bool canRedo() const { return m_depth == 0 && m_index < m_steps.size(); }
    // The label of the step that undo (redo) would act on; empty when there is none.
    std::string undoLabel() const;
    std::string redoLabel() const;
    // Both refuse while a step is open (a drag in progress) and answer whether they acted.
    bool undo();
    bool redo();

    // The design as last saved (or opened) is the reference for "Save changes to project?".
    void markSaved() { m_savedIndex = m_index; }
    bool isModified() const { return m_savedIndex != m_index; }

    const std::vector<Step> &steps() const { return m_steps; }
    std::size_t index() const { return m_index; }

    // Told after every undo and redo, once the model holds the restored state: the designer
    // refills the grid and frames the chosen control again.
    void setRestoreObserver(std::function<void()> observer) { m_restored = std::move(observer); }

private:
    void apply(const Step &step, bool forward);

    Form *m_surface;
    ZOrderList *m_zorderList;
    std::vector<Step> m_steps;
    std::size_t m_index = 0; // steps before it are done, from it on undone
    std::optional<std::size_t> m_savedIndex{0}; // nothing: the saved design was undone away
    int m_depth = 0;
    std::string m_label;
    DesignState m_before;
    std::function<void()> m_restored;
};

// Opens a step for the lifetime of a scope: an editor session, a command.
class EditScope
{
public:
    EditScope(DesignHistory *history, std::string label) : m_history(history)
    {
        if (m_history)
            m_history->begin(std::move(label));
    }
    ~EditScope()
    {
        if (m_history)
            (void)m_history->commit();
    }
    EditScope(const EditScope &) = delete;
    EditScope &operator=(const EditScope &) = delete;

private:
    DesignHistory *m_history;
};

} // namespace bd
