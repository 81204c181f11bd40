/*
 * Maps the grid's fixed rows onto one control's properties. A table built once, on first use,
 * holds each control kind's property index for every row. Reads and writes look the row up there
 * to reach the property name as the kind lists it. A row the kind lacks still goes to the control
 * under the grid's name, so the control gives its own answer. A row number outside the grid never
 * reaches the control.
 */
#include "designer/property_sheet.h"

#include "core/strings.h"


namespace bd {

namespace {

// Counts the kinds from 0 through Shape; the table below has one line per kind in that order.
constexpr int KindCount = int(ControlKind::Shape) + 1;

// For every control kind, the kind's property index of each row (-1: the kind lacks it).
const std::array<std::array<int, GridRowCount>, KindCount> &rowIndexes()
{
    // Filled by the lambda on the first call only; every later call returns the same table.
    static const auto table = [] {
        std::array<std::array<int, GridRowCount>, KindCount> t{};
        for (int k = 0; k < KindCount; ++k) {
            const KindInfo &info = kindInfo(ControlKind(k));
            for (int row = 0; row < GridRowCount; ++row)
                t[size_t(k)][size_t(row)] = info.indexOf(gridRows()[size_t(row)].property);
        }
        return t;
    }();
    return table;
}

bool validRow(int row)
{
    return row >= 0 && row < GridRowCount;
}

Error noSuchRow(int row)
{
    return makeError(ErrorKind::NoSuchProperty, "the grid has no row " + std::to_string(row));
}

} // namespace

PropertySheet::PropertySheet(Control &control)
    : m_control(control)
{
}

int PropertySheet::indexOf(std::string_view propertyName)
{
    for (int row = 0; row < GridRowCount; ++row) {
        if (equalsNoCase(gridRows()[size_t(row)].property, propertyName))
            return row;
    }
    return -1;
}

const char *PropertySheet::propertyName(int row)
{
    // A row outside the grid gives an empty name rather than failing.
    return validRow(row) ? gridRows()[size_t(row)].property : "";
}

int PropertySheet::kindIndex(int row) const
{
    // -1 both for a row outside the grid and for a row the control's kind lacks.
    if (!validRow(row))
        return -1;
    return rowIndexes()[size_t(m_control.kind())][size_t(row)];
}

bool PropertySheet::hasProperty(int row) const
{
    return kindIndex(row) >= 0;
}

Result<Value> PropertySheet::property(int row) const
{
    const int index = kindIndex(row);
    // A row the kind lacks is still asked of the control by the grid's name; only an out-of-range
    // row is answered with noSuchRow here.
    if (index < 0)
        return validRow(row) ? m_control.property(propertyName(row)) : Result<Value>(noSuchRow(row));
    return m_control.property(m_control.info().property(index).name);
}

std::string PropertySheet::displayText(int row) const
{
    const Result<Value> v = property(row);
    // A failed read shows as an empty box.
    return v.ok() ? v.value().toText() : std::string();
}

Status PropertySheet::setProperty(int row, std::string_view text) const
{
    if (!validRow(row))
        return noSuchRow(row);
    const int index = kindIndex(row);
    return m_control.setProperty(index >= 0 ? m_control.info().property(index).name : propertyName(row), text);
}

Status PropertySheet::setValue(int row, const Value &value) const
{
    if (!validRow(row))
        return noSuchRow(row);
    const int index = kindIndex(row);
    return m_control.setValue(index >= 0 ? m_control.info().property(index).name : propertyName(row), value);
}

} // namespace bd
