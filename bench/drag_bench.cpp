// One step of a drag on the design surface, on screen: the control moved, framed, the grid's
// Left and Top rows following, and what changed repainted; against a plain Qt program (the
// launch window's widgets as plain Qt classes, shown beside it) moving the same widget by the
// same pixels, which Qt repaints in part, as it does any move. Both windows are on screen at
// once and the steps alternate. Aim: at most 2.
//
//   bench_drag [--quick] [steps]     default 400 steps; quick: 10
//
// Run on an X server (QT_QPA_PLATFORM=xcb, as scripts/bench.sh does) it measures what reaches
// the screen; elsewhere Qt's offscreen platform paints into memory.

#include "bare_description.h"
#include "bench_report.h"
#include "designer/selection.h"
#include "designer/design_document.h"
#include "designer/direct_manipulation.h"
#include "designer/property_grid.h"
#include "designer/property_grid_widget.h"
#include "launcher/launch_window.h"
#include "launcher/launch_window_template.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_platform.h"
#include "views/launch_window_widget.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace bd;

namespace {

class NoDesigner : public DesignerLink
{
public:
    void doInit() override {}
    void doUnInit() override {}
    void setCaptionBox(const std::string &) override {}
};

// Counts the paints a widget gets: a step that painted nothing measured nothing.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) : QObject(widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// The moves and the paint they ask for: Qt repaints what changed and hands it to the screen.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char **argv)
{
    const bench::Options options = bench::parseOptions(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installClassicFonts();

    // A project folder with an empty script: the template as a new project shows it.
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("projects/Bench/dep")));
    QtPlatform platform{QStringList()};
    platform.setSilent(true);

    // Opened as the designer opens a project.
    AppState state;
    NoDesigner designer;
    DesignDocument document(platform, state, pathFromQt(dir.path()) + "/", "Bench", &designer);
    if (!document.open())
        bench::cannotMeasure("the project did not open");
    Form &form = document.form();
    LaunchWindow &logic = document.logic();
    LaunchWindowWidget window(logic);
    window.move(0, 0);
    window.show();

    Selection selection;
    PropertyGrid grid(form, platform, selection);
    grid.prepare();
    PropertyGridWidget gridView(grid);
    gridView.move(0, window.frameGeometry().height() + 10);
    gridView.show();
    DirectManipulation direct(form, document.role(), selection, grid, nullptr);
    document.selectDesignMode();

    // The plain program: the same widgets as the surface shows them, beside it.
    QWidget bare;
    const QHash<QString, QWidget *> bareWidgets = bench::buildBareWindow(&bare, bench::describeLaunchWindow(form, window));
    bare.move(window.frameGeometry().width() + 10, 0);
    bare.show();
    for (int i = 0; i < 20; ++i)
        settle();

    const char *name = "lblTitle";
    Control &title = *form.control(name);
    QWidget *bareTitle = bareWidgets.value(QString::fromLatin1(name));
    if (!bareTitle || !bareTitle->isVisible())
        bench::cannotMeasure("the plain program has no visible lblTitle");
    const SurfacePoint start{int(title.number("Left") / TwipsPerPixel) + 5, int(title.number("Top") / TwipsPerPixel) + 5};
    if (!direct.drag().doMove(title, LeftButton, start))
        bench::cannotMeasure("the drag did not start");
    const QPoint bareStart = bareTitle->pos();
    const QWidget *surfaceTitle = window.widgetFor(title);
    const QPoint surfaceStart = surfaceTitle->pos();
    auto *surfacePaints = new PaintCounter(const_cast<QWidget *>(surfaceTitle));
    auto *barePaints = new PaintCounter(bareTitle);

    std::vector<double> step, plain;
    QElapsedTimer t;
    for (int i = 0, steps = options.quick ? 10 : options.rounds > 0 ? options.rounds : 400; i < steps; ++i) {
        // Out by 3, 2 pixels and back again, the same on both sides.
        const int dx = i % 2 == 0 ? 3 : 0, dy = i % 2 == 0 ? 2 : 0;
        t.start();
        direct.drag().dragMove(SurfacePoint{start.x + dx, start.y + dy}, LeftButton);
        settle();
        step.push_back(double(t.nsecsElapsed()) / 1e6);

        t.start();
        bareTitle->move(bareStart + QPoint(dx, dy));
        settle();
        plain.push_back(double(t.nsecsElapsed()) / 1e6);
        if (surfaceTitle->pos() != surfaceStart + QPoint(dx, dy) || bareTitle->pos() != bareStart + QPoint(dx, dy))
            bench::cannotMeasure("a moved widget is not where the step put it");
    }
    direct.drag().dragMove(start, NoButton);
    if (surfacePaints->paints < int(step.size()) || barePaints->paints < int(plain.size()))
        bench::cannotMeasure("a step did not repaint the moved widget (surface " + std::to_string(surfacePaints->paints)
                             + ", plain " + std::to_string(barePaints->paints) + " paints in "
                             + std::to_string(step.size()) + " steps)");

    const bool met = bench::printRatio(options, "drag step on the design surface (move, frame, grid rows, repaint)",
                                       bench::median(step), "a plain Qt program moving the same widget",
                                       bench::median(plain), 2);
    return met ? 0 : 3;
}
