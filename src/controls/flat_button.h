#pragma once

#include <QChar>
#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

class QShortcut;
class QTimer;

namespace bd {

class FlatButtonCaption;

// The product's own command button: one cell of the button strip stretched over the whole
// widget as a nine-slice frame, with a centred caption and a hover look. Mouse and key events
// are reported in the classic toolkit's codes (button 1 left, 2 right, 4 middle; shift bits
// 1 Shift, 2 Ctrl, 4 Alt; key codes as virtual keys; positions in pixels), because the launch
// window and the configuration script were written against those.
//
// Space and Enter deliberately do not click it; the mouse and the access key do.
class FlatButton : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(int state READ state WRITE setState)
    Q_PROPERTY(QFont captionFont READ captionFont WRITE setCaptionFont)
    Q_PROPERTY(QString fontName READ fontName WRITE setFontName)
    Q_PROPERTY(qreal fontSize READ fontSize WRITE setFontSize)
    Q_PROPERTY(bool fontBold READ fontBold WRITE setFontBold)
    Q_PROPERTY(bool fontItalic READ fontItalic WRITE setFontItalic)
    Q_PROPERTY(bool fontUnderline READ fontUnderline WRITE setFontUnderline)
    Q_PROPERTY(bool fontStrikethru READ fontStrikethru WRITE setFontStrikethru)
    Q_PROPERTY(QString tagText READ tagText WRITE setTagText)

public:
    static constexpr int NormalCell = 0;
    static constexpr int PressedCell = 1;
    static constexpr int DisabledCell = 2;
    static constexpr int HoverCell = 3;
    static constexpr int FocusedCell = 4;

    static constexpr int HoverPollMs = 10;
    static constexpr QSize DefaultSize{64, 22};
    static constexpr QColor EnabledCaptionColor{0, 0, 0};
    static constexpr QColor DisabledCaptionColor{161, 161, 146};

    explicit FlatButton(QWidget *parent = nullptr);
    ~FlatButton() override;

    // "&" marks the access key and is not shown. Setting the caption centres it again.
    QString caption() const;
    void setCaption(const QString &caption);
    // The character after the first "&" of the caption; null when there is none.
    QChar accessKey() const;

    // 1 makes the resting look the focused one, 0 the normal one; other values keep the
    // resting look there was.
    int state() const;
    void setState(int state);

    // The whole font: the caption takes it and is centred again.
    QFont captionFont() const;
    void setCaptionFont(const QFont &font);

    // Single attributes of the caption's font. The caption keeps its top-left corner and only
    // grows or shrinks from there; it is not centred again.
    QString fontName() const;
    void setFontName(const QString &name);
    qreal fontSize() const;
    void setFontSize(qreal points);
    bool fontBold() const;
    void setFontBold(bool on);
    bool fontItalic() const;
    void setFontItalic(bool on);
    bool fontUnderline() const;
    void setFontUnderline(bool on);
    bool fontStrikethru() const;
    void setFontStrikethru(bool on);

    QString tagText() const;
    void setTagText(const QString &text);

    // The strip cell shown now, 0..4.
    int currentCell() const;
    // The caption's area in the button's coordinates.
    QRect captionRect() const;
    QColor captionColor() const;
    // True from the first mouse move inside until the hover timer finds the pointer outside;
    // the timer runs exactly while this is true.
    bool isHovering() const;

    // Paints strip cell 0..4 over the whole button; any other number leaves the look as it is.
    void doPaintCell(int cell);
    // Works out the resting cell from State and paints it, or the disabled cell.
    void doShowRestingCell();

    QSize sizeHint() const override;

signals:
    void clicked();
    // The second press of a double-click with the left button: it raises this instead of
    // mouseDown, and its release raises mouseUp but no click, so a double-click clicks once.
    void doubleClicked();
    void mouseDown(int button, int shift, int x, int y);
    void mouseMove(int button, int shift, int x, int y);
    void mouseUp(int button, int shift, int x, int y);
    void mouseOut();
    void keyDown(int keyCode, int shift);
    void keyPress(int charCode);
    void keyUp(int keyCode, int shift);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class PressTarget { None, Control, Caption };

    void centreCaption();
    void handleMouseDown(const QMouseEvent &event, QPoint at, PressTarget target);
    void handleDoubleClick(const QMouseEvent &event, QPoint at, PressTarget target);
    void handleMouseUp(const QMouseEvent &event, QPoint at, PressTarget target, const QRect &area);
    void handleMouseMove(const QMouseEvent &event, QPoint at);
    void pollPointer();
    void accessKeyPressed();
    void updateCaptionColor();
    bool liesInside(QPoint at) const;

    FlatButtonCaption *m_caption = nullptr;
    QTimer *m_hoverTimer = nullptr;
    QShortcut *m_accessShortcut = nullptr;
    QString m_captionText;
    QChar m_accessKey;
    QFont m_storedFont;
    QString m_tag;
    QSize m_centredSize; // the button's size when the caption was last centred
    int m_state = 0;
    int m_restingCell = NormalCell;
    int m_cell = NormalCell;
    bool m_hovering = false;
    PressTarget m_pressTarget = PressTarget::None;
    // Set when Alt+access key clicked while this button had the focus, so that letting go of
    // the same letter does not click a second time.
    bool m_accessKeyJustClicked = false;
};

} // namespace bd
