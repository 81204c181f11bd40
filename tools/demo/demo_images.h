#pragma once

#include "core/result.h"

#include <string>
#include <vector>

namespace bd::demo {

// A picture the demo links to a control: dep/<prefix>_<control>.<extension>.
struct LinkedImage
{
    std::string control; // "AboutLogo" is the about panel's logo file, not a control
    std::string extension;
    int width = 0;
    int height = 0;
};

const std::vector<LinkedImage> &demoImages();

// Draws every picture of demoImages() into the dep folder. Needs a QGuiApplication. Returns an
// error text, or the empty text.
Status drawDemoImages(const std::string &depFolder, const std::string &prefix, const std::string &testTitle);

} // namespace bd::demo
