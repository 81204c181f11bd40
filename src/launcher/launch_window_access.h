#pragma once

#include "core/control.h"

#include <string>
#include <string_view>

namespace bd {

// What assistive technology (a screen reader, a switch device) is told about the launch window's
// controls, and which of them a student reaches with the keyboard. Names are in the data files'
// code page, like every caption.
enum class AccessRole {
    Window,
    Button,
    Link,
    CheckBox,
    RadioButton,
    List,
    ComboBox,
    Text,       // a label that only shows text
    Graphic,    // an image that runs nothing
    Group,      // a panel
    TextBox,
    Decoration, // backdrops, dividers, arrow glyphs, a title's shadow: nothing to read
};

struct AccessInfo
{
    AccessRole role = AccessRole::Decoration;
    std::string name;
    std::string description;
};

AccessInfo accessInfo(const Control &control);

// True for a control whose click runs something: an action control with a non-empty action
// string (its Tag, else its Caption), or a button of the window's own (panel buttons, the
// category arrows). Images without a Tag, which only play the click sound, are not.
bool runsSomethingOnClick(const Control &control);

// Labels that carry nothing to read: no caption, a symbol font's glyph, or the shadow of the
// label lying over it with the same caption.
bool isDecoration(const Control &control);

// "&Start" reads "Start", "A && B" reads "A & B".
std::string withoutAccessKeyMarkers(std::string_view caption);
// The control's name as words: "imgScoreHistory" reads "Score History", "imgLink3" "Link 3".
std::string readableName(std::string_view controlName);

} // namespace bd
