#pragma once

#include <QColor>
#include <QRect>
#include <QWidget>

namespace bd {

// A plain coloured panel with a one-pixel frame. Its mouse events are passed on to the host in
// the classic toolkit's codes (button 1 left, 2 right, 4 middle; shift bits 1 Shift, 2 Ctrl,
// 4 Alt; positions in pixels).
class FramedPanel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor backColor READ backColor WRITE setBackColor)

public:
    static constexpr QColor BorderColor{0, 192, 192};
    static constexpr QColor DefaultBackColor{200, 247, 249};
    // One pixel: 15 layout units at 96 dots per inch.
    static constexpr int FrameWidth = 1;

    explicit FramedPanel(QWidget *parent = nullptr);
    ~FramedPanel() override;

    // The colour inside the frame; the frame itself always keeps BorderColor.
    QColor backColor() const;
    void setBackColor(const QColor &color);

    // The inner area in the panel's coordinates. A panel less than two pixels wide or high
    // has no room for it, and the inner area keeps the size it had before.
    QRect innerRect() const;

signals:
    void clicked();
    void mouseDown(int button, int shift, int x, int y);
    void mouseMove(int button, int shift, int x, int y);
    void mouseUp(int button, int shift, int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeInnerArea();
    void handleMouse(const QMouseEvent &event, QWidget *source);

    QWidget *m_inner = nullptr;
    QWidget *m_pressedOn = nullptr;
};

} // namespace bd
