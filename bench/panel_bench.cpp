// The categories panel with 200,000 categories, on screen: opening it (the "<CATEGORIES>"
// command until the panel is painted with its lists), "<<" (Remove All) and ">>" (Add All),
// each against a plain Qt program doing the same with two QListWidgets with uniform item sizes:
// showing the panel whose list holds the entries, and moving every entry from one list to the
// other. The two alternate in one process. Aim: at most 1.5 times the plain program.
//
//   bench_categories_panel [--quick] [rounds]     quick: 2,000 categories, one round

#include "bench_report.h"
#include "core/template_names.h"
#include "launcher_app/launcher_session.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_platform.h"
#include "temp_dir.h"
#include "views/launch_window_widget.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QListWidget>

#include <cstdio>

using namespace bd;
using bd::bench::Clock;
using bd::bench::median;
using bd::bench::millisecondsSince;

namespace {

// Layout requests, the lists' delayed item layout and the paint they ask for all run here.
void settle()
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

int rowsShown(QWidget *list)
{
    const auto *view = qobject_cast<QAbstractItemView *>(list);
    return view && view->isVisible() ? view->model()->rowCount() : -1;
}

struct Times
{
    double open = 0;
    double removeAll = 0;
    double addAll = 0;
};

// The launch window with the entries as the selected test's categories, the panel closed; then
// the panel opened, every entry moved out and every entry moved back.
Times productRound(QtPlatform &platform, const std::vector<std::string> &categories)
{
    AppState state;
    LauncherSession session(platform, state);
    session.start();
    Form &form = session.form();
    LaunchWindow &logic = session.logic();
    LaunchWindowWidget &window = session.window();
    window.show();
    // What selecting the test leaves in the model (the reading of the question file is the
    // delivery benchmark's): the categories to use, none left out.
    form.control(names::CategoriesToUse)->setItems(categories);
    settle();
    QWidget *toUse = window.widgetFor(names::CategoriesToUse);
    QWidget *notToUse = window.widgetFor(names::CategoriesNotToUse);
    const int n = int(categories.size());

    Times times;
    Clock::time_point t = Clock::now();
    logic.doShowCategoriesPanel();
    settle();
    times.open = millisecondsSince(t);
    if (rowsShown(toUse) != n)
        bench::cannotMeasure("the opened panel does not show the categories");

    t = Clock::now();
    logic.controlClicked(*form.control(names::RemoveAllCategories));
    settle();
    times.removeAll = millisecondsSince(t);
    if (rowsShown(toUse) != 0 || rowsShown(notToUse) != n)
        bench::cannotMeasure("\"<<\" did not move every category");

    t = Clock::now();
    logic.controlClicked(*form.control(names::AddAllCategories));
    settle();
    times.addAll = millisecondsSince(t);
    if (rowsShown(toUse) != n || rowsShown(notToUse) != 0)
        bench::cannotMeasure("\">>\" did not move every category back");
    return times;
}

QListWidget *plainList(QWidget *panel, const QRect &place)
{
    auto *list = new QListWidget(panel);
    list->setUniformItemSizes(true);
    list->setGeometry(place);
    return list;
}

// What a plain Qt program does for the same: every entry taken from one list and added to the
// other in one call, the first list emptied.
void moveAll(QListWidget *from, QListWidget *to)
{
    QStringList texts;
    texts.reserve(from->count());
    for (int row = 0; row < from->count(); ++row)
        texts.append(from->item(row)->text());
    to->addItems(texts);
    from->clear();
}

Times plainRound(const QStringList &entries)
{
    QWidget window;
    window.resize(752, 497);
    auto *panel = new QFrame(&window);
    panel->setGeometry(120, 100, 500, 300);
    QListWidget *left = plainList(panel, QRect(10, 40, 230, 200));
    QListWidget *right = plainList(panel, QRect(260, 40, 230, 200));
    left->addItems(entries);
    panel->hide();
    window.show();
    settle();

    Times times;
    Clock::time_point t = Clock::now();
    panel->show();
    settle();
    times.open = millisecondsSince(t);

    t = Clock::now();
    moveAll(left, right);
    settle();
    times.removeAll = millisecondsSince(t);

    t = Clock::now();
    moveAll(right, left);
    settle();
    times.addAll = millisecondsSince(t);
    if (left->count() != entries.size() || right->count() != 0)
        bench::cannotMeasure("the plain lists lost entries");
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    const bench::Options options = bench::parseOptions(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installClassicFonts();

    // An empty launcher folder: the launch window starts from the template.
    test::TempDir dir;
    dir.write("dep/prfx_", "dP\r\n");
    QDir::setCurrent(QString::fromStdString(dir.path()));
    QtPlatform platform;
    platform.setSilent(true);

    const int count = options.quick ? 2000 : 200000;
    std::vector<std::string> categories;
    QStringList entries;
    categories.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        categories.push_back("Category " + std::to_string(100000 + i));
        entries << QString::fromStdString(categories.back());
    }

    // Fonts, styles and plug-ins are loaded once for both before anything is timed.
    productRound(platform, categories);
    plainRound(entries);
    std::vector<double> open, removeAll, addAll, plainOpen, plainRemoveAll, plainAddAll;
    for (int i = 0, rounds = options.roundsOr(7); i < rounds; ++i) {
        const Times p = productRound(platform, categories);
        const Times b = plainRound(entries);
        open.push_back(p.open);
        removeAll.push_back(p.removeAll);
        addAll.push_back(p.addAll);
        plainOpen.push_back(b.open);
        plainRemoveAll.push_back(b.removeAll);
        plainAddAll.push_back(b.addAll);
    }
    const std::string n = count == 200000 ? "200,000" : std::to_string(count);
    const std::string plain = "a plain QListWidget with uniform item sizes";
    bool met = true;
    met &= bench::printRatio(options, "categories panel, " + n + " categories: open", median(open), plain + ", shown",
                             median(plainOpen), 1.5);
    met &= bench::printRatio(options, "categories panel, " + n + " categories: \"<<\" (Remove All)", median(removeAll),
                             plain + ", every entry moved", median(plainRemoveAll), 1.5);
    met &= bench::printRatio(options, "categories panel, " + n + " categories: \">>\" (Add All)", median(addAll),
                             plain + ", every entry moved", median(plainAddAll), 1.5);
    return met ? 0 : 3;
}
