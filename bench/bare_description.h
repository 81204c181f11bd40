#pragma once

// The plain Qt program the start-up and drag benchmarks measure against: the launch window's
// widgets as plain Qt classes (QLabel, QPushButton, QListWidget, ...) with the same places,
// texts, pictures, fonts and colours, made from a description of the launch window as the
// product shows it.

#include <QByteArray>
#include <QHash>
#include <QString>

class QWidget;

namespace bd {
class Form;
class LaunchWindowWidget;
} // namespace bd

namespace bd::bench {

// One line per widget the launch window has made (containers before what they hold, each
// container's controls back to front), after a "window" line and the font files.
QByteArray describeLaunchWindow(const Form &form, const LaunchWindowWidget &window);

// Makes the described widgets as children of window and sizes the window; answers the widgets
// by control name.
QHash<QString, QWidget *> buildBareWindow(QWidget *window, const QByteArray &description);

// Any other window made of standard Qt widgets, described by the classes they are: one line for
// the window (place, size, title, colour) and one per widget (its class, place, font, colours,
// texts), a container before what it holds. A widget that makes its own insides (a list, a
// combo box) is one line.
QByteArray describeWindow(const QWidget &window);
// Makes the described window's widgets as plain Qt classes in window.
void buildBareGenericWindow(QWidget *window, const QByteArray &description);

} // namespace bd::bench
