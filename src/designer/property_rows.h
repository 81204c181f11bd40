#pragma once

#include "core/value.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace bd {

// How a row of the property grid is edited.
enum class EditorKind {
    Choice,  // frmCombo: pick a name from a list
    Text,    // frmText: a multi-line text
    Numeric, // frmValue: a scroll bar and a number
    Action,  // frmAdvCombo: the action string, with the commands to insert
    Colour,  // the colour dialog
};

// The two colour swatches beside the names of the BackColor and ForeColor rows.
enum class Swatch { Back, Fore };

struct GridRow
{
    const char *property; // the name label's caption, and the name the property is read under
    EditorKind editor;
    std::span<const char *const> choices; // in the order they are added; the editors sort them
};

inline constexpr int GridRowCount = 26;

// The grid's fixed rows, the same for every control.
const std::array<GridRow, GridRowCount> &gridRows();

inline constexpr int BackColorRow = 2;
inline constexpr int FontNameRow = 9;
inline constexpr int ForeColorRow = 13;
inline constexpr int IndexRow = 15;
inline constexpr int LeftRow = 16;
inline constexpr int TagRow = 19;
inline constexpr int TopRow = 22;

// The row whose name a swatch sits beside, and the swatch of a row (none for most rows).
int swatchRow(Swatch swatch);
std::optional<Swatch> rowSwatch(int row);

// The commands the action editor offers, in the order they are added. The braces are meant to
// be overwritten by the author; "<CLOSE NEXT>|" carries its separator because it always
// precedes another command.
inline constexpr std::array<const char *, 14> ActionCommands = {
    "<CLOSE>",
    "<OPTIONS>",
    "<CATEGORIES>",
    "<VIEW SCORE>",
    "<DELETE SCORE>",
    "<ABOUT>",
    "<LAUNCH LEARNING MODE>",
    "<LAUNCH CERTIFICATION MODE>",
    "<LAUNCH FLASHCARD MODE>",
    "<ALERT> {text}",
    "<BEHAVIOR> f.{control}.{property} {value}",
    "<RELOAD CONFIG>",
    "<CLOSE NEXT>|",
    "<EXECUTE>",
};

// The number a choice name stands for, whatever the row it is picked in ("Center" is 2 and so
// is "Cross"); nothing for a text that is none of the names (a font name).
std::optional<int32_t> choiceNumber(std::string_view name);
// What the choice editor writes for a picked text: its number, or the text itself.
Value choiceValue(std::string_view text);

// Texts the grid shows in its message box.
inline constexpr std::string_view UnsupportedPropertyText = "This control does not support the selected property";
inline constexpr std::string_view UnsupportedPropertyTitle = "Unsupported Property";

} // namespace bd
