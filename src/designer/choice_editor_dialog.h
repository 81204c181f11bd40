#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

namespace bd {

class ChoiceEditor;

// frmCombo: picks a named value (or a font name) from a sorted drop-down that takes no typed
// characters. Each pick is written at once; "&Done" only closes.
class ChoiceEditorDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ChoiceEditorDialog(ChoiceEditor &editor, QWidget *parent = nullptr);
    ~ChoiceEditorDialog() override;

    QComboBox *comboBox() const { return m_combo; }   // Combo1
    QPushButton *doneButton() const { return m_done; } // Command1

private:
    void showEditor();
    void picked(int index);

    ChoiceEditor &m_editor;
    QComboBox *m_combo;
    QPushButton *m_done;
    bool m_showing = false;
};

} // namespace bd
