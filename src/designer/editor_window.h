#pragma once

#include <QPlainTextEdit>

#include <string>
#include <string_view>

class QDialog;
class QLineEdit;

namespace bd {

// What the property editors' windows (and the multi-object tool, which edits values the same
// way) share: the model's multi-line text in a Qt text box, drop-downs that take no typed
// characters, and the editors' window style.

// The model holds Windows-1252 with CR LF line ends; a Qt text box holds Unicode with "\n".
QString toBoxText(std::string_view modelText);
std::string fromBoxText(const QString &boxText);
// Caret positions: a byte offset into the model's text for a position in the box's text, and
// back. A CR LF is two bytes but one position in the box.
int modelOffset(const QString &boxText, int position);
int boxPosition(std::string_view modelText, int offset);

// Said beside the caret when typed, pasted or dropped text holds characters the code page lacks
// (%1: those characters).
inline constexpr const char *UnwritableCharactersMessage =
    "\"%1\" cannot be saved: the exam product's texts hold only the characters of Windows-1252.";

// The characters of the text that the code page lacks, each once, in their order.
QString charactersOutsideCodePage(const QString &text);
// Tells the author, at that point of the box, that these characters were not taken in.
void sayRefused(QWidget *box, QPoint at, const QString &characters);

// For a one-line box whose text goes into the model: an edit that would bring in characters
// the code page lacks is not made, and the box says so.
void refuseCharactersOutsideCodePage(QLineEdit *box);

// A multi-line text box with a vertical scroll bar that speaks the model's text, caret and
// selection. The selection stays visible while the box has no focus, as the editors need it to
// show where a command will go. Typed, pasted or dropped text with characters outside the code
// page is refused whole, and the box says so beside the caret: taken in, they would show here
// and be saved as "?".
class CodePageTextBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit CodePageTextBox(QWidget *parent = nullptr);

    std::string modelText() const;
    // Puts the text in when it differs from what the box shows; the caret stays at the same
    // byte offset of the text.
    void setModelText(std::string_view text);
    // Puts the text in when it differs, and the caret and selection from byte offsets.
    void setModelText(std::string_view text, int selectionStart, int selectionLength);

    int modelSelectionStart() const;
    int modelSelectionLength() const;

signals:
    // The author changed the text; never emitted for setModelText.
    void modelTextEdited();
    // Input was refused because of these characters; the text is as it was.
    void refused(const QString &characters);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void select(int modelStart, int modelLength);
    // True, having said so, when the input holds characters the code page cannot.
    bool refuses(const QString &input);

    bool m_settingText = false;
};

// The least width of a window whose title bar shows the whole caption.
int captionWidth(const QWidget &window, std::string_view caption);

// Fixed size, a title but no close, minimize or maximize box, centred on the screen; wide enough
// for the whole caption.
void setUpEditorWindow(QDialog &dialog, std::string_view caption);

} // namespace bd
