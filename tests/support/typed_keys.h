#pragma once

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QString>
#include <QTest>
#include <QWindow>

namespace bd::test {

// Drops the list down; the list's popup, or nothing when it did not come up.
inline QWidget *dropDown(QComboBox *comboBox)
{
    comboBox->showPopup();
    return QApplication::activePopupWidget();
}

// Keys as the keyboard gives them while a list is dropped down: to the popup's window, and from
// there to whichever of its widgets the application hands them.
inline void typeIntoPopup(QWidget *popup, const QString &characters)
{
    for (const QChar c : characters)
        QTest::keyClick(popup->windowHandle(), c.toLatin1());
}

inline void keyIntoPopup(QWidget *popup, Qt::Key key)
{
    QTest::keyClick(popup->windowHandle(), key);
}

// Characters as a keyboard layout gives them, beyond the Latin-1 that QTest::keyClicks sends.
inline void typeCharacters(QWidget *box, const QString &characters)
{
    for (const QChar c : characters) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &release);
    }
}

} // namespace bd::test
