#pragma once

#include "core/control.h"
#include "core/result.h"
#include "core/value.h"
#include "designer/property_rows.h"

#include <string>
#include <string_view>

namespace bd {

// One control seen through the grid's rows. Each row's name is turned into the control kind's
// property index once per kind; from then on the rows are read and written by row number. Reads
// and writes still go through the control's by-name interface, so the model announces every
// change as usual.
class PropertySheet
{
public:
    explicit PropertySheet(Control &control);

    static constexpr int count() { return GridRowCount; }
    // The row of a property name, without regard to letter case; -1 when no row shows it.
    static int indexOf(std::string_view propertyName);
    static const char *propertyName(int row);

    Control &control() const { return m_control; }

    bool hasProperty(int row) const;
    Result<Value> property(int row) const;
    // The text the grid shows: decimal numbers ("." before a fraction), colours as signed
    // decimals, Booleans as True or False, texts unchanged; empty when the control lacks the
    // property.
    std::string displayText(int row) const;

    Status setProperty(int row, std::string_view text) const;
    Status setValue(int row, const Value &value) const;

private:
    int kindIndex(int row) const;

    Control &m_control;
};

} // namespace bd
