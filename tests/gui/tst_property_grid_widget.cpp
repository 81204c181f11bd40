/*
 * Tests the designer's property grid widget on top of its grid model. A fixture builds the launch
 * window's controls into a form, prepares the grid, links it to an undo history and shows the
 * widget. The tests pick a control with choose() before reading its rows or opening editors. Row
 * geometry, scrolling and tab order are checked in pixels; values, tooltips and colours are
 * checked against the control's properties. Each property editor is a modal dialog, so the
 * WhenOpened helper is created before the click that opens it, acts inside the dialog's event loop
 * and then closes it. The checks after the click see what the finished session wrote.
 */
#include "designer/action_editor_dialog.h"
#include "designer/choice_editor_dialog.h"
#include "designer/editor_window.h"
#include "designer/numeric_editor_dialog.h"
#include "designer/property_grid.h"
#include "designer/property_grid_widget.h"
#include "designer/text_editor_dialog.h"
#include "typed_keys.h"
#include "fake_platform.h"
#include "launcher/launch_window_template.h"
#include "platform/qt/qt_convert.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <functional>
#include <memory>

using namespace bd;

namespace {

// These are grid row numbers shared by several tests. Rows that a single test needs appear as bare
// numbers where used, such as 15 for Index.
constexpr int AlignmentRow = 0;
constexpr int CaptionRow = 5;
constexpr int FontSizeRow = 12;

// Drives the modal dialog of the next editing session from inside its event loop, then closes
// it with "&Done" so that a failed check can never leave the test waiting on it.
template<typename Dialog>
class WhenOpened
{
public:
    // A zero-delay timer fires when the event loop next runs, meant to be the nested loop of the
    // modal dialog that the following click opens. If no modal dialog of type Dialog is active
    // when it fires, act is not run and seen() stays false.
    explicit WhenOpened(std::function<void(Dialog &)> act)
    {
        // The lambda holds its own copy of the shared pointer, so it can record into the state
        // whether or not the helper object still exists.
        QTimer::singleShot(0, qApp, [state = m_state, act = std::move(act)] {
            // QPointer turns null if the dialog is deleted while act runs, which the close step
            // below checks before touching it.
            QPointer<QWidget> modal = QApplication::activeModalWidget();
            if (auto *dialog = qobject_cast<Dialog *>(modal.data())) {
                state->seen = true;
                state->caption = dialog->windowTitle();
                // The title is stored before act runs, so caption() reports the title the dialog
                // opened with.
                act(*dialog);
            }
            // The dialog is closed through its "Command1" button whatever act did. A failed
            // QCOMPARE inside act returns from act early, and the modal loop must still end so the
            // test can go on.
            if (auto *dialog = qobject_cast<QDialog *>(modal.data()); dialog && dialog->isVisible())
                dialog->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        });
    }
    bool seen() const { return m_state->seen; }
    QString caption() const { return m_state->caption; }

private:
    // Holds what the callback saw; both fields keep their defaults until a matching dialog
    // appears.
    struct State
    {
        bool seen = false;
        QString caption;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

struct Fixture
{
    Fixture()
    {
        // Fills the form with the launch window's controls, which give the tests names such as
        // lblTitle and cmdLaunchLearningMode.
        buildLaunchWindow(form, platform);
        grid.prepare();
        // The history is attached before any edit, since tests count its steps from zero.
        grid.setHistory(&history);
        widget.show();
    }

    void choose(const char *name)
    {
        // The selection changes first and the grid is told afterwards. Tests that want the rows to
        // show a value therefore set it before calling choose().
        selection.choose(name);
        grid.selectionChanged();
    }
    Control &c(const char *name) { return *form.control(name); }
    QString caption() { return toQt(c("lblTitle").text("Caption")); }

    // Construction follows declaration order. The grid needs platform, form and selection first,
    // history needs form and zorderList, and the widget needs the grid.
    test::FakePlatform platform;
    Form form;
    Selection selection;
    PropertyGrid grid{form, platform, selection};
    ZOrderList zorderList;
    DesignHistory history{form, zorderList};
    PropertyGridWidget widget{grid};
};

void selectAllAndType(QWidget *box, const QString &keys)
{
    // Ctrl+A selects everything first. An empty text becomes a Backspace, because keyClicks with
    // no characters would leave the old text selected but in place.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (keys.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    else
        QTest::keyClicks(box, keys);
}

} // namespace

class TestPropertyGridWidget : public QObject
{
    Q_OBJECT

private slots:
    void rowsLieWhereTheGridPutsThemAndShowTheChosenControl()
    {
        Fixture f;
        // Row 5 at top 15 + 1500 layout units: 101 pixels; the sheet starts 30 units up.
        QCOMPARE(f.widget.size(), QSize(217, 243));
        // Columns sit one pixel apart: the value box starts at 1 + 103 + 1 = 105 and the row
        // button at 105 + 75 + 1 = 181.
        QCOMPARE(f.widget.nameLabel(CaptionRow)->geometry(), QRect(1, 101, 103, 19));
        QCOMPARE(f.widget.valueBox(CaptionRow)->geometry(), QRect(105, 101, 75, 19));
        QCOMPARE(f.widget.rowButton(CaptionRow)->geometry(), QRect(181, 101, 15, 19));
        // The sheet is 525 pixels tall in a 243-pixel window and sits 2 pixels above the top: the
        // -30 units divided by 15.
        QCOMPARE(f.widget.sheet()->geometry(), QRect(0, -2, 200, 525));
        QCOMPARE(f.widget.nameLabel(25)->text(), QStringLiteral("Width"));
        QCOMPARE(f.widget.rowButton(25)->text(), QStringLiteral("."));
        QVERIFY(f.widget.valueBox(CaptionRow)->isReadOnly());
        // With nothing chosen, the back swatch shows a neutral grey.
        QCOMPARE(f.widget.swatch(Swatch::Back)->palette().color(QPalette::Window), QColor(224, 224, 224));

        (void)f.c("lblTitle").setValue("BackColor", Value(int32_t(rgb(0, 128, 255))));
        // BackColor is set before choose(), so the row and the swatch show it once the control is
        // chosen.
        f.choose("lblTitle");
        QCOMPARE(f.widget.valueBox(CaptionRow)->text(), f.caption());
        // Row 16 shows lblTitle's 6270, the same number the numeric editor test finds for Left.
        QCOMPARE(f.widget.valueBox(16)->text(), QStringLiteral("6270"));
        QCOMPARE(f.widget.swatch(Swatch::Back)->palette().color(QPalette::Window), QColor(0, 128, 255));
        QVERIFY(f.widget.valueBox(15)->text().isEmpty()); // Index: not part of a control array
    }

    void theValueColumnTakesTheWidthTheWindowGives()
    {
        Fixture f;
        // Widening the window by 120 pixels goes wholly to the value column. The value box grows
        // from 75 to 195, the row button moves from 181 to 301 and the sheet from 200 to 320,
        // while the name column keeps its 103.
        f.widget.resize(337, 243);
        QCOMPARE(f.widget.nameLabel(CaptionRow)->geometry(), QRect(1, 101, 103, 19));
        QCOMPARE(f.widget.valueBox(CaptionRow)->geometry(), QRect(105, 101, 195, 19));
        QCOMPARE(f.widget.rowButton(CaptionRow)->geometry(), QRect(301, 101, 15, 19));
        QCOMPARE(f.widget.sheet()->width(), 320);
        // The scroll bar ends on the window's last pixel column, 337 − 1.
        QCOMPARE(f.widget.scrollBar()->geometry().right(), 336);
        // Never narrower than the grid's own layout.
        QCOMPARE(f.widget.minimumWidth(), 217);
    }

    // The name column keeps its fixed light colour on a dark desktop, so its names must not take
    // the desktop's light text; the swatches show a system colour as the design surface shows it.
    void namesAndSwatchesOnADarkDesktop()
    {
        // The palette is swapped for a dark one and put back before any check. A failing QVERIFY
        // returns at once and would otherwise leave the later tests on the dark palette.
        const QPalette desktop = QApplication::palette();
        QPalette dark = desktop;
        dark.setColor(QPalette::Window, QColor(40, 40, 40));
        dark.setColor(QPalette::WindowText, Qt::white);
        dark.setColor(QPalette::Base, QColor(30, 30, 30));
        dark.setColor(QPalette::Text, Qt::white);
        dark.setColor(QPalette::ButtonText, Qt::white);
        QApplication::setPalette(dark);
        int darkest = 255;
        QColor swatch;
        // A system colour value as the property holds it. The test only compares how the two
        // colour sources turn it into a colour.
        constexpr int32_t ButtonText = -2147483630;
        {
            // The fixture lives in its own scope, so its widgets are destroyed before the palette
            // is restored.
            Fixture f;
            // The darkest pixel of the name label must fall below 64, which only dark text on the
            // light column gives; the desktop's light text would stay above it.
            const QImage shot = f.widget.nameLabel(CaptionRow)->grab().toImage();
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    darkest = std::min(darkest, qGray(shot.pixel(x, y)));
            (void)f.c("lblTitle").setValue("ForeColor", Value(ButtonText));
            f.choose("lblTitle");
            swatch = f.widget.swatch(Swatch::Fore)->palette().color(QPalette::Window);
        }
        // Taken while the dark palette is still active, so onDesktop is the dark desktop's colour
        // for the same value.
        const QColor onDesktop = toQColor(ButtonText, SystemColourSource::Desktop);
        QApplication::setPalette(desktop);
        QVERIFY2(darkest < 64, qPrintable(QString::number(darkest)));
        QCOMPARE(swatch, toQColor(ButtonText, SystemColourSource::Classic));
        QVERIFY(swatch != onDesktop); // the dark desktop's own button text is light
    }

    void valuesShowInTheNormalTextColourAndWholeInTheirTooltips()
    {
        Fixture f;
        const std::string action = "<ALERT> {text} & more|<CLOSE>";
        (void)f.c("lblTitle").setValue("Caption", Value(std::string("A caption far too long for the box\r\nof its row")));
        (void)f.c("lblTitle").setValue("Tag", Value(action));
        f.choose("lblTitle");
        QLineEdit *box = f.widget.valueBox(CaptionRow);
        // Shown, not switched off: a disabled box draws its text pale grey.
        QVERIFY(box->isEnabled());
        QVERIFY(box->isReadOnly());
        QCOMPARE(box->focusPolicy(), Qt::NoFocus);
        // Any pixel darker than 64 shows that the text is drawn dark rather than pale.
        const QImage shot = box->grab().toImage();
        int darkest = 255;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                darkest = std::min(darkest, qGray(shot.pixel(x, y)));
        QVERIFY2(darkest < 64, qPrintable(QString::number(darkest)));

        // The tooltip is rich text. Reading it back as plain text through QTextDocument gives what
        // the author reads, with the caption's CR LF as a single line break.
        const auto tipText = [&](int row) {
            QTextDocument tip;
            tip.setHtml(f.widget.valueBox(row)->toolTip());
            return tip.toPlainText();
        };
        QCOMPARE(tipText(CaptionRow), QStringLiteral("A caption far too long for the box\nof its row"));
        QCOMPARE(tipText(19), toQt(action)); // Tag: the brackets are the action's, not markup
        QVERIFY(f.widget.valueBox(15)->toolTip().isEmpty()); // no Index, no tip
    }

    void tabToARowScrollsItIntoView()
    {
        Fixture f;
        // The window must be active for keyboard focus and Tab to move between the row buttons.
        f.widget.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.widget));
        // The top of the scroll range leaves the first row one pixel above the viewport.
        const auto inView = [&](QWidget *w) {
            // The row's rectangle, in window coordinates, must fit inside the window extended one
            // pixel upward.
            const QRect r(w->mapTo(&f.widget, QPoint()), w->size());
            return QRect(QPoint(0, -1), QSize(f.widget.width(), f.widget.height() + 1)).contains(r);
        };
        // At scroll -30 the sheet is already at its top, so focusing row 0 must not scroll it.
        f.widget.rowButton(0)->setFocus(Qt::TabFocusReason);
        QCOMPARE(f.grid.scrollValue(), -30); // at the top already
        for (int row = 1; row < GridRowCount; ++row) {
            // Tab moves from each row button to the next. Focusing a row below the view scrolls
            // the sheet, which ends below -30 at the last row.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.widget.rowButton(row)));
            QVERIFY2(inView(f.widget.rowButton(row)), qPrintable(QString::number(row)));
        }
        const int atBottom = f.grid.scrollValue();
        QVERIFY(atBottom < -30);
        // Shift+Tab walks back from the second-last row to row 0, and each row must come back into
        // view.
        for (int row = GridRowCount - 2; row >= 0; --row) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.widget.rowButton(row)));
            QVERIFY2(inView(f.widget.rowButton(row)), qPrintable(QString::number(row)));
        }
        // Space opens the editor of the row the author sees.
        WhenOpened<TextEditorDialog> editor([](TextEditorDialog &) {});
        f.choose("lblTitle");
        // Scrolled to the bottom, the caption row is out of view, and focusing it must bring it
        // back.
        f.grid.setScrollValue(GridLayout::ScrollBottom);
        QVERIFY(!inView(f.widget.rowButton(CaptionRow)));
        f.widget.rowButton(CaptionRow)->setFocus(Qt::TabFocusReason);
        QVERIFY(inView(f.widget.rowButton(CaptionRow)));
        QTest::keyClick(f.widget.rowButton(CaptionRow), Qt::Key_Space);
        QVERIFY(editor.seen());
    }

    void scrollBarMovesTheSheetAndPassesItsFocusOn()
    {
        Fixture f;
        QScrollBar *bar = f.widget.scrollBar();
        // The bar's value is the grid's scroll value negated: 30 is scroll -30, the top, and 4270
        // is the bottom.
        QCOMPARE(bar->minimum(), 30);
        QCOMPARE(bar->maximum(), 4270);
        QCOMPARE(bar->singleStep(), 315);
        QCOMPARE(bar->pageStep(), 1260);
        QCOMPARE(bar->value(), 30);

        // One page step adds 1260, giving bar 1290, grid -1290 and the sheet at -1290 / 15 = -86
        // pixels.
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(f.grid.scrollValue(), -1290);
        QCOMPARE(f.widget.sheet()->y(), -86);
        // Out-of-range values are clamped to the bottom: -9999 gives bar 4270 and a sheet at -4270
        // / 15 ≈ -284.7, placed at -285.
        f.grid.setScrollValue(-9999);
        QCOMPARE(bar->value(), 4270);
        QCOMPARE(f.widget.sheet()->y(), -285);

        // A line edit placed below the visible area serves as the target the bar hands its focus
        // to.
        QLineEdit offScreen(&f.widget);
        offScreen.move(0, 999);
        offScreen.show();
        f.widget.setScrollFocusTarget(&offScreen);
        f.widget.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.widget));
        bar->setFocusPolicy(Qt::StrongFocus);
        bar->setFocus();
        // Focusing the bar must put the focus on the target instead.
        QVERIFY(offScreen.hasFocus());
    }

    void textEditorWritesEveryChangeAsOneSession()
    {
        Fixture f;
        f.choose("lblTitle");
        const QString before = f.caption();
        // Inside the dialog, the opening text is checked, then replaced by "Unit", a line break
        // and "3".
        WhenOpened<TextEditorDialog> editor([&](TextEditorDialog &d) {
            QCOMPARE(d.textBox()->toPlainText(), before);
            selectAllAndType(d.textBox(), QStringLiteral("Unit"));
            QTest::keyClick(d.textBox(), Qt::Key_Return);
            QTest::keyClicks(d.textBox(), QStringLiteral("3"));
            // Written at once, before "&Done": the control, the row and the frame.
            QCOMPARE(f.c("lblTitle").text("Caption"), std::string("Unit\r\n3"));
        });
        // Clicking the caption row's button opens the text editor. The checks below run after
        // WhenOpened has closed it.
        QTest::mouseClick(f.widget.rowButton(CaptionRow), Qt::LeftButton);
        QVERIFY(editor.seen());
        QCOMPARE(editor.caption(), QStringLiteral("lblTitle.Caption"));
        QCOMPARE(f.grid.valueBoxText(CaptionRow), std::string("Unit\r\n3"));
        // The frame label lbl_surround follows lblTitle and stays 15 units above it.
        QCOMPARE(f.c("lbl_surround").number("Top"), f.c("lblTitle").number("Top") - 15);
        // The whole session is one step, which puts the caption back as it was opened.
        QCOMPARE(f.history.steps().size(), size_t(1));
        // Undo restores the caption read before the session.
        QVERIFY(f.history.undo());
        QCOMPARE(f.caption(), before);
    }

    void textEditorRefusesCharactersTheCodePageLacks()
    {
        Fixture f;
        f.choose("lblTitle");
        QStringList refusals;
        QString said;
        WhenOpened<TextEditorDialog> editor([&](TextEditorDialog &d) {
            CodePageTextBox *box = d.textBox();
            // refused reports the characters the box turned down, and the tooltip text is read at
            // that moment, while the message is showing.
            connect(box, &CodePageTextBox::refused, box, [&](const QString &characters) {
                refusals << characters;
                said = QToolTip::text();
            });
            selectAllAndType(box, QStringLiteral("Unit"));
            test::typeCharacters(box, QString::fromUtf8("\u03A9\u03A3")); // typed
            QApplication::clipboard()->setText(QString::fromUtf8("x\u03A9y"));
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier); // pasted: refused whole
            // The paste of "xΩy" is refused whole: it reports only Ω, and neither x nor y gets in.
            QCOMPARE(box->toPlainText(), QStringLiteral("Unit"));
            QCOMPARE(f.c("lblTitle").text("Caption"), std::string("Unit"));
            // What the code page holds is taken, the accented letters of Western Europe included.
            test::typeCharacters(box, QString::fromUtf8("\u00E9\u20AC"));
            QApplication::clipboard()->setText(QStringLiteral(" 2"));
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        });
        QTest::mouseClick(f.widget.rowButton(CaptionRow), Qt::LeftButton);
        QVERIFY(editor.seen());
        QCOMPARE(refusals, QStringList({QString::fromUtf8("\u03A9"), QString::fromUtf8("\u03A3"),
                                        QString::fromUtf8("\u03A9")}));
        QVERIFY2(said.contains(QString::fromUtf8("\u03A9")) && said.contains(QLatin1String("Windows-1252")),
                 qPrintable(said));
        // In Windows-1252, é is byte 0xE9 and € is 0x80. The caption therefore holds "Unit", those
        // two bytes and the pasted " 2".
        QCOMPARE(f.c("lblTitle").text("Caption"), std::string("Unit\xE9\x80 2"));
        QCOMPARE(f.grid.valueBoxText(CaptionRow), std::string("Unit\xE9\x80 2"));
    }

    void choiceEditorTakesPicksButNoTypedKeys()
    {
        Fixture f;
        f.choose("lblTitle");
        (void)f.c("lblTitle").setValue("Alignment", Value(int32_t(0)));
        WhenOpened<ChoiceEditorDialog> editor([&](ChoiceEditorDialog &d) {
            QComboBox *combo = d.comboBox();
            // The list starts with no current entry even though Alignment is 0.
            QCOMPARE(combo->currentIndex(), -1);
            QCOMPARE(combo->itemText(0), QStringLiteral("Center"));
            QTest::keyClicks(combo, QStringLiteral("R"));
            QCOMPARE(combo->currentIndex(), -1);
            // After the typed "R" selected nothing, Down moves to the first entry, "Center".
            QTest::keyClick(combo, Qt::Key_Down);
            QCOMPARE(combo->currentText(), QStringLiteral("Center"));
        });
        // A click on the row's name opens the editor as well as its button does.
        QTest::mouseClick(f.widget.nameLabel(AlignmentRow), Qt::LeftButton);
        QVERIFY(editor.seen());
        QCOMPARE(editor.caption(), QStringLiteral("lblTitle.Alignment"));
        // Picking "Center" writes 2, and the row then shows 2 as well.
        QCOMPARE(f.c("lblTitle").number("Alignment"), 2.0);
        QCOMPARE(f.widget.valueBox(AlignmentRow)->text(), QStringLiteral("2"));
    }

    void choiceEditorDiscardsTypedKeysWhileDroppedDown()
    {
        Fixture f;
        f.choose("lblTitle");
        (void)f.c("lblTitle").setValue("Alignment", Value(int32_t(0)));
        WhenOpened<ChoiceEditorDialog> editor([&](ChoiceEditorDialog &d) {
            QComboBox *combo = d.comboBox();
            QWidget *popup = test::dropDown(combo);
            QVERIFY(popup);
            combo->view()->setCurrentIndex(combo->model()->index(0, 0)); // as the arrows put it
            const QModelIndex before = combo->view()->currentIndex();
            QCOMPARE(before.data().toString(), QStringLiteral("Center"));
            // "R" would jump to "Right Justify", and Return would pick it.
            test::typeIntoPopup(popup, QStringLiteral("R"));
            QCOMPARE(combo->view()->currentIndex(), before);
            // Return closes the popup and keeps the current "Center".
            test::keyIntoPopup(popup, Qt::Key_Return);
            QVERIFY(!QApplication::activePopupWidget());
            QCOMPARE(combo->currentText(), QStringLiteral("Center"));
        });
        QTest::mouseClick(f.widget.rowButton(AlignmentRow), Qt::LeftButton);
        QVERIFY(editor.seen());
        // The value written is again 2, so the discarded "R" never reached the control.
        QCOMPARE(f.c("lblTitle").number("Alignment"), 2.0);
    }

    void editorWindowsMakeRoomForTheirWholeCaption()
    {
        Fixture f;
        f.choose("lblTestOptionsTitleBar");
        constexpr int MousePointerRow = 17;
        int width = 0;
        int needed = 0;
        int laidOut = 0;
        WhenOpened<ChoiceEditorDialog> editor([&](ChoiceEditorDialog &d) {
            // Records the dialog's width, the width its caption needs by captionWidth, and the
            // width its layout alone asks for.
            width = d.width();
            needed = captionWidth(d, fromQt(d.windowTitle()));
            laidOut = d.layout()->sizeHint().width();
        });
        QTest::mouseClick(f.widget.rowButton(MousePointerRow), Qt::LeftButton);
        QVERIFY(editor.seen());
        QCOMPARE(editor.caption(), QStringLiteral("lblTestOptionsTitleBar.MousePointer"));
        // The drop-down alone would make the window too narrow for the caption.
        QVERIFY2(needed > laidOut, qPrintable(QStringLiteral("%1 %2").arg(needed).arg(laidOut)));
        // The window is made wider than its layout asks, wide enough for the whole caption.
        QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 %2").arg(width).arg(needed)));
    }

    void numericEditorClampsRoundsAndSurvivesBadText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("left"); // the control afterwards; "before" when unchanged
        QTest::addColumn<int>("scroll");   // 99999 when unchanged

        // Values beyond ±32767 are clamped alike in the box, the control and the bar.
        QTest::newRow("above the range") << "40000" << "32767" << "32767" << 32767;
        QTest::newRow("below the range") << "-40000" << "-32767" << "-32767" << -32767;
        QTest::newRow("cleared") << "" << "0" << "0" << 0;
        // 12.6 becomes 13 in the box, the control and the bar.
        QTest::newRow("half up to the scroll bar") << "12.6" << "13" << "13" << 13;
        // 12.4 keeps its fraction in the box and the control; only the bar, which holds whole
        // numbers, shows 12.
        QTest::newRow("fraction kept") << "12.4" << "12.4" << "12.4" << 12;
        // Text that yields no number stays in the box but changes neither the control nor the bar.
        QTest::newRow("lone minus") << "-" << "-" << "before" << 99999;
        // A leading number followed by letters is taken, so 7 reaches both the control and the
        // bar.
        QTest::newRow("letters after a number") << "7x" << "7x" << "7" << 7;
        QTest::newRow("letters") << "abc" << "abc" << "before" << 99999;
    }

    void numericEditorClampsRoundsAndSurvivesBadText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QString, left);
        QFETCH(int, scroll);
        Fixture f;
        f.choose("lblTitle");
        // Left is read as text, so the unchanged case compares the exact stored form.
        const std::string before = f.c("lblTitle").text("Left");
        WhenOpened<NumericEditorDialog> editor([&](NumericEditorDialog &d) {
            QCOMPARE(d.scrollBar()->value(), 6270);
            QCOMPARE(d.textBox()->text(), QStringLiteral("6270"));
            selectAllAndType(d.textBox(), typed);
            QCOMPARE(d.textBox()->text(), text);
            QCOMPARE(d.scrollBar()->value(), scroll == 99999 ? 6270 : scroll);
        });
        QTest::mouseClick(f.widget.rowButton(LeftRow), Qt::LeftButton);
        QVERIFY(editor.seen());
        // "before" stands for the Left read before the session; other rows compare against their
        // expected text.
        QCOMPARE(f.c("lblTitle").text("Left"), left == QLatin1String("before") ? before : fromQt(left));
    }

    void numericEditorWritesTheWholeNumberOnOpening()
    {
        Fixture f;
        (void)f.c("lblTitle").setValue("FontSize", Value(8.25));
        f.choose("lblTitle");
        WhenOpened<NumericEditorDialog> editor([&](NumericEditorDialog &d) {
            // FontSize 8.25 opens as 8.
            QCOMPARE(d.textBox()->text(), QStringLiteral("8"));
            // The scroll bar's own steps go through the editor as well.
            d.scrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
            // A page step takes the 8 to 18, and the scroll bar's own move reaches the box.
            QCOMPARE(d.textBox()->text(), QStringLiteral("18"));
        });
        QTest::mouseClick(f.widget.rowButton(FontSizeRow), Qt::LeftButton);
        QVERIFY(editor.seen());
        // The control ends at 18, the number the scroll bar put in the box.
        QCOMPARE(f.c("lblTitle").number("FontSize"), 18.0);
        QCOMPARE(f.widget.valueBox(FontSizeRow)->text(), QStringLiteral("18"));
    }

    void actionEditorInsertsCommandsAtTheCaret_data()
    {
        QTest::addColumn<QString>("tag");      // before, as the model holds it
        QTest::addColumn<int>("start");        // caret and selection in the box's characters
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("expected"); // the Tag afterwards

        QTest::newRow("at the start") << "<CLOSE>" << 0 << 0 << "<ABOUT><CLOSE>";
        // Start 8 and length 6 select "{text}", which the command replaces.
        QTest::newRow("replacing the selection") << "<ALERT> {text}" << 8 << 6 << "<ALERT> <ABOUT>";
        // The box holds "a", one line break and "b", so position 3 is after "b": the CR LF pair
        // counts as one character.
        QTest::newRow("after a line break") << "a\r\nb" << 3 << 0 << "a\r\nb<ABOUT>";
        // Each Latin-1 byte is one character, so position 2 falls between "t" and the last é.
        QTest::newRow("after a non-ASCII letter")
            << QString::fromLatin1("\xE9t\xE9") << 2 << 0 << QString::fromLatin1("\xE9t<ABOUT>\xE9");
    }

    void actionEditorInsertsCommandsAtTheCaret()
    {
        QFETCH(QString, tag);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, expected);
        Fixture f;
        // The rows hold the model's bytes: each character of the row's text stands for one.
        const std::string model = tag.toLatin1().toStdString();
        (void)f.c("cmdLaunchLearningMode").setProperty("Tag", model);
        f.choose("cmdLaunchLearningMode");
        WhenOpened<ActionEditorDialog> editor([&](ActionEditorDialog &d) {
            QTextCursor cursor = d.textBox()->textCursor();
            // The anchor is set at start, then moved with KeepAnchor, selecting length characters.
            cursor.setPosition(start);
            cursor.setPosition(start + length, QTextCursor::KeepAnchor);
            d.textBox()->setTextCursor(cursor);
            // Choosing <ABOUT> in the combo box inserts it at the caret, replacing any selection.
            d.comboBox()->setCurrentIndex(d.comboBox()->findText(QStringLiteral("<ABOUT>")));
        });
        QTest::mouseClick(f.widget.rowButton(TagRow), Qt::LeftButton);
        QVERIFY(editor.seen());
        QCOMPARE(f.c("cmdLaunchLearningMode").text("Tag"), expected.toLatin1().toStdString());
        // The row's text must show the same bytes as the model.
        QCOMPARE(f.grid.valueBoxText(TagRow), expected.toLatin1().toStdString());
    }

    void actionEditorInsertsEachTypedPrefixAndAsksForHelp()
    {
        Fixture f;
        (void)f.c("cmdLaunchLearningMode").setProperty("Tag", "");
        f.choose("cmdLaunchLearningMode");
        int helpAsked = 0;
        QObject::connect(&f.widget, &PropertyGridWidget::helpRequested, [&] { ++helpAsked; });
        WhenOpened<ActionEditorDialog> editor([&](ActionEditorDialog &d) {
            QTest::keyClicks(d.comboBox(), QStringLiteral("ab"));
            // Each typed prefix is inserted as typed: "a" first, then "ab", giving "aab".
            QCOMPARE(d.textBox()->toPlainText(), QStringLiteral("aab"));
            // The author's own typing in the text box keeps its caret.
            QTest::keyClick(d.textBox(), Qt::Key_Home);
            QTest::keyClicks(d.textBox(), QStringLiteral("x"));
            QCOMPARE(d.textBox()->toPlainText(), QStringLiteral("xaab"));
            // The caret stays right after the typed x rather than moving to the end.
            QCOMPARE(d.textBox()->textCursor().position(), 1);
            // The help button reaches the widget's helpRequested signal, which is counted once.
            d.helpButton()->click();
        });
        QTest::mouseClick(f.widget.rowButton(TagRow), Qt::LeftButton);
        QVERIFY(editor.seen());
        QCOMPARE(f.c("cmdLaunchLearningMode").text("Tag"), std::string("xaab"));
        QCOMPARE(helpAsked, 1);
    }

    void actionEditorRefusesCharactersTheCodePageLacks()
    {
        Fixture f;
        f.choose("lblTitle");
        (void)f.c("lblTitle").setValue("Tag", Value(std::string("<CLOSE>")));
        WhenOpened<ActionEditorDialog> editor([&](ActionEditorDialog &d) {
            QLineEdit *typed = d.comboBox()->lineEdit();
            typed->setFocus();
            // Typed into the combo box's line edit, Ω is refused there too and leaves it empty.
            test::typeCharacters(typed, QString::fromUtf8("\u03A9"));
            QCOMPARE(typed->text(), QString());
            test::typeCharacters(d.textBox(), QString::fromUtf8("\u2192"));
            QCOMPARE(d.textBox()->toPlainText(), QStringLiteral("<CLOSE>"));
            // The arrow typed into the text box is refused and named in the tooltip.
            QVERIFY2(QToolTip::text().contains(QString::fromUtf8("\u2192")), qPrintable(QToolTip::text()));
        });
        QTest::mouseClick(f.widget.rowButton(TagRow), Qt::LeftButton);
        QVERIFY(editor.seen());
        // The Tag is still exactly what it was before the session.
        QCOMPARE(f.c("lblTitle").text("Tag"), std::string("<CLOSE>"));
    }

    void actionEditorInsertsACommandPickedAgain()
    {
        Fixture f;
        (void)f.c("cmdLaunchLearningMode").setProperty("Tag", "");
        f.choose("cmdLaunchLearningMode");
        WhenOpened<ActionEditorDialog> editor([&](ActionEditorDialog &d) {
            QComboBox *combo = d.comboBox();
            // From the list, as the author picks: the popup opened and an entry clicked.
            const auto pick = [combo](const QString &command) {
                combo->showPopup();
                QAbstractItemView *list = combo->view();
                QVERIFY(QTest::qWaitForWindowExposed(list->window()));
                const QModelIndex entry = list->model()->index(combo->findText(command), 0);
                list->scrollTo(entry);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
                QTRY_VERIFY(!list->window()->isVisible());
            };
            pick(QStringLiteral("<ABOUT>"));
            // The same entry picked twice must be inserted twice. Qt emits no index change when
            // the current entry is picked again, and the second pick checks exactly that case.
            pick(QStringLiteral("<ABOUT>"));
            QCOMPARE(d.textBox()->toPlainText(), QStringLiteral("<ABOUT><ABOUT>"));
            pick(QStringLiteral("<OPTIONS>"));
            QCOMPARE(d.textBox()->toPlainText(), QStringLiteral("<ABOUT><ABOUT><OPTIONS>"));
        });
        QTest::mouseClick(f.widget.rowButton(TagRow), Qt::LeftButton);
        QVERIFY(editor.seen());
        QCOMPARE(f.c("cmdLaunchLearningMode").text("Tag"), std::string("<ABOUT><ABOUT><OPTIONS>"));
    }

    void swatchAndColourRowsGoThroughTheColourDialog()
    {
        Fixture f;
        f.choose("lblTitle");
        const std::string foreBefore = f.c("lblTitle").text("ForeColor");
        // One answer is queued, for the first colour dialog. The second dialog finds none and is
        // the cancelled one.
        f.platform.colourAnswers.push_back(uint32_t(rgb(10, 20, 30)));
        QTest::mouseClick(f.widget.swatch(Swatch::Back), Qt::LeftButton);
        QCOMPARE(f.platform.colourDialogs.size(), size_t(1));
        // The swatch click writes the picked colour to BackColor, its row and the swatch.
        QCOMPARE(f.c("lblTitle").number("BackColor"), double(rgb(10, 20, 30)));
        QCOMPARE(f.widget.valueBox(BackColorRow)->text(), QString::number(rgb(10, 20, 30)));
        QCOMPARE(f.widget.swatch(Swatch::Back)->palette().color(QPalette::Window), QColor(10, 20, 30));

        // Cancelled: nothing changes, and no step is left open.
        QTest::mouseClick(f.widget.rowButton(ForeColorRow), Qt::LeftButton);
        QCOMPARE(f.platform.colourDialogs.size(), size_t(2));
        QCOMPARE(f.c("lblTitle").text("ForeColor"), foreBefore);
        // Only the first dialog left a step.
        QCOMPARE(f.history.steps().size(), size_t(1));
        QVERIFY(!f.history.inStep());
    }

    void refusedRowsShowTheMessageAndOpenNothing()
    {
        Fixture f;
        // Nothing chosen yet; then a control without an Index.
        QTest::mouseClick(f.widget.valueBox(CaptionRow), Qt::LeftButton);
        f.choose("lblTitle");
        QTest::mouseClick(f.widget.rowButton(15), Qt::LeftButton);
        // Two messages, one per click; the second is the unsupported-property message for Index.
        QCOMPARE(f.platform.messages.size(), size_t(2));
        QCOMPARE(f.platform.messages[1].title, std::string(UnsupportedPropertyTitle));
        QCOMPARE(f.platform.messages[1].text, std::string(UnsupportedPropertyText));
        // Neither click leaves a modal dialog open or an undo step begun.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(f.history.steps().empty());
        QVERIFY(!f.history.inStep());
    }
};

QTEST_MAIN(TestPropertyGridWidget)
#include "tst_property_grid_widget.moc"
