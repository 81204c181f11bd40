#pragma once

#include "core/form.h"
#include "core/picture.h"
#include "platform/platform.h"

namespace bd {

// The launch window every launcher starts from. Designs never add or remove controls; scripts,
// action strings and linked-image file names address these controls by name, so the names and
// their order are part of the file formats.
constexpr int TemplateControlCount = 144;

// The window's outer size, frame included.
constexpr double TemplateWindowWidth = 11280;
constexpr double TemplateWindowHeight = 7455;

// Fills an empty form (whose window is frm2) with the 144 template controls, in the template's
// control order (front to back within each container), and gives the window and every control
// its template defaults.
void buildLaunchWindow(Form &form);
// The same, with AutoSize captions measured by the platform: how every window that shows or
// saves a design starts.
void buildLaunchWindow(Form &form, Platform &platform);

// The one shared picture that stands for the link cursor. The model only needs its identity and
// size; the Qt layer draws the real cursor from the resource.
PicturePtr linkCursorPicture();

} // namespace bd
