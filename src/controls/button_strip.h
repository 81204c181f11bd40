#pragma once

#include <QImage>

namespace bd {

// The flat button's five looks side by side, each cell 18 x 21 pixels:
// 0 normal, 1 pressed, 2 disabled, 3 hover, 4 focused.
inline constexpr int ButtonStripCellCount = 5;
inline constexpr int ButtonStripCellWidth = 18;
inline constexpr int ButtonStripCellHeight = 21;

// The whole 90 x 21 strip, drawn on first use and kept for the life of the program.
const QImage &buttonStrip();

// One cell of the strip; a null image for a cell number outside 0..4.
QImage buttonStripCell(int cell);

} // namespace bd
