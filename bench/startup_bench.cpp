// Start-up to first paint of the launch window, against a bare Qt program that creates the
// same 144 widgets (plain Qt classes, same kinds and places) and paints them once, in the same
// process. Prints the ratio; aim for at most 1.2.

#include "demo/demo_folder.h"
#include "launcher/launch_window.h"
#include "launcher/launch_window_template.h"
#include "views/launch_window_widget.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_platform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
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

struct Phases
{
    std::vector<double> model, startUp, widgets, paint;
};

// The product: template, start-up (prefix file, catalogue, linked images, script), widgets,
// first paint.
double productRun(bd::QtPlatform &platform, Phases &phases)
{
    QElapsedTimer t;
    t.start();
    bd::Form form;
    form.setCaptionMeasurer([&](const bd::Control &c, bool w, double width) { return platform.measureCaption(c, w, width); });
    bd::buildLaunchWindow(form);
    bd::AppState state;
    bd::LaunchWindow logic(form, platform, state);
    const double a = t.nsecsElapsed() / 1e6;
    logic.load();
    const double b = t.nsecsElapsed() / 1e6;
    bd::LaunchWindowWidget window(logic);
    const double c = t.nsecsElapsed() / 1e6;
    QPixmap first(window.size());
    window.render(&first);
    const double total = double(t.nsecsElapsed()) / 1e6;
    phases.model.push_back(a);
    phases.startUp.push_back(b - a);
    phases.widgets.push_back(c - b);
    phases.paint.push_back(total - c);
    return total;
}

// The baseline: the same 144 widgets as plain Qt classes, placed the same way, painted once.
double bareRun(const bd::Form &layout)
{
    QElapsedTimer t;
    t.start();
    QWidget window;
    window.resize(752, 497);
    std::map<const bd::Control *, QWidget *> made;
    for (const auto &c : layout.controls()) {
        QWidget *parent = c->container() ? made[c->container()] : &window;
        if (!parent)
            parent = &window;
        QWidget *w = nullptr;
        switch (c->kind()) {
        case bd::ControlKind::Label: w = new QLabel(QString::fromStdString(c->text("Caption")), parent); break;
        case bd::ControlKind::FlatButton:
        case bd::ControlKind::CommandButton: w = new QPushButton(QString::fromStdString(c->text("Caption")), parent); break;
        case bd::ControlKind::CheckBox: w = new QCheckBox(QString::fromStdString(c->text("Caption")), parent); break;
        case bd::ControlKind::OptionButton: w = new QRadioButton(QString::fromStdString(c->text("Caption")), parent); break;
        case bd::ControlKind::ListBox:
        case bd::ControlKind::FileListBox: w = new QListWidget(parent); break;
        case bd::ControlKind::ComboBox: {
            auto *combo = new QComboBox(parent);
            for (const auto &item : c->items())
                combo->addItem(QString::fromStdString(item));
            w = combo;
            break;
        }
        case bd::ControlKind::TextBox: w = new QPlainTextEdit(parent); break;
        case bd::ControlKind::Timer: continue;
        default: w = new QWidget(parent); break;
        }
        w->setGeometry(int(c->number("Left") / 15), int(c->number("Top") / 15), int(c->number("Width") / 15),
                       int(c->number("Height") / 15));
        w->setVisible(c->get("Visible").isEmpty() || c->boolean("Visible"));
        made[c.get()] = w;
    }
    QPixmap first(window.size());
    window.render(&first);
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bd::installClassicFonts();
    QTemporaryDir dir;
    if (const bd::Status written = bd::demo::writeDemoLauncherFolder(dir.path().toStdString()); !written) {
        std::fprintf(stderr, "cannot write the demo folder: %s\n", written.error().message.c_str());
        return 1;
    }
    QDir::setCurrent(dir.path());

    bd::QtPlatform platform;
    bd::Form layout;
    bd::buildLaunchWindow(layout);

    // Warm both paths once (fonts, styles, plugins), then alternate to share any drift.
    Phases phases;
    productRun(platform, phases);
    bareRun(layout);
    phases = {};
    std::vector<double> product, bare;
    for (int i = 0; i < 15; ++i) {
        product.push_back(productRun(platform, phases));
        bare.push_back(bareRun(layout));
    }
    const double p = median(product), b = median(bare);
    std::printf("start-up to first paint: product %.2f ms, bare Qt %.2f ms, ratio %.2f (aim <= 1.2)\n", p, b, p / b);
    std::printf("  product phases (medians): template %.2f, start-up %.2f, widgets %.2f, first paint %.2f ms\n",
                median(phases.model), median(phases.startUp), median(phases.widgets), median(phases.paint));
    return 0;
}
