#pragma once

#include "core/value.h"

#include <string>
#include <string_view>

namespace bd {

// A pixel count the author types for the multi-object tool's move and resize pads. The text
// is rewritten on every change, so it always holds 0 or a number from 1 to 99, or such a whole
// number followed by its decimal point while the author is on the way to a fraction.
class PrecisionBox
{
public:
    static constexpr int MaxPixels = 99;

    const std::string &text() const { return m_text; }
    // Takes the box's new text and returns what the box shows from now on; the window puts
    // that back into its text box (without reacting to its own change).
    const std::string &setText(std::string_view typed);
    // Read at every press of a pad arrow.
    double pixels() const { return leadingNumber(m_text); }

private:
    std::string m_text = "1";
};

// The rewrite a precision box applies to any text it is given.
std::string normalizePrecisionText(std::string_view typed);

} // namespace bd
