#pragma once

#include <Qt>

namespace bd {

// Hosts written for the classic forms toolkit read mouse and key events in its codes, so the
// custom controls report them that way rather than in Qt's enums.

// 1 left, 2 right, 4 middle; 0 for any other button.
int classicButton(Qt::MouseButton button);
// The same bits for every button held, as a mouse move reports them.
int classicButtons(Qt::MouseButtons buttons);
// 1 Shift, 2 Ctrl, 4 Alt.
int classicShift(Qt::KeyboardModifiers modifiers);
// The virtual-key code of a Qt key: letters and digits keep their upper-case character code,
// so the character of the code can be compared with an access key. Keys with no classic code
// give 0.
int classicKeyCode(int qtKey);

} // namespace bd
