#include "framed_panel.h"

#include "classic_input.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>

namespace bd {

FramedPanel::FramedPanel(QWidget *parent)
    : QWidget(parent)
    , m_inner(new QWidget(this))
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);

    m_inner->setAutoFillBackground(true);
    m_inner->setMouseTracking(true);
    m_inner->installEventFilter(this);
    setBackColor(DefaultBackColor);
    placeInnerArea();
}

FramedPanel::~FramedPanel() = default;

QColor FramedPanel::backColor() const
{
    return m_inner->palette().color(QPalette::Window);
}

void FramedPanel::setBackColor(const QColor &color)
{
    QPalette pal = m_inner->palette();
    pal.setColor(QPalette::Window, color);
    m_inner->setPalette(pal);
}

QRect FramedPanel::innerRect() const
{
    return m_inner->geometry();
}

void FramedPanel::paintEvent(QPaintEvent *)
{
    // The whole panel is the frame's colour; the inner area covers all but its outer pixel.
    QPainter(this).fillRect(rect(), BorderColor);
}

void FramedPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeInnerArea();
}

void FramedPanel::placeInnerArea()
{
    const int w = width() - 2 * FrameWidth;
    const int h = height() - 2 * FrameWidth;
    // Too small a panel would give the inner area a negative size; it then stays as it was.
    if (w < 0 || h < 0)
        return;
    m_inner->setGeometry(FrameWidth, FrameWidth, w, h);
}

void FramedPanel::mousePressEvent(QMouseEvent *event)
{
    handleMouse(*event, this);
}

void FramedPanel::mouseReleaseEvent(QMouseEvent *event)
{
    handleMouse(*event, this);
}

void FramedPanel::mouseMoveEvent(QMouseEvent *event)
{
    handleMouse(*event, this);
}

bool FramedPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_inner || !isEnabled())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        handleMouse(*static_cast<QMouseEvent *>(event), m_inner);
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void FramedPanel::handleMouse(const QMouseEvent &event, QWidget *source)
{
    // Events over the inner area keep the inner area's own coordinates, one pixel off the
    // panel's; hosts of this panel have always received them that way.
    const QPoint at = event.position().toPoint();
    const int shift = classicShift(event.modifiers());
    QPointer<FramedPanel> alive(this);

    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (event.button() == Qt::LeftButton)
            m_pressedOn = source;
        emit mouseDown(classicButton(event.button()), shift, at.x(), at.y());
        break;
    case QEvent::MouseButtonRelease: {
        const bool click = event.button() == Qt::LeftButton && m_pressedOn == source
            && source->rect().contains(at);
        if (event.button() == Qt::LeftButton)
            m_pressedOn = nullptr;
        emit mouseUp(classicButton(event.button()), shift, at.x(), at.y());
        if (alive && click)
            emit clicked();
        break;
    }
    case QEvent::MouseMove:
        emit mouseMove(classicButtons(event.buttons()), shift, at.x(), at.y());
        break;
    default:
        break;
    }
}

} // namespace bd
