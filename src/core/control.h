#pragma once

#include "control_kind.h"
#include "result.h"
#include "value.h"

#include <string>
#include <string_view>
#include <vector>

namespace bd {

class Form;

// The Font* properties of a control at one moment.
struct FontValues
{
    std::string name;
    double size = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethru = false;
    bool operator==(const FontValues &) const = default;
};

// What a list announces when its position is set, by a person, by code or by a script line:
// the classic toolkit raises the list's Click then, and the launch window relies on it.
inline constexpr std::string_view ListClickNotice = "Click";

// One named control of a window, or the window itself. Properties are read and written by name
// without regard to letter case; every change is announced through the owning form.
class Control
{
    friend class Form; // moves controls between containers

public:
    Control(Form &form, std::string name, ControlKind kind, Control *container);
    Control(const Control &) = delete;
    Control &operator=(const Control &) = delete;

    const std::string &name() const { return m_name; }
    ControlKind kind() const { return m_kind; }
    // The panel that holds the control, or nullptr for the window's own controls and the window.
    // Form::moveToContainer changes it.
    Control *container() const { return m_container; }
    Form &form() const { return m_form; }
    const KindInfo &info() const { return kindInfo(m_kind); }
    bool isWindow() const { return m_kind == ControlKind::Window; }

    bool hasProperty(std::string_view name) const { return info().indexOf(name) >= 0; }

    // By-name access for scripts, actions and editors. Reading a property the control lacks
    // fails; so does writing one that cannot be set at run time or a value that does not convert.
    Result<Value> property(std::string_view name) const;
    Status setProperty(std::string_view name, std::string_view text);
    Status setValue(std::string_view name, const Value &value);

    // Unchecked convenience reads for views; a missing property reads as the empty value.
    Value get(std::string_view name) const;
    std::string text(std::string_view name) const { return get(name).toText(); }
    double number(std::string_view name) const { return get(name).toDouble(); }
    int32_t integer(std::string_view name) const { return get(name).toInt(); }
    bool boolean(std::string_view name) const { return get(name).toBool(); }

    // List and combo items.
    const std::vector<std::string> &items() const { return m_items; }
    void addItem(std::string item, int index = -1);
    void removeItem(int index);
    void clearItems();
    // Replaces every item at once, with one notification: the view rebuilds its list once, not
    // once per item. Nothing is chosen afterwards, as after clearItems.
    void setItems(std::vector<std::string> items);

    // The font the Font* properties give as they stand.
    FontValues fontValues() const;

    // A flat button's look depends on the order of the changes that made it, not only on the
    // values they left: State 2 keeps the resting look that State 0 or 1 gave last, and the
    // caption is centred again when the caption or the size changes but keeps its place when a
    // single font attribute does. Both are kept here, so that a widget made later, when the
    // button comes into view, looks like one that saw every change.
    int32_t restingState() const { return m_restingState; }
    const FontValues &captionCentredIn() const { return m_captionCentredIn; }

    // The order in which TabIndex values were set, for the tab order's ties: a later one wins.
    uint64_t tabIndexStamp() const { return m_tabIndexStamp; }

    // Gives an auto-sized label the size of its caption again.
    void refreshAutoSize() { autoSizeLabel(); }

    // Brings the control in front of its siblings (0) or sends it behind them (1).
    Status zorder(int position);

    // Sets a property's value bypassing the settable-at-run-time rule: the template builder and
    // the platform (pictures, pointer images) use it. The value must already have the right type.
    void setInitial(std::string_view name, const Value &value);

    // The stored values in the kind's property order, and writing one back exactly as it was.
    // Undo restores earlier states through these: no conversion, no range check and none of the
    // knock-on effects of an assignment (auto-size, exclusive option buttons, the list index),
    // because those effects were recorded as changes of their own. Each change is announced.
    const std::vector<Value> &storedValues() const { return m_values; }
    // An index outside the kind's properties is ignored.
    void restoreValue(int index, Value value);
    // Replaces the items without touching the list index; announced as "List".
    void restoreItems(std::vector<std::string> items);

private:
    // The run-time rules shared by setProperty and setValue: the property exists, may be set
    // at run time, and its value converts (convert takes the property's type).
    template <typename Convert>
    Status setSettable(std::string_view name, Convert convert);
    Status assign(int index, Value value);
    void store(int index, Value value);
    void autoSizeLabel();
    void fitToPicture();

    Form &m_form;
    std::string m_name;
    ControlKind m_kind;
    Control *m_container;
    std::vector<Value> m_values;
    std::vector<std::string> m_items;
    int32_t m_restingState = 0;
    FontValues m_captionCentredIn;
    uint64_t m_tabIndexStamp = 0;
};

} // namespace bd
