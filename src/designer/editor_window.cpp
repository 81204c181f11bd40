/*
 * Converts between the model's CR LF text and a Qt box's "\n" text, caret positions included.
 * CodePageTextBox keeps its text, caret and selection in model byte offsets and refuses keyed,
 * input-method or pasted text whose characters do not survive the model conversion, showing a
 * tooltip and emitting refused. A validator gives one-line boxes the same refusal.
 * setUpEditorWindow fixes a dialog's size, widens it for its caption and centres it.
 */
#include "designer/editor_window.h"

#include "core/scoped_flag.h"
#include "platform/qt/qt_convert.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QScreen>
#include <QTextCursor>
#include <QToolTip>
#include <QValidator>

#include <algorithm>

namespace bd {

// Example: model "a\r\nb" becomes "a\nb" in the box.
QString toBoxText(std::string_view modelText)
{
    QString text = toQt(modelText);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

std::string fromBoxText(const QString &boxText)
{
    QString text = boxText;
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return fromQt(text);
}

// Example: position 3 in "a\nb" takes "a\nb", which becomes "a\r\nb", giving offset 4; a negative
// position counts as 0.
int modelOffset(const QString &boxText, int position)
{
    return int(fromBoxText(boxText.left(std::max(position, 0))).size());
}

int boxPosition(std::string_view modelText, int offset)
{
    // The offset is clamped to the text; example: offset 3 in "a\r\nb" takes "a\r\n", which
    // becomes "a\n", giving position 2.
    const size_t bytes = size_t(std::clamp(offset, 0, int(modelText.size())));
    return int(toBoxText(modelText.substr(0, bytes)).size());
}

CodePageTextBox::CodePageTextBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    // An inactive selection is drawn in the active colours, so the author still sees where a
    // command from the drop-down will land while the drop-down has the focus.
    QPalette p = palette();
    p.setBrush(QPalette::Inactive, QPalette::Highlight, p.brush(QPalette::Active, QPalette::Highlight));
    p.setBrush(QPalette::Inactive, QPalette::HighlightedText, p.brush(QPalette::Active, QPalette::HighlightedText));
    setPalette(p);
    // Text put in by setModelText raises the flag, so only the author's edits are reported.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_settingText)
            emit modelTextEdited();
    });
}

std::string CodePageTextBox::modelText() const
{
    return fromBoxText(toPlainText());
}

void CodePageTextBox::setModelText(std::string_view text)
{
    if (modelText() == text)
        return;
    // Read as model offsets before the text is replaced, so the caret keeps its byte offset;
    // select clamps one now past the end.
    const int start = modelSelectionStart();
    const int length = modelSelectionLength();
    setModelText(text, start, length);
}

void CodePageTextBox::setModelText(std::string_view text, int selectionStart, int selectionLength)
{
    if (modelText() != text) {
        // While the flag is set the textChanged handler emits nothing.
        const ScopedFlag setting(m_settingText);
        setPlainText(toBoxText(text));
    }
    // Runs even when the text is unchanged, so the given selection always applies.
    select(selectionStart, selectionLength);
}

void CodePageTextBox::select(int modelStart, int modelLength)
{
    const std::string text = modelText();
    const int anchor = boxPosition(text, modelStart);
    const int position = boxPosition(text, modelStart + modelLength);
    QTextCursor cursor = textCursor();
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

int CodePageTextBox::modelSelectionStart() const
{
    return modelOffset(toPlainText(), textCursor().selectionStart());
}

int CodePageTextBox::modelSelectionLength() const
{
    const QString text = toPlainText();
    const QTextCursor cursor = textCursor();
    return modelOffset(text, cursor.selectionEnd()) - modelOffset(text, cursor.selectionStart());
}

void CodePageTextBox::keyPressEvent(QKeyEvent *event)
{
    if (refuses(event->text())) {
        // Accepted so the refused key goes no further.
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CodePageTextBox::inputMethodEvent(QInputMethodEvent *event)
{
    // Emptying the commit string drops the whole committed text while the event still reaches the
    // base class.
    if (refuses(event->commitString()))
        event->setCommitString(QString());
    QPlainTextEdit::inputMethodEvent(event);
}

void CodePageTextBox::insertFromMimeData(const QMimeData *source)
{
    // Data without text passes straight to the base class.
    if (source->hasText() && refuses(source->text()))
        return;
    QPlainTextEdit::insertFromMimeData(source);
}

bool CodePageTextBox::refuses(const QString &input)
{
    const QString outside = charactersOutsideCodePage(input);
    if (outside.isEmpty())
        return false;
    sayRefused(viewport(), cursorRect().bottomLeft(), outside);
    emit refused(outside);
    return true;
}

QString charactersOutsideCodePage(const QString &text)
{
    QString outside;
    for (const char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        // A character is outside when converting it to the model and back does not return it; the
        // contains check keeps each one once, in first-seen order.
        if (toQt(fromQt(one)) != one && !outside.contains(one))
            outside += one;
    }
    return outside;
}

void sayRefused(QWidget *box, QPoint at, const QString &characters)
{
    QToolTip::showText(box->mapToGlobal(at), QString::fromLatin1(UnwritableCharactersMessage).arg(characters), box);
}

namespace {

// A line edit takes no edit that its validator finds invalid; it keeps the text it had.
class CodePageValidator : public QValidator
{
public:
    explicit CodePageValidator(QLineEdit *box) : QValidator(box), m_box(box) {}

    // Invalid makes the line edit reject the change and keep its previous text.
    State validate(QString &input, int &) const override
    {
        const QString outside = charactersOutsideCodePage(input);
        if (outside.isEmpty())
            return Acceptable;
        sayRefused(m_box, m_box->inputMethodQuery(Qt::ImCursorRectangle).toRect().bottomLeft(), outside);
        return Invalid;
    }

private:
    QLineEdit *m_box;
};

} // namespace

void refuseCharactersOutsideCodePage(QLineEdit *box)
{
    // The validator is parented to the box, so it is deleted with it.
    box->setValidator(new CodePageValidator(box));
}

int captionWidth(const QWidget &window, std::string_view caption)
{
    // Title bars draw their caption in a bold face of about the program's size; beside it sit
    // the window's icon and buttons.
    constexpr int TitleBarExtras = 112;
    QFont titleFont = window.font();
    titleFont.setBold(true);
    // Example: a caption 200 pixels wide in the bold font needs a 312-pixel window.
    return QFontMetrics(titleFont).horizontalAdvance(toQt(caption)) + TitleBarExtras;
}

void setUpEditorWindow(QDialog &dialog, std::string_view caption)
{
    dialog.setWindowTitle(toQt(caption));
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::MSWindowsFixedSizeDialogHint);
    dialog.setModal(true);
    // A dialog placed by hand has its size already.
    if (dialog.layout())
        dialog.adjustSize();
    // A window manager cuts a caption wider than the window's title bar ("lblColumn1...usePointer");
    // the caption names the control and the property being edited, so the window makes room.
    dialog.resize(std::max(dialog.width(), captionWidth(dialog, caption)), dialog.height());
    // Fixed after widening, so the author cannot shrink the window below its caption.
    dialog.setFixedSize(dialog.size());
    // Falls back to the primary screen; with no screen at all the dialog stays where it was.
    if (const QScreen *screen = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), dialog.size());
        frame.moveCenter(screen->availableGeometry().center());
        dialog.move(frame.topLeft());
    }
}

} // namespace bd
