#pragma once

#include <QPlainTextEdit>

#include <string>
#include <string_view>

class QComboBox;
class QDialog;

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

// A multi-line text box with a vertical scroll bar that speaks the model's text, caret and
// selection. The selection stays visible while the box has no focus, as the editors need it to
// show where a command will go.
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

private:
    void select(int modelStart, int modelLength);

    bool m_settingText = false;
};

// The drop-downs whose values can only be picked: every typed character is thrown away, while
// the arrow keys still move through the list.
void discardTypedKeys(QComboBox *comboBox);

// Fixed size, a title but no close, minimize or maximize box, centred on the screen.
void setUpEditorWindow(QDialog &dialog, std::string_view caption);

} // namespace bd
