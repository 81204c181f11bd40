/*
 * Exercises the designer's multi-object dialog through its widgets. A fixture adds three labels to
 * a form, opens the dialog on their names and attaches an undo history to the dialog's tool. Each
 * test then ticks entries as an author does and checks the labels' numbers and the history's steps
 * afterwards. The tests cover the layout buttons, the movement and sizing pads with their
 * precision boxes, the checklist's ticks, the Advanced tab's value copying and the window's own
 * look. Every test builds its own fixture, so no ticks, values or steps carry over from one test
 * to the next.
 */
#include "core/form.h"
#include "designer/editor_window.h"
#include "designer/multi_tool_dialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace bd;

namespace {

// Three labels, listed in the checklist in this order: Alpha is the reference whenever it is
// ticked.
struct Fixture
{
    // The dialog is given names of controls that already exist in the form. The history is
    // attached before any press because the tests count its steps from zero.
    Fixture()
    {
        // Alpha's right edge is 400 and its centre 350, the numbers the layout rows expect Beta to
        // line up with. Gamma is never ticked in the layout and pad tests, so it shows that
        // unticked controls stay put.
        add("lblAlpha", 300, 600, 100, 200);
        add("lblBeta", 120, 900, 200, 400);
        add("lblGamma", 45, 45, 300, 300);
        dialog = std::make_unique<MultiToolDialog>(form, std::vector<std::string>{"lblAlpha", "lblBeta", "lblGamma"});
        dialog->tool().setHistory(&history);
        dialog->show();
    }

    // Each label's position and size is set through setInitial, so the values read back by get()
    // start from these numbers.
    void add(const char *name, double left, double top, double width, double height)
    {
        Control &c = form.addControl(name, ControlKind::Label);
        c.setInitial("Left", left);
        c.setInitial("Top", top);
        c.setInitial("Width", width);
        c.setInitial("Height", height);
    }

    // Ticks an entry as the author does: pick it in the list and press the space bar.
    void tick(int row)
    {
        QListWidget *list = dialog->checklist();
        list->setCurrentRow(row);
        QTest::keyClick(list, Qt::Key_Space);
    }

    // Reads the number from the form, not from the dialog, so the checks see what the tool wrote
    // to the control.
    double get(const char *name, const char *property) const { return form.control(name)->number(property); }

    Form form;
    ZOrderList zorderList;
    // Members are built in declaration order, and the history takes form and zorderList at
    // construction, so both must come before it.
    DesignHistory history{form, zorderList};
    std::unique_ptr<MultiToolDialog> dialog;
};

} // namespace

class TestMultiToolDialog : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a layout button's index and the Left that both ticked labels must have
    // afterwards.
    void layoutButtonsAlignToTheFirstTickedControl_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<double>("alphaLeft");
        QTest::addColumn<double>("betaLeft");

        QTest::newRow("Lefts") << 0 << 300.0 << 300.0;
        // Centres line up on Alpha's 350, so Beta's left becomes 350 − 200 / 2 = 250, and Alpha
        // keeps 300.
        QTest::newRow("Centers") << 1 << 300.0 << 250.0;
        // Rights line up on Alpha's 400, so Beta's left becomes 400 − 200 = 200.
        QTest::newRow("Rights") << 2 << 300.0 << 200.0;
    }

    void layoutButtonsAlignToTheFirstTickedControl()
    {
        QFETCH(int, button);
        QFETCH(double, alphaLeft);
        QFETCH(double, betaLeft);
        Fixture f;
        // Ticked in the other order: the list's order decides the reference, not the author's.
        f.tick(1);
        f.tick(0);
        // The reference is reported as an optional name, so the comparison also fails when nothing
        // is ticked at all.
        QCOMPARE(f.dialog->tool().checklist().referenceName(), std::optional<std::string>("lblAlpha"));
        QTest::mouseClick(f.dialog->layoutButton(button), Qt::LeftButton);
        QCOMPARE(f.get("lblAlpha", "Left"), alphaLeft);
        QCOMPARE(f.get("lblBeta", "Left"), betaLeft);
        // Gamma is unticked, so its Left of 45 must survive every layout.
        QCOMPARE(f.get("lblGamma", "Left"), 45.0);
        // One step, which puts every control back.
        QCOMPARE(f.history.steps().size(), size_t(1));
        // Undo must give Beta back its 120 in every row, the Lefts row included, where Alpha did
        // not move.
        QVERIFY(f.history.undo());
        QCOMPARE(f.get("lblBeta", "Left"), 120.0);
    }

    void padsMoveAndResizeByThePrecision()
    {
        Fixture f;
        f.tick(0);
        f.tick(1);
        // Tab 1 holds the pads. The move box's default of 1 is checked, then selected whole so
        // that the typed 2 replaces it rather than appending to it.
        f.dialog->tabs()->setCurrentIndex(1);
        QLineEdit *move = f.dialog->moveBox();
        QCOMPARE(move->text(), QStringLiteral("1"));
        move->selectAll();
        QTest::keyClicks(move, QStringLiteral("2"));

        // The move-right arrow acts on the press of any button, the right one included.
        QToolButton *right = f.dialog->padButton(PadArrow::MoveRight);
        QTest::mousePress(right, Qt::RightButton);
        QTest::mouseRelease(right, Qt::RightButton);
        QTest::mousePress(right, Qt::LeftButton);
        QTest::mouseRelease(right, Qt::LeftButton);
        // Each press moves by the precision times 15, which is 30 with 2. The right-button and
        // left-button presses together give 300 + 60 and 120 + 60.
        QCOMPARE(f.get("lblAlpha", "Left"), 360.0);
        QCOMPARE(f.get("lblBeta", "Left"), 180.0);
        // ...but never on the keyboard.
        QTest::keyClick(right, Qt::Key_Space);
        QCOMPARE(f.get("lblAlpha", "Left"), 360.0);

        // Move up takes 30 from Alpha's Top (600 → 570). The size pads then change Beta by 15, not
        // 30 (width 200 → 215, height 400 → 385), so they do not follow the move box's 2.
        QTest::mouseClick(f.dialog->padButton(PadArrow::MoveUp), Qt::LeftButton);
        QCOMPARE(f.get("lblAlpha", "Top"), 570.0);
        QTest::mouseClick(f.dialog->padButton(PadArrow::SizeRight), Qt::LeftButton);
        QCOMPARE(f.get("lblBeta", "Width"), 215.0);
        QTest::mouseClick(f.dialog->padButton(PadArrow::SizeUp), Qt::LeftButton);
        QCOMPARE(f.get("lblBeta", "Height"), 385.0);
        QCOMPARE(f.get("lblGamma", "Left"), 45.0);
        // One step per press that moved something (the keyboard's press did nothing).
        QCOMPARE(f.history.steps().size(), size_t(5));
        // The last press was a resize, so the undo label names it.
        QCOMPARE(f.history.undoLabel(), std::string(EditLabels::Resize));
    }

    // Each row gives a pasted text, what the box must show afterwards, and Alpha's Left after one
    // move-left press from 300.
    void precisionBoxesKeepANumberFromZeroTo99_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("alphaLeft"); // after one press of move-left

        // A shown 99 moves 99 × 15 = 1485 units.
        QTest::newRow("above 99") << "150" << "99" << 300.0 - 99 * 15;
        // The box shows 0.5 as 0, and a press then moves nothing.
        QTest::newRow("below 1") << "0.5" << "0" << 300.0;
        QTest::newRow("fraction") << "1.5" << "1.5" << 300.0 - 22.5;
        // The leading number is kept and the rest dropped, so "3 px" becomes 3 and moves 45.
        QTest::newRow("number first") << "3 px" << "3" << 300.0 - 45;
        // Text with no number gives 0.
        QTest::newRow("letters") << "x" << "0" << 300.0;
    }

    void precisionBoxesKeepANumberFromZeroTo99()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(double, alphaLeft);
        Fixture f;
        f.tick(0);
        f.dialog->tabs()->setCurrentIndex(1);
        QLineEdit *move = f.dialog->moveBox();
        // Pasted at once.
        move->selectAll();
        // insert replaces the selection in a single edit, unlike the typed variant below, where
        // every keystroke passes through the box on its own.
        move->insert(pasted);
        QCOMPARE(move->text(), shown);
        QTest::mouseClick(f.dialog->padButton(PadArrow::MoveLeft), Qt::LeftButton);
        QCOMPARE(f.get("lblAlpha", "Left"), alphaLeft);
    }

    // The same texts typed key by key end where pasting ends: "0.5" still shows 0 and "150" still
    // 99, although the box sees "0." or "15" on the way.
    void precisionBoxesTakeTypedFractions_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("alphaLeft"); // after one press of move-left

        QTest::newRow("0.5") << "0.5" << "0" << 300.0;
        QTest::newRow("1.5") << "1.5" << "1.5" << 300.0 - 22.5;
        QTest::newRow("150") << "150" << "99" << 300.0 - 99 * 15;
        QTest::newRow("abc") << "abc" << "0" << 300.0;
    }

    void precisionBoxesTakeTypedFractions()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(double, alphaLeft);
        Fixture f;
        f.tick(0);
        f.dialog->tabs()->setCurrentIndex(1);
        QLineEdit *move = f.dialog->moveBox();
        move->setFocus();
        // The focus and the full selection make the first keystroke replace the default 1.
        move->selectAll();
        QTest::keyClicks(move, typed);
        QCOMPARE(move->text(), shown);
        QTest::mouseClick(f.dialog->padButton(PadArrow::MoveLeft), Qt::LeftButton);
        QCOMPARE(f.get("lblAlpha", "Left"), alphaLeft);
    }

    void checklistFollowsTheTicksWhereverTheyComeFrom()
    {
        Fixture f;
        // Renders the ticks in list order as x for ticked and . for unticked; for example, "x.x"
        // means Alpha and Gamma are ticked.
        const auto shown = [&] {
            QString ticks;
            for (int i = 0; i < f.dialog->checklist()->count(); ++i)
                ticks += f.dialog->checklist()->item(i)->checkState() == Qt::Checked ? 'x' : '.';
            return ticks;
        };
        // preCheck takes a comma-separated list, given here out of list order and with a trailing
        // comma; the marks still follow the list's order.
        f.dialog->preCheck("lblGamma,lblAlpha,");
        QCOMPARE(shown(), QStringLiteral("x.x"));
        f.dialog->uncheckAllButton()->click();
        QCOMPARE(shown(), QStringLiteral("..."));
        f.dialog->checkAllButton()->click();
        QCOMPARE(shown(), QStringLiteral("xxx"));
        // After check-all, ticking row 1 unticks Beta, and checkedNames reports the remaining
        // names in list order.
        f.tick(1);
        QCOMPARE(f.dialog->tool().checklist().checkedNames(), (std::vector<std::string>{"lblAlpha", "lblGamma"}));
    }

    void checklistStaysInItsPlaceOnEveryTab()
    {
        Fixture f;
        // The checklist's rectangle in dialog coordinates on the first tab is the place that every
        // other tab must match.
        const QRect place = QRect(f.dialog->checklist()->mapTo(f.dialog.get(), QPoint()), f.dialog->checklist()->size());
        for (int tab = 0; tab < f.dialog->tabs()->count(); ++tab) {
            f.dialog->tabs()->setCurrentIndex(tab);
            QVERIFY(f.dialog->checklist()->isVisible());
            QCOMPARE(QRect(f.dialog->checklist()->mapTo(f.dialog.get(), QPoint()), f.dialog->checklist()->size()), place);
        }
        // On the Advanced tab the target property reads on from the list's lower end.
        QComboBox *target = f.dialog->targetPropertyBox();
        // The loop above ends with the last tab current, which these checks rely on to show the
        // target box.
        QVERIFY(target->isVisible());
        const QPoint targetAt = target->mapTo(f.dialog.get(), QPoint());
        // The target box must lie right of the list, with its top between the list's middle and
        // its bottom.
        QVERIFY(targetAt.x() > place.right());
        QVERIFY(targetAt.y() > place.center().y());
        QVERIFY(targetAt.y() < place.bottom());
    }

    void advancedTabAppliesADerivedOrEditedValue()
    {
        Fixture f;
        (void)f.form.control("lblAlpha")->setValue("BackColor", Value(int32_t(16777215)));
        // Alpha stays unticked so it can serve as the source while Beta and Gamma receive the
        // value. Apply stays disabled until a target property is chosen.
        f.tick(1);
        f.tick(2);
        f.dialog->tabs()->setCurrentIndex(2);
        QVERIFY(!f.dialog->applyButton()->isEnabled());

        // Picked, not typed: the drop-downs take no characters.
        QTest::keyClicks(f.dialog->sourceControlBox(), QStringLiteral("lblB"));
        // Typing selects nothing, so the index stays at -1.
        QCOMPARE(f.dialog->sourceControlBox()->currentIndex(), -1);
        f.dialog->sourceControlBox()->setCurrentIndex(0);
        QVERIFY(f.dialog->valueBox()->toPlainText().isEmpty()); // no property yet
        f.dialog->sourcePropertyBox()->setCurrentIndex(f.dialog->sourcePropertyBox()->findText("BackColor"));
        // The value box is filled only once a source property is chosen. The expected 16777215 is
        // the number written on lblAlpha above.
        QCOMPARE(f.dialog->valueBox()->toPlainText(), QStringLiteral("16777215"));

        f.dialog->targetPropertyBox()->setCurrentIndex(f.dialog->targetPropertyBox()->findText("BackColor"));
        QVERIFY(f.dialog->applyButton()->isEnabled());
        f.dialog->applyButton()->click();
        // Both ticked labels receive the value, and the whole apply is one undo step with its own
        // label.
        QCOMPARE(f.get("lblBeta", "BackColor"), 16777215.0);
        QCOMPARE(f.get("lblGamma", "BackColor"), 16777215.0);
        QCOMPARE(f.history.steps().size(), size_t(1));
        QCOMPARE(f.history.undoLabel(), std::string("Apply Value"));

        // A caption typed over several lines reaches the controls with CR LF line ends.
        f.dialog->targetPropertyBox()->setCurrentIndex(f.dialog->targetPropertyBox()->findText("Caption"));
        f.dialog->valueBox()->setFocus();
        // Ctrl+A selects the number already in the box, so the typed caption replaces it.
        QTest::keyClick(f.dialog->valueBox(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f.dialog->valueBox(), QStringLiteral("One"));
        QTest::keyClick(f.dialog->valueBox(), Qt::Key_Return);
        QTest::keyClicks(f.dialog->valueBox(), QStringLiteral("Two"));
        const std::string alphaCaption = f.form.control("lblAlpha")->text("Caption");
        f.dialog->applyButton()->click();
        // The Return typed in the box is stored as CR LF. Alpha is unticked and keeps its caption.
        QCOMPARE(f.form.control("lblGamma")->text("Caption"), std::string("One\r\nTwo"));
        QCOMPARE(f.form.control("lblAlpha")->text("Caption"), alphaCaption);
    }

    void windowHasTheToolsCaptionAndNoCloseBox()
    {
        Fixture f;
        QCOMPARE(f.dialog->windowTitle(), QStringLiteral("Apply Value to Multiple Objects"));
        QVERIFY(!(f.dialog->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(f.dialog->isModal());
        // In a tab label, && shows one ampersand, since a single & marks a keyboard shortcut.
        QCOMPARE(f.dialog->tabs()->tabText(1), QStringLiteral("Movement && Sizing"));
    }
};

QTEST_MAIN(TestMultiToolDialog)
#include "tst_multi_tool_dialog.moc"
