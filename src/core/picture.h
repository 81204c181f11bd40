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

} // namespace bd
