#include "designer/pick_only_widget.h"

#include <QKeyEvent>

namespace bd {

PickOnlyComboBox::PickOnlyComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(false);
}

void PickOnlyComboBox::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    const bool character = !typed.isEmpty() && typed.at(0).isPrint()
                           && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (character) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

} // namespace bd
