/*
 * Checks that FramedPanel draws a one-pixel border around an inner area and keeps that area's
 * rectangle as the panel is resized. It also checks that the back color paints only the inner
 * area, and that presses, releases, clicks and moves are reported as text entries. Every test
 * starts from init's fresh window, where the panel sits at 20,30 and is 50 by 40, so its inner
 * area begins at 1,1 and is 48 by 38. Mouse events are sent to the top-level window handle, and
 * EventLog records what the panel reports while the log exists.
 */
#include "controls/framed_panel.h"

#include <QApplication>
#include <QStringList>
#include <QtTest>

#include "event_log.h"

#include <memory>

using bd::FramedPanel;

namespace {

using EventLog = bd::test::EventLog<FramedPanel>;

} // namespace

class TestFramedPanel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void framesTheInnerArea_data();
    void framesTheInnerArea();
    void backColorChangesOnlyTheInnerArea();
    void tooSmallPanelKeepsInnerSize_data();
    void tooSmallPanelKeepsInnerSize();
    void passesMouseEventsOn_data();
    void passesMouseEventsOn();
    void moveReportsHeldButtons();

private:
    std::unique_ptr<QWidget> m_window;
    FramedPanel *m_panel = nullptr;
};

void TestFramedPanel::init()
{
    // A new window for every test function and data row keeps sizes, colors and pointer position
    // from leaking from one row to the next.
    m_window = std::make_unique<QWidget>();
    m_window->resize(300, 200);
    // The window is the panel's parent and deletes it, so m_panel only borrows the pointer.
    m_panel = new FramedPanel(m_window.get());
    m_panel->setGeometry(20, 30, 50, 40);
    m_window->show();
    // Synthetic mouse events and grab need a shown, exposed window, so the test fails here if
    // exposure never comes.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // No key held, pointer away from the panel.
    QTest::mouseMove(m_window->windowHandle(), QPoint(290, 190));
}

void TestFramedPanel::cleanup()
{
    // Resetting the window also deletes the panel, so the pointer is cleared right after rather
    // than left dangling.
    m_window.reset();
    m_panel = nullptr;
}

void TestFramedPanel::framesTheInnerArea_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("usual size") << QSize(50, 40);
    QTest::newRow("wide and low") << QSize(240, 5);
    QTest::newRow("three pixels, one inside") << QSize(3, 3);
}

void TestFramedPanel::framesTheInnerArea()
{
    QFETCH(QSize, size);
    m_panel->resize(size);
    const int w = size.width();
    const int h = size.height();
    // The inner area is the size less one pixel on each side: 3 by 3 gives 1,1 sized 1 by 1, and
    // 240 by 5 gives 1,1 sized 238 by 3.
    QCOMPARE(m_panel->innerRect(), QRect(1, 1, w - 2, h - 2));
    QCOMPARE(m_panel->backColor(), FramedPanel::DefaultBackColor);

    const QImage shot = m_panel->grab().toImage();
    // Corners and edge midpoints lie on the frame; for 240 by 5, h / 2 is 2, so 0,2 and 239,2 are
    // side pixels.
    for (QPoint frame :
         {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1), QPoint(w / 2, 0),
          QPoint(0, h / 2), QPoint(w - 1, h / 2), QPoint(w / 2, h - 1)})
        QCOMPARE(shot.pixelColor(frame), FramedPanel::BorderColor);
    // First inner pixel, last inner pixel and centre; at 3 by 3 all three are the single pixel
    // 1,1.
    for (QPoint inside : {QPoint(1, 1), QPoint(w - 2, h - 2), QPoint(w / 2, h / 2)})
        QCOMPARE(shot.pixelColor(inside), FramedPanel::DefaultBackColor);
}

void TestFramedPanel::backColorChangesOnlyTheInnerArea()
{
    const QColor mauve(180, 120, 200);
    m_panel->setBackColor(mauve);
    QCOMPARE(m_panel->backColor(), mauve);

    const QImage shot = m_panel->grab().toImage();
    // Opposite corners of the 50 by 40 panel keep the border color after the back color changes.
    QCOMPARE(shot.pixelColor(0, 0), FramedPanel::BorderColor);
    QCOMPARE(shot.pixelColor(49, 39), FramedPanel::BorderColor);
    QCOMPARE(shot.pixelColor(1, 1), mauve);
    QCOMPARE(shot.pixelColor(25, 20), mauve);
    QCOMPARE(shot.pixelColor(48, 38), mauve);
}

void TestFramedPanel::tooSmallPanelKeepsInnerSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("expectedInner");
    // The inner rectangle from init, which a size below two pixels in either direction leaves in
    // place.
    const QRect before(1, 1, 48, 38);
    QTest::newRow("one pixel wide") << QSize(1, 30) << before;
    QTest::newRow("one pixel high") << QSize(30, 1) << before;
    QTest::newRow("nothing at all") << QSize(0, 0) << before;
    // Two pixels is just the frame, so the inner area becomes empty at 1,1 instead of keeping the
    // old size.
    QTest::newRow("two pixels: empty inside") << QSize(2, 2) << QRect(1, 1, 0, 0);
    QTest::newRow("two wide, tall") << QSize(2, 30) << QRect(1, 1, 0, 28);
}

void TestFramedPanel::tooSmallPanelKeepsInnerSize()
{
    QFETCH(QSize, size);
    QFETCH(QRect, expectedInner);
    QCOMPARE(m_panel->innerRect(), QRect(1, 1, 48, 38));
    m_panel->resize(size);
    // The widget itself still takes the tiny size; only the inner rectangle is kept.
    QCOMPARE(m_panel->size(), size);
    QCOMPARE(m_panel->innerRect(), expectedInner);

    // Growing again fits the inner area to the new size.
    m_panel->resize(10, 12);
    // 10 by 12 less two pixels each way gives 8 by 10.
    QCOMPARE(m_panel->innerRect(), QRect(1, 1, 8, 10));
}

void TestFramedPanel::passesMouseEventsOn_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // Each entry reads kind, button, modifier code, x and y; the buttons show as 1, 2 and 4, shift
    // with alt gives code 5, and control alone gives 2.
    QTest::addColumn<QStringList>("expected");

    // Over the inner area the inner area's own coordinates are passed on, one pixel off.
    QTest::newRow("left click inside")
        << QPoint(10, 12) << Qt::LeftButton << Qt::KeyboardModifiers()
        << QStringList{"down 1 0 9 11", "up 1 0 9 11", "click"};
    // On the frame the panel's own coordinates pass through unchanged, so 0,12 stays 0,12.
    QTest::newRow("left click on the frame")
        << QPoint(0, 12) << Qt::LeftButton << Qt::KeyboardModifiers()
        << QStringList{"down 1 0 0 12", "up 1 0 0 12", "click"};
    // Right and middle presses log down and up but no click entry.
    QTest::newRow("right click inside")
        << QPoint(10, 12) << Qt::RightButton << Qt::KeyboardModifiers()
        << QStringList{"down 2 0 9 11", "up 2 0 9 11"};
    QTest::newRow("middle click on the frame")
        << QPoint(49, 39) << Qt::MiddleButton << Qt::KeyboardModifiers()
        << QStringList{"down 4 0 49 39", "up 4 0 49 39"};
    QTest::newRow("shift and alt held")
        << QPoint(30, 30) << Qt::LeftButton
        << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::AltModifier)
        << QStringList{"down 1 5 29 29", "up 1 5 29 29", "click"};
}

void TestFramedPanel::passesMouseEventsOn()
{
    QFETCH(QPoint, at);
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QStringList, expected);

    // The point is given in panel coordinates and mapped into the window, because the events go to
    // the window handle.
    const QPoint inWindow = m_panel->mapTo(m_window.get(), at);
    // Moving there before the log exists keeps the approach move out of the expected entries.
    QTest::mouseMove(m_window->windowHandle(), inWindow);
    EventLog log(m_panel);
    QTest::mouseClick(m_window->windowHandle(), button, modifiers, inWindow);
    QCOMPARE(log.entries, expected);
}

void TestFramedPanel::moveReportsHeldButtons()
{
    EventLog log(m_panel);
    QWindow *window = m_window->windowHandle();
    const QPoint origin = m_panel->mapTo(m_window.get(), QPoint(0, 0));

    // Inside the inner area, 10,10 is logged as 9,9.
    QTest::mouseMove(window, origin + QPoint(10, 10));
    // On the frame, 0,5 is logged unchanged.
    QTest::mouseMove(window, origin + QPoint(0, 5));
    QTest::mouseMove(window, origin + QPoint(20, 20));
    // Control shows as modifier code 2 on the press only; the later moves and the release carry no
    // modifiers.
    QTest::mousePress(window, Qt::LeftButton, Qt::ControlModifier, origin + QPoint(20, 20));
    // While the button is down, moves report button 1.
    QTest::mouseMove(window, origin + QPoint(22, 21));
    // Let go outside: the panel still hears it but does not click.
    QTest::mouseMove(window, origin + QPoint(100, 100));
    // The release is logged one pixel off as 99,99, although 100,100 lies outside the 50 by 40
    // panel.
    QTest::mouseRelease(window, Qt::LeftButton, {}, origin + QPoint(100, 100));

    QCOMPARE(log.entries,
             (QStringList{"move 0 0 9 9", "move 0 0 0 5", "move 0 0 19 19", "down 1 2 19 19",
                          "move 1 0 21 20", "move 1 0 99 99", "up 1 0 99 99"}));
}

QTEST_MAIN(TestFramedPanel)
#include "tst_framed_panel.moc"
