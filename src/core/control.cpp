/*
 * Implements a control's property store: one Value per property of its kind, kept in the kind's
 * order, plus an item list for list-like kinds. Scripts write through setProperty or setValue,
 * which check in setSettable that the property exists, may be set at run time and converts, before
 * assign applies ranges and knock-on effects; setInitial skips only the settable check. Every real
 * change passes through store, which drops unchanged values and announces the canonical property
 * name to the owning form, while item changes are announced as "List". Undo writes back through
 * restoreValue and restoreItems, which call store directly and so bypass assign's rules.
 */
#include "control.h"

#include "form.h"
#include "strings.h"

#include <algorithm>

namespace bd {

namespace {

// Quotes the property name as the caller wrote it, not its canonical spelling.
Error noSuchProperty(const Control &c, std::string_view name)
{
    return makeError(ErrorKind::NoSuchProperty,
                     "\"" + c.name() + "\" has no property \"" + std::string(name) + "\"");
}
} // namespace

// Values go straight into m_values, not through store, so nothing is announced while the control
// is built; the Name slot takes the given name, and a flat button's centring font starts as its
// default font.
Control::Control(Form &form, std::string name, ControlKind kind, Control *container)
    : m_form(form)
    , m_name(std::move(name))
    , m_kind(kind)
    , m_container(container)
{
    const auto &props = info().properties();
    m_values.reserve(props.size());
    for (const auto &p : props)
        m_values.push_back(p.defaultValue);
    const int nameIndex = info().indexOf("Name");
    if (nameIndex >= 0)
        m_values[size_t(nameIndex)] = Value(m_name);
    if (m_kind == ControlKind::FlatButton)
        m_captionCentredIn = fontValues();
}

FontValues Control::fontValues() const
{
    return {text("FontName"),         number("FontSize"),        boolean("FontBold"),
            boolean("FontItalic"),    boolean("FontUnderline"), boolean("FontStrikethru")};
}

// A failed lookup gives the default-constructed Value instead of an error.
Value Control::get(std::string_view name) const
{
    auto r = property(name);
    return r.ok() ? r.value() : Value();
}

Result<Value> Control::property(std::string_view name) const
{
    const int index = info().indexOf(name);
    if (index < 0)
        return noSuchProperty(*this, name);
    // The stored spelling is used from here on, so "listcount" and "ListCount" take the same
    // branch below.
    const std::string_view canonical = info().property(index).name;
    // The count comes from the items themselves; the stored ListCount slot is never read here.
    if (canonical == "ListCount")
        return Value(int32_t(m_items.size()));
    // A list box's Text is the item at ListIndex; with ListIndex -1, or 3 when there are three
    // items, it reads as empty.
    if (canonical == "Text" && m_kind == ControlKind::ListBox) {
        const int32_t i = m_values[size_t(info().indexOf("ListIndex"))].toInt();
        return Value(i >= 0 && size_t(i) < m_items.size() ? m_items[size_t(i)] : std::string());
    }
    return m_values[size_t(index)];
}

// The checks run in this order, so a missing property reports NoSuchProperty before NotSettable,
// and conversion is only tried on a settable property.
template <typename Convert>
Status Control::setSettable(std::string_view name, Convert convert)
{
    const int index = info().indexOf(name);
    if (index < 0)
        return noSuchProperty(*this, name);
    const PropertyDef &def = info().property(index);
    if (!def.settable)
        return makeError(ErrorKind::NotSettable, std::string(def.name) + " cannot be set at run time");
    auto converted = convert(def.type);
    if (!converted)
        return converted.error();
    return assign(index, std::move(converted.value()));
}

Status Control::setProperty(std::string_view name, std::string_view text)
{
    return setSettable(name, [&](PropType type) { return convertText(type, text); });
}

Status Control::setValue(std::string_view name, const Value &value)
{
    return setSettable(name, [&](PropType type) { return convertValue(type, value); });
}

// Unknown names, values that fail to convert and the Status of assign are all dropped without a
// report, so an out-of-range value leaves the property as it was; range checks and knock-on
// effects still apply.
void Control::setInitial(std::string_view name, const Value &value)
{
    const int index = info().indexOf(name);
    if (index < 0)
        return;
    const PropertyDef &def = info().property(index);
    auto converted = convertValue(def.type, value);
    if (converted)
        (void)assign(index, std::move(converted.value()));
}

// Range checks come first, then handling by name; ListIndex and a combo's Text return early, so
// they skip the flat-button bookkeeping and the resizing at the end.
Status Control::assign(int index, Value value)
{
    const PropertyDef &def = info().property(index);
    const std::string_view name = def.name;
    if (def.type == PropType::Integer) {
        const int32_t v = value.toInt();
        // MousePointer's bounds run up to PointerCustom, but only 0 to 15 and PointerCustom itself
        // pass isValidPointerKind.
        if (v < def.minValue || v > def.maxValue || (name == "MousePointer" && !isValidPointerKind(v)))
            return makeError(ErrorKind::BadValue, "invalid property value " + std::to_string(v));
    } else if (def.type == PropType::Number) {
        // A FontSize of 0.5 or 2161 fails its bounds of 1 to 2160.
        const double v = value.toDouble();
        if (v < def.minValue || v > def.maxValue)
            return makeError(ErrorKind::BadValue, "invalid property value " + value.toText());
    }

    // ListIndex has no upper bound of its own; the item count supplies it: with three items 2 is
    // accepted and 3 refused, while -1 chooses nothing.
    if (name == "ListIndex") {
        const int32_t i = value.toInt();
        if (i >= int32_t(m_items.size()))
            return makeError(ErrorKind::BadValue, "invalid property value " + std::to_string(i));
        // Taken before storing, so the Click notice fires only when the position really changes,
        // not when the same index is set again.
        const bool moved = m_values[size_t(index)].toInt() != i;
        store(index, value);
        // A combo box's Text follows the chosen item, or becomes empty for -1.
        if (m_kind == ControlKind::ComboBox)
            store(info().indexOf("Text"), Value(i >= 0 ? m_items[size_t(i)] : std::string()));
        if (moved)
            m_form.notify(*this, ListClickNotice);
        return {};
    }
    if (name == "TabIndex") {
        // Announced even when the number stays: the control still moves ahead of its equals.
        m_tabIndexStamp = m_form.nextTabIndexStamp();
        // store skips an equal value, so this is the only announcement when the number stays the
        // same.
        if (m_values[size_t(index)] == value)
            m_form.notify(*this, name);
    }
    // Setting a combo's Text chooses the first item equal to it, or -1 if none matches; that
    // ListIndex is stored directly, without the Click notice an assigned ListIndex raises.
    if (name == "Text" && m_kind == ControlKind::ComboBox) {
        store(index, value);
        const auto it = std::find(m_items.begin(), m_items.end(), value.text());
        store(info().indexOf("ListIndex"), Value(int32_t(it == m_items.end() ? -1 : it - m_items.begin())));
        return {};
    }
    // Only switching on has this effect: each other option button in the same container that is on
    // is switched off through store, reusing this index because every option button shares one
    // property layout.
    if (name == "Value" && m_kind == ControlKind::OptionButton && value.toBool()) {
        // Option buttons are exclusive within their container.
        for (const auto &other : m_form.controls()) {
            if (other.get() != this && other->kind() == ControlKind::OptionButton
                && other->container() == m_container && other->boolean("Value")) {
                other->store(index, Value(false));
            }
        }
    }

    // Only real changes count. State 0 or 1 becomes the resting look and other states leave it; a
    // caption or size change records the font as it stands, which these properties do not alter.
    if (m_kind == ControlKind::FlatButton && !(m_values[size_t(index)] == value)) {
        if (name == "State" && (value.toInt() == 0 || value.toInt() == 1))
            m_restingState = value.toInt();
        else if (name == "Caption" || name == "Width" || name == "Height")
            m_captionCentredIn = fontValues();
    }

    // Stored before the resizing below, so the measuring and fitting read the new value.
    store(index, std::move(value));

    // startsWith covers all six Font* properties.
    if (m_kind == ControlKind::Label
        && (name == "Caption" || name == "AutoSize" || name == "WordWrap" || startsWith(name, "Font"))) {
        autoSizeLabel();
    } else if ((m_kind == ControlKind::Image && (name == "Picture" || name == "Stretch"))
               || (m_kind == ControlKind::PictureBox && (name == "Picture" || name == "AutoSize"))) {
        fitToPicture();
    }
    return {};
}

void Control::store(int index, Value value)
{
    if (index < 0)
        return;
    Value &slot = m_values[size_t(index)];
    if (slot == value)
        return;
    slot = std::move(value);
    m_form.notify(*this, info().property(index).name);
}

void Control::autoSizeLabel()
{
    // Does nothing while the form suspends auto-sizing, without a measurer, or with AutoSize off.
    if (m_kind != ControlKind::Label || m_form.autoSizeSuspended() || !m_form.captionMeasurer()
        || !boolean("AutoSize"))
        return;
    // With WordWrap on, the current width is passed to the measurer and kept, and only the height
    // follows; otherwise both follow the caption. The sizes go through store, so they are
    // announced but not range-checked and do not call this method again.
    const bool wrap = boolean("WordWrap");
    const SizeTwips size = m_form.captionMeasurer()(*this, wrap, number("Width"));
    if (!wrap)
        store(info().indexOf("Width"), Value(size.width));
    store(info().indexOf("Height"), Value(size.height));
}

void Control::fitToPicture()
{
    // Does nothing without a picture. An Image takes the picture's size when not stretched, a
    // PictureBox when AutoSize is on; a picture 32 pixels wide gives a Width of 32 ×
    // TwipsPerPixel.
    const PicturePtr pic = get("Picture").picture();
    if (!pic)
        return;
    const bool fits = m_kind == ControlKind::Image ? !boolean("Stretch") : boolean("AutoSize");
    if (!fits)
        return;
    store(info().indexOf("Width"), Value(pic->widthPx * TwipsPerPixel));
    store(info().indexOf("Height"), Value(pic->heightPx * TwipsPerPixel));
}

void Control::addItem(std::string item, int index)
{
    // A negative index or one past the end appends; an index equal to the count also ends up at
    // the end, through insert.
    if (index < 0 || size_t(index) > m_items.size()) {
        m_items.push_back(std::move(item));
    } else {
        m_items.insert(m_items.begin() + index, std::move(item));
        // The chosen entry stays chosen when an item goes in before it.
        const int li = info().indexOf("ListIndex");
        if (li >= 0) {
            // Example: items a, b, c with ListIndex 1 (b); inserting at 1 moves ListIndex to 2,
            // inserting at 2 leaves it. The new index is stored, so no Click notice is raised.
            const int32_t cur = m_values[size_t(li)].toInt();
            if (cur >= index)
                store(li, Value(cur + 1));
        }
    }
    m_form.notify(*this, "List");
}

void Control::removeItem(int index)
{
    // An out-of-range index is ignored without a report.
    if (index < 0 || size_t(index) >= m_items.size())
        return;
    m_items.erase(m_items.begin() + index);
    const int li = info().indexOf("ListIndex");
    if (li >= 0) {
        // Removing the chosen item leaves nothing chosen; removing one before it shifts it down,
        // so ListIndex 2 becomes 1 when item 0 goes.
        const int32_t cur = m_values[size_t(li)].toInt();
        if (cur == index)
            store(li, Value(-1));
        else if (cur > index)
            store(li, Value(cur - 1));
    }
    m_form.notify(*this, "List");
}

void Control::restoreValue(int index, Value value)
{
    if (index >= 0 && size_t(index) < m_values.size())
        store(index, std::move(value));
}

void Control::restoreItems(std::vector<std::string> items)
{
    // An identical list is not announced again.
    if (items == m_items)
        return;
    m_items = std::move(items);
    m_form.notify(*this, "List");
}

void Control::clearItems()
{
    m_items.clear();
    const int li = info().indexOf("ListIndex");
    // ListIndex is announced only if it was not already -1; "List" is announced every time.
    if (li >= 0)
        store(li, Value(-1));
    m_form.notify(*this, "List");
}

void Control::setItems(std::vector<std::string> items)
{
    m_items = std::move(items);
    const int li = info().indexOf("ListIndex");
    // The list index is reset to -1 exactly as in clearItems.
    if (li >= 0)
        store(li, Value(-1));
    m_form.notify(*this, "List");
}

Status Control::zorder(int position)
{
    // Position 0 asks the form to bring the control to the front and 1 to send it back; the window
    // itself and any other number are refused.
    if (isWindow())
        return makeError(ErrorKind::NoSuchProperty, "the window has no z-order");
    if (position != 0 && position != 1)
        return makeError(ErrorKind::BadValue, "invalid z-order position " + std::to_string(position));
    m_form.moveInZOrder(*this, position == 0);
    return {};
}

} // namespace bd
