#pragma once

#include "designer/property_editor.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace bd {

// frmValue: edits sizes, positions, the font size and the tab index with a horizontal scroll
// bar and a text box that follow each other. Every change writes the text box's text into the
// control, the row's value box and the frame. Rewriting the text from inside a change (an empty
// text becoming "0", a clamp, the scroll bar catching up) runs the change again on the new text
// before the outer run goes on, so all of them end up showing the same value.
class NumericEditor : public PropertyEditor
{
public:
    static constexpr int32_t Minimum = -32767;
    static constexpr int32_t Maximum = 32767;
    static constexpr int32_t SmallStep = 1;
    static constexpr int32_t LargeStep = 10;
    static constexpr std::string_view MinimumLabel = "| -32,767 ";
    static constexpr std::string_view MaximumLabel = "32,767 |";

    NumericEditor(PropertyGrid &grid, int row);

    // Whether the scroll bar can stand at a value; the grid refuses to open the editor otherwise.
    static bool holds(int64_t value) { return value >= Minimum && value <= Maximum; }

    int32_t scrollValue() const { return m_scrollValue; }
    const std::string &text() const { return m_text; }

    // A step, a page or a drag of the thumb, or the grid putting the current value in when it
    // opens the editor. Values beyond the range stop at its ends.
    void setScrollValue(int32_t value);
    // A change of the text box.
    void setText(std::string text);

private:
    void scrollChanged();
    void textChanged();
    void replaceText(std::string text);

    int32_t m_scrollValue = 0;
    std::string m_text;
};

// The whole number a text converts to, a half going to the even neighbour; nothing when the
// whole text is not a number ("-", "abc", "12abc") or the number is beyond a 32-bit integer.
std::optional<int32_t> wholeNumber(std::string_view text);

} // namespace bd
