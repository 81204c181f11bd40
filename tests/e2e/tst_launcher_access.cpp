// The demo launcher as students meet it who do not see the screen as its author did: through a
// screen reader's view of the window, and on light and dark desktops.

#include "core/form.h"
#include "delivery/settings.h"
#include "demo/demo_folder.h"
#include "launcher/launch_window_access.h"
#include "launcher_app/launcher_session.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_platform.h"
#include "temp_dir.h"
#include "views/control_views.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QHash>
#include <QTest>

#include <cmath>
#include <functional>

using namespace bd;

namespace {

// Message boxes are answered Ok, nothing is opened or played, and ending the program throws
// ProgramEnded instead of exiting.
class QuietPlatform : public QtPlatform
{
public:
    MessageAnswer messageBox(std::string_view, std::string_view, MessageIcon, MessageButtons) override
    {
        return MessageAnswer::Ok;
    }
    bool openDocument(const std::string &) override { return true; }
    void playSound(const std::string &) override {}
    [[noreturn]] void endProgram(int exitCode) override { throw ProgramEnded{exitCode}; }
};

// Turns an 8-bit sRGB channel into its linear value. For example, 0 gives 0 and 255 gives 1;
// values at or below 0.03928 are scaled linearly, the rest by the 2.4 power curve.
double channel(int v)
{
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Weighted sum of the linear channels: white gives 1 and black gives 0.
double luminance(const QColor &c)
{
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// The contrast ratio of two colours, 1 to 21.
double contrast(const QColor &a, const QColor &b)
{
    // Adding 0.05 keeps the ratio finite. For example, white on black gives (1 + 0.05) / (0 +
    // 0.05) = 21, and equal colours give 1.
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The seven-colour QPalette constructor takes window text, window, light, dark, mid, text and
// base. Here that is light text on dark grey, with Button and ButtonText set afterwards to match.
QPalette darkDesktop()
{
    // As a dark theme (Adwaita dark) gives it.
    QPalette p(QColor(0xee, 0xee, 0xec), QColor(0x35, 0x35, 0x35), QColor(0x50, 0x50, 0x50), QColor(0x20, 0x20, 0x20),
               QColor(0x2a, 0x2a, 0x2a), QColor(0xee, 0xee, 0xec), QColor(0x2d, 0x2d, 0x2d));
    p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xec));
    return p;
}

// Black text on a light grey window with a white base; Button and ButtonText are set separately.
QPalette lightDesktop()
{
    QPalette p(QColor(0, 0, 0), QColor(0xf6, 0xf5, 0xf4), Qt::white, QColor(0xa0, 0xa0, 0xa0),
               QColor(0xc0, 0xc0, 0xc0), QColor(0, 0, 0), Qt::white);
    p.setColor(QPalette::Button, QColor(0xed, 0xed, 0xed));
    p.setColor(QPalette::ButtonText, QColor(0, 0, 0));
    return p;
}

// ratio is the contrast of the label's text colour against its dominant background.
// drawnInItsColour is true when some pixel of the label lies within 60 of that text colour.
struct Measured
{
    std::string control;
    double ratio = 0;
    bool drawnInItsColour = false;
};

} // namespace

// Each test builds its own Session with the colour source it needs. cleanup puts the desktop
// palette back after every data row.
class TestLauncherAccess : public QObject
{
    Q_OBJECT

private:
    test::TempDir m_dir;
    QPalette m_desktop;

    // Changes only the system colour source in the current settings, resets the app state and
    // shows the window. The destructor restores default settings. platform is declared before
    // session, so it is built first and destroyed last, and the session's reference to it stays
    // valid.
    struct Session
    {
        explicit Session(SystemColourSource colours)
        {
            Settings s = settings();
            s.systemColours = colours;
            setSettings(s);
            resetAppState();
            session.start();
            session.window().show();
            // A window that is not exposed only warns here; the measurements that follow then fail
            // on it.
            if (!QTest::qWaitForWindowExposed(&session.window()))
                qWarning("the launch window was not shown");
        }
        ~Session() { setSettings(Settings{}); }
        LaunchWindowWidget &window() { return session.window(); }
        Control &c(const char *name) { return *session.form().control(name); }

        QuietPlatform platform;
        LauncherSession session{platform, appState()};
    };

    // Every label a student sees with text on it: its text colour against what lies behind it.
    static std::vector<Measured> measureLabels(Session &s)
    {
        LaunchWindowWidget &window = s.window();
        // The window is grabbed once as RGB32, so every label is measured from the same image and
        // pixel() values compare directly.
        const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        std::vector<Measured> out;
        for (const auto &control : s.session.form().controls()) {
            if (control->kind() != ControlKind::Label || isDecoration(*control))
                continue;
            auto *w = window.findChild<QWidget *>(QString::fromStdString(control->name()));
            if (!w || !w->isVisible())
                continue;
            // The label's rectangle is mapped into window coordinates and clipped to the window. A
            // label lying wholly outside is skipped.
            const QRect place = QRect(w->mapTo(&window, QPoint()), w->size()).intersected(window.rect());
            if (place.isEmpty())
                continue;
            // What lies behind the text is the colour most of the label's area shows.
            QHash<QRgb, int> counts;
            for (int y = place.top(); y <= place.bottom(); ++y)
                for (int x = place.left(); x <= place.right(); ++x)
                    ++counts[shot.pixel(x, y)];
            QRgb back = 0;
            int most = -1;
            for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
                if (it.value() > most) {
                    most = it.value();
                    back = it.key();
                }
            }
            const QColor text = launchColor(control->integer("ForeColor"));
            // nearest is the smallest sum of absolute RGB differences between any pixel and the
            // text colour. For example, text (0,0,0) and a pixel (20,20,20) give 60, which still
            // counts as drawn in its colour.
            int nearest = 1 << 30;
            for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
                const QColor p(it.key());
                nearest = std::min(nearest, std::abs(p.red() - text.red()) + std::abs(p.green() - text.green())
                                                + std::abs(p.blue() - text.blue()));
            }
            out.push_back({control->name(), contrast(text, QColor(back)), nearest <= 60});
        }
        return out;
    }

private slots:
    // The demo folder becomes the current directory, and the desktop palette is kept for cleanup.
    void initTestCase()
    {
        const Status written = demo::writeDemoLauncherFolder(m_dir.path());
        QVERIFY2(written.ok(), written.ok() ? "" : written.error().message.c_str());
        QVERIFY(QDir::setCurrent(QString::fromStdString(m_dir.path())));
        installClassicFonts();
        m_desktop = QApplication::palette();
    }

    void cleanup() { QApplication::setPalette(m_desktop); }

    // Each row is a desktop palette, a colour source passed as an int, and whether every label
    // must reach 4.5:1.
    void everyLabelReadsAgainstItsBackground_data()
    {
        QTest::addColumn<QPalette>("desktop");
        QTest::addColumn<int>("source");
        QTest::addColumn<bool>("readable");
        QTest::newRow("light desktop, classic colours") << lightDesktop() << int(SystemColourSource::Classic) << true;
        QTest::newRow("dark desktop, classic colours") << darkDesktop() << int(SystemColourSource::Classic) << true;
        QTest::newRow("light desktop, desktop colours") << lightDesktop() << int(SystemColourSource::Desktop) << true;
        // What the setting gives a school that follows a dark desktop with this design: the
        // description's system-coloured text turns light on the design's fixed light column.
        QTest::newRow("dark desktop, desktop colours") << darkDesktop() << int(SystemColourSource::Desktop) << false;
    }

    void everyLabelReadsAgainstItsBackground()
    {
        QFETCH(QPalette, desktop);
        QFETCH(int, source);
        QFETCH(bool, readable);
        // The palette is set before the Session exists, so the launch window is built under it.
        QApplication::setPalette(desktop);
        Session s{SystemColourSource(source)};
        // A test is picked, so its description shows.
        QVERIFY(s.c("lstTestList").setProperty("ListIndex", "0"));
        QVERIFY(!s.c("lblSummary").text("Caption").empty());

        const std::vector<Measured> labels = measureLabels(s);
        // At least 15 labels must be measured, so a grab that found almost nothing cannot pass.
        QVERIFY(labels.size() >= 15);
        QStringList below;
        for (const Measured &m : labels) {
            // Each label's own colour must show somewhere in its area before its ratio is trusted.
            QVERIFY2(m.drawnInItsColour, m.control.c_str());
            // Labels under 4.5:1 are listed as "name (ratio:1)" with two decimals. An unreadable
            // row passes only if lblSummary is among them.
            if (m.ratio < 4.5)
                below << QStringLiteral("%1 (%2:1)").arg(QString::fromStdString(m.control)).arg(m.ratio, 0, 'f', 2);
        }
        if (readable) {
            QVERIFY2(below.isEmpty(), qPrintable(QStringLiteral("below 4.5:1: ") + below.join(QStringLiteral(", "))));
        } else {
            QVERIFY2(below.join(QLatin1Char(' ')).contains(QStringLiteral("lblSummary")), qPrintable(below.join(QLatin1Char(' '))));
        }
    }

    // The window must be a Window with its title as its name. Then every visible control a student
    // can act on is checked on the page, the options panel and the categories panel.
    void aScreenReaderHearsEveryControlAStudentCanUse()
    {
        Session s(SystemColourSource::Classic);
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&s.window());
        QVERIFY(window);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), s.window().windowTitle());
        QVERIFY(!window->text(QAccessible::Name).isEmpty());

        // The roles a control a student acts on may have; any of them counts as input.
        const QList<QAccessible::Role> acting = {QAccessible::PushButton, QAccessible::Link,     QAccessible::List,
                                                 QAccessible::ComboBox,   QAccessible::CheckBox, QAccessible::RadioButton};
        // Walks what a screen reader sees; returns the names of the controls a student acts on.
        const auto walk = [&](const char *state) {
            QStringList acted;
            std::function<void(QAccessibleInterface *)> visit = [&](QAccessibleInterface *iface) {
                for (int i = 0; i < iface->childCount(); ++i) {
                    QAccessibleInterface *child = iface->child(i);
                    // An invisible child is skipped together with everything beneath it.
                    if (!child || child->state().invisible)
                        continue;
                    auto *w = qobject_cast<QWidget *>(child->object());
                    // Widgets are matched to form controls by object name; widgets without a
                    // control are still descended into.
                    Control *control = w ? s.session.form().control(w->objectName().toStdString()) : nullptr;
                    if (control && w->isVisible()) {
                        const bool actsOnClick = runsSomethingOnClick(*control);
                        const bool input = acting.contains(child->role());
                        // A control that runs something on click or has an input role must have a
                        // non-blank name and an acting role. If it runs something on click, it
                        // must also offer the press action.
                        if (actsOnClick || input) {
                            const QString what = QStringLiteral("%1 %2").arg(state, w->objectName());
                            QVERIFY2(!child->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(what + " has no name"));
                            QVERIFY2(acting.contains(child->role()), qPrintable(what + " has the role " + QString::number(child->role())));
                            if (actsOnClick)
                                QVERIFY2(child->actionInterface() && child->actionInterface()->actionNames().contains(
                                             QAccessibleActionInterface::pressAction()),
                                         qPrintable(what + " cannot be pressed"));
                            acted << w->objectName();
                        }
                        // Picture boxes must appear as named groupings.
                        if (control->kind() == ControlKind::PictureBox) {
                            QCOMPARE(child->role(), QAccessible::Grouping);
                            QVERIFY2(!child->text(QAccessible::Name).isEmpty(), qPrintable(w->objectName()));
                        }
                    }
                    visit(child);
                }
            };
            visit(window);
            return acted;
        };

        // The main page must list the test list, the launch button, the option and category icons
        // and the links.
        const QStringList page = walk("page");
        for (const char *name : {"lstTestList", "cmdLaunchLearningMode", "lblConfigureOptionsLink", "imgOptions",
                                 "imgCategories", "imgScores", "imgAbout", "lblLink1", "cmdLink1"})
            QVERIFY2(page.contains(QLatin1String(name)), name);
        // The demo's icons are named by their tool tips.
        auto *options = QAccessible::queryAccessibleInterface(s.window().widgetFor("imgOptions"));
        // The options icon must read as a push button named by its tool tip text.
        QCOMPARE(options->role(), QAccessible::PushButton);
        QCOMPARE(options->text(QAccessible::Name).toStdString(), s.c("imgOptions").text("ToolTipText"));
        auto *launch = QAccessible::queryAccessibleInterface(s.window().widgetFor("cmdLaunchLearningMode"));
        QCOMPARE(launch->text(QAccessible::Name), QStringLiteral("Launch Learning Mode"));
        QCOMPARE(launch->role(), QAccessible::PushButton);
        // Pressing through the accessibility interface is the button's click.
        options->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The press made through the accessibility interface must open wndPanel1, as a click
        // would.
        QVERIFY(s.c("wndPanel1").boolean("Visible"));
        const QStringList optionsPanel = walk("options panel");
        for (const char *name : {"chkShuffle", "optNeverShowAnswer", "cmdApplyTestOptions", "cmdClose1"})
            QVERIFY2(optionsPanel.contains(QLatin1String(name)), name);
        auto *panel = QAccessible::queryAccessibleInterface(s.window().widgetFor("wndPanel1"));
        QCOMPARE(panel->text(QAccessible::Name), QStringLiteral("Test Options: Learning Mode"));

        // The categories panel is shown through the logic directly rather than by a click.
        s.session.logic().doShowCategoriesPanel();
        const QStringList categories = walk("categories panel");
        for (const char *name : {"lstCategoriesToUse", "lstCategoriesNotToUse", "cmdAdd", "cmbNumOfQuestions"})
            QVERIFY2(categories.contains(QLatin1String(name)), name);
        // Under their accessible names, the categories list reads "Use These Categories" and the
        // add button reads "Add".
        auto *list = QAccessible::queryAccessibleInterface(s.window().widgetFor("lstCategoriesToUse"));
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Use These Categories"));
        auto *add = QAccessible::queryAccessibleInterface(s.window().widgetFor("cmdAdd"));
        QCOMPARE(add->text(QAccessible::Name), QStringLiteral("Add"));
    }
};

QTEST_MAIN(TestLauncherAccess)
#include "tst_launcher_access.moc"
