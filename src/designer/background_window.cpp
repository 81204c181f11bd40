#include "designer/background_window.h"

#include "platform/qt/qt_convert.h"
#include "views/launch_window_widget.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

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

    m_signal = new QLabel(QStringLiteral("0"), this);
    m_signal->setObjectName(QStringLiteral("Label1"));
    m_signal->hide();

    // It runs while a nudge is held; the design surface starts it at the chosen speed.
    m_nudgeTimer = new QTimer(this);
    m_nudgeTimer->setObjectName(QStringLiteral("Timer1"));
    m_nudgeTimer->setInterval(NudgeStartInterval);

    setFixedHeight(height);
}

void BackgroundWindow::setTitle(const QString &title)
{
    m_title->setText(title);
}

QString BackgroundWindow::title() const
{
    return m_title->text();
}

QString BackgroundWindow::raiseSignal() const
{
    return m_signal->text();
}

void BackgroundWindow::setRaiseSignal(const QString &signal)
{
    m_signal->setText(signal);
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

void BackgroundWindow::keepBelow(QWidget &window)
{
    m_below = &window;
    window.installEventFilter(this);
    placeBelow();
}

void BackgroundWindow::placeBelow()
{
    if (!m_below)
        return;
    const QWindow *handle = m_below->windowHandle();
    const bool showing = m_below->isVisible() && handle && handle->isExposed();
    // Moved since it was put here while showing: the author placed it, and it stays.
    if (showing && m_placedShowing && m_below->pos() != m_placedAt) {
        m_below->removeEventFilter(this);
        m_below = nullptr;
        return;
    }
    // A window that is being mapped is placed by the window manager, which would drop a move
    // made now; it moves once it shows (see eventFilter).
    m_moveWhenShown = m_below->isVisible() && !showing;
    if (m_moveWhenShown)
        return;
    constexpr int Gap = 8;
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    const int left = s ? s->availableGeometry().left() : 0;
    m_placedAt = QPoint(left, frameGeometry().bottom() + 1 + Gap);
    m_placedShowing = showing;
    m_below->move(m_placedAt);
}

bool BackgroundWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_below && m_moveWhenShown && event->type() == QEvent::Paint)
        placeBelow();
    return QWidget::eventFilter(watched, event);
}

void BackgroundWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    placeBelow();
}

void BackgroundWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeBelow();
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
}

} // namespace bd
