/*
 * Records each signal a Qt widget emits as one text entry, in order, so a test can compare the
 * exact sequence a control reported. The constructor connects a lambda to each signal.
 * Double-click, mouse-out and key signals are connected only when the widget type declares them,
 * which is checked at compile time. count tallies entries by prefix.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace bd::test {

// Everything a custom control tells its host, in the order it was told: "click", "down b s x y",
// "up ...", "move ...", and where the control has them "dblclick", "out", "keydown k s",
// "keypress c", "keyup k s".
template<typename Widget>
class EventLog
{
public:
    explicit EventLog(Widget *w)
    {
        // Formats a mouse entry, e.g. pos("down", 1, 0, 10, 20) gives "down 1 0 10 20".
        const auto pos = [](const char *name, int b, int s, int x, int y) {
            return QStringLiteral("%1 %2 %3 %4 %5").arg(QLatin1String(name)).arg(b).arg(s).arg(x).arg(y);
        };
        // Each lambda captures this, so the log must live as long as the widget can emit; w is the
        // context object, so the connections end when the widget is destroyed.
        QObject::connect(w, &Widget::clicked, w, [this] { entries << QStringLiteral("click"); });
        QObject::connect(w, &Widget::mouseDown, w,
                         [this, pos](int b, int s, int x, int y) { entries << pos("down", b, s, x, y); });
        QObject::connect(w, &Widget::mouseUp, w,
                         [this, pos](int b, int s, int x, int y) { entries << pos("up", b, s, x, y); });
        QObject::connect(w, &Widget::mouseMove, w,
                         [this, pos](int b, int s, int x, int y) { entries << pos("move", b, s, x, y); });
        if constexpr (requires { &Widget::doubleClicked; })
            QObject::connect(w, &Widget::doubleClicked, w, [this] { entries << QStringLiteral("dblclick"); });
        if constexpr (requires { &Widget::mouseOut; })
            QObject::connect(w, &Widget::mouseOut, w, [this] { entries << QStringLiteral("out"); });
        // Only keyDown is tested, so a widget declaring keyDown must also declare keyPress and
        // keyUp or this fails to compile.
        if constexpr (requires { &Widget::keyDown; }) {
            QObject::connect(w, &Widget::keyDown, w,
                             [this](int k, int s) { entries << QStringLiteral("keydown %1 %2").arg(k).arg(s); });
            QObject::connect(w, &Widget::keyPress, w,
                             [this](int c) { entries << QStringLiteral("keypress %1").arg(c); });
            QObject::connect(w, &Widget::keyUp, w,
                             [this](int k, int s) { entries << QStringLiteral("keyup %1 %2").arg(k).arg(s); });
        }
    }

    // Matches by prefix, so count("key") counts keydown, keypress and keyup entries together.
    int count(const QString &prefix) const
    {
        int n = 0;
        for (const QString &e : entries)
            n += e.startsWith(prefix) ? 1 : 0;
        return n;
    }

    QStringList entries;
};

} // namespace bd::test
