#include "controls/pick_only_combo_box.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace bd {

namespace {

class TypedKeyEater : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const bool chord = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
            // Printable characters only: Enter and Escape still reach the dialog's buttons.
            if (!chord && !key->text().isEmpty() && key->text().at(0).isPrint())
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void discardTypedKeys(QComboBox *comboBox)
{
    auto *eater = new TypedKeyEater(comboBox);
    comboBox->installEventFilter(eater);
    // While the list is dropped down its keys go to the list view, which would jump to the
    // item that starts with what was typed (and Return would then pick it).
    comboBox->view()->installEventFilter(eater);
}

PickOnlyComboBox::PickOnlyComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(false);
    discardTypedKeys(this);
}

} // namespace bd
