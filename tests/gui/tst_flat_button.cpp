/*
 * Qt Test suite that checks a button widget drawn from a five-cell image strip. init builds a
 * fresh 300×200 window before every test: a line edit holds the focus, the button sits at (50,40)
 * sized 120×30 with caption "Start", and the pointer is parked away from the button. cleanup
 * destroys the window afterwards. Tests drive the button with real mouse and key events through
 * QTest, then check three things: the signals EventLog records as strings, the cell reported by
 * currentCell, and grabbed pixels compared against the strip's cells.
 */
#include "controls/button_strip.h"
#include "controls/flat_button.h"

#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTimer>
#include <QtTest>

#include "event_log.h"

#include <functional>
#include <memory>

using bd::FlatButton;

using ButtonOp = std::function<void(FlatButton &)>;
// Registers the std::function type so QTest::addColumn<ButtonOp> and QFETCH can carry a callable
// in a data row.
Q_DECLARE_METATYPE(ButtonOp)

namespace {

using EventLog = bd::test::EventLog<FlatButton>;

// The colours a stretched centre may show: one column of a strip cell between its corners.
QList<QRgb> centreColumn(const QImage &cell, int x)
{
    // Rows 3 to 17 only; a 21-pixel-high cell keeps rows 0–2 and 18–20 for its corners and top and
    // bottom edges.
    QList<QRgb> colours;
    for (int y = 3; y < 18; ++y)
        colours << cell.pixel(x, y);
    return colours;
}

// Counts pixels inside area, whose right and bottom edges are inclusive, that exactly match
// colour. Anti-aliased shades of the caption text therefore never count.
int countPixels(const QImage &image, const QRect &area, QColor colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixelColor(x, y) == colour ? 1 : 0;
    return n;
}

} // namespace

// QTest runs each private slot in turn, calling init before and cleanup after each one. A slot
// with a _data twin runs once per row of that table.
class TestFlatButton : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void stripHasFiveDistinctLooks();
    void paintsCellAsNineSlices_data();
    void paintsCellAsNineSlices();
    void fullSizeCellIsCopiedPixelForPixel_data();
    void fullSizeCellIsCopiedPixelForPixel();

    void mouseEventsComeInOrder_data();
    void mouseEventsComeInOrder();
    void doubleClickClicksOnce_data();
    void doubleClickClicksOnce();
    void pressLookFollowsMouseDownAndRestFollowsMouseUp();
    void releasingElsewhereDoesNotClick_data();
    void releasingElsewhereDoesNotClick();
    void hoverRaisesOneMoveAndOneMouseOut();
    void enteringShowsPressedLookOnlyWithLeftButton_data();
    void enteringShowsPressedLookOnlyWithLeftButton();
    void moveOverCaptionReportsCaptionCorner();
    void releaseInsideRestsUntilPointerLeavesAndReturns();

    void accessKey_data();
    void accessKey();
    void altAccessKeyOnFocusedButtonClicksOnce();
    void spaceAndEnterDoNotClick_data();
    void spaceAndEnterDoNotClick();

    void disabledLooksGreyAndIgnoresMouse();
    void stateChoosesRestingLook_data();
    void stateChoosesRestingLook();
    void focusPaintsFocusedAndNormalCells();

    void captionCentring_data();
    void captionCentring();

private:
    // hoverTo takes button coordinates; pointerAway goes through the window, because m_awayPoint
    // is in window coordinates.
    void hoverTo(QPoint inButton) { QTest::mouseMove(m_button, inButton); }
    void pointerAway() { QTest::mouseMove(m_window.get(), m_awayPoint); }

    std::unique_ptr<QWidget> m_window;
    FlatButton *m_button = nullptr;
    QLineEdit *m_other = nullptr;
    // Lies outside both the button (window x 50–169, y 40–69) and the line edit (x 10–109, y
    // 150–173). It is a member initialiser, so _data functions can use it even though init does
    // not run before them.
    QPoint m_awayPoint{290, 190};
};

void TestFlatButton::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(300, 200);
    m_other = new QLineEdit(m_window.get());
    m_other->setGeometry(10, 150, 100, 24);
    m_button = new FlatButton(m_window.get());
    m_button->setGeometry(50, 40, 120, 30);
    m_button->setCaption(QStringLiteral("Start"));
    m_window->show();
    // Key events and focus changes only reach widgets in the active window, so the test waits
    // until the window is active.
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // The button starts without focus, so its resting look is the normal cell rather than the
    // focused one.
    m_other->setFocus();
    // Each test starts with no key held and the pointer on the window, away from the button.
    QTest::mouseMove(m_window->windowHandle(), QPoint(280, 10));
    pointerAway();
    // Leaving is noticed asynchronously, so QTRY_VERIFY retries until the button reports it is no
    // longer hovering.
    QTRY_VERIFY(!m_button->isHovering());
}

void TestFlatButton::cleanup()
{
    // Deleting the window also deletes its child widgets, so the raw child pointers are cleared to
    // avoid keeping dangling values.
    m_window.reset();
    m_button = nullptr;
    m_other = nullptr;
}

void TestFlatButton::stripHasFiveDistinctLooks()
{
    const QImage strip = bd::buttonStrip();
    // 90×21 is five cells of 18×21 side by side. Indices -1 and 5 fall outside the strip and must
    // give a null image.
    QCOMPARE(strip.size(), QSize(90, 21));
    QVERIFY(bd::buttonStripCell(-1).isNull());
    QVERIFY(bd::buttonStripCell(5).isNull());

    QList<QImage> cells;
    for (int c = 0; c < 5; ++c) {
        cells << bd::buttonStripCell(c);
        QCOMPARE(cells.last().size(), QSize(18, 21));
        // Cell c must be the matching slice of the strip; for example, cell 3 starts at x = 54.
        QCOMPARE(cells.last(), strip.copy(c * 18, 0, 18, 21));
        // Compares every earlier cell with this one, which makes ten pairwise checks in total.
        for (int d = 0; d < c; ++d)
            QVERIFY2(cells[c] != cells[d],
                     qPrintable(QStringLiteral("cells %1 and %2").arg(d).arg(c)));
    }

    // Column 9 is the middle of an 18-wide cell: row 0 gives the outline colour and row 1 the rim
    // just inside it.
    const auto outline = [&](int c) { return cells[c].pixelColor(9, 0); };
    const auto rim = [&](int c) { return cells[c].pixelColor(9, 1); };
    const auto face = [&](int c, int y) { return cells[c].pixelColor(9, y); };
    // Curved corners: the corner pixel is not part of the outline.
    for (int c = 0; c < 5; ++c)
        QVERIFY(cells[c].pixelColor(0, 0) != outline(c));
    // Normal, pressed, hover and focused share the dark blue outline; disabled is lighter.
    for (int c : {0, 1, 3, 4}) {
        QCOMPARE(outline(c), outline(0));
        QVERIFY(outline(c).blue() > outline(c).red() && outline(c).lightness() < 100);
    }
    QVERIFY(outline(2).lightness() > 150);
    // Normal shades down to grey; pressed and disabled are flat.
    QVERIFY(face(0, 3).lightness() > face(0, 17).lightness());
    for (int c : {1, 2})
        QCOMPARE(face(c, 3), face(c, 17));
    // Hover has an orange-amber rim, focused a blue one.
    QVERIFY(rim(3).red() > rim(3).green() && rim(3).green() > rim(3).blue());
    QVERIFY(rim(4).blue() > rim(4).red());
}

void TestFlatButton::paintsCellAsNineSlices_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("cell");
    QTest::newRow("default size, normal") << QSize(64, 22) << 0;
    QTest::newRow("default size, hover") << QSize(64, 22) << 3;
    QTest::newRow("wide, pressed") << QSize(200, 50) << 1;
    QTest::newRow("wide, focused") << QSize(200, 50) << 4;
    QTest::newRow("small, disabled") << QSize(8, 9) << 2;
    QTest::newRow("narrower than a cell") << QSize(12, 40) << 3;
}

void TestFlatButton::paintsCellAsNineSlices()
{
    QFETCH(QSize, size);
    QFETCH(int, cell);
    // An empty caption keeps text off the pixels being sampled.
    m_button->setCaption(QString());
    m_button->resize(size);
    // doPaintCell selects the cell to draw, and currentCell must then report that same index.
    m_button->doPaintCell(cell);
    QCOMPARE(m_button->currentCell(), cell);

    const QImage shot = m_button->grab().toImage();
    const QImage src = bd::buttonStripCell(cell);
    // Example for the 64×22 row: the right corners occupy x 61–63 and map to source x 15–17, and
    // the bottom rows y 19–21 map to source y 18–20. In the 8×9 row the corners take x 0–2 and
    // 5–7, which leaves x 4 for the edge sample.
    const int w = size.width();
    const int h = size.height();

    // Corners keep their pixels at any size.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            QCOMPARE(shot.pixel(i, j), src.pixel(i, j));
            QCOMPARE(shot.pixel(w - 3 + i, j), src.pixel(15 + i, j));
            QCOMPARE(shot.pixel(w - 3 + i, h - 3 + j), src.pixel(15 + i, 18 + j));
            QCOMPARE(shot.pixel(i, h - 3 + j), src.pixel(i, 18 + j));
            // Top and bottom edges stretch only along their length.
            QCOMPARE(shot.pixel(w / 2, j), src.pixel(9, j));
            QCOMPARE(shot.pixel(w / 2, h - 3 + j), src.pixel(9, 18 + j));
        }
    }
    // The outline columns of the side edges.
    QCOMPARE(shot.pixel(0, h / 2), src.pixel(0, 10));
    QCOMPARE(shot.pixel(w - 1, h / 2), src.pixel(17, 10));
    // The centre shows the cell's centre, stretched.
    QVERIFY(centreColumn(src, 9).contains(shot.pixel(w / 2, h / 2)));
}

void TestFlatButton::fullSizeCellIsCopiedPixelForPixel_data()
{
    QTest::addColumn<int>("cell");
    for (int c = 0; c < 5; ++c)
        QTest::addRow("cell %d", c) << c;
}

void TestFlatButton::fullSizeCellIsCopiedPixelForPixel()
{
    QFETCH(int, cell);
    m_button->setCaption(QString());
    // At exactly the cell's size there is no stretching at all, so every pixel must match.
    m_button->resize(18, 21);
    m_button->doPaintCell(cell);
    // Both images are converted to RGB32 so that they are compared in a single format, by pixel
    // value.
    QCOMPARE(m_button->grab().toImage().convertToFormat(QImage::Format_RGB32),
             bd::buttonStripCell(cell).convertToFormat(QImage::Format_RGB32));
}

// Each log entry reads the signal name, then the mouse button, the modifiers and x, y. Left, right
// and middle log 1, 2 and 4; shift plus ctrl logs 3 and alt logs 4. Only the left button ends with
// a click.
void TestFlatButton::mouseEventsComeInOrder_data()
{
    QTest::addColumn<bool>("onCaption");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("left click on the face") << false << Qt::LeftButton << Qt::KeyboardModifiers()
                                            << QStringList{"down 1 0 5 6", "up 1 0 5 6", "click"};
    QTest::newRow("left click on the caption, in caption coordinates")
        << true << Qt::LeftButton << Qt::KeyboardModifiers()
        << QStringList{"down 1 0 5 6", "up 1 0 5 6", "click"};
    QTest::newRow("right button does not click")
        << false << Qt::RightButton << Qt::KeyboardModifiers()
        << QStringList{"down 2 0 5 6", "up 2 0 5 6"};
    QTest::newRow("middle button does not click")
        << false << Qt::MiddleButton << Qt::KeyboardModifiers()
        << QStringList{"down 4 0 5 6", "up 4 0 5 6"};
    QTest::newRow("shift and ctrl held")
        << false << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier)
        << QStringList{"down 1 3 5 6", "up 1 3 5 6", "click"};
    QTest::newRow("alt held") << false << Qt::LeftButton << Qt::KeyboardModifiers(Qt::AltModifier)
                              << QStringList{"down 1 4 5 6", "up 1 4 5 6", "click"};
}

void TestFlatButton::mouseEventsComeInOrder()
{
    QFETCH(bool, onCaption);
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QStringList, expected);

    EventLog log(m_button);
    const QPoint local(5, 6);
    // On caption rows the point keeps the same (5,6) offset but measured from the caption's
    // top-left. The expected entries still read "5 6" because positions there are reported
    // relative to the caption.
    const QPoint inButton = onCaption ? m_button->captionRect().topLeft() + local : local;
    if (onCaption)
        QVERIFY(m_button->captionRect().contains(inButton));
    else
        QVERIFY(!m_button->captionRect().contains(inButton));

    // The pointer gets there before it clicks.
    hoverTo(inButton);
    // Drops the move entry that hoverTo produced, so only the click's own events are compared.
    log.entries.clear();
    // The event goes through the window handle in window coordinates, so Qt's hit-testing picks
    // the target just as it would for a real click.
    QTest::mouseClick(m_window->windowHandle(), button, modifiers,
                      m_button->mapTo(m_window.get(), inButton));
    QCOMPARE(log.entries, expected);
}

void TestFlatButton::doubleClickClicksOnce_data()
{
    QTest::addColumn<bool>("onCaption");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QStringList>("expected");

    // The second press of a left double-click is the double-click: no mouse-down, and its
    // release no click.
    QTest::newRow("on the face") << false << Qt::LeftButton
                                 << QStringList{"down 1 0 5 6", "up 1 0 5 6", "click", "dblclick", "up 1 0 5 6"};
    QTest::newRow("on the caption") << true << Qt::LeftButton
                                    << QStringList{"down 1 0 5 6", "up 1 0 5 6", "click", "dblclick", "up 1 0 5 6"};
    QTest::newRow("right button: two presses")
        << false << Qt::RightButton << QStringList{"down 2 0 5 6", "up 2 0 5 6", "down 2 0 5 6", "up 2 0 5 6"};
}

void TestFlatButton::doubleClickClicksOnce()
{
    QFETCH(bool, onCaption);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QStringList, expected);

    EventLog log(m_button);
    const QPoint local(5, 6);
    const QPoint inButton = onCaption ? m_button->captionRect().topLeft() + local : local;
    QCOMPARE(m_button->captionRect().contains(inButton), onCaption);
    hoverTo(inButton);
    log.entries.clear();
    // Through the window system: press, release, press, release, which Qt makes a double-click.
    QTest::mouseDClick(m_window->windowHandle(), button, {}, m_button->mapTo(m_window.get(), inButton));
    QCOMPARE(log.entries, expected);
    // After the click sequence the button rests on the normal cell, even though the pointer is
    // still over it.
    QCOMPARE(m_button->currentCell(), FlatButton::NormalCell);
}

void TestFlatButton::pressLookFollowsMouseDownAndRestFollowsMouseUp()
{
    const QPoint at(4, 4);
    hoverTo(at);
    // Focus takes priority over hover for the shown cell.
    m_button->setFocus();
    QCOMPARE(m_button->currentCell(), FlatButton::FocusedCell);
    int cellAtDown = -1;
    int cellAtUp = -1;
    // The lambdas record the cell at the moment each signal fires. mouseDown fires before the
    // pressed look is applied, and mouseUp fires before the resting look returns.
    connect(m_button, &FlatButton::mouseDown, this, [&] { cellAtDown = m_button->currentCell(); });
    connect(m_button, &FlatButton::mouseUp, this, [&] { cellAtUp = m_button->currentCell(); });

    QWindow *window = m_window->windowHandle();
    QTest::mousePress(window, Qt::LeftButton, {}, m_button->mapTo(m_window.get(), at));
    const int cellWhilePressed = m_button->currentCell();
    QTest::mouseRelease(window, Qt::LeftButton, {}, m_button->mapTo(m_window.get(), at));

    QCOMPARE(cellAtDown, FlatButton::FocusedCell);
    QCOMPARE(cellWhilePressed, FlatButton::PressedCell);
    QCOMPARE(cellAtUp, FlatButton::PressedCell);
    // With the default state the look after release is the normal cell, even though the button
    // still has the focus.
    QCOMPARE(m_button->currentCell(), FlatButton::NormalCell);
}

void TestFlatButton::releasingElsewhereDoesNotClick_data()
{
    QTest::addColumn<bool>("onCaption");
    QTest::addColumn<QPoint>("releaseInWindow");
    QTest::newRow("face, let go outside the button") << false << m_awayPoint;
    // Window point (53,43) is button point (3,3), which is on the face but outside the caption.
    // The press therefore starts on one part and the release lands on another.
    QTest::newRow("caption, let go on the face") << true << QPoint(53, 43);
}

void TestFlatButton::releasingElsewhereDoesNotClick()
{
    QFETCH(bool, onCaption);
    QFETCH(QPoint, releaseInWindow);
    // captionRect().center() relies on the non-empty caption set in init.
    const QPoint at = onCaption ? m_button->captionRect().center() : QPoint(5, 5);
    hoverTo(at);
    EventLog log(m_button);

    QWindow *window = m_window->windowHandle();
    QTest::mousePress(window, Qt::LeftButton, {}, m_button->mapTo(m_window.get(), at));
    // The pointer moves before the release, so the button sees the pointer leave the point where
    // the press began.
    QTest::mouseMove(window, releaseInWindow);
    QTest::mouseRelease(window, Qt::LeftButton, {}, releaseInWindow);

    QCOMPARE(log.count("down"), 1);
    QCOMPARE(log.count("up"), 1);
    QCOMPARE(log.count("click"), 0);
}

void TestFlatButton::hoverRaisesOneMoveAndOneMouseOut()
{
    EventLog log(m_button);
    // Takes the button's first QTimer child as the poll timer. It must stay idle until the pointer
    // first enters.
    QTimer *pollTimer = m_button->findChild<QTimer *>();
    QVERIFY(pollTimer);
    QVERIFY(!pollTimer->isActive());

    hoverTo(QPoint(5, 5));
    // Entering logs exactly one move, with no button or modifier held.
    QCOMPARE(log.entries, QStringList{"move 0 0 5 5"});
    QVERIFY(m_button->isHovering());
    QVERIFY(pollTimer->isActive());
    QCOMPARE(m_button->currentCell(), FlatButton::HoverCell);

    // Further moves inside raise nothing while the pointer stays in.
    hoverTo(QPoint(100, 20));
    hoverTo(QPoint(6, 25));
    QCOMPARE(log.entries, QStringList{"move 0 0 5 5"});

    pointerAway();
    // Leaving is found by polling, so the test retries until the hover ends; the timer must then
    // have stopped.
    QTRY_VERIFY(!m_button->isHovering());
    QVERIFY(!pollTimer->isActive());
    QCOMPARE(m_button->currentCell(), FlatButton::NormalCell);
    QCOMPARE(log.entries, (QStringList{"move 0 0 5 5", "out"}));

    // Moving about outside neither polls nor raises another MouseOut.
    QTest::mouseMove(m_window.get(), QPoint(10, 10));
    QTest::mouseMove(m_window.get(), QPoint(250, 120));
    // Lets any queued timer or posted event run before asserting that nothing more happened.
    QCoreApplication::processEvents();
    QVERIFY(!pollTimer->isActive());
    QCOMPARE(log.count("out"), 1);

    // Coming back starts it all again.
    hoverTo(QPoint(7, 7));
    // Re-entering raises a second move and restarts hovering from scratch.
    QCOMPARE(log.count("move"), 2);
    QCOMPARE(m_button->currentCell(), FlatButton::HoverCell);
}

void TestFlatButton::enteringShowsPressedLookOnlyWithLeftButton_data()
{
    QTest::addColumn<Qt::MouseButton>("held");
    QTest::addColumn<QString>("expectedMove");
    QTest::addColumn<int>("expectedCell");
    QTest::newRow("no button") << Qt::NoButton << "move 0 0 8 9" << int(FlatButton::HoverCell);
    QTest::newRow("left button") << Qt::LeftButton << "move 1 0 8 9"
                                 << int(FlatButton::PressedCell);
    QTest::newRow("right button") << Qt::RightButton << "move 2 0 8 9"
                                  << int(FlatButton::HoverCell);
}

void TestFlatButton::enteringShowsPressedLookOnlyWithLeftButton()
{
    QFETCH(Qt::MouseButton, held);
    QFETCH(QString, expectedMove);
    QFETCH(int, expectedCell);

    // The button went down outside the button; the move that brings it in carries it.
    if (held != Qt::NoButton)
        QTest::mousePress(m_window.get(), held, {}, m_awayPoint);
    EventLog log(m_button);
    QTest::mouseMove(m_button, QPoint(8, 9));
    // The cell is captured while the button is still held. The release that follows keeps a held
    // button from leaking into later tests.
    const int cell = m_button->currentCell();
    if (held != Qt::NoButton)
        QTest::mouseRelease(m_window.get(), held, {}, m_awayPoint);

    QCOMPARE(log.entries.value(0), expectedMove);
    QCOMPARE(cell, expectedCell);
}

void TestFlatButton::moveOverCaptionReportsCaptionCorner()
{
    EventLog log(m_button);
    // The logged move position is the caption's top-left corner in button coordinates, not the
    // point the pointer actually reached.
    const QRect caption = m_button->captionRect();
    hoverTo(caption.center());
    QCOMPARE(log.entries,
             QStringList{QStringLiteral("move 0 0 %1 %2").arg(caption.left()).arg(caption.top())});
    QCOMPARE(m_button->currentCell(), FlatButton::HoverCell);
}

void TestFlatButton::releaseInsideRestsUntilPointerLeavesAndReturns()
{
    EventLog log(m_button);
    const QPoint at(5, 5);
    hoverTo(at);
    QCOMPARE(m_button->currentCell(), FlatButton::HoverCell);

    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {},
                      m_button->mapTo(m_window.get(), at));
    QCOMPARE(log.count("click"), 1);
    // After a click inside the button it shows the normal cell, and further moves inside leave it
    // there. The hover look comes back only once a MouseOut has been logged and the pointer
    // returns.
    QCOMPARE(m_button->currentCell(), FlatButton::NormalCell);
    hoverTo(QPoint(9, 9));
    QCOMPARE(m_button->currentCell(), FlatButton::NormalCell);

    pointerAway();
    QTRY_COMPARE(log.count("out"), 1);
    hoverTo(at);
    QCOMPARE(m_button->currentCell(), FlatButton::HoverCell);
}

void TestFlatButton::accessKey_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QChar>("expectedKey");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<bool>("altClicks");
    QTest::addColumn<bool>("releaseClicks");

    // The access key is the character right after the first '&'. A trailing '&' gives none, and a
    // second '&' is ignored. The two flags say whether Alt+key, or a plain release of the key on
    // the focused button, ends in a click.
    QTest::newRow("first letter") << "&Start" << QChar('S') << Qt::Key_S << true << true;
    QTest::newRow("letter inside, lower case")
        << "Go &back" << QChar('b') << Qt::Key_B << true << true;
    QTest::newRow("digit") << "Test &2" << QChar('2') << Qt::Key_2 << true << true;
    QTest::newRow("only the first ampersand counts")
        << "&Save &As" << QChar('S') << Qt::Key_A << false << false;
    QTest::newRow("other letter of the caption")
        << "&Start" << QChar('S') << Qt::Key_T << false << false;
    QTest::newRow("no ampersand") << "Start" << QChar() << Qt::Key_S << false << false;
    QTest::newRow("ampersand at the end") << "Start&" << QChar() << Qt::Key_S << false << false;
}

void TestFlatButton::accessKey()
{
    QFETCH(QString, caption);
    QFETCH(QChar, expectedKey);
    QFETCH(Qt::Key, key);
    QFETCH(bool, altClicks);
    QFETCH(bool, releaseClicks);

    m_button->setCaption(caption);
    QCOMPARE(m_button->caption(), caption);
    QCOMPARE(m_button->accessKey(), expectedKey);
    EventLog log(m_button);

    // Alt+key from anywhere in the window.
    QVERIFY(m_other->hasFocus());
    // Alt+key is sent to the focused line edit, yet it must still click the button.
    QTest::keyClick(m_other, key, Qt::AltModifier);
    QCOMPARE(log.count("click"), altClicks ? 1 : 0);

    // The plain letter going up while the button has the focus.
    log.entries.clear();
    m_button->setFocus();
    QTest::keyClick(m_button, key);
    // Letter and digit Qt::Key values equal their upper-case character codes, so keydown and keyup
    // log that number. keypress logs the lower-case code: Key_S gives 83 then 115, while Key_2
    // gives 50 both times.
    const int code = int(key);
    QStringList expected{QStringLiteral("keydown %1 0").arg(code),
                         QStringLiteral("keypress %1").arg(QChar(code).toLower().unicode()),
                         QStringLiteral("keyup %1 0").arg(code)};
    if (releaseClicks)
        expected << "click";
    QCOMPARE(log.entries, expected);

    // The access key of a disabled button does nothing.
    m_button->setEnabled(false);
    log.entries.clear();
    QTest::keyClick(m_other, key, Qt::AltModifier);
    QCOMPARE(log.count("click"), 0);
}

void TestFlatButton::altAccessKeyOnFocusedButtonClicksOnce()
{
    m_button->setCaption(QStringLiteral("&Start"));
    m_button->setFocus();
    EventLog log(m_button);
    // Alt+S on the focused button also delivers the key itself, yet it must click only once rather
    // than once for the access key and once for the release.
    QTest::keyClick(m_button, Qt::Key_S, Qt::AltModifier);
    QCOMPARE(log.count("click"), 1);
    // A later release of the letter on its own clicks as usual.
    QTest::keyClick(m_button, Qt::Key_S);
    QCOMPARE(log.count("click"), 2);
}

void TestFlatButton::spaceAndEnterDoNotClick_data()
{
    QTest::addColumn<Qt::Key>("key");
    // The number expected in the keydown and keyup entries: Space logs 32, and both Return and
    // keypad Enter log 13 instead of their Qt::Key values.
    QTest::addColumn<int>("classicCode");
    QTest::newRow("space") << Qt::Key_Space << 32;
    QTest::newRow("return") << Qt::Key_Return << 13;
    QTest::newRow("keypad enter") << Qt::Key_Enter << 13;
}

void TestFlatButton::spaceAndEnterDoNotClick()
{
    QFETCH(Qt::Key, key);
    QFETCH(int, classicCode);
    m_button->setCaption(QStringLiteral("&Start"));
    m_button->setFocus();
    EventLog log(m_button);
    QTest::keyClick(m_button, key);
    // Space and Enter are logged as keys, but neither one ends in a click.
    QCOMPARE(log.count("click"), 0);
    QCOMPARE(log.entries.value(0), QStringLiteral("keydown %1 0").arg(classicCode));
    QCOMPARE(log.entries.last(), QStringLiteral("keyup %1 0").arg(classicCode));
}

void TestFlatButton::disabledLooksGreyAndIgnoresMouse()
{
    // A large bold font and a caption of plain strokes give many solid pixels in exactly the
    // caption colour to count.
    QFont big = m_button->font();
    big.setPointSize(20);
    big.setBold(true);
    m_button->setCaptionFont(big);
    m_button->setCaption(QStringLiteral("IIII"));
    EventLog log(m_button);

    m_button->setEnabled(false);
    QCOMPARE(m_button->currentCell(), FlatButton::DisabledCell);
    QCOMPARE(m_button->captionColor(), FlatButton::DisabledCaptionColor);
    QImage shot = m_button->grab().toImage();
    QVERIFY(countPixels(shot, m_button->captionRect(), FlatButton::DisabledCaptionColor) > 0);
    // The disabled caption must contain no pixel in the enabled colour, so the disabled colour
    // cannot merely be drawn over it.
    QCOMPARE(countPixels(shot, m_button->captionRect(), FlatButton::EnabledCaptionColor), 0);

    // While disabled, moves onto the face and the caption and a full click must change nothing and
    // log no entry.
    hoverTo(QPoint(5, 5));
    hoverTo(m_button->captionRect().center());
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {},
                      m_button->mapTo(m_window.get(), QPoint(5, 5)));
    QVERIFY(!m_button->isHovering());
    QCOMPARE(m_button->currentCell(), FlatButton::DisabledCell);
    QCOMPARE(log.entries, QStringList());

    m_button->setEnabled(true);
    QCOMPARE(m_button->currentCell(), FlatButton::NormalCell);
    QCOMPARE(m_button->captionColor(), FlatButton::EnabledCaptionColor);
    shot = m_button->grab().toImage();
    QVERIFY(countPixels(shot, m_button->captionRect(), FlatButton::EnabledCaptionColor) > 0);
    QCOMPARE(countPixels(shot, m_button->captionRect(), FlatButton::DisabledCaptionColor), 0);

    // Disabling the window disables the button it holds.
    m_window->setEnabled(false);
    QCOMPARE(m_button->currentCell(), FlatButton::DisabledCell);
}

void TestFlatButton::stateChoosesRestingLook_data()
{
    // Each row applies its states in order. State 1 makes the focused cell the resting look and 0
    // the normal cell; any other value keeps the previous choice, and with no previous choice it
    // stays normal.
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<int>("restingCell");
    QTest::newRow("1 is the focused look") << QList<int>{1} << 4;
    QTest::newRow("0 is the normal look") << QList<int>{1, 0} << 0;
    QTest::newRow("2 keeps the focused look") << QList<int>{1, 2} << 4;
    QTest::newRow("2 keeps the normal look") << QList<int>{0, 2} << 0;
    QTest::newRow("other values keep it too") << QList<int>{1, -1, 7} << 4;
    QTest::newRow("unknown value from the start") << QList<int>{5} << 0;
}

void TestFlatButton::stateChoosesRestingLook()
{
    QFETCH(QList<int>, states);
    QFETCH(int, restingCell);

    for (int s : states)
        m_button->setState(s);
    // state() returns the last value given, even one that left the look unchanged, such as 7 or 5.
    QCOMPARE(m_button->state(), states.last());
    QCOMPARE(m_button->currentCell(), restingCell);

    // Letting go of the mouse and the pointer leaving both return to the same resting look.
    const QPoint at(5, 5);
    hoverTo(at);
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {},
                      m_button->mapTo(m_window.get(), at));
    QCOMPARE(m_button->currentCell(), restingCell);
    // Forces the hover look so that the leave path below has something to restore from.
    m_button->doPaintCell(FlatButton::HoverCell);
    pointerAway();
    QTRY_VERIFY(!m_button->isHovering());
    QCOMPARE(m_button->currentCell(), restingCell);

    // Disabled shows cell 2 whatever the state; enabling brings the resting look back.
    m_button->setEnabled(false);
    QCOMPARE(m_button->currentCell(), FlatButton::DisabledCell);
    m_button->setEnabled(true);
    QCOMPARE(m_button->currentCell(), restingCell);
}

void TestFlatButton::focusPaintsFocusedAndNormalCells()
{
    // Losing the focus shows the normal cell even when the resting look is the focused one.
    m_button->setState(1);
    m_button->setFocus();
    QCOMPARE(m_button->currentCell(), FlatButton::FocusedCell);
    m_other->setFocus();
    QCOMPARE(m_button->currentCell(), FlatButton::NormalCell);

    m_button->setState(0);
    // The button was created after the line edit, so Tab from the line edit moves the focus to it.
    QTest::keyClick(m_other, Qt::Key_Tab);
    QVERIFY(m_button->hasFocus());
    QCOMPARE(m_button->currentCell(), FlatButton::FocusedCell);
}

void TestFlatButton::captionCentring_data()
{
    // Rows that replace the whole font, the caption text or the size re-centre the caption.
    // Changing only the size, name or boldness of the font leaves its top-left corner where it
    // was.
    QTest::addColumn<ButtonOp>("change");
    QTest::addColumn<bool>("centresAgain");

    QTest::newRow("whole font") << ButtonOp([](FlatButton &b) {
        QFont f = b.captionFont();
        f.setPointSize(22);
        b.setCaptionFont(f);
    }) << true;
    QTest::newRow("caption text") << ButtonOp([](FlatButton &b) {
        b.setCaption(QStringLiteral("A rather longer caption"));
    }) << true;
    QTest::newRow("button size") << ButtonOp([](FlatButton &b) { b.resize(220, 60); }) << true;
    QTest::newRow("font size") << ButtonOp([](FlatButton &b) { b.setFontSize(22); }) << false;
    QTest::newRow("font name") << ButtonOp([](FlatButton &b) {
        b.setFontName(QStringLiteral("DejaVu Sans Mono"));
    }) << false;
    QTest::newRow("bold") << ButtonOp([](FlatButton &b) { b.setFontBold(true); }) << false;
}

void TestFlatButton::captionCentring()
{
    QFETCH(ButtonOp, change);
    QFETCH(bool, centresAgain);

    // A fixed font and a wide caption make any change of metrics visible in the caption's size.
    QFont start(QStringLiteral("DejaVu Sans"));
    start.setPointSize(9);
    m_button->setCaptionFont(start);
    m_button->setCaption(QStringLiteral("WWW Caption WWW"));
    const QRect before = m_button->captionRect();
    // Centring uses integer division, which rounds down. Example: a 120×30 button and an 80×14
    // caption put the top-left at (20,8).
    QCOMPARE(before.topLeft(),
             QPoint((m_button->width() - before.width()) / 2,
                    (m_button->height() - before.height()) / 2));

    change(*m_button);
    const QRect after = m_button->captionRect();
    // Every row moves or resizes something; a row that changed nothing would prove nothing.
    QVERIFY(after.size() != before.size() || m_button->size() != QSize(120, 30));
    if (centresAgain) {
        QCOMPARE(after.topLeft(),
                 QPoint((m_button->width() - after.width()) / 2,
                        (m_button->height() - after.height()) / 2));
    } else {
        QCOMPARE(after.topLeft(), before.topLeft());
    }
}

// QTEST_MAIN creates the application and runs every test slot. The moc include is needed because a
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestFlatButton)
#include "tst_flat_button.moc"
