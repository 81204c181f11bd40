#pragma once

#include "core/form.h"
#include "core/folder_layout.h"
#include "core/result.h"
#include "core/zorder_list.h"

#include <array>
#include <string>
#include <string_view>

namespace bd {


enum class ScriptLineKind {
    Comment,    // begins with an apostrophe
    Skipped,    // no dot: blank lines, the section line, anything else without a dot
    FormLine,   // one dot: a property of the window
    ControlLine,
    ZOrderLine,
};

// One line of a configuration script, cut the way the reader cuts it.
struct ScriptLine
{
    ScriptLineKind kind = ScriptLineKind::Skipped;
    std::string control;  // control lines: the second part, exactly as written
    std::string property; // property name, or "zorder" as written
    std::string value;    // everything after the first blank, unchanged
};

ScriptLine parseScriptLine(std::string_view line);

// Carries out one line on the window. Comments and skipped lines succeed without effect.
Status applyScriptLine(Form &form, const ScriptLine &line);

// The 28 properties the writer emits for each control, in the order it emits them.
// The properties an author edits one by one in the designer's grid and for many controls at once
// in the multi-object tool, in the order both list them.
inline constexpr std::array<const char *, 26> EditableProperties = {
    "Alignment",   "AutoSize",  "BackColor", "BackStyle",     "BorderStyle",    "Caption",  "Enabled",
    "FontBold",    "FontItalic", "FontName", "FontUnderline", "FontStrikethru", "FontSize", "ForeColor",
    "Height",      "Index",     "Left",      "MousePointer",  "TabIndex",       "Tag",      "Text",
    "ToolTipText", "Top",       "Visible",   "WordWrap",      "Width",
};

inline constexpr std::array<const char *, 28> WriterVocabulary = {
    "BackStyle", "BackColor",    "BorderStyle",    "Enabled", "FontBold",     "FontItalic", "FontName",
    "FontUnderline", "FontStrikethru", "FontSize", "ForeColor", "Height",    "Index",      "Left",
    "MousePointer", "TabIndex",  "Tag",            "Text",    "ToolTipText",  "Top",        "Stretch",
    "Visible",   "WordWrap",     "Width",          "Caption", "Alignment",    "AutoSize",   "Value",
};

// The selection frame and the three working controls are never written or chosen.
bool isNeverWritten(std::string_view controlName);
// The three panels start hidden in every design: their Visible is never written.
bool isPanelName(std::string_view controlName);

// The whole script text for the window as it stands: one block of property lines per control,
// the four window lines, then the z-order list (given its section line when it lacks one).
// Every line ends in CR LF; saving adds one more CR LF after the text.
std::string writeDesign(const Form &form, const ZOrderList &zorderList);


} // namespace bd
