#pragma once

namespace bd {

// Where the launch window takes its system colours (negative colour values) from: the classic
// light palette that designs are authored against, or the desktop's (a high-contrast theme, say).
enum class SystemColourSource { Classic, Desktop };

} // namespace bd
