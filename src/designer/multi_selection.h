#pragma once

#include <string>
#include <string_view>

namespace bd {

class Form;

// A corner of a rubber band on the design surface, in layout units from the window's client
// area. (0, 0) stands for "no point".
struct BandPoint
{
    double x = 0;
    double y = 0;
};

// The selection list of a rubber band released on the design surface: the name of each caught
// control followed by a comma, in the surface's collection order. A control is caught when its
// top-left corner lies strictly inside the band and it is shown (its own Visible and that of
// the panel holding it); Timer1 is never caught. A band with any coordinate 0 catches nothing.
// Controls inside a panel are placed by their position on the window, not within the panel.
std::string rubberBandSelection(const Form &surface, BandPoint start, BandPoint end);

// Only a list that names a control opens the multi-object tool.
inline bool selectionOpensMultiTool(std::string_view selectionList)
{
    return selectionList.size() > 1;
}

} // namespace bd
