#include "first_paint.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <chrono>

namespace bd {

namespace {

class FirstPaintWatcher : public QObject
{
public:
    FirstPaintWatcher(QWidget &window, std::function<void()> routine)
        : QObject(&window)
        , m_window(&window)
        , m_routine(std::move(routine))
    {
        // The window itself gets no paint event when its controls cover it whole: watch every
        // widget, and take the first that belongs to the window.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || m_seen || !watched->isWidgetType()
            || static_cast<QWidget *>(watched)->window() != m_window)
            return false;
        m_seen = true;
        qApp->removeEventFilter(this);
        // One paint pass paints the window and all its controls and then flushes the picture;
        // once the event loop comes round again, all of it has gone to the screen.
        QTimer::singleShot(0, this, [this] {
            m_routine();
            deleteLater();
        });
        return false;
    }

private:
    QWidget *m_window;
    std::function<void()> m_routine;
    bool m_seen = false;
};

} // namespace

void afterFirstPaint(QWidget &widget, std::function<void()> routine)
{
    new FirstPaintWatcher(widget, std::move(routine));
}

QString firstPaintReportFile()
{
    return qEnvironmentVariable(FirstPaintReportVariable);
}

void appendFirstPaintReport(const QString &file, const char *heading)
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    QByteArray text = QByteArray(heading) + ' '
                      + QByteArray::number(qint64(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()))
                      + '\n';
    // Every shared library the process has mapped, each once, in the order of the map.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (maps.open(QIODevice::ReadOnly)) {
        QSet<QByteArray> seen;
        for (const QByteArray &line : maps.readAll().split('\n')) {
            const qsizetype slash = line.indexOf('/');
            if (slash < 0)
                continue;
            const QByteArray path = line.mid(slash);
            if (path.contains(".so") && !seen.contains(path)) {
                seen.insert(path);
                text += path + '\n';
            }
        }
    }
    QFile out(file);
    if (out.open(QIODevice::Append))
        out.write(text);
}

} // namespace bd
