#pragma once

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QPushButton;

namespace bd {

class ActionEditor;
class CodePageTextBox;

// frmAdvCombo: the action string in a text box, and a drop-down of commands whose text is put
// in at the caret on every change (a pick, or each typed character). "&Help" asks for the help
// page, which the control window opens.
class ActionEditorDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ActionEditorDialog(ActionEditor &editor, QWidget *parent = nullptr);
    ~ActionEditorDialog() override;

    CodePageTextBox *textBox() const { return m_text; } // Text1
    QComboBox *comboBox() const { return m_combo; }     // Combo1
    QPushButton *helpButton() const { return m_help; }  // Command2
    QPushButton *doneButton() const { return m_done; }  // Command1

signals:
    void helpRequested();

private:
    void showEditor();
    void commandTextChanged(const QString &text);
    void takeSelection();

    ActionEditor &m_editor;
    CodePageTextBox *m_text;
    QComboBox *m_combo;
    QPushButton *m_help;
    QPushButton *m_done;
    bool m_showing = false;
    bool m_typing = false;
    std::optional<QString> m_pickedText; // the text the last change of the drop-down inserted
};

} // namespace bd
