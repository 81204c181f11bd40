/*
 * Owns the window and its controls and keeps three views of them: creation order in m_controls, a
 * name index sorted by lower-cased name and searched by binary search, and a front-to-back list
 * per container keyed by the container's pointer, with nullptr for the window. Stacking and
 * containment change only through these methods, and each real change is announced to every
 * observer registered with addObserver. Tab order is worked out on each call from the controls'
 * TabIndex values and stamps.
 */
#include "form.h"

#include "strings.h"

#include <algorithm>

namespace bd {

Form::Form(std::string name)
    : m_window(std::make_unique<Control>(*this, std::move(name), ControlKind::Window, nullptr))
{
    // Creates the window's empty list at once, so restoreZOrder accepts the window as a container
    // before any control is added.
    m_zOrder[nullptr];
}

Control &Form::addControl(std::string name, ControlKind kind, Control *container)
{
    // Controls live behind unique_ptr, so the raw pointers held in m_byName and m_zOrder stay
    // valid as the vector grows.
    m_controls.push_back(std::make_unique<Control>(*this, std::move(name), kind, container));
    Control *c = m_controls.back().get();
    auto key = toLower(c->name());
    auto it = std::lower_bound(m_byName.begin(), m_byName.end(), key,
                               [](const auto &e, const std::string &k) { return e.first < k; });
    // Inserting at lower_bound keeps the index sorted; a name equal to an existing one when
    // lower-cased goes in ahead of it, so control() then finds the newer control.
    m_byName.insert(it, {std::move(key), c});
    // Creation order is front to back: the first control created lies on top.
    m_zOrder[container].push_back(c);
    return *c;
}

Control *Form::control(std::string_view name) const
{
    const std::string key = toLower(name);
    auto it = std::lower_bound(m_byName.begin(), m_byName.end(), key,
                               [](const auto &e, const std::string &k) { return e.first < k; });
    // lower_bound gives only a position; the key there must also be equal, or the name is unknown.
    if (it == m_byName.end() || it->first != key)
        return nullptr;
    return it->second;
}

const std::vector<Control *> &Form::zOrder(const Control *container) const
{
    // An unknown container gets a shared empty list instead of a new map entry, which this const
    // method could not add.
    static const std::vector<Control *> none;
    auto it = m_zOrder.find(container);
    return it == m_zOrder.end() ? none : it->second;
}

void Form::moveInZOrder(Control &control, bool toFront)
{
    auto &list = m_zOrder[control.container()];
    auto it = std::find(list.begin(), list.end(), &control);
    if (it == list.end())
        return;
    // Already there (the selection frame is brought to the front on every step of a drag):
    // nothing changes, so nothing is announced and no view restacks its container.
    if (toFront ? it == list.begin() : it + 1 == list.end())
        return;
    list.erase(it);
    if (toFront)
        list.insert(list.begin(), &control);
    else
        list.push_back(&control);
    notify(control, "ZOrder");
}

Status Form::moveToContainer(Control &control, Control *container)
{
    if (control.isWindow())
        return makeError(ErrorKind::NotSettable, "the window lies in no container");
    if (container && !isContainerKind(container->kind()))
        return makeError(ErrorKind::BadValue, container->name() + " cannot hold controls");
    // Walks from the target container up through its own containers; meeting the control means a
    // move into itself or into one of its own controls.
    for (const Control *box = container; box; box = box->container()) {
        if (box == &control)
            return makeError(ErrorKind::BadValue, control.name() + " cannot go into itself");
    }
    // Checked after the refusals, so a bad target is still reported even when the control is
    // already there.
    if (control.container() == container)
        return {};
    auto &from = m_zOrder[control.container()];
    from.erase(std::remove(from.begin(), from.end(), &control), from.end());
    auto &to = m_zOrder[container];
    // The moved control goes in front of the controls already in the new container.
    to.insert(to.begin(), &control);
    control.m_container = container;
    notify(control, "Container");
    return {};
}

std::vector<Control *> Form::tabOrder() const
{
    std::vector<Control *> order;
    for (const auto &control : m_controls) {
        if (control->hasProperty("TabIndex"))
            order.push_back(control.get());
    }
    std::stable_sort(order.begin(), order.end(), [](const Control *a, const Control *b) {
        const int32_t ta = a->integer("TabIndex"), tb = b->integer("TabIndex");
        // Larger stamp first on equal TabIndex: if A got 2 at stamp 3 and B got 2 at stamp 5, B
        // comes before A. The stable sort keeps creation order when stamps are equal too.
        return ta != tb ? ta < tb : a->tabIndexStamp() > b->tabIndexStamp();
    });
    return order;
}

Status Form::restoreZOrder(const Control *container, const std::vector<Control *> &order)
{
    auto it = m_zOrder.find(container);
    if (it == m_zOrder.end())
        return makeError(ErrorKind::NoSuchControl, "not a container");
    std::vector<Control *> &list = it->second;
    // Checked before anything is assigned, so a refused order leaves the stacking untouched; equal
    // elements must also appear equally often.
    if (!std::is_permutation(list.begin(), list.end(), order.begin(), order.end()))
        return makeError(ErrorKind::BadValue, "the order does not hold exactly the container's controls");
    const std::vector<Control *> before = list;
    list = order;
    // Both lists have the same length after the permutation check, so positions compare one for
    // one; a control that kept its place is not announced.
    for (size_t i = 0; i < list.size(); ++i) {
        if (before[i] != list[i])
            notify(*list[i], "ZOrder");
    }
    return {};
}

void Form::resumeAutoSize()
{
    // The flag is cleared first, then every control gets one refreshAutoSize call.
    m_autoSizeSuspended = false;
    for (const auto &control : m_controls)
        control->refreshAutoSize();
}

int Form::addObserver(Observer observer)
{
    // Ids start at 1 and only grow, so a removed observer's id is not handed out again.
    const int id = m_nextObserver++;
    m_observers.emplace_back(id, std::move(observer));
    return id;
}

void Form::removeObserver(int id)
{
    // An id that is not registered removes nothing.
    std::erase_if(m_observers, [id](const auto &o) { return o.first == id; });
}

void Form::notify(Control &control, std::string_view property)
{
    // Copy: an observer may add or remove observers while it is told.
    const auto observers = m_observers;
    for (const auto &o : observers)
        o.second(control, property);
}

} // namespace bd
