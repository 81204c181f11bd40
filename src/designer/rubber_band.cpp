/*
 * Tracks the two corners of a band dragged with the left button, keeping them in layout units. On
 * release it turns them into a selection list for the multi-object tool. Both corners then go back
 * to (0, 0), which marks that no band is on screen.
 */
#include "designer/rubber_band.h"

#include "core/value.h"

#include <algorithm>

namespace bd {

namespace {

BandPoint toLayoutUnits(SurfacePoint at)
{
    return BandPoint{at.x * TwipsPerPixel, at.y * TwipsPerPixel};
}

} // namespace

bool RubberBand::active(MouseButtons buttons) const
{
    return m_context.designing() && (buttons & LeftButton);
}

void RubberBand::mouseDown(MouseButtons button, SurfacePoint at)
{
    if (active(button))
        m_start = toLayoutUnits(at);
}

void RubberBand::mouseMove(MouseButtons buttons, SurfacePoint at)
{
    if (active(buttons))
        m_end = toLayoutUnits(at);
}

std::optional<PixelRect> RubberBand::bandRect() const
{
    // Only the end corner is tested: a press without a move leaves it at (0, 0), so no band is
    // drawn.
    if (m_end.x == 0 && m_end.y == 0)
        return std::nullopt;
    // Always 15 to the pixel, whatever the display, as the band's corners were given.
    const auto pixel = [](double twips) { return int(roundHalfEven(twips / 15)); };
    PixelRect r{pixel(m_start.x), pixel(m_start.y), pixel(m_end.x), pixel(m_end.y)};
    // Normalised whatever way the drag went; e.g. a drag from pixel (40, 30) to (10, 5) gives left
    // 10, top 5, right 40, bottom 30.
    if (r.bottom < r.top)
        std::swap(r.top, r.bottom);
    if (r.right < r.left)
        std::swap(r.left, r.right);
    return r;
}

std::string RubberBand::mouseUp(MouseButtons button, SurfacePoint at)
{
    if (!active(button))
        return {};
    const std::string selection = rubberBandSelection(m_context.surface, m_start, m_end);
    if (selectionOpensMultiTool(selection) && m_context.host)
        m_context.host->openMultiTool(selection);
    // Reset after the tool has returned, so the band stays drawn while it is open.
    m_start = BandPoint{};
    m_end = BandPoint{};
    return selection;
}

} // namespace bd
