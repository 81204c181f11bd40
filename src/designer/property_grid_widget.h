#pragma once

#include "designer/property_grid.h"
#include "designer/property_rows.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace bd {


// The property grid on the control window (`Picture2`): 26 rows of name, value box and "."
// button on a white sheet (`Picture1`) that the scroll bar moves, with the two colour swatches.
// It shows what the grid's logic holds and hands every click on a row to it; the dialog of the
// row's editor runs modally from here. The grid must outlive the widget, and the widget is the
// grid's only observer.
class PropertyGridWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PropertyGridWidget(PropertyGrid &grid, QWidget *parent = nullptr);
    ~PropertyGridWidget() override;

    // The grid's scroll bar never keeps the keyboard focus: it passes it on to this widget (the
    // control window's off-screen button). Without one the scroll bar just lets the focus go.
    void setScrollFocusTarget(QWidget *target) { m_focusTarget = target; }

    // Opens the row's editor as a click on its button does.
    void openRow(int row);

    QLabel *nameLabel(int row) const;     // lblProp(row)
    QLineEdit *valueBox(int row) const;   // txtProp(row)
    QPushButton *rowButton(int row) const; // cmdProp(row)
    QLabel *swatch(Swatch swatch) const;  // lblBackColor, lblForeColor
    QWidget *sheet() const { return m_sheet; } // Picture1
    QScrollBar *scrollBar() const { return m_scroll; } // VScroll1

    // The dialog of an editing session, made for the editor the grid handed out.
    std::unique_ptr<QDialog> createEditorDialog(PropertyEditor &editor);

    // The grid's own size; given more width, the value column takes it.
    QSize sizeHint() const override;

signals:
    // The action editor's "&Help" was pressed.
    void helpRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void layOutColumns();
    void gridChanged(GridChange change, int row);
    void showValue(int row);
    void showSwatch(Swatch swatch);
    void showScroll();

    struct Row
    {
        QLabel *name = nullptr;
        QLineEdit *value = nullptr;
        QPushButton *button = nullptr;
    };

    PropertyGrid &m_grid;
    QWidget *m_sheet;
    QScrollBar *m_scroll;
    std::array<Row, GridRowCount> m_rows;
    std::array<QLabel *, 2> m_swatches{};
    QWidget *m_focusTarget = nullptr;
    bool m_showing = false;
    bool m_editing = false;
};

} // namespace bd
