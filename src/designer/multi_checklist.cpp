/*
 * Keeps one tick per chooser name in a parallel bool vector, tells an optional observer about each
 * change, and runs a step over the ticked controls of a surface. Single ticks notify with their
 * index and bulk changes with -1.
 */
#include "multi_checklist.h"

#include "core/form.h"

#include <algorithm>

namespace bd {

MultiChecklist::MultiChecklist(std::vector<std::string> names)
    : m_names(std::move(names))
    , m_checked(m_names.size(), false)
{
}

int MultiChecklist::indexOf(std::string_view name) const
{
    const auto it = std::find(m_names.begin(), m_names.end(), name);
    // When a name is listed twice, the first one is found.
    return it == m_names.end() ? -1 : int(it - m_names.begin());
}

bool MultiChecklist::isChecked(int index) const
{
    // Out-of-range indexes read as unticked.
    return index >= 0 && index < count() && m_checked[size_t(index)];
}

void MultiChecklist::setChecked(int index, bool checked)
{
    // Writing the same tick again notifies nobody.
    if (index < 0 || index >= count() || m_checked[size_t(index)] == checked)
        return;
    m_checked[size_t(index)] = checked;
    changed(index);
}

void MultiChecklist::checkAll()
{
    std::fill(m_checked.begin(), m_checked.end(), true);
    // The observer is notified even when every entry was already ticked.
    changed(-1);
}

void MultiChecklist::uncheckAll()
{
    std::fill(m_checked.begin(), m_checked.end(), false);
    changed(-1);
}

void MultiChecklist::preCheck(std::string_view comma_delimited_list)
{
    for (int i = 0; i < count(); ++i) {
        // Each match goes through setChecked, so the observer hears one index at a time.
        if (comma_delimited_list.find(m_names[size_t(i)] + ",") != std::string_view::npos)
            setChecked(i, true);
    }
}

std::vector<std::string> MultiChecklist::checkedNames() const
{
    std::vector<std::string> names;
    for (int i = 0; i < count(); ++i) {
        if (m_checked[size_t(i)])
            names.push_back(m_names[size_t(i)]);
    }
    return names;
}

std::optional<std::string> MultiChecklist::referenceName() const
{
    for (int i = 0; i < count(); ++i) {
        if (m_checked[size_t(i)])
            return m_names[size_t(i)];
    }
    return std::nullopt;
}

void MultiChecklist::changed(int index)
{
    if (m_observer)
        m_observer(index);
}

void forEachChecked(Form &surface, const MultiChecklist &checklist, const std::function<Status(Control &)> &step)
{
    for (const std::string &name : checklist.checkedNames()) {
        // The step's Status is dropped here.
        if (Control *c = surface.control(name))
            (void)step(*c);
    }
}

} // namespace bd
