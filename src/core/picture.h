#pragma once

#include <memory>
#include <string>

namespace bd {

// A decoded picture as the model sees it: where it came from, its encoded bytes (the view
// decodes them again for display) and its natural size in pixels.
struct Picture
{
    std::string sourcePath;
    std::string data;
    int widthPx = 0;
    int heightPx = 0;
    // The platform's decoded form, opaque here: it spares the display a second decode.
    std::shared_ptr<const void> decoded;
};

using PicturePtr = std::shared_ptr<const Picture>;

// The link cursor is a pointing hand that the platform draws; the model knows it by this name
// and size. Its hot spot is the finger tip, so a click lands where the finger points rather
// than at the image's corner.
inline constexpr const char *LinkCursorResource = ":/cursors/link";
inline constexpr int LinkCursorSize = 32;
inline constexpr int LinkCursorHotSpotX = 12;
inline constexpr int LinkCursorHotSpotY = 1;

} // namespace bd
