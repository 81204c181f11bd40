#include "designer/background_window.h"

#include "platform/qt/qt_convert.h"
#include "views/launch_window_widget.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <utility>

namespace bd {

namespace {

// A band that passes its clicks on to the window, as the image slots do.
class Band : public QWidget
{
public:
    explicit Band(QWidget *parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xC0, 0xC0, 0xC0));
    }
};

} // namespace

BackgroundWindow::BackgroundWindow(QWidget *parent) : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmBG"));
    setWindowTitle(QString::fromLatin1(BackgroundCaption));
    setWindowIcon(launcherIcon());

    const int height = twipsToPixels(BackgroundClientHeight);
    m_band = new Band(this);
    m_band->setObjectName(QStringLiteral("Picture1"));
    m_band->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *icon = new QLabel(m_band);
    icon->setObjectName(QStringLiteral("Image2"));
    icon->setPixmap(launcherIcon().pixmap(20, 20));
    m_title = new QLabel(QString::fromLatin1(NoProjectTitle), m_band);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    m_title->setTextFormat(Qt::PlainText);
    QFont bold = font();
    bold.setBold(true);
    bold.setPointSize(11);
    m_title->setFont(bold);
    m_title->setStyleSheet(QStringLiteral("color: white;"));
    auto *row = new QHBoxLayout(m_band);
    row->setContentsMargins(8, 0, 8, 0);
    row->addWidget(icon);
    row->addWidget(m_title, 1);
    m_band->setGeometry(0, 0, width(), height - 6);

    // It runs while a nudge is held; the design surface starts it at the chosen speed.
    m_nudgeTimer = new QTimer(this);
    m_nudgeTimer->setObjectName(QStringLiteral("Timer1"));
    m_nudgeTimer->setInterval(NudgeStartInterval);

    setFixedHeight(height);

    m_frameWait = new QTimer(this);
    m_frameWait->setSingleShot(true);
    m_frameWait->setInterval(FrameWaitMs);
    connect(m_frameWait, &QTimer::timeout, this, &BackgroundWindow::showWindowBelow);
}

void BackgroundWindow::setTitle(const QString &title)
{
    m_title->setText(title);
}

QString BackgroundWindow::title() const
{
    return m_title->text();
}

bool BackgroundWindow::takeRaiseSignal()
{
    return std::exchange(m_raiseSignal, false);
}

void BackgroundWindow::placeAtTop()
{
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect area = s->geometry();
    setFixedWidth(area.width());
    m_band->setGeometry(0, 0, area.width(), height() - 6);
    move(area.topLeft());
}

void BackgroundWindow::showBelow(QWidget &window)
{
    m_below = &window;
    if (framed())
        showWindowBelow();
}

bool BackgroundWindow::framed() const
{
    return isVisible() && frameGeometry() != geometry();
}

void BackgroundWindow::showWindowBelow()
{
    m_frameWait->stop();
    const QPointer<QWidget> window = std::exchange(m_below, nullptr);
    if (!window)
        return;
    constexpr int Gap = 8;
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    const int left = s ? s->availableGeometry().left() : 0;
    // Placed before it is shown, by its client area: its own frame is not known until it is on
    // screen, and the window manager draws it as the strip's. (A move then would be taken for
    // the client area's place by some window managers and for the frame's by others.)
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    if (window->layout())
        window->layout()->activate();
    window->setGeometry(QRect(QPoint(left + client.left() - frame.left(), frame.bottom() + 1 + Gap + client.top() - frame.top()),
                              window->size()));
    window->show();
    window->raise();
    window->activateWindow();
}

void BackgroundWindow::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    emit raiseRequested();
}

void BackgroundWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        emit raiseRequested();
}

void BackgroundWindow::closeEvent(QCloseEvent *event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    // Closing this window ends the designer; the owner asks about unsaved work first.
    event->ignore();
    emit closeRequested();
}

void BackgroundWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0xE0, 0xE0, 0xE0));
    // On screen now. A window manager frames the strip soon after (the frame's arrival moves
    // or resizes it); without one, or with one that draws no frame, the window waits no longer.
    if (m_below && !m_frameWait->isActive())
        m_frameWait->start();
}

void BackgroundWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (m_below && framed())
        QMetaObject::invokeMethod(this, &BackgroundWindow::showWindowBelow, Qt::QueuedConnection);
}

void BackgroundWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_below && framed())
        QMetaObject::invokeMethod(this, &BackgroundWindow::showWindowBelow, Qt::QueuedConnection);
}

} // namespace bd
