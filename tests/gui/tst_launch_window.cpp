/*
 * Drives the launch window end to end. A Form is built from the launch window template and loaded
 * by the LaunchWindow logic from files in a temporary directory, then shown through
 * LaunchWindowWidget. The tests check that template sizes, script lines, later model changes, user
 * input, list edits, pictures, links and cursors agree between the Control model and the Qt
 * widgets. Fixture does the setup each such test needs, while a few tests call qtFileFilter and
 * QtPlatform::decodePicture directly. Model positions and sizes divided by 15 give pixels: 6600
 * becomes 440.
 */
#include "controls/flat_button.h"
#include "delivery/test_files.h"
#include "fake_platform.h"
#include "launcher/launch_window.h"
#include "launcher/launch_window_template.h"
#include "views/launch_window_widget.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_platform.h"
#include "temp_dir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListView>
#include <QSignalSpy>
#include <QTest>

using namespace bd;

class TestLaunchWindow : public QObject
{
    Q_OBJECT

private:
    // Members are declared in construction order: logic takes references to form, platform and
    // state, which must be built before it. Members are destroyed in reverse, so widget goes
    // first, before the logic it was built from.
    struct Fixture
    {
        explicit Fixture(const std::string &script)
        {
            buildLaunchWindow(form);
            // The prefix file and the script file are written as a pair: the script file's name
            // starts with the text the prefix file holds.
            dir.write("dep/prfx_", "dT\r\n");
            dir.write("dep/dT_cfg.txt", script);
            // qFatal ends the whole run; the catalogue's second entry is the name that later
            // appears in the window title.
            if (!writeCatalogueConfig(dir.file("lpcfg.dat"), {"(c) Tests", "Net+"}))
                qFatal("cannot write the catalogue");
            // The fake platform points at the written files before load runs, and the widget is
            // built from the logic only after loading.
            platform.currentDir = dir.path();
            logic.load();
            widget = std::make_unique<LaunchWindowWidget>(logic);
            widget->show();
        }
        // Returns the widget the view made for the named control, so the tests can look widgets up
        // by control name.
        QWidget *w(const char *name) const { return widget->widgetFor(name); }

        test::TempDir dir;
        test::FakePlatform platform;
        AppState state;
        Form form;
        LaunchWindow logic{form, platform, state};
        std::unique_ptr<LaunchWindowWidget> widget;
    };

private slots:
    // Runs once, before any test function.
    void initTestCase() { installClassicFonts(); }

    void windowTakesTheTemplatesOuterSizeAndCaption()
    {
        Fixture f("");
        // With an empty script the window keeps the template's outer size, 752 by 497.
        QCOMPARE(f.widget->size(), QSize(752, 497));
        QCOMPARE(f.widget->windowTitle(), QStringLiteral("Welcome to Net+"));
        // wndPanel1 starts hidden, yet its child chkShuffle is visible relative to it, so the
        // child shows once the panel does.
        QCOMPARE(f.w("wndPanel1")->isHidden(), true);
        QVERIFY(f.w("chkShuffle")->isVisibleTo(f.w("wndPanel1")));
        QCOMPARE(f.w("chkShuffle")->parentWidget(), f.w("wndPanel1"));
        QVERIFY(f.w("cmdLaunchLearningMode")->isVisible());
    }

    void scriptChangesReachTheWidgets()
    {
        // Each script line is f., a control name, a property and a value, ending in CRLF; f.width
        // and f.caption address the form itself. Top 6600 and Left 300 become 440 and 20 pixels,
        // and width 9000 becomes 600.
        Fixture f("f.cmdLaunchLearningMode.Caption &Go\r\n"
                  "f.lblLink1.Top 6600\r\nf.lblLink1.Left 300\r\n"
                  "f.chkShuffle.Value 0\r\n"
                  "f.cmdViewScore.Enabled False\r\n"
                  "f.lblTitle.Visible False\r\n"
                  "f.width 9000\r\n"
                  "f.caption Practice\r\n");
        auto *go = qobject_cast<FlatButton *>(f.w("cmdLaunchLearningMode"));
        QVERIFY(go);
        // The ampersand stays in the caption and marks G as the access key.
        QCOMPARE(go->caption(), QStringLiteral("&Go"));
        QCOMPARE(go->accessKey(), QChar('G'));
        QCOMPARE(f.w("lblLink1")->geometry().topLeft(), QPoint(20, 440));
        QCOMPARE(qobject_cast<QCheckBox *>(f.w("chkShuffle"))->checkState(), Qt::Unchecked);
        QVERIFY(!f.w("cmdViewScore")->isEnabled());
        QVERIFY(f.w("lblTitle")->isHidden());
        QCOMPARE(f.widget->width(), 600);
        QCOMPARE(f.widget->windowTitle(), QStringLiteral("Practice"));
    }

    void laterModelChangesAndZOrderFollow()
    {
        Fixture f("");
        Control &title = *f.form.control("lblTitle");
        // A change made after the widget exists applies at once: Left 150 puts the widget at x =
        // 10.
        QVERIFY(title.setProperty("Left", "150"));
        QCOMPARE(f.w("lblTitle")->x(), 10);

        // Windowless controls stay beneath windowed ones, whatever the order asks for.
        QVERIFY(f.form.control("lblBottomStrip")->zorder(0));
        // Stacking is read from the order of the widget's children, where later entries are drawn
        // above earlier ones.
        const QObjectList kids = f.widget->children();
        const auto stackIndex = [&](const char *name) { return kids.indexOf(f.w(name)); };
        // After zorder(0), lblBottomStrip is above the label lblCopyRight but still below the
        // button.
        QVERIFY(stackIndex("lblBottomStrip") > stackIndex("lblCopyRight"));
        QVERIFY(stackIndex("lblBottomStrip") < stackIndex("cmdLaunchLearningMode"));
        // zorder(1) sends it back below lblCopyRight; a fresh children list is read because kids
        // holds the order from before this call.
        QVERIFY(f.form.control("lblBottomStrip")->zorder(1));
        QVERIFY(kids.indexOf(f.w("lblBottomStrip")) >= 0);
        const QObjectList after = f.widget->children();
        QVERIFY(after.indexOf(f.w("lblBottomStrip")) < after.indexOf(f.w("lblCopyRight")));
    }

    void inputIsWrittenBackIntoTheModel()
    {
        Fixture f("");
        // The panel holding chkShuffle is made visible first so the click reaches the check box.
        f.form.control("wndPanel1")->setInitial("Visible", Value(true));
        auto *shuffle = qobject_cast<QCheckBox *>(f.w("chkShuffle"));
        // After this click the model's Value reads 0.
        QTest::mouseClick(shuffle, Qt::LeftButton, {}, QPoint(6, shuffle->height() / 2));
        QCOMPARE(f.form.control("chkShuffle")->integer("Value"), 0);

        auto *always = f.w("optAlwaysShowAnswer");
        QTest::mouseClick(always, Qt::LeftButton, {}, QPoint(6, always->height() / 2));
        QCOMPARE(f.form.control("optAlwaysShowAnswer")->boolean("Value"), true);
        // Choosing one option clears the other in both the model and the widget.
        QCOMPARE(f.form.control("optSometimesShowAnswer")->boolean("Value"), false);
        QVERIFY(!qobject_cast<QAbstractButton *>(f.w("optSometimesShowAnswer"))->isChecked());
    }

    void aListKeepsItsChosenEntryWhenItemsAreAdded()
    {
        Fixture f("");
        Control &model = *f.form.control("lstTestList2");
        for (const char *item : {"A", "B", "C"})
            model.addItem(item);
        auto *list = qobject_cast<QListView *>(f.w("lstTestList2"));
        QVERIFY(list);
        // Clicking the centre of row 1 chooses B.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
        QCOMPARE(model.integer("ListIndex"), 1);

        // Inserting Z at position 0 pushes B to row 2, and ListIndex follows so the same entry
        // stays chosen.
        model.addItem("Z", 0);
        QCOMPARE(model.integer("ListIndex"), 2);
        QCOMPARE(list->currentIndex().row(), 2);
        QCOMPARE(list->currentIndex().data().toString(), QStringLiteral("B"));
        // Appending after the chosen entry leaves the index unchanged.
        model.addItem("D");
        QCOMPARE(model.integer("ListIndex"), 2);
        QCOMPARE(list->currentIndex().data().toString(), QStringLiteral("B"));
        // Removing row 0 moves B back to index 1.
        model.removeItem(0);
        QCOMPARE(list->currentIndex().data().toString(), QStringLiteral("B"));
        QCOMPARE(model.integer("ListIndex"), 1);
    }

    // The category lists are views over the model's items: what the panel's buttons do to the
    // items is what the lists show, entry by entry, with the chosen entry highlighted.
    void theCategoryListsShowTheModelsItemsThroughEveryMove()
    {
        Fixture f("");
        f.form.control("wndPanel2")->setInitial("Visible", Value(true));
        Control &toUse = *f.form.control("lstCategoriesToUse");
        Control &notToUse = *f.form.control("lstCategoriesNotToUse");
        toUse.setItems({"Routing", "Switching", "Caf\xE9 Wi-Fi"});
        auto *left = qobject_cast<QListView *>(f.w("lstCategoriesToUse"));
        auto *right = qobject_cast<QListView *>(f.w("lstCategoriesNotToUse"));
        QVERIFY(left && right && left->isVisible());
        const auto shown = [](QListView *list) {
            QStringList texts;
            for (int row = 0; row < list->model()->rowCount(); ++row)
                texts << list->model()->index(row, 0).data().toString();
            return texts;
        };
        QCOMPARE(shown(left), (QStringList{"Routing", "Switching", QStringLiteral("Caf\u00e9 Wi-Fi")}));

        // A click chooses the entry in the model; "<" moves it to the other list.
        QTest::mouseClick(left->viewport(), Qt::LeftButton, {}, left->visualRect(left->model()->index(1, 0)).center());
        QCOMPARE(toUse.integer("ListIndex"), 1);
        QVERIFY(left->selectionModel()->isRowSelected(1, {}));
        // cmdRemove moves the chosen entry, Switching, to the other list, and the left list's
        // current row then matches ListIndex.
        f.logic.controlClicked(*f.form.control("cmdRemove"));
        QCOMPARE(shown(left), (QStringList{"Routing", QStringLiteral("Caf\u00e9 Wi-Fi")}));
        QCOMPARE(shown(right), QStringList{"Switching"});
        QCOMPARE(left->currentIndex().row(), int(toUse.integer("ListIndex")));

        // cmdRemoveAll adds the remaining entries after the one already on the right, giving
        // Switching, Routing, then the third entry.
        f.logic.controlClicked(*f.form.control("cmdRemoveAll"));
        QCOMPARE(shown(left), QStringList());
        QCOMPARE(shown(right), (QStringList{"Switching", "Routing", QStringLiteral("Caf\u00e9 Wi-Fi")}));
        // cmdAddAll moves everything back in the same order, leaving the emptied list with
        // ListIndex -1 and no current row.
        f.logic.controlClicked(*f.form.control("cmdAddAll"));
        QCOMPARE(shown(left), (QStringList{"Switching", "Routing", QStringLiteral("Caf\u00e9 Wi-Fi")}));
        QCOMPARE(shown(right), QStringList());
        QCOMPARE(notToUse.integer("ListIndex"), -1);
        QVERIFY(!right->currentIndex().isValid());

        // A position set by code is shown; one outside the items chooses nothing.
        QVERIFY(toUse.setProperty("ListIndex", "2"));
        QCOMPARE(left->currentIndex().row(), 2);
        QVERIFY(left->selectionModel()->isRowSelected(2, {}));
        QVERIFY(toUse.setProperty("ListIndex", "-1"));
        QVERIFY(!left->currentIndex().isValid());
        QVERIFY(!left->selectionModel()->hasSelection());
    }

    void fileDialogFiltersAreReadFromTheClassicForm()
    {
        // An empty classic filter gives an empty Qt filter.
        QCOMPARE(qtFileFilter(""), QString());
        // Each description|patterns pair becomes the description followed by its patterns in
        // parentheses, with semicolons turned into spaces, and pairs are joined by ;;. The
        // description is kept as written even when it already lists the patterns.
        QCOMPARE(qtFileFilter("JPEG (*.jpg)|*.jpg"), QStringLiteral("JPEG (*.jpg) (*.jpg)"));
        QCOMPARE(qtFileFilter("ALL SUPPORTED IMAGES|*.gif;*.jpg;*.ico|GIF (*.gif)|*.gif"),
                 QStringLiteral("ALL SUPPORTED IMAGES (*.gif *.jpg *.ico);;GIF (*.gif) (*.gif)"));
        QCOMPARE(qtFileFilter("JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg|All files (*)|*"),
                 QStringLiteral("JPEG (*.jpg;*.jpeg) (*.jpg *.jpeg);;All files (*) (*)"));
    }

    void clickingAFlatButtonReportsItsControl()
    {
        Fixture f("");
        // The clicked signal carries the Control, read back as Control* from the spy's first
        // argument.
        QSignalSpy clicked(f.widget.get(), &LaunchWindowWidget::clicked);
        QWidget *button = f.w("cmdLaunchCertificationMode");
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).value<Control *>()->name(), std::string("cmdLaunchCertificationMode"));
    }

    void picturesAreReadByTheirHeaderAndShownDecoded()
    {
        test::TempDir dir;
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(QColor(200, 30, 30));
        QVERIFY(image.save(QString::fromStdString(dir.file("red.jpg")), "JPG"));
        dir.write("text.jpg", "not a picture at all");
        QtPlatform platform;
        // decodePicture goes by content: text.jpg has a jpg name but no picture data and gives
        // null, as does a missing file.
        const PicturePtr red = platform.decodePicture(dir.file("red.jpg"));
        QVERIFY(red);
        QCOMPARE(red->widthPx, 20);
        QCOMPARE(red->heightPx, 10);
        QVERIFY(!platform.decodePicture(dir.file("text.jpg")));
        QVERIFY(!platform.decodePicture(dir.file("missing.jpg")));

        // Shown in an image control with Stretch off, the control takes its size and its pixels.
        Fixture f("");
        Control &logo = *f.form.control("imgLogo");
        QVERIFY(logo.setProperty("Stretch", "False"));
        // With Stretch off, the picture's 20 by 10 pixel size becomes the control's size.
        logo.setInitial("Picture", Value(red));
        QCOMPARE(f.w("imgLogo")->size(), QSize(20, 10));
        const QImage shown = f.w("imgLogo")->grab().toImage();
        // JPEG is lossy, so the red channel only has to be within 20 of 200.
        QVERIFY(qAbs(shown.pixelColor(10, 5).red() - 200) < 20);
    }

    void aLinkMovedIntoViewOpensItsAddressWhenClicked()
    {
        // The script moves lblLink1 to Top 6600, which is 440 pixels, and sets its Tag to the
        // address that a click opens.
        Fixture f("f.lblLink1.Top 6600\r\nf.lblLink1.Tag https://example.org/guide\r\n");
        QWidget *link = f.w("lblLink1");
        QVERIFY(link->isVisible());
        // 7125 / 15 is 475 pixels, and the link's bottom must lie above it.
        QVERIFY(link->geometry().bottom() < 7125 / 15);
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(2, 2));
        // The address from Tag reaches the platform's list of opened documents.
        QCOMPARE(f.platform.documents, std::vector<std::string>{"https://example.org/guide"});

        // A spare control moved into view later gets its widget then, in its place.
        Control &spare = *f.form.control("cmdLink9");
        QVERIFY(spare.setProperty("Top", "6600"));
        QVERIFY(spare.setProperty("Caption", "&Help"));
        // Found by its object name, which matches the control name.
        QWidget *button = f.widget->findChild<QWidget *>(QStringLiteral("cmdLink9"));
        QVERIFY(button && button->isVisible());
        // Top 6600 gives y = 440, the same as for lblLink1.
        QCOMPARE(button->y(), 440);
    }

    void linkControlsShowTheLinkCursor()
    {
        Fixture f("");
        // By default a link shows a bitmap cursor with its hot spot at 12,1.
        QCOMPARE(f.w("lblLink1")->cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(f.w("lblLink1")->cursor().hotSpot(), QPoint(12, 1));
        // MousePointer 11 switches the link to the wait cursor.
        QVERIFY(f.form.control("lblLink1")->setProperty("MousePointer", "11"));
        QCOMPARE(f.w("lblLink1")->cursor().shape(), Qt::WaitCursor);
    }
};

QTEST_MAIN(TestLaunchWindow)
#include "tst_launch_window.moc"
