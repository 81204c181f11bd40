#include "designer/property_rows.h"

#include "launcher/config_script.h"

namespace bd {

namespace {

constexpr std::array<const char *, 3> AlignmentChoices = {"Left Justify", "Right Justify", "Center"};
constexpr std::array<const char *, 2> BooleanChoices = {"False", "True"};
constexpr std::array<const char *, 2> BackStyleChoices = {"Transparent", "Opaque"};
constexpr std::array<const char *, 2> BorderStyleChoices = {"None", "Fixed Single"};
constexpr std::array<const char *, 17> PointerChoices = {
    "Default",   "Arrow",    "Cross",      "I-Beam",   "Icon",    "Size",
    "Size NE SW", "Size N S", "Size NW SE", "Size W E", "Up Arrow", "Hourglass",
    "No Drop",   "Arrow and Hourglass", "Arrow and Question", "Size All", "Hand",
};

using E = EditorKind;

// The grid lists the properties in the order the multi-object tool does.
const std::array<GridRow, GridRowCount> Rows = {{
    {EditableProperties[0], E::Choice, AlignmentChoices}, // Alignment
    {EditableProperties[1], E::Choice, BooleanChoices}, // AutoSize
    {EditableProperties[2], E::Colour, {}}, // BackColor
    {EditableProperties[3], E::Choice, BackStyleChoices}, // BackStyle
    {EditableProperties[4], E::Choice, BorderStyleChoices}, // BorderStyle
    {EditableProperties[5], E::Text, {}}, // Caption
    {EditableProperties[6], E::Choice, BooleanChoices}, // Enabled
    {EditableProperties[7], E::Choice, BooleanChoices}, // FontBold
    {EditableProperties[8], E::Choice, BooleanChoices}, // FontItalic
    // The screen's fonts are added when the editor opens.
    {EditableProperties[9], E::Choice, {}}, // FontName
    {EditableProperties[10], E::Choice, BooleanChoices}, // FontUnderline
    {EditableProperties[11], E::Choice, BooleanChoices}, // FontStrikethru
    {EditableProperties[12], E::Numeric, {}}, // FontSize
    {EditableProperties[13], E::Colour, {}}, // ForeColor
    {EditableProperties[14], E::Numeric, {}}, // Height
    {EditableProperties[15], E::Numeric, {}}, // Index
    {EditableProperties[16], E::Numeric, {}}, // Left
    {EditableProperties[17], E::Choice, PointerChoices}, // MousePointer
    {EditableProperties[18], E::Numeric, {}}, // TabIndex
    {EditableProperties[19], E::Action, ActionCommands}, // Tag
    {EditableProperties[20], E::Text, {}}, // Text
    {EditableProperties[21], E::Text, {}}, // ToolTipText
    {EditableProperties[22], E::Numeric, {}}, // Top
    {EditableProperties[23], E::Choice, BooleanChoices}, // Visible
    {EditableProperties[24], E::Choice, BooleanChoices}, // WordWrap
    {EditableProperties[25], E::Numeric, {}}, // Width
}};

struct ChoiceName
{
    std::string_view name;
    int32_t number;
};

// One table for every choice row: the editor turns a name into its number without knowing which
// row it serves. "True" is 1 rather than the toolkit's -1: a Boolean property takes any
// non-zero number as true.
constexpr std::array<ChoiceName, 26> ChoiceNumbers = {{
    {"False", 0},      {"Left Justify", 0}, {"Transparent", 0}, {"Default", 0},
    {"None", 0},       {"True", 1},         {"Right Justify", 1}, {"Opaque", 1},
    {"Arrow", 1},      {"Fixed Single", 1}, {"Center", 2},      {"Cross", 2},
    {"I-Beam", 3},     {"Icon", 4},         {"Size", 5},        {"Size NE SW", 6},
    {"Size N S", 7},   {"Size NW SE", 8},   {"Size W E", 9},    {"Up Arrow", 10},
    {"Hourglass", 11}, {"No Drop", 12},     {"Arrow and Hourglass", 13},
    {"Arrow and Question", 14}, {"Size All", 15}, {"Hand", 99},
}};

} // namespace

const std::array<GridRow, GridRowCount> &gridRows()
{
    return Rows;
}

int swatchRow(Swatch swatch)
{
    return swatch == Swatch::Back ? BackColorRow : ForeColorRow;
}

std::optional<Swatch> rowSwatch(int row)
{
    if (row == BackColorRow)
        return Swatch::Back;
    if (row == ForeColorRow)
        return Swatch::Fore;
    return std::nullopt;
}

std::optional<int32_t> choiceNumber(std::string_view name)
{
    for (const ChoiceName &c : ChoiceNumbers) {
        if (c.name == name)
            return c.number;
    }
    return std::nullopt;
}

Value choiceValue(std::string_view text)
{
    if (const auto number = choiceNumber(text))
        return Value(*number);
    return Value(std::string(text));
}

} // namespace bd
