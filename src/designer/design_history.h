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

// The designer's undo and redo. Every author operation opens its own step and closes it: a
// one-shot command through edit(label, change), a longer one (an editor session, a drag, a held
// nudge) with an EditScope or begin()/commit() around it and each of its changes made inside
// record(change). Steps nest: only the outermost begin and commit count, so a nudge during a
// drag joins the drag's step.
//
// A step keeps only what the operation's own changes changed: the design is compared just
// before and just after each change the operation makes, never across the time the step stays
// open. So what the program changes meanwhile (a timer, the event loop of a modal dialog) is
// not the author's and is not undone. Undo and redo put back only the values that the step
// changed, exactly as they were.
//
// A step given a merge key folds into the step before it when that one has the same key and
// is the last one done, so a run of edits to one property of one control undoes at once.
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
        std::string mergeKey; // empty: never merged
        std::vector<PropertyChange> properties;
        std::vector<ItemsChange> items;
        std::vector<OrderChange> orders;
        std::optional<std::pair<std::string, std::string>> zorderListText; // before, after

        bool empty() const { return properties.empty() && items.empty() && orders.empty() && !zorderListText; }
    };

    // The surface and the list must outlive the history, or be replaced through reset().
    DesignHistory(Form &surface, ZOrderList &zorderList);
    DesignHistory(const DesignHistory &) = delete;
    DesignHistory &operator=(const DesignHistory &) = delete;

    // A project was opened: an empty history on this surface, which counts as saved.
    void reset(Form &surface, ZOrderList &zorderList);
    void clear();

    // Opens a step, or joins the one already open (the label and key of the outermost stay).
    void begin(std::string label, std::string mergeKey = {});
    // Closes the step opened by the matching begin. The outermost commit records a step when
    // the operation changed the design and drops the redo steps; answers whether it recorded
    // one (a step merged into the one before counts).
    bool commit();
    bool inStep() const { return m_depth > 0; }

    // Makes one change of the open step's operation and keeps what it changed. Without an open
    // step the change is a step of its own, labelled "Edit".
    template<typename Change>
    void record(Change &&change)
    {
        const bool own = m_depth == 0;
        if (own)
            begin("Edit");
        DesignState before = DesignState::capture(*m_surface, *m_zorderList);
        std::forward<Change>(change)();
        keep(before, DesignState::capture(*m_surface, *m_zorderList));
        if (own)
            (void)commit();
    }

    // Runs an operation as one step: begin, record(change), commit.
    template<typename Change>
    bool edit(std::string label, Change &&change, std::string mergeKey = {})
    {
        begin(std::move(label), std::move(mergeKey));
        record(std::forward<Change>(change));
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
    void markSaved();
    bool isModified() const { return m_unrecorded || m_savedIndex != m_index; }
    // The design changed in a way no step holds (Find's blink ending while a step was open):
    // it differs from the saved one until the next save.
    void noteUnrecordedChange();

    const std::vector<Step> &steps() const { return m_steps; }
    std::size_t index() const { return m_index; }

    // Told after every undo and redo, once the model holds the restored state: the designer
    // refills the grid and frames the chosen control again.
    void setRestoreObserver(std::function<void()> observer) { m_restored = std::move(observer); }
    // Told whenever what undo, redo and the saved mark stand on changes (a step recorded, an
    // undo, a redo, a save, a reset): the Edit menu follows. Answers an id for removeObserver.
    int addObserver(std::function<void()> observer);
    void removeObserver(int id);

private:
    void keep(const DesignState &before, const DesignState &after);
    void apply(const Step &step, bool forward);
    void changed() const;

    Form *m_surface;
    ZOrderList *m_zorderList;
    std::vector<Step> m_steps;
    std::size_t m_index = 0; // steps before it are done, from it on undone
    std::optional<std::size_t> m_savedIndex{0}; // nothing: the saved design was undone away
    bool m_unrecorded = false;
    int m_depth = 0;
    Step m_open; // the changes of the open step so far
    std::function<void()> m_restored;
    std::vector<std::pair<int, std::function<void()>>> m_observers;
    int m_nextObserver = 1;
};

// Keeps a step open for the lifetime of a scope: an editor session, a command. Its changes go
// through record().
class EditScope
{
public:
    EditScope(DesignHistory *history, std::string label, std::string mergeKey = {}) : m_history(history)
    {
        if (m_history)
            m_history->begin(std::move(label), std::move(mergeKey));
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

// Records a change through the history when there is one, or just makes it.
template<typename Change>
void recordEdit(DesignHistory *history, Change &&change)
{
    if (history)
        history->record(std::forward<Change>(change));
    else
        std::forward<Change>(change)();
}

} // namespace bd
