#pragma once

#include "core/form.h"
#include "core/value.h"
#include "designer/selection.h"
#include "designer/design_history.h"
#include "designer/property_editor.h"
#include "designer/property_rows.h"
#include "platform/platform.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bd {

// Where the grid's parts lie, in layout units. The rows sit on a sheet that scrolls inside a
// smaller viewport; the scroll value is the sheet's top, falling from ScrollTop to ScrollBottom.
namespace GridLayout {
inline constexpr double FirstRowTop = 15;
inline constexpr double RowPitch = 300;
inline constexpr double RowHeight = 285;
inline constexpr double NameLeft = 15;
inline constexpr double NameWidth = 1545;
inline constexpr double ValueLeft = 1575;
inline constexpr double ValueWidth = 1125;
inline constexpr double ButtonLeft = 2715;
inline constexpr double ButtonWidth = 225;
inline constexpr const char *ButtonCaption = ".";
inline constexpr double SheetWidth = 3000;
inline constexpr double SheetHeight = 7875;
inline constexpr double ViewportWidth = 3255;
inline constexpr double ViewportHeight = 3645;
inline constexpr int ScrollTop = -30;
inline constexpr int ScrollBottom = -4270;
inline constexpr int ScrollSmallStep = 315;
inline constexpr int ScrollLargeStep = 1260;
inline constexpr int32_t NameBackground = rgb(240, 240, 240);
inline constexpr int32_t SwatchStartColour = rgb(224, 224, 224);

constexpr double rowTop(int row)
{
    return FirstRowTop + RowPitch * row;
}
} // namespace GridLayout

enum class GridChange { ValueBox, Swatch, Scroll };

// The property grid of the control window: 26 fixed rows showing the chosen control's
// properties as text, two colour swatches, and the way into each row's editor. It holds nothing
// but what it shows; it is not told about changes made elsewhere and keeps its texts until the
// next fill.
class PropertyGrid
{
public:
    // Told after every change of what the grid shows: the row of a value box, the row a swatch
    // sits beside, or -1 for the scroll value.
    using Observer = std::function<void(GridChange change, int row)>;
    using FontSource = std::function<std::vector<std::string>()>;

    PropertyGrid(Form &form, Platform &platform, const Selection &selection);

    Form &form() const { return m_form; }
    Platform &platform() const { return m_platform; }
    const Selection &selection() const { return m_selection; }
    // The chosen control, looked up anew on every call.
    Control *chosenControl() const;

    void setObserver(Observer observer) { m_observer = std::move(observer); }
    // Where the editors' sessions and the colour dialog's picks are recorded; nothing: not at all.
    void setHistory(DesignHistory *history) { m_history = history; }
    DesignHistory *history() const { return m_history; }
    // The screen's fonts, in the screen's order, for the FontName row's editor.
    void setFontSource(FontSource source) { m_fonts = std::move(source); }

    // Run once when the control window loads: every value box empty.
    void prepare();

    // Fills every row from the control and frames it. Does nothing while no control is chosen. A row whose property the control lacks stays empty; a swatch whose row is empty
    // or not a number keeps its colour.
    void doFillProperties(Control &control);
    // The choice changed: fill from the chosen control, if any.
    void selectionChanged();

    // A click on a row's button, name or value box (a swatch opens its row). Answers the editor
    // to show modally, which has already put the row's current value in (and written it back);
    // nothing when the row is refused with the "Unsupported Property" message or is a colour
    // row, whose dialog has already run.
    std::unique_ptr<PropertyEditor> openRowEditor(int row);

    // Value boxes: what the last fill read, or what an editor or a drag wrote since.
    const std::string &valueBoxText(int row) const;
    void setValueBoxText(int row, std::string text);

    int32_t swatchColour(Swatch swatch) const { return m_swatches[size_t(swatch)]; }

    int scrollValue() const { return m_scrollValue; }
    // A step, a page or a drag of the grid's scroll bar; stops at the ends of its range.
    void setScrollValue(int value);
    // Scrolls just far enough that the whole row shows, for an author who reached it by the
    // keyboard; a row already in view stays where it is.
    void scrollRowIntoView(int row);
    // Where the sheet of rows lies in the viewport.
    double sheetTop() const { return double(m_scrollValue); }

private:
    void setSwatch(Swatch swatch, int32_t colour);
    void unsupported();
    void chooseColour(Control &control, int row);
    void tell(GridChange change, int row) const;

    Form &m_form;
    Platform &m_platform;
    const Selection &m_selection;
    Observer m_observer;
    FontSource m_fonts;
    DesignHistory *m_history = nullptr;
    std::array<std::string, GridRowCount> m_values;
    std::array<int32_t, 2> m_swatches{GridLayout::SwatchStartColour, GridLayout::SwatchStartColour};
    int m_scrollValue = GridLayout::ScrollTop;
};

} // namespace bd
