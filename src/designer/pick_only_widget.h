#pragma once

#include <QComboBox>

namespace bd {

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
