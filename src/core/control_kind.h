#pragma once

#include "value.h"

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace bd {

// The control kinds the launch window is built from. FlatButton is the program's own button.
enum class ControlKind {
    Window,
    Label,
    Image,
    FlatButton,
    CommandButton,
    CheckBox,
    OptionButton,
    ListBox,
    ComboBox,
    TextBox,
    PictureBox,
    Timer,
    FileListBox,
    Shape,
};

// Labels, images and the rectangle shape are drawn by their container and always sit beneath
// the windowed controls of the same container, whatever their order.
bool isWindowless(ControlKind kind);
bool isContainerKind(ControlKind kind);

struct PropertyDef
{
    const char *name;
    PropType type;
    Value defaultValue;
    bool settable = true; // at run time, by name
    int32_t minValue = std::numeric_limits<int32_t>::min();
    int32_t maxValue = std::numeric_limits<int32_t>::max();
};

// The property table of one kind: names, types, defaults, and a case-insensitive lookup.
class KindInfo
{
public:
    explicit KindInfo(std::vector<PropertyDef> props);
    int indexOf(std::string_view name) const; // -1 when the kind lacks the property
    const std::vector<PropertyDef> &properties() const { return m_props; }
    const PropertyDef &property(int index) const { return m_props[size_t(index)]; }

private:
    std::vector<PropertyDef> m_props;
    // Open addressing over the case-folded names: lookups by name sit on every script line,
    // every view refresh and every template default, so they neither allocate nor sort.
    std::vector<std::string> m_lowerNames;
    std::vector<int> m_slots; // -1 empty, else an index into m_props
};

const KindInfo &kindInfo(ControlKind kind);

// Pointer kinds the toolkit knows: 0 to 15, and 99 for the control's own pointer image.
// Layout units: 1/1440 inch. The designer and the views count a pixel as 15 of them, whatever
// the display.
inline constexpr double TwipsPerPixel = 15.0;

constexpr int32_t PointerCustom = 99;
constexpr int32_t PointerHourglass = 11;
constexpr int32_t PointerSizeAll = 15;
bool isValidPointerKind(int32_t kind);

// System colour indexes the template uses.
constexpr int SysWindowBackground = 5;
constexpr int SysWindowText = 8;
constexpr int SysButtonFace = 15;
constexpr int SysGrayText = 17;
constexpr int SysButtonText = 18;

} // namespace bd
