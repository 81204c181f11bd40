/*
 * Describes each control kind's properties and finds them by name regardless of letter case. build
 * assembles a kind's list from shared groups (place, interactive, font, pointer, list) plus
 * entries of the kind's own, and kindInfo builds all fourteen lists once, on first use, and hands
 * out references to them. KindInfo keeps the list in its given order, since that is the order of a
 * control's stored values, and indexes it with an open-addressing table keyed by a case-folded
 * FNV-1a hash. The small predicates sort kinds into windowless and container kinds and check
 * pointer numbers.
 */
#include "control_kind.h"

#include "strings.h"

#include <algorithm>
#include <array>

namespace bd {

bool isWindowless(ControlKind kind)
{
    return kind == ControlKind::Label || kind == ControlKind::Image || kind == ControlKind::Shape
           || kind == ControlKind::Timer;
}

bool isContainerKind(ControlKind kind)
{
    return kind == ControlKind::PictureBox || kind == ControlKind::Window;
}

bool isValidPointerKind(int32_t kind)
{
    // Pointer numbers 0 to 15 and PointerCustom pass; negative numbers and anything between 15 and
    // PointerCustom fail.
    return (kind >= 0 && kind <= 15) || kind == PointerCustom;
}

namespace {

uint32_t foldedHash(std::string_view name)
{
    // FNV-1a over the lower-cased bytes, so names that differ only in letter case hash alike,
    // which the lookup depends on.
    uint32_t h = 2166136261u;
    for (char c : name)
        h = (h ^ uint8_t(lowerChar(c))) * 16777619u;
    return h;
}

bool equalsFolded(std::string_view lower, std::string_view any)
{
    // The first argument must already be lower case; only the second is folded, so stored names
    // are lowered once, at construction.
    if (lower.size() != any.size())
        return false;
    for (size_t i = 0; i < any.size(); ++i) {
        if (lower[i] != lowerChar(any[i]))
            return false;
    }
    return true;
}

} // namespace

KindInfo::KindInfo(std::vector<PropertyDef> props)
    : m_props(std::move(props))
{
    // The table is a power of two at least twice the property count and never under 8, so it is at
    // most half full and every probe chain ends at an empty slot; 25 properties need 50 and get 64
    // slots. The power of two lets & (capacity - 1) stand in for the remainder.
    size_t capacity = 8;
    while (capacity < m_props.size() * 2)
        capacity *= 2;
    m_slots.assign(capacity, -1);
    for (size_t i = 0; i < m_props.size(); ++i) {
        m_lowerNames.push_back(toLower(m_props[i].name));
        size_t slot = foldedHash(m_props[i].name) & (capacity - 1);
        // Linear probing: a taken slot passes the property on to the next one, wrapping round.
        // With a duplicate name the first copy sits earlier in the chain, so lookups find that
        // one.
        while (m_slots[slot] >= 0)
            slot = (slot + 1) & (capacity - 1);
        m_slots[slot] = int(i);
    }
}

int KindInfo::indexOf(std::string_view name) const
{
    // Walks the same probe chain as construction; an empty slot means the name is absent and gives
    // -1. The loop always stops because at least half the slots are empty.
    const size_t mask = m_slots.size() - 1;
    for (size_t slot = foldedHash(name) & mask;; slot = (slot + 1) & mask) {
        const int index = m_slots[slot];
        if (index < 0)
            return -1;
        if (equalsFolded(m_lowerNames[size_t(index)], name))
            return index;
    }
}

namespace {

using P = PropertyDef;
using T = PropType;
using Props = std::vector<PropertyDef>;

void add(Props &to, const Props &more)
{
    to.insert(to.end(), more.begin(), more.end());
}

Props fontProps()
{
    // The fields after the default are, in order, whether a script may set the property and its
    // lowest and highest value, the ones assign checks; FontSize thus takes 1 to 2160.
    return {
        P{"FontName", T::Text, Value("Tahoma")},
        P{"FontSize", T::Number, Value(8.25), true, 1, 2160},
        P{"FontBold", T::Boolean, Value(false)},
        P{"FontItalic", T::Boolean, Value(false)},
        P{"FontUnderline", T::Boolean, Value(false)},
        P{"FontStrikethru", T::Boolean, Value(false)},
    };
}

Props placeProps()
{
    // Name cannot be set at run time; Width and Height have only a lower bound of 0, so negative
    // sizes are refused.
    return {
        P{"Name", T::Text, Value(""), false},
        P{"Left", T::Number, Value(0.0)},
        P{"Top", T::Number, Value(0.0)},
        P{"Width", T::Number, Value(1215.0), true, 0},
        P{"Height", T::Number, Value(375.0), true, 0},
        P{"Visible", T::Boolean, Value(true)},
        P{"Tag", T::Text, Value("")},
    };
}

Props pointerProps()
{
    // MousePointer's bounds admit every number up to PointerCustom, and assign narrows them
    // further with isValidPointerKind; MouseIcon cannot be set by scripts, only through
    // setInitial.
    return {
        P{"MousePointer", T::Integer, Value(0), true, 0, PointerCustom},
        P{"MouseIcon", T::Picture, Value(), false},
    };
}

Props interactiveProps()
{
    return {
        P{"Enabled", T::Boolean, Value(true)},
        P{"TabIndex", T::Integer, Value(0), true, 0, 32767},
        P{"ToolTipText", T::Text, Value("")},
    };
}

Props listProps()
{
    // ListIndex has only a lower bound, -1 for nothing chosen; assign checks the upper end against
    // the item count. ListCount is read from the items, so its stored 0 never changes through
    // assign.
    return {
        P{"ListIndex", T::Integer, Value(-1), true, -1},
        P{"ListCount", T::Integer, Value(0), false},
    };
}

// Place, tab order, font and pointer: what most kinds share (the flat button has no pointer).
Props standardProps()
{
    // The groups are appended in this order, so every kind built on standardProps shares the same
    // leading indexes.
    Props p = placeProps();
    add(p, interactiveProps());
    add(p, fontProps());
    add(p, pointerProps());
    return p;
}

KindInfo build(ControlKind kind)
{
    Props p;
    // Each case starts from a shared group or a complete list of its own and appends the kind's
    // extra entries.
    switch (kind) {
    case ControlKind::Window:
        // The window has no TabIndex or ToolTipText, and its Icon, MaxButton and MinButton cannot
        // be set at run time.
        p = {
            P{"Name", T::Text, Value("frm2"), false},
            P{"Caption", T::Text, Value("")},
            P{"Left", T::Number, Value(0.0)},
            P{"Top", T::Number, Value(0.0)},
            P{"Width", T::Number, Value(11280.0), true, 0},
            P{"Height", T::Number, Value(7455.0), true, 0},
            P{"WindowState", T::Integer, Value(0), true, 0, 2},
            P{"BorderStyle", T::Integer, Value(1), true, 0, 5},
            P{"BackColor", T::Color, Value(systemColor(SysButtonFace))},
            P{"ForeColor", T::Color, Value(systemColor(SysButtonText))},
            P{"Enabled", T::Boolean, Value(true)},
            P{"Visible", T::Boolean, Value(true)},
            P{"Tag", T::Text, Value("")},
            P{"AutoRedraw", T::Boolean, Value(false)},
            P{"Icon", T::Picture, Value(), false},
            P{"MaxButton", T::Boolean, Value(false), false},
            P{"MinButton", T::Boolean, Value(true), false},
        };
        add(p, fontProps());
        add(p, pointerProps());
        break;
    case ControlKind::Label:
        p = standardProps();
        // Changing Caption, AutoSize, WordWrap or any Font* entry makes assign measure the label
        // again.
        add(p, {
                   P{"Caption", T::Text, Value("")},
                   P{"Alignment", T::Integer, Value(0), true, 0, 2},
                   P{"AutoSize", T::Boolean, Value(false)},
                   P{"BackStyle", T::Integer, Value(1), true, 0, 1},
                   P{"BackColor", T::Color, Value(systemColor(SysButtonFace))},
                   P{"ForeColor", T::Color, Value(systemColor(SysButtonText))},
                   P{"BorderStyle", T::Integer, Value(0), true, 0, 1},
                   P{"WordWrap", T::Boolean, Value(false)},
                   P{"UseMnemonic", T::Boolean, Value(true)},
               });
        break;
    case ControlKind::Image:
        p = placeProps();
        add(p, pointerProps());
        // No font and no tab order; Stretch and Picture decide in fitToPicture whether the image
        // takes the picture's size.
        add(p, {
                   P{"Enabled", T::Boolean, Value(true)},
                   P{"ToolTipText", T::Text, Value("")},
                   P{"BorderStyle", T::Integer, Value(0), true, 0, 1},
                   P{"Stretch", T::Boolean, Value(false)},
                   P{"Picture", T::Picture, Value(), false},
               });
        break;
    case ControlKind::FlatButton:
        // The program's own control: no pointer, colour or back-style properties of its own.
        p = placeProps();
        add(p, interactiveProps());
        add(p, fontProps());
        // State is given no bounds here; assign treats only 0 and 1 as resting looks.
        add(p, {
                   P{"Caption", T::Text, Value("xpcmdbutton")},
                   P{"State", T::Integer, Value(0)},
               });
        break;
    case ControlKind::CommandButton:
        p = standardProps();
        // Style cannot be set at run time.
        add(p, {
                   P{"Caption", T::Text, Value("")},
                   P{"BackColor", T::Color, Value(systemColor(SysButtonFace))},
                   P{"Style", T::Integer, Value(0), false, 0, 1},
               });
        break;
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
        p = standardProps();
        add(p, {
                   P{"Caption", T::Text, Value("")},
                   P{"Alignment", T::Integer, Value(0), true, 0, 1},
                   P{"BackColor", T::Color, Value(systemColor(SysButtonFace))},
                   P{"ForeColor", T::Color, Value(systemColor(SysButtonText))},
               });
        // A check box's Value is a number from 0 to 2, an option button's a Boolean, which assign
        // keeps exclusive within a container.
        if (kind == ControlKind::CheckBox)
            p.push_back(P{"Value", T::Integer, Value(0), true, 0, 2});
        else
            p.push_back(P{"Value", T::Boolean, Value(false)});
        break;
    case ControlKind::ListBox:
    case ControlKind::ComboBox:
    case ControlKind::FileListBox:
        p = standardProps();
        add(p, listProps());
        add(p, {
                   P{"BackColor", T::Color, Value(systemColor(SysWindowBackground))},
                   P{"ForeColor", T::Color, Value(systemColor(SysWindowText))},
               });
        if (kind == ControlKind::ComboBox) {
            // A drop-down's height follows its font; the toolkit refuses to set it.
            p[size_t(KindInfo(p).indexOf("Height"))].settable = false;
            add(p, {
                       P{"Text", T::Text, Value("")},
                       P{"Style", T::Integer, Value(0), false, 0, 2},
                   });
        } else if (kind == ControlKind::ListBox) {
            // Not settable: property() derives a list box's Text from ListIndex.
            p.push_back(P{"Text", T::Text, Value(""), false});
        } else {
            // The file list gets Path and Pattern where the other list kinds get Text.
            add(p, {
                       P{"Path", T::Text, Value("")},
                       P{"Pattern", T::Text, Value("*.*")},
                   });
        }
        break;
    case ControlKind::TextBox:
        p = standardProps();
        add(p, {
                   P{"Text", T::Text, Value("")},
                   P{"Alignment", T::Integer, Value(0), true, 0, 2},
                   P{"BackColor", T::Color, Value(systemColor(SysWindowBackground))},
                   P{"ForeColor", T::Color, Value(systemColor(SysWindowText))},
                   P{"BorderStyle", T::Integer, Value(1), true, 0, 1},
                   P{"Locked", T::Boolean, Value(false)},
                   P{"MultiLine", T::Boolean, Value(false), false},
               });
        break;
    case ControlKind::PictureBox:
        p = standardProps();
        add(p, {
                   P{"BackColor", T::Color, Value(systemColor(SysButtonFace))},
                   P{"ForeColor", T::Color, Value(systemColor(SysButtonText))},
                   P{"BorderStyle", T::Integer, Value(1), true, 0, 1},
                   P{"AutoRedraw", T::Boolean, Value(false)},
                   P{"AutoSize", T::Boolean, Value(false)},
                   P{"Picture", T::Picture, Value(), false},
               });
        break;
    case ControlKind::Timer:
        // A timer has no size, font or pointer entries; Interval runs from 0 to 65535.
        p = {
            P{"Name", T::Text, Value(""), false},
            P{"Left", T::Number, Value(0.0)},
            P{"Top", T::Number, Value(0.0)},
            P{"Tag", T::Text, Value("")},
            P{"Enabled", T::Boolean, Value(true)},
            P{"Interval", T::Integer, Value(0), true, 0, 65535},
        };
        break;
    case ControlKind::Shape:
        p = placeProps();
        // BorderWidth starts at 1 and takes up to 8192; Shape selects among six forms, 0 to 5.
        add(p, {
                   P{"BackStyle", T::Integer, Value(0), true, 0, 1},
                   P{"BackColor", T::Color, Value(systemColor(SysWindowBackground))},
                   P{"BorderStyle", T::Integer, Value(1), true, 0, 6},
                   P{"BorderColor", T::Color, Value(systemColor(SysWindowText))},
                   P{"BorderWidth", T::Integer, Value(1), true, 1, 8192},
                   P{"Shape", T::Integer, Value(0), true, 0, 5},
               });
        break;
    }
    return KindInfo(std::move(p));
}

} // namespace

const KindInfo &kindInfo(ControlKind kind)
{
    // Built once, on the first call, and kept for the rest of the run; the entries must follow
    // ControlKind's numeric order, since the kind's value indexes the array.
    static const std::array<KindInfo, 14> infos = {
        build(ControlKind::Window),      build(ControlKind::Label),        build(ControlKind::Image),
        build(ControlKind::FlatButton),  build(ControlKind::CommandButton), build(ControlKind::CheckBox),
        build(ControlKind::OptionButton), build(ControlKind::ListBox),     build(ControlKind::ComboBox),
        build(ControlKind::TextBox),     build(ControlKind::PictureBox),   build(ControlKind::Timer),
        build(ControlKind::FileListBox), build(ControlKind::Shape),
    };
    return infos[size_t(kind)];
}

} // namespace bd
