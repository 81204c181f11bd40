/*
 * Sets up the pick-only drop-down: it is not editable, and typed keys are discarded.
 */
#include "designer/pick_only_widget.h"

#include "designer/editor_window.h"

namespace bd {

PickOnlyComboBox::PickOnlyComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(false);
    discardTypedKeys(this);
}

} // namespace bd
