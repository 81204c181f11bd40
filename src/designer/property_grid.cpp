#include "designer/property_grid.h"

#include "designer/action_editor.h"
#include "designer/choice_editor.h"
#include "designer/numeric_editor.h"
#include "designer/property_sheet.h"
#include "designer/selection_frame.h"
#include "designer/text_editor.h"

#include <algorithm>
#include <cmath>

namespace bd {

namespace {

bool validRow(int row)
{
    return row >= 0 && row < GridRowCount;
}

// The colour dialog starts where it always starts, not at the control's colour: a system colour
// has no place in it.
constexpr uint32_t ColourDialogStart = 0;

} // namespace

PropertyGrid::PropertyGrid(Form &form, Platform &platform, const Selection &selection)
    : m_form(form)
    , m_platform(platform)
    , m_selection(selection)
{
}

Control *PropertyGrid::chosenControl() const
{
    return m_selection.control(m_form);
}

void PropertyGrid::tell(GridChange change, int row) const
{
    if (m_observer)
        m_observer(change, row);
}

void PropertyGrid::prepare()
{
    for (int row = 0; row < GridRowCount; ++row)
        setValueBoxText(row, {});
}

const std::string &PropertyGrid::valueBoxText(int row) const
{
    static const std::string none;
    return validRow(row) ? m_values[size_t(row)] : none;
}

void PropertyGrid::setValueBoxText(int row, std::string text)
{
    if (!validRow(row) || m_values[size_t(row)] == text)
        return;
    m_values[size_t(row)] = std::move(text);
    tell(GridChange::ValueBox, row);
}

void PropertyGrid::setSwatch(Swatch swatch, int32_t colour)
{
    if (m_swatches[size_t(swatch)] == colour)
        return;
    m_swatches[size_t(swatch)] = colour;
    tell(GridChange::Swatch, swatchRow(swatch));
}

void PropertyGrid::setScrollValue(int value)
{
    value = std::clamp(value, GridLayout::ScrollBottom, GridLayout::ScrollTop);
    if (value == m_scrollValue)
        return;
    m_scrollValue = value;
    tell(GridChange::Scroll, -1);
}

void PropertyGrid::scrollRowIntoView(int row)
{
    using namespace GridLayout;
    if (!validRow(row))
        return;
    // The gap between two rows stays clear above and below it, so no edge of the row is cut.
    const double top = rowTop(row) - FirstRowTop;
    const double bottom = rowTop(row) + RowHeight + FirstRowTop;
    if (sheetTop() + top < 0)
        setScrollValue(int(-top));
    else if (sheetTop() + bottom > ViewportHeight)
        setScrollValue(int(ViewportHeight - bottom));
}

void PropertyGrid::doFillProperties(Control &control)
{
    if (m_selection.empty())
        return;
    prepare();
    const PropertySheet sheet(control);
    for (int row = 0; row < GridRowCount; ++row)
        setValueBoxText(row, sheet.displayText(row));
    for (const Swatch swatch : {Swatch::Back, Swatch::Fore}) {
        if (const auto colour = parseColor(m_values[size_t(swatchRow(swatch))]))
            setSwatch(swatch, *colour);
    }
    frameControl(m_form, control);
}

void PropertyGrid::selectionChanged()
{
    if (Control *control = chosenControl())
        doFillProperties(*control);
}

void PropertyGrid::unsupported()
{
    m_platform.messageBox(UnsupportedPropertyText, UnsupportedPropertyTitle, MessageIcon::Information,
                          MessageButtons::Ok);
}

std::unique_ptr<PropertyEditor> PropertyGrid::openRowEditor(int row)
{
    if (!validRow(row))
        return nullptr;
    Control *control = chosenControl();
    const Result<Value> current = control ? PropertySheet(*control).property(row)
                                          : Result<Value>(makeError(ErrorKind::NoSuchControl, "no control chosen"));
    if (!current) {
        unsupported();
        return nullptr;
    }
    const GridRow &info = gridRows()[size_t(row)];

    switch (info.editor) {
    case EditorKind::Choice: {
        std::vector<std::string> items;
        if (row == FontNameRow) {
            if (m_fonts)
                items = m_fonts();
        } else {
            items.assign(info.choices.begin(), info.choices.end());
        }
        auto editor = std::make_unique<ChoiceEditor>(*this, row, std::move(items));
        // Only the font row opens on its current value (and writes it straight back); the
        // other choice rows open on an empty text, so nothing is written until a pick.
        if (row == FontNameRow)
            editor->setText(current.value().toText());
        return editor;
    }
    case EditorKind::Text: {
        auto editor = std::make_unique<TextEditor>(*this, row);
        editor->setText(current.value().toText());
        return editor;
    }
    case EditorKind::Numeric: {
        // The scroll bar stands on whole numbers only, so opening already writes the value
        // taken to a whole number (a font size of 8.25 becomes 8).
        const double value = current.value().toDouble();
        const double whole = halfEven(value);
        if (!NumericEditor::holds(int64_t(std::clamp(whole, -1e12, 1e12)))) {
            unsupported();
            return nullptr;
        }
        auto editor = std::make_unique<NumericEditor>(*this, row);
        editor->setScrollValue(int32_t(whole));
        return editor;
    }
    case EditorKind::Action: {
        auto editor = std::make_unique<ActionEditor>(*this, row);
        editor->setText(current.value().toText());
        return editor;
    }
    case EditorKind::Colour:
        chooseColour(*control, row);
        return nullptr;
    }
    return nullptr;
}

void PropertyGrid::chooseColour(Control &control, int row)
{
    const std::optional<uint32_t> picked = m_platform.chooseColour(ColourDialogStart);
    if (!picked)
        return;
    // The dialog offers plain colours only; the top byte never carries a system colour.
    const int32_t colour = int32_t(*picked & 0x00FFFFFFu);
    setValueBoxText(row, std::to_string(colour));
    if (const auto swatch = rowSwatch(row))
        setSwatch(*swatch, colour);
    // The dialog has closed: only the pick is the author's step, not what ran meanwhile.
    const std::string key = control.name() + "." + PropertySheet::propertyName(row);
    const auto apply = [&] { (void)PropertySheet(control).setValue(row, Value(colour)); };
    if (m_history)
        (void)m_history->edit(PropertySheet::propertyName(row), apply, key);
    else
        apply();
}

} // namespace bd
