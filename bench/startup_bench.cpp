// Start-up to first paint, measured as whole processes: the launcher in a demo launcher folder
// against a bare Qt program (bench_bare_window) that creates the same widgets as plain Qt classes
// with the same pictures, fonts and colours. The two alternate in one run, each started afresh
// with an empty cache folder of its own; a process reports the moment its window has been painted
// (BRIGHTDECK_FIRST_PAINT_REPORT) and ends. Also shows which libraries each had loaded by then.
// Aim: at most 1.05.

#include "bench_report.h"
#include "demo/demo_folder.h"
#include "launcher/launch_window.h"
#include "launcher/launch_window_template.h"
#include "launcher_app/first_paint.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_platform.h"
#include "views/launch_window_widget.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <set>
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

using namespace bd;
using bd::bench::Clock;

namespace {

QByteArray escape(const QString &text)
{
    return text.toUtf8().toPercentEncoding(QByteArray(" /:.#()!?,'&-+"));
}

QByteArray colourName(const QColor &c)
{
    return c.name(QColor::HexArgb).toLatin1();
}

const char *bareKind(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Label: return "label";
    case ControlKind::Image: return "image";
    case ControlKind::Shape: return "shape";
    case ControlKind::PictureBox: return "panel";
    case ControlKind::FlatButton: return "flat";
    case ControlKind::CommandButton: return "button";
    case ControlKind::CheckBox: return "check";
    case ControlKind::OptionButton: return "option";
    case ControlKind::ListBox:
    case ControlKind::FileListBox: return "list";
    case ControlKind::ComboBox: return "combo";
    default: return "text";
    }
}

QByteArray pictureOf(const Control &c)
{
    const PicturePtr pic = c.get("Picture").picture();
    return pic ? escape(pathToQt(pic->sourcePath)) : QByteArray();
}

// The launch window as the launcher shows it at its first paint, after start-up in the folder:
// one line per widget it has made, with the place, texts, picture, font and colours it shows.
QByteArray describeLaunchWindow()
{
    QtPlatform platform;
    platform.setSilent(true);
    Form form;
    form.setCaptionMeasurer([&](const Control &c, bool w, double width) { return platform.measureCaption(c, w, width); });
    buildLaunchWindow(form);
    AppState state;
    LaunchWindow logic(form, platform, state);
    logic.load();
    LaunchWindowWidget window(logic);

    QByteArray out;
    for (const QString &file : classicFontFiles())
        out += "font-file\t" + escape(file) + "\n";
    const Control &w = form.window();
    out += "window\t" + QByteArray::number(window.width()) + "\t" + QByteArray::number(window.height()) + "\t"
           + escape(window.windowTitle()) + "\t" + colourName(toQColor(w.integer("BackColor"))) + "\t"
           + pictureOf(w) + "\n";

    // Containers before what they hold; within a container back to front, so that the control
    // listed first lies on top, as in the launcher.
    std::set<const Control *> written;
    bool more = true;
    while (more) {
        more = false;
        for (auto it = form.controls().rbegin(); it != form.controls().rend(); ++it) {
            const Control &c = **it;
            if (c.isWindow() || written.count(&c))
                continue;
            QWidget *widget = window.findChild<QWidget *>(QString::fromStdString(c.name()));
            if (!widget)
                continue;
            if (c.container() && !written.count(c.container())) {
                more = true;
                continue;
            }
            written.insert(&c);
            const QFont font = fontFor(c);
            const QFontInfo info(font);
            QByteArray items;
            for (const auto &item : c.items())
                items += (items.isEmpty() ? "" : "\x1f") + escape(toQt(item));
            const bool opaque = !c.hasProperty("BackStyle") || c.integer("BackStyle") == 1;
            const QRect g = widget->geometry();
            out += "control\t" + escape(QString::fromStdString(c.name())) + "\t" + bareKind(c.kind()) + "\t"
                   + (c.container() ? escape(QString::fromStdString(c.container()->name())) : QByteArray()) + "\t"
                   + QByteArray::number(g.x()) + "\t" + QByteArray::number(g.y()) + "\t"
                   + QByteArray::number(g.width()) + "\t" + QByteArray::number(g.height()) + "\t"
                   + (widget->isHidden() ? "0" : "1") + "\t" + escape(info.family()) + "\t"
                   + (font.pixelSize() > 0 ? "px" + QByteArray::number(font.pixelSize())
                                           : QByteArray::number(font.pointSizeF())) + "\t" + (font.bold() ? "1" : "0") + "\t"
                   + (font.italic() ? "1" : "0") + "\t" + (font.underline() ? "1" : "0") + "\t"
                   + (font.strikeOut() ? "1" : "0") + "\t" + colourName(toQColor(c.integer("ForeColor"))) + "\t"
                   + colourName(toQColor(c.integer("BackColor"))) + "\t" + (opaque ? "1" : "0") + "\t"
                   + pictureOf(c) + "\t" + (c.boolean("Stretch") ? "1" : "0") + "\t"
                   + escape(toQt(c.hasProperty("Caption") ? c.text("Caption") : c.text("Text"))) + "\t" + items
                   + "\n";
        }
    }
    return out;
}

struct Run
{
    double firstPaintMs = 0;
    std::vector<std::string> librariesAtFirstPaint;
};

// Starts the program afresh (its own empty cache and runtime folders), waits for it to end and
// reads its report: the time from the start to its first paint, and the libraries it had then.
Run runOnce(const std::string &program, const std::vector<std::string> &args, const QString &folder, int number)
{
    QTemporaryDir fresh;
    const QString report = fresh.filePath(QStringLiteral("report.txt"));
    QDir(fresh.path()).mkdir(QStringLiteral("cache"));
    QDir(fresh.path()).mkdir(QStringLiteral("runtime"));
    QFile::setPermissions(fresh.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        const std::string entry(*e);
        if (entry.rfind("XDG_CACHE_HOME=", 0) != 0 && entry.rfind("XDG_RUNTIME_DIR=", 0) != 0
            && entry.rfind("QT_QPA_PLATFORM=", 0) != 0 && entry.rfind(FirstPaintReportVariable, 0) != 0)
            env.push_back(entry);
    }
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("XDG_CACHE_HOME=" + fresh.filePath(QStringLiteral("cache")).toStdString());
    env.push_back("XDG_RUNTIME_DIR=" + fresh.filePath(QStringLiteral("runtime")).toStdString());
    env.push_back(std::string(FirstPaintReportVariable) + "=" + report.toStdString());
    std::vector<char *> envp, argv{const_cast<char *>(program.c_str())};
    for (auto &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argCopies = args;
    for (auto &a : argCopies)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The launcher takes its working folder from the current directory.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder);

    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    int status = 0;
    if (spawned == 0)
        waitpid(pid, &status, 0);
    QDir::setCurrent(previous);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not run to its first paint (run %d)\n", program.c_str(), number);
        std::exit(1);
    }

    Run run;
    QFile in(report);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s wrote no report\n", program.c_str());
        std::exit(1);
    }
    bool inFirst = false;
    for (const QByteArray &line : in.readAll().split('\n')) {
        if (line.startsWith("first-paint ")) {
            const std::chrono::nanoseconds at(line.mid(12).toLongLong());
            run.firstPaintMs = std::chrono::duration<double, std::milli>(Clock::time_point(at) - start).count();
            inFirst = true;
        } else if (!line.isEmpty() && !line.startsWith('/')) {
            inFirst = false;
        } else if (inFirst && !line.isEmpty()) {
            run.librariesAtFirstPaint.push_back(line.toStdString());
        }
    }
    return run;
}

int countMatching(const std::vector<std::string> &libraries, const char *part)
{
    int n = 0;
    for (const auto &l : libraries)
        n += l.find(part) != std::string::npos ? 1 : 0;
    return n;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installClassicFonts();
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("launcher"));
    if (const Status written = demo::writeDemoLauncherFolder(folder.toStdString()); !written) {
        std::fprintf(stderr, "cannot write the demo folder: %s\n", written.error().message.c_str());
        return 1;
    }
    QDir::setCurrent(folder);
    const QString description = dir.filePath(QStringLiteral("bare-window.txt"));
    {
        QFile out(description);
        if (!out.open(QIODevice::WriteOnly) || out.write(describeLaunchWindow()) < 0) {
            std::fprintf(stderr, "cannot write the bare window's description\n");
            return 1;
        }
    }

    const std::string launcher = BD_LAUNCHER_PROGRAM, bare = BD_BARE_WINDOW_PROGRAM;
    const std::vector<std::string> bareArgs{description.toStdString()};
    // One start of each to warm the disk cache for both alike; then alternate.
    runOnce(launcher, {}, folder, 0);
    runOnce(bare, bareArgs, folder, 0);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    std::vector<double> product, baseline;
    Run lastProduct, lastBaseline;
    for (int i = 1; i <= rounds; ++i) {
        lastProduct = runOnce(launcher, {}, folder, i);
        lastBaseline = runOnce(bare, bareArgs, folder, i);
        product.push_back(lastProduct.firstPaintMs);
        baseline.push_back(lastBaseline.firstPaintMs);
    }
    using bd::bench::median;
    const bool met = bd::bench::printRatio("start-up to first paint (" + std::to_string(rounds) + " alternating runs each)",
                                           median(product), "the bare Qt window", median(baseline), 1.05);
    const auto &pl = lastProduct.librariesAtFirstPaint, &bl = lastBaseline.librariesAtFirstPaint;
    std::printf("  libraries loaded at the first paint: launcher %zu (Qt Multimedia %d, sound system %d), bare Qt "
                "window %zu\n",
                pl.size(), countMatching(pl, "libQt6Multimedia"), countMatching(pl, "libpulse"), bl.size());
    std::set<std::string> bareSet(bl.begin(), bl.end());
    for (const auto &l : pl)
        if (!bareSet.count(l))
            std::printf("    only the launcher: %s\n", l.c_str());
    return met ? 0 : 3;
}
