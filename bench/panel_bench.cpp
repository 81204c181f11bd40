// Opening the categories panel of the launch window when the selected test has 2,000
// categories: from the "<CATEGORIES>" command to the panel painted with its lists, against a
// bare Qt panel that is made with a list of the same 2,000 entries and shown. Aim: under 0.1 s.
// Also shows how long selecting that test takes with the window open, and with the panel open.

#include "bench_report.h"
#include "delivery/test_files.h"
#include "delivery/test_selection.h"
#include "launcher/launch_window.h"
#include "launcher/launch_window_template.h"
#include "launcher_folder.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_platform.h"
#include "views/launch_window_widget.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QListWidget>

#include <cstdio>
#include <cstdlib>

using namespace bd;
using bd::bench::Clock;
using bd::bench::median;
using bd::bench::millisecondsSince;

namespace {

constexpr int Categories = 2000;

void mustSucceed(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "cannot prepare the benchmark: %s\n", what);
        std::exit(1);
    }
}

// Layout requests, the lists' delayed item layout and the paint they ask for all run here.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

struct ProductTimes
{
    double select = 0;
    double open = 0;
    double selectOpen = 0;
};

ProductTimes productRound(QtPlatform &platform)
{
    Form form;
    form.setCaptionMeasurer([&](const Control &c, bool w, double width) { return platform.measureCaption(c, w, width); });
    buildLaunchWindow(form);
    AppState state;
    LaunchWindow logic(form, platform, state);
    logic.load();
    LaunchWindowWidget window(logic);
    window.show();
    settle();

    ProductTimes times;
    Clock::time_point t = Clock::now();
    doSelectTest(logic.context(), 0);
    settle();
    times.select = millisecondsSince(t);

    t = Clock::now();
    logic.doShowCategoriesPanel();
    settle();
    times.open = millisecondsSince(t);

    const auto *list = qobject_cast<QListWidget *>(window.widgetFor(std::string_view("lstCategoriesToUse")));
    mustSucceed(list && list->isVisible() && list->count() == Categories, "the panel's list is not shown filled");

    // Selected again while the panel is open: its list widget is refilled.
    t = Clock::now();
    doSelectTest(logic.context(), 0);
    settle();
    times.selectOpen = millisecondsSince(t);
    mustSucceed(list->count() == Categories, "the panel's list is not refilled");
    return times;
}

double bareRound(const QStringList &entries)
{
    QWidget window;
    window.resize(752, 497);
    window.show();
    settle();

    const Clock::time_point t = Clock::now();
    auto *panel = new QFrame(&window);
    panel->setGeometry(120, 100, 500, 300);
    auto *list = new QListWidget(panel);
    list->setGeometry(10, 40, 230, 200);
    list->addItems(entries);
    new QListWidget(panel); // the list of categories left out, empty
    panel->show();
    settle();
    return millisecondsSince(t);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installClassicFonts();

    test::TempDir dir;
    std::vector<std::string> categories;
    for (int i = 0; i < 2 * Categories; ++i)
        categories.push_back("Category " + std::to_string(1000 + i % Categories));
    mustSucceed(bool(test::writeTestFolder(dir.folder(), 1, {"Many categories.", "100", "70", categories})), "test 1");
    mustSucceed(bool(writeTestNames(dir.file("xlptest.dat"), {"Many categories", "Another"})), "catalogue");
    dir.write("dep/prfx_", "dP\r\n");
    QDir::setCurrent(QString::fromStdString(dir.path()));

    QtPlatform platform;
    platform.setSilent(true);
    QStringList entries;
    for (int i = 0; i < Categories; ++i)
        entries << QStringLiteral("Category %1").arg(1000 + i);

    productRound(platform); // fonts, styles and plug-ins loaded once for both
    bareRound(entries);
    std::vector<double> open, select, selectOpen, bare;
    for (int i = 0; i < 7; ++i) {
        const ProductTimes p = productRound(platform);
        open.push_back(p.open);
        select.push_back(p.select);
        selectOpen.push_back(p.selectOpen);
        bare.push_back(bareRound(entries));
    }
    bool met = true;
    bd::bench::printRatio("open the categories panel with 2,000 categories", median(open),
                          "a bare Qt panel made with a list of the same entries", median(bare), 0);
    met &= bd::bench::printAim("  panel opening time", median(open), "ms", 100);
    std::printf("  selecting that test with the window open: %.1f ms, with the panel open: %.1f ms\n", median(select),
                median(selectOpen));
    return met ? 0 : 3;
}
