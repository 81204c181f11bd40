// One step of a drag on the design surface (the control moved, framed, the grid's Left and Top
// rows following, and the design surface repainted) against an empty repaint of the same window,
// in the same process, alternating. Prints the ratio; aim for at most 2.

#include "designer/control_chooser.h"
#include "designer/direct_manipulation.h"
#include "designer/property_grid.h"
#include "launcher/launch_window.h"
#include "launcher/launch_window_template.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_platform.h"
#include "views/launch_window_widget.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

class NoDesigner : public bd::DesignerLink
{
public:
    void doInit() override {}
    void doUnInit() override {}
    void setCaptionBox(const std::string &) override {}
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bd::installClassicFonts();

    // A project folder with an empty script: the template as a new project shows it.
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("projects/Bench/dep"));
    QDir().mkpath(project);
    bd::QtPlatform platform{QStringList()};
    platform.setSilent(true);

    bd::Form form;
    form.setCaptionMeasurer([&](const bd::Control &c, bool w, double width) { return platform.measureCaption(c, w, width); });
    bd::buildLaunchWindow(form);
    bd::AppState state;
    state.designer = true;
    state.programFolder = bd::pathFromQt(dir.path()) + "/";
    state.projectName = "Bench";
    NoDesigner designer;
    bd::LaunchWindow logic(form, platform, state, &designer);
    logic.load();
    bd::LaunchWindowWidget window(logic);
    window.show();
    QCoreApplication::processEvents();

    bd::ControlChooser chooser;
    bd::PropertyGrid grid(form, platform, chooser);
    grid.prepare();
    bd::DirectManipulation direct(form, state, chooser, grid, nullptr);
    direct.selectDesignMode();

    bd::Control &title = *form.control("lblTitle");
    const bd::SurfacePoint start{int(title.number("Left") / bd::TwipsPerPixel) + 5,
                                 int(title.number("Top") / bd::TwipsPerPixel) + 5};
    if (!direct.drag().doMove(title, bd::LeftButton, start)) {
        std::fprintf(stderr, "the drag did not start\n");
        return 1;
    }

    QPixmap canvas(window.size());
    const auto repaint = [&] {
        window.render(&canvas);
    };
    std::vector<double> step, empty;
    QElapsedTimer t;
    for (int i = 0; i < 400; ++i) {
        const bd::SurfacePoint to{start.x + (i % 2 == 0 ? 3 : 0), start.y + (i % 2 == 0 ? 2 : 0)};
        t.start();
        direct.drag().dragMove(to, bd::LeftButton);
        repaint();
        step.push_back(double(t.nsecsElapsed()) / 1e3);

        t.start();
        repaint();
        empty.push_back(double(t.nsecsElapsed()) / 1e3);
    }
    direct.drag().dragMove(start, bd::NoButton);

    const double ratio = median(step) / median(empty);
    std::printf("drag step (move + frame + grid rows + repaint) %.0f us, empty repaint of the same window %.0f us, "
                "ratio %.2f (aim <= 2)\n",
                median(step), median(empty), ratio);
    return ratio <= 2 ? 0 : 1;
}
