#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QScrollBar;

namespace bd {

class NumericEditor;

// frmValue: a scroll bar over the whole range and a text box that follow each other. The
// editor's session rewrites the text (empty, out of range, the scroll bar catching up) and the
// dialog shows each rewrite without feeding it back as the author's input.
class NumericEditorDialog : public QDialog
{
    Q_OBJECT

public:
    explicit NumericEditorDialog(NumericEditor &editor, QWidget *parent = nullptr);
    ~NumericEditorDialog() override;

    QScrollBar *scrollBar() const { return m_scroll; } // HScroll1
    QLineEdit *textBox() const { return m_text; }      // Text1
    QPushButton *doneButton() const { return m_done; } // Command1

private:
    void showEditor();

    NumericEditor &m_editor;
    QScrollBar *m_scroll;
    QLineEdit *m_text;
    QPushButton *m_done;
    bool m_showing = false;
};

} // namespace bd
