#pragma once

#include <QDialog>

class QPushButton;

namespace bd {

class CodePageTextBox;
class TextEditor;

// frmText: the Caption, Text and ToolTipText editor. Every keystroke goes to the editor's
// session, which writes the control and the grid at once; "&Done" only closes.
class TextEditorDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TextEditorDialog(TextEditor &editor, QWidget *parent = nullptr);
    ~TextEditorDialog() override;

    CodePageTextBox *textBox() const { return m_text; }   // Text1
    QPushButton *doneButton() const { return m_done; }     // Command1

private:
    void showEditor();

    TextEditor &m_editor;
    CodePageTextBox *m_text;
    QPushButton *m_done;
};

} // namespace bd
