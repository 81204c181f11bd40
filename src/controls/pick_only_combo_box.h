#pragma once

#include <QComboBox>

namespace bd {

// The drop-downs whose values can only be picked: every typed character is thrown away, closed
// or dropped down, while the arrow keys still move through the list. Call it again after giving
// the drop-down another list view.
void discardTypedKeys(QComboBox *comboBox);

// A drop-down whose value can only be picked from its list: typed characters are discarded,
// not used to search the list, also while it is dropped down; the arrow keys and the mouse
// still pick.
class PickOnlyComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit PickOnlyComboBox(QWidget *parent = nullptr);
};

} // namespace bd
