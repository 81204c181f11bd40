#pragma once

#include "designer/multi_tool.h"

#include <QDialog>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace bd {

class CodePageTextBox;
class Form;

// frmMulti, "Apply Value to Multiple Objects": the checklist of the design surface's controls,
// the layout commands, the move and resize pads and the Advanced tab. It lives for one modal
// showing; ticks, precision and the tab are gone when "&Done" closes it. Every command acts on
// the live controls at once.
class MultiToolDialog : public QDialog
{
    Q_OBJECT

public:
    // chooserList: the control chooser's names in its order. The surface must outlive the dialog.
    MultiToolDialog(Form &surface, std::vector<std::string> chooserList, QWidget *parent = nullptr);
    ~MultiToolDialog() override;

    MultiTool &tool() { return m_tool; }
    // Ticks a rubber band's catch (each name followed by a comma) before the dialog is shown.
    void preCheck(std::string_view comma_delimited_list);

    QTabWidget *tabs() const { return m_tabs; }
    QListWidget *checklist() const { return m_list; }                  // List1
    QPushButton *layoutButton(int index) const;                        // cmdCommon(index)
    QToolButton *padButton(PadArrow arrow) const;                      // Command5 ... Command12
    QLineEdit *moveBox() const { return m_precision[0]; }              // Text2
    QLineEdit *sizeBox() const { return m_precision[1]; }              // Text3
    QPushButton *checkAllButton() const { return m_checkAll; }         // Command3
    QPushButton *uncheckAllButton() const { return m_uncheckAll; }     // Command4
    QPushButton *doneButton() const { return m_done; }                 // Command2
    QPushButton *applyButton() const { return m_apply; }               // Command1
    QComboBox *sourceControlBox() const { return m_sourceControl; }    // Combo1
    QComboBox *sourcePropertyBox() const { return m_sourceProperty; }  // Combo2
    QComboBox *targetPropertyBox() const { return m_targetProperty; }  // Combo3
    CodePageTextBox *valueBox() const { return m_value; }              // Text1

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildCommonTab();
    QWidget *buildMovementTab();
    QWidget *buildAdvancedTab();
    QWidget *buildPad(QWidget *parent, bool move);
    void placeSharedControls(int tab);
    void runCommand(const std::function<void()> &command);
    void showChecks(int index);
    void precisionEdited(int box, const QString &text);
    void sourceChanged();

    MultiTool m_tool;
    QTabWidget *m_tabs = nullptr;
    QListWidget *m_list = nullptr;
    std::array<QPushButton *, 13> m_layoutButtons{};
    std::array<QToolButton *, 8> m_pads{};
    std::array<QLineEdit *, 2> m_precision{};
    QPushButton *m_checkAll = nullptr;
    QPushButton *m_uncheckAll = nullptr;
    QPushButton *m_done = nullptr;
    QPushButton *m_apply = nullptr;
    QComboBox *m_sourceControl = nullptr;
    QComboBox *m_sourceProperty = nullptr;
    QComboBox *m_targetProperty = nullptr;
    CodePageTextBox *m_value = nullptr;
    bool m_showing = false;
    bool m_running = false;
};

} // namespace bd
