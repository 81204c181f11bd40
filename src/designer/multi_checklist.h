#pragma once

#include "core/result.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bd {

class Control;
class Form;

// The multi-object tool's list of design-surface controls with a tick per entry. It is filled
// from the control chooser's list when the tool opens and lives only as long as the tool.
class MultiChecklist
{
public:
    MultiChecklist() = default;
    // The chooser's names, in the chooser's order; nothing is ticked.
    explicit MultiChecklist(std::vector<std::string> names);

    int count() const { return int(m_names.size()); }
    const std::vector<std::string> &names() const { return m_names; }
    const std::string &name(int index) const { return m_names[size_t(index)]; }
    int indexOf(std::string_view name) const; // exact name, -1 when not listed

    bool isChecked(int index) const;
    void setChecked(int index, bool checked); // out-of-range indexes are ignored
    void checkAll();
    void uncheckAll();

    // Ticks every entry whose name followed by a comma occurs in the text; never unticks.
    // The rubber band hands over its caught names each followed by a comma. The search is a
    // plain case-sensitive substring search, so an entry whose name ends another listed name
    // is ticked too; no two template names end one another, so this never bites in practice.
    void preCheck(std::string_view comma_delimited_list);

    // Names of the ticked entries, in checklist order.
    std::vector<std::string> checkedNames() const;
    // The reference control of the layout commands: the first ticked entry in checklist order,
    // whichever entry the author ticked first.
    std::optional<std::string> referenceName() const;

    // Told the index of an entry whose tick changed, or -1 when several may have changed.
    using Observer = std::function<void(int index)>;
    void setObserver(Observer observer) { m_observer = std::move(observer); }

private:
    void changed(int index);

    std::vector<std::string> m_names;
    std::vector<bool> m_checked;
    Observer m_observer;
};

// Runs one step on every ticked control of the surface, in checklist order. A control that
// cannot be found, or a step that fails, is skipped and the next control still gets its turn:
// the tool shows no messages and never stops half-way over one bad control.
void forEachChecked(Form &surface, const MultiChecklist &checklist, const std::function<Status(Control &)> &step);

} // namespace bd
