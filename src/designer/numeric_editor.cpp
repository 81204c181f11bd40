#include "designer/numeric_editor.h"

#include "designer/property_grid.h"
#include "designer/property_sheet.h"
#include "designer/selection_frame.h"

#include "core/value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace bd {


std::optional<int32_t> wholeNumber(std::string_view text)
{
    const std::optional<double> d = parseNumber(text);
    if (!d)
        return std::nullopt;
    const double r = halfEven(*d);
    if (r < double(std::numeric_limits<int32_t>::min()) || r > double(std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    return int32_t(r);
}

NumericEditor::NumericEditor(PropertyGrid &grid, int row)
    : PropertyEditor(grid, EditorKind::Numeric, row)
{
}

void NumericEditor::setScrollValue(int32_t value)
{
    value = std::clamp(value, Minimum, Maximum);
    if (value == m_scrollValue)
        return;
    m_scrollValue = value;
    changed();
    scrollChanged();
}

void NumericEditor::setText(std::string text)
{
    replaceText(std::move(text));
}

void NumericEditor::replaceText(std::string text)
{
    if (text == m_text)
        return;
    m_text = std::move(text);
    changed();
    textChanged();
}

void NumericEditor::scrollChanged()
{
    replaceText(std::to_string(m_scrollValue));
}

void NumericEditor::textChanged()
{
    // Every step reads the text as it stands now: a nested run may have rewritten it.
    if (m_text.empty())
        replaceText("0");
    const double lead = leadingNumber(m_text);
    if (lead < Minimum)
        replaceText(std::to_string(Minimum));
    else if (lead > Maximum)
        replaceText(std::to_string(Maximum));

    // A lone "-" on the way to a negative number, or letters, give the scroll bar nothing to
    // stand at. The control and the scroll bar keep their values until the text is a number
    // again, instead of the program ending on a failed conversion.
    const std::optional<int32_t> whole = wholeNumber(m_text);
    if (!whole || !holds(*whole))
        return;
    setScrollValue(*whole);

    // The write may fail (Index cannot be set at run time); the value box shows the text all
    // the same.
    Control *control = chosenControl();
    if (control)
        write([&] { (void)PropertySheet(*control).setProperty(row(), m_text); });
    showInRow(m_text);
    if (control)
        frameControl(grid().form(), *control);
}

} // namespace bd
