/*
 * Records author edits as steps of before-and-after differences and plays them back. Each record()
 * captures a DesignState before and after one change; keep() compares the two slot by slot and
 * folds the differences into the open step, so the step holds the earliest before and the latest
 * after of each place it touched. The outermost commit() drops places that ended where they began,
 * cuts off the redo steps, and either appends the step or merges it into the previous one with the
 * same merge key. undo() and redo() move m_index and call apply(), which writes the recorded side
 * back; observers are told after each of these.
 */
#include "designer/design_history.h"

#include "designer/selection_frame.h"

#include <algorithm>
#include <unordered_map>

namespace bd {

namespace {

// Slot 0 is the window and slot n is controls()[n - 1]; any other slot answers nullptr. With three
// controls, slot 3 is controls()[2] and slot 4 is nullptr.
Control *atSlot(Form &surface, int slot)
{
    if (slot == 0)
        return &surface.window();
    const auto &controls = surface.controls();
    return slot > 0 && size_t(slot) <= controls.size() ? controls[size_t(slot - 1)].get() : nullptr;
}

// The containers whose order is kept: the window (slot 0) and every panel, in slot order.
std::vector<int> containerSlots(const Form &surface)
{
    // capture() and keep() pair orders[i] with the i-th entry of this list, so both must build it
    // the same way over the same surface.
    std::vector<int> slots{0};
    const auto &controls = surface.controls();
    for (size_t i = 0; i < controls.size(); ++i) {
        if (isContainerKind(controls[i]->kind()))
            slots.push_back(int(i + 1));
    }
    return slots;
}

} // namespace

DesignState DesignState::capture(const Form &surface, const ZOrderList &zorderList)
{
    const auto &controls = surface.controls();
    const Control *frame = surface.control(names::SelectionFrame);
    std::unordered_map<const Control *, int> slotOf;
    DesignState state;
    state.values.reserve(controls.size() + 1);
    state.items.reserve(controls.size() + 1);
    state.values.push_back(surface.window().storedValues());
    state.items.push_back(surface.window().items());
    for (const auto &c : controls) {
        // Slots count from 1 in controls() order, the same numbering atSlot uses, because the
        // map's size before each insert is the control's position; the map turns each z-order
        // entry back into its slot.
        slotOf.emplace(c.get(), int(slotOf.size()) + 1);
        // The frame keeps its slot, with empty values and items, so the slots after it keep their
        // numbers and keep() finds nothing to compare for it.
        if (c.get() == frame) {
            state.values.emplace_back();
            state.items.emplace_back();
        } else {
            state.values.push_back(c->storedValues());
            state.items.push_back(c->items());
        }
    }
    for (const int slot : containerSlots(surface)) {
        // For slot 0, the window's own order is asked for with a null container.
        const Control *container = slot == 0 ? nullptr : controls[size_t(slot - 1)].get();
        std::vector<int> order;
        for (const Control *c : surface.zOrder(container)) {
            if (c == frame)
                continue;
            order.push_back(slotOf.at(c));
        }
        state.orders.push_back(std::move(order));
    }
    state.zorderListText = zorderList.text();
    return state;
}

namespace {

// Folds a list of changes into another: the earliest before and the latest after of each
// place, a place being what `same` compares.
template<typename Change, typename Same>
void foldChanges(std::vector<Change> &into, std::vector<Change> &&more, Same same)
{
    for (Change &change : more) {
        // Example: into holds slot 2, index 5, A to B, and more holds the same place, B to C; the
        // result is A to C, and more's before is dropped.
        const auto at = std::find_if(into.begin(), into.end(), [&](const Change &c) { return same(c, change); });
        if (at == into.end())
            into.push_back(std::move(change));
        else
            at->after = std::move(change.after);
    }
}

// Folds the changes of `more` into `into`.
void fold(DesignHistory::Step &into, DesignHistory::Step &&more)
{
    using H = DesignHistory;
    foldChanges(into.properties, std::move(more.properties),
                [](const H::PropertyChange &a, const H::PropertyChange &b) { return a.slot == b.slot && a.index == b.index; });
    foldChanges(into.items, std::move(more.items),
                [](const H::ItemsChange &a, const H::ItemsChange &b) { return a.slot == b.slot; });
    foldChanges(into.orders, std::move(more.orders),
                [](const H::OrderChange &a, const H::OrderChange &b) { return a.container == b.container; });
    // The z-order list text follows the same rule: the first before stays and the latest after
    // wins.
    if (more.zorderListText) {
        if (into.zorderListText)
            into.zorderListText->second = std::move(more.zorderListText->second);
        else
            into.zorderListText = std::move(more.zorderListText);
    }
}

// Drops what ended where it began: a value typed and typed back is no change.
void dropUnchanged(DesignHistory::Step &step)
{
    // After folding A to B with B to A, a place reads A to A and is removed here.
    std::erase_if(step.properties, [](const auto &c) { return c.before == c.after; });
    std::erase_if(step.items, [](const auto &c) { return c.before == c.after; });
    std::erase_if(step.orders, [](const auto &c) { return c.before == c.after; });
    if (step.zorderListText && step.zorderListText->first == step.zorderListText->second)
        step.zorderListText.reset();
}

} // namespace

DesignHistory::DesignHistory(Form &surface, ZOrderList &zorderList)
    : m_surface(&surface)
    , m_zorderList(&zorderList)
{
}

void DesignHistory::reset(Form &surface, ZOrderList &zorderList)
{
    m_surface = &surface;
    m_zorderList = &zorderList;
    clear();
}

void DesignHistory::clear()
{
    m_steps.clear();
    m_index = 0;
    m_savedIndex = 0;
    m_unrecorded = false;
    m_depth = 0;
    m_open = {};
    changed();
}

void DesignHistory::begin(std::string label, std::string mergeKey)
{
    // m_depth counts the open begins; only the first one resets m_open and sets its label and key.
    if (m_depth++ > 0)
        return;
    m_open = {};
    m_open.label = std::move(label);
    m_open.mergeKey = std::move(mergeKey);
}

void DesignHistory::keep(const DesignState &before, const DesignState &after)
{
    // The surface is built once per project, so both states have the same slots; a mismatch
    // would mean the surface was rebuilt under the change, and nothing sensible can be kept.
    if (before.values.size() != after.values.size() || before.orders.size() != after.orders.size())
        return;
    Step step;
    for (size_t slot = 0; slot < after.values.size(); ++slot) {
        const auto &was = before.values[slot];
        const auto &now = after.values[slot];
        // Values are compared only up to the shorter of the two lists, so a tail present on one
        // side only is not kept.
        for (size_t i = 0; i < std::min(was.size(), now.size()); ++i) {
            if (!(was[i] == now[i]))
                step.properties.push_back({int(slot), int(i), was[i], now[i]});
        }
        // Items are kept as whole lists, not per entry.
        if (before.items[slot] != after.items[slot])
            step.items.push_back({int(slot), before.items[slot], after.items[slot]});
    }
    // Orders carry the container's slot rather than its position, so apply() can find the
    // container through atSlot.
    const std::vector<int> containers = containerSlots(*m_surface);
    for (size_t i = 0; i < after.orders.size() && i < containers.size(); ++i) {
        if (before.orders[i] != after.orders[i])
            step.orders.push_back({containers[i], before.orders[i], after.orders[i]});
    }
    if (before.zorderListText != after.zorderListText)
        step.zorderListText.emplace(before.zorderListText, after.zorderListText);
    // Folding into m_open means that a second change to the same place within one step keeps the
    // before of the first.
    fold(m_open, std::move(step));
}

bool DesignHistory::commit()
{
    // A commit with no step open answers false and changes nothing; an inner commit only lowers
    // the depth.
    if (m_depth == 0 || --m_depth > 0)
        return false;
    Step step = std::move(m_open);
    m_open = {};
    dropUnchanged(step);
    if (step.empty())
        return false;
    // A new step discards every undone step. If the saved mark pointed among them, that design can
    // no longer be reached, so the mark is cleared and isModified stays true until the next save:
    // with 3 steps, m_index 1 and the mark at 2, the list shrinks to 1 step and the mark is
    // cleared.
    m_steps.resize(m_index);
    if (m_savedIndex && *m_savedIndex > m_index)
        m_savedIndex.reset();
    // A run of edits to one property is one step, unless a save lies between them: the saved
    // mark must keep a step of its own to point at.
    const bool merge = !step.mergeKey.empty() && m_index > 0 && m_steps[m_index - 1].mergeKey == step.mergeKey
                    && m_savedIndex != m_index;
    if (merge) {
        Step &last = m_steps[m_index - 1];
        fold(last, std::move(step));
        dropUnchanged(last);
        // A merge can bring the last step back to where it began; it is then removed and m_index
        // lowered, yet commit still answers true.
        if (last.empty()) {
            m_steps.pop_back();
            --m_index;
        }
    } else {
        m_steps.push_back(std::move(step));
        ++m_index;
    }
    changed();
    return true;
}

void DesignHistory::markSaved()
{
    // m_unrecorded is cleared because the save wrote those unrecorded changes too.
    m_savedIndex = m_index;
    m_unrecorded = false;
    changed();
}

void DesignHistory::noteUnrecordedChange()
{
    m_unrecorded = true;
    changed();
}

int DesignHistory::addObserver(std::function<void()> observer)
{
    // Ids start at 1 and are never reused, so removing one observer cannot remove another.
    const int id = m_nextObserver++;
    m_observers.emplace_back(id, std::move(observer));
    return id;
}

void DesignHistory::removeObserver(int id)
{
    std::erase_if(m_observers, [id](const auto &entry) { return entry.first == id; });
}

void DesignHistory::changed() const
{
    // A copy: an observer may add or remove observers.
    const auto observers = m_observers;
    for (const auto &entry : observers)
        entry.second();
}

std::string DesignHistory::undoLabel() const
{
    // m_index - 1 is the last step done; redoLabel reads m_index, the first step undone.
    return canUndo() ? m_steps[m_index - 1].label : std::string();
}

std::string DesignHistory::redoLabel() const
{
    return canRedo() ? m_steps[m_index].label : std::string();
}

bool DesignHistory::undo()
{
    if (!canUndo())
        return false;
    // Undo lowers the index first and then applies the step below it; redo applies
    // m_steps[m_index] and then raises the index, so the two mirror each other.
    --m_index;
    apply(m_steps[m_index], false);
    changed();
    return true;
}

bool DesignHistory::redo()
{
    if (!canRedo())
        return false;
    apply(m_steps[m_index], true);
    ++m_index;
    changed();
    return true;
}

void DesignHistory::apply(const Step &step, bool forward)
{
    Form &surface = *m_surface;
    // Items before values, so that a restored list index always finds its item.
    for (const ItemsChange &change : step.items) {
        // A slot that no longer resolves to a control is skipped.
        if (Control *c = atSlot(surface, change.slot))
            c->restoreItems(forward ? change.after : change.before);
    }
    for (const PropertyChange &change : step.properties) {
        Control *c = atSlot(surface, change.slot);
        // A property index beyond the control's stored values is skipped rather than written.
        if (c && size_t(change.index) < c->storedValues().size())
            c->restoreValue(change.index, forward ? change.after : change.before);
    }
    Control *frame = surface.control(names::SelectionFrame);
    for (const OrderChange &change : step.orders) {
        const Control *container = change.container == 0 ? nullptr : atSlot(surface, change.container);
        std::vector<Control *> order;
        for (const int slot : forward ? change.after : change.before)
            order.push_back(atSlot(surface, slot));
        // The frame was left out of the record; it keeps the place it has now.
        const auto &current = surface.zOrder(container);
        const auto at = std::find(current.begin(), current.end(), frame);
        // The frame goes back at its current position, clamped to the new list. Example: if the
        // frame stands at position 2 and the order has 4 entries, it is inserted at index 2; if it
        // stands at 7, it is appended at index 4.
        if (at != current.end())
            order.insert(order.begin() + std::min<std::ptrdiff_t>(at - current.begin(), std::ptrdiff_t(order.size())),
                         frame);
        (void)surface.restoreZOrder(container, order);
    }
    // The z-order list is rebuilt whole from the recorded text.
    if (step.zorderListText)
        *m_zorderList = ZOrderList(forward ? step.zorderListText->second : step.zorderListText->first);
    // The restore observer runs only after every item, value, order and list text has been
    // written.
    if (m_restored)
        m_restored();
}

} // namespace bd
