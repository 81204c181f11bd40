#include "flat_button.h"

#include "button_strip.h"
#include "classic_input.h"

#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <QStyle>
#include <QTimer>

namespace bd {

// The caption is a widget of its own, like the label it stands for: it takes the size of its
// text, keeps its position when only its font changes, and its mouse events reach the button
// through the button's event filter with the caption's own coordinates.
class FlatButtonCaption : public QWidget
{
public:
    explicit FlatButtonCaption(QWidget *parent)
        : QWidget(parent)
    {
        setFocusPolicy(Qt::NoFocus);
        setMouseTracking(true);
    }

    void setText(const QString &text)
    {
        // Captions from files end their lines with CR LF; only the LF breaks a line here.
        m_text = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
        fitToText();
        update();
    }

    void setColor(const QColor &color)
    {
        m_color = color;
        update();
    }

    QColor color() const { return m_color; }

    QSize sizeHint() const override { return fontMetrics().size(mnemonicFlags(), m_text); }

    void fitToText() { resize(sizeHint()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(m_color);
        p.drawText(rect(), Qt::AlignCenter | mnemonicFlags(), m_text);
    }

    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::FontChange)
            fitToText();
        QWidget::changeEvent(event);
    }

private:
    int mnemonicFlags() const
    {
        return style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this)
            ? Qt::TextShowMnemonic
            : Qt::TextHideMnemonic;
    }

    QString m_text;
    QColor m_color = FlatButton::EnabledCaptionColor;
};

namespace {

constexpr QLatin1String InitialCaption("xpcmdbutton");

} // namespace

FlatButton::FlatButton(QWidget *parent)
    : QWidget(parent)
    , m_caption(new FlatButtonCaption(this))
    , m_hoverTimer(new QTimer(this))
    , m_accessShortcut(new QShortcut(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::ArrowCursor);
    resize(DefaultSize);

    m_hoverTimer->setInterval(HoverPollMs);
    connect(m_hoverTimer, &QTimer::timeout, this, &FlatButton::pollPointer);

    m_accessShortcut->setContext(Qt::WindowShortcut);
    m_accessShortcut->setEnabled(false);
    connect(m_accessShortcut, &QShortcut::activated, this, &FlatButton::accessKeyPressed);
    connect(m_accessShortcut, &QShortcut::activatedAmbiguously, this,
            &FlatButton::accessKeyPressed);

    m_caption->installEventFilter(this);
    m_storedFont = font();
    setCaption(InitialCaption);
    updateCaptionColor();
    doShowRestingCell();
}

FlatButton::~FlatButton() = default;

QString FlatButton::caption() const
{
    return m_captionText;
}

void FlatButton::setCaption(const QString &caption)
{
    m_captionText = caption;
    const qsizetype amp = caption.indexOf(QLatin1Char('&'));
    m_accessKey = (amp >= 0 && amp + 1 < caption.size()) ? caption.at(amp + 1) : QChar();

    if (m_accessKey.isNull()) {
        m_accessShortcut->setEnabled(false);
        m_accessShortcut->setKey(QKeySequence());
    } else {
        const auto key = Qt::Key(m_accessKey.toUpper().unicode());
        m_accessShortcut->setKey(QKeySequence(QKeyCombination(Qt::AltModifier, key)));
        m_accessShortcut->setEnabled(true);
    }

    m_caption->setText(caption);
    centreCaption();
}

QChar FlatButton::accessKey() const
{
    return m_accessKey;
}

int FlatButton::state() const
{
    return m_state;
}

void FlatButton::setState(int state)
{
    m_state = state;
    doShowRestingCell();
}

QFont FlatButton::captionFont() const
{
    return m_storedFont;
}

void FlatButton::setCaptionFont(const QFont &font)
{
    m_storedFont = font;
    setFont(font);
    m_caption->setFont(font);
    centreCaption();
}

namespace {

// One attribute of the caption's font; the button's stored font stays as it was.
template <typename Change>
void changeFont(QWidget *caption, Change change)
{
    QFont f = caption->font();
    change(f);
    caption->setFont(f);
}

} // namespace

QString FlatButton::fontName() const
{
    return m_caption->font().family();
}

void FlatButton::setFontName(const QString &name)
{
    if (name.isEmpty())
        return;
    changeFont(m_caption, [&](QFont &f) { f.setFamily(name); });
}

qreal FlatButton::fontSize() const
{
    return m_caption->font().pointSizeF();
}

void FlatButton::setFontSize(qreal points)
{
    // A size of zero or less is what an unset saved value reads as; the font stays as it is.
    if (!(points > 0))
        return;
    changeFont(m_caption, [&](QFont &f) { f.setPointSizeF(points); });
}

bool FlatButton::fontBold() const
{
    return m_caption->font().bold();
}

void FlatButton::setFontBold(bool on)
{
    changeFont(m_caption, [&](QFont &f) { f.setBold(on); });
}

bool FlatButton::fontItalic() const
{
    return m_caption->font().italic();
}

void FlatButton::setFontItalic(bool on)
{
    changeFont(m_caption, [&](QFont &f) { f.setItalic(on); });
}

bool FlatButton::fontUnderline() const
{
    return m_caption->font().underline();
}

void FlatButton::setFontUnderline(bool on)
{
    changeFont(m_caption, [&](QFont &f) { f.setUnderline(on); });
}

bool FlatButton::fontStrikethru() const
{
    return m_caption->font().strikeOut();
}

void FlatButton::setFontStrikethru(bool on)
{
    changeFont(m_caption, [&](QFont &f) { f.setStrikeOut(on); });
}

QString FlatButton::tagText() const
{
    return m_tag;
}

void FlatButton::setTagText(const QString &text)
{
    m_tag = text;
}

int FlatButton::currentCell() const
{
    return m_cell;
}

QRect FlatButton::captionRect() const
{
    return m_caption->geometry();
}

QColor FlatButton::captionColor() const
{
    return m_caption->color();
}

bool FlatButton::isHovering() const
{
    return m_hovering;
}

void FlatButton::doPaintCell(int cell)
{
    if (cell < 0 || cell >= ButtonStripCellCount)
        return;
    m_cell = cell;
    update();
}

void FlatButton::doShowRestingCell()
{
    if (m_state == 1)
        m_restingCell = FocusedCell;
    else if (m_state == 0)
        m_restingCell = NormalCell;
    doPaintCell(isEnabled() ? m_restingCell : DisabledCell);
}

QSize FlatButton::sizeHint() const
{
    return DefaultSize;
}

void FlatButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Seen only where the button is too small for all nine pieces.
    p.fillRect(rect(), Qt::white);

    const QImage &strip = buttonStrip();
    const int sx = m_cell * ButtonStripCellWidth;
    const int w = width();
    const int h = height();

    // Corners keep their size; edges stretch along their length and the centre both ways.
    // The order matters where pieces overlap on a small button.
    struct Piece
    {
        QRect to;
        QRect from;
    };
    const Piece pieces[] = {
        {{0, 0, 3, 3}, {0, 0, 3, 3}},           {{w - 3, 0, 3, 3}, {15, 0, 3, 3}},
        {{w - 3, h - 3, 3, 3}, {15, 18, 3, 3}}, {{0, h - 3, 3, 3}, {0, 18, 3, 3}},
        {{3, 0, w - 6, 3}, {3, 0, 12, 3}},      {{w - 3, 3, 3, h - 6}, {15, 3, 3, 15}},
        {{0, 3, 3, h - 6}, {0, 3, 3, 15}},      {{3, h - 3, w - 6, 3}, {3, 18, 12, 3}},
        {{3, 3, w - 6, h - 6}, {3, 3, 12, 15}},
    };
    for (const Piece &piece : pieces) {
        // A piece with no area cannot be drawn; the others still are.
        if (piece.to.width() <= 0 || piece.to.height() <= 0)
            continue;
        p.drawImage(piece.to, strip, piece.from.translated(sx, 0));
    }
}

void FlatButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    doShowRestingCell();
    // The resize event a widget gets when first shown may bring no new size; the caption then
    // stays where its last centring put it, in the font it had then.
    if (size() != m_centredSize)
        centreCaption();
}

void FlatButton::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    doShowRestingCell();
}

void FlatButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        updateCaptionColor();
        doShowRestingCell();
    }
    QWidget::changeEvent(event);
}

void FlatButton::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    doPaintCell(FocusedCell);
}

void FlatButton::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    m_accessKeyJustClicked = false;
    doPaintCell(NormalCell);
}

void FlatButton::keyPressEvent(QKeyEvent *event)
{
    QPointer<FlatButton> alive(this);
    emit keyDown(classicKeyCode(event->key()), classicShift(event->modifiers()));
    if (alive && !event->text().isEmpty())
        emit keyPress(event->text().at(0).unicode());
    // Not accepted: the window still sees the key (Enter for its default button, Escape to
    // cancel), as it would behind any other control that does not use the key itself.
    event->ignore();
}

void FlatButton::keyReleaseEvent(QKeyEvent *event)
{
    event->ignore();
    if (event->isAutoRepeat())
        return;
    const int code = classicKeyCode(event->key());
    QPointer<FlatButton> alive(this);
    emit keyUp(code, classicShift(event->modifiers()));
    if (!alive || m_accessKey.isNull() || code == 0 || QChar(code) != m_accessKey.toUpper())
        return;
    if (m_accessKeyJustClicked) {
        m_accessKeyJustClicked = false;
        return;
    }
    emit clicked();
}

void FlatButton::mousePressEvent(QMouseEvent *event)
{
    handleMouseDown(*event, event->position().toPoint(), PressTarget::Control);
}

void FlatButton::mouseReleaseEvent(QMouseEvent *event)
{
    handleMouseUp(*event, event->position().toPoint(), PressTarget::Control, rect());
}

void FlatButton::mouseMoveEvent(QMouseEvent *event)
{
    handleMouseMove(*event, event->position().toPoint());
}

void FlatButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    handleDoubleClick(*event, event->position().toPoint(), PressTarget::Control);
}

bool FlatButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_caption)
        return QWidget::eventFilter(watched, event);
    // Filters see events before a disabled widget drops them; a disabled button ignores the
    // mouse over its caption as well.
    if (!isEnabled())
        return false;

    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        // The caption's own coordinates are passed on as they are; hosts of this button have
        // always seen them that way.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        handleMouseDown(*mouse, mouse->position().toPoint(), PressTarget::Caption);
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        handleDoubleClick(*mouse, mouse->position().toPoint(), PressTarget::Caption);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        handleMouseUp(*mouse, mouse->position().toPoint(), PressTarget::Caption, m_caption->rect());
        return true;
    }
    case QEvent::MouseMove:
        // A move over the caption counts as a move to the caption's top-left corner.
        handleMouseMove(*static_cast<QMouseEvent *>(event), m_caption->pos());
        return true;
    default:
        return false;
    }
}

void FlatButton::centreCaption()
{
    m_caption->fitToText();
    const QSize size = m_caption->size();
    m_caption->move((width() - size.width()) / 2, (height() - size.height()) / 2);
    m_centredSize = this->size();
}

void FlatButton::handleMouseDown(const QMouseEvent &event, QPoint at, PressTarget target)
{
    if (event.button() == Qt::LeftButton)
        m_pressTarget = target;
    QPointer<FlatButton> alive(this);
    emit mouseDown(classicButton(event.button()), classicShift(event.modifiers()), at.x(), at.y());
    if (alive)
        doPaintCell(PressedCell);
}

void FlatButton::handleDoubleClick(const QMouseEvent &event, QPoint at, PressTarget target)
{
    // Only the left button double-clicks; any other second press is a press like the first.
    if (event.button() != Qt::LeftButton) {
        handleMouseDown(event, at, target);
        return;
    }
    // The first press and release have clicked already. Were this press taken for a new one,
    // a double-click would run the button's action twice, and an action that toggles something
    // would leave it as it was.
    m_pressTarget = PressTarget::None;
    emit doubleClicked();
}

void FlatButton::handleMouseUp(const QMouseEvent &event, QPoint at, PressTarget target,
                               const QRect &area)
{
    bool click = false;
    if (event.button() == Qt::LeftButton) {
        click = m_pressTarget == target && area.contains(at);
        m_pressTarget = PressTarget::None;
    }
    QPointer<FlatButton> alive(this);
    emit mouseUp(classicButton(event.button()), classicShift(event.modifiers()), at.x(), at.y());
    if (!alive)
        return;
    // Back to the resting look even with the pointer still inside; the hover look returns only
    // after the pointer has left and come back.
    doShowRestingCell();
    if (click)
        emit clicked();
}

void FlatButton::handleMouseMove(const QMouseEvent &event, QPoint at)
{
    if (m_hovering || !liesInside(at))
        return;
    const int buttons = classicButtons(event.buttons());
    QPointer<FlatButton> alive(this);
    emit mouseMove(buttons, classicShift(event.modifiers()), at.x(), at.y());
    if (!alive)
        return;
    m_hovering = true;
    m_hoverTimer->start();
    doPaintCell(buttons == 1 ? PressedCell : HoverCell);
}

void FlatButton::pollPointer()
{
    if (liesInside(mapFromGlobal(QCursor::pos())))
        return;
    m_hovering = false;
    m_hoverTimer->stop();
    QPointer<FlatButton> alive(this);
    emit mouseOut();
    if (alive)
        doShowRestingCell();
}

void FlatButton::accessKeyPressed()
{
    if (!isEnabled())
        return;
    m_accessKeyJustClicked = hasFocus();
    emit clicked();
}

void FlatButton::updateCaptionColor()
{
    m_caption->setColor(isEnabled() ? EnabledCaptionColor : DisabledCaptionColor);
}

bool FlatButton::liesInside(QPoint at) const
{
    // Both edges count as inside, the right and bottom ones included.
    return at.x() >= 0 && at.y() >= 0 && at.x() <= width() && at.y() <= height();
}

} // namespace bd
