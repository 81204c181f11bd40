// Start-up to first paint, measured as whole processes, each against a bare Qt program
// (bench_bare_window) that creates the same widgets as plain Qt classes with the same places,
// texts, pictures, fonts and colours:
//  1. the launcher in a demo launcher folder (aim: at most 1.05);
//  2. the designer opening a project through its Open Project dialog, until the control window,
//     the background window and the design surface have all been painted (aim: at most 1.3); the
//     designer runs as this program started as a child (BD_BENCH_DESIGNER_CHILD), which runs the
//     designer's own start-up and only adds the author's clicks in the dialog.
// Each pair alternates in one run, each process started afresh with an empty cache folder of its
// own; a process reports the moment its windows have been painted (BRIGHTDECK_FIRST_PAINT_REPORT)
// and ends. Started on an X server (QT_QPA_PLATFORM=xcb, as scripts/bench.sh does), the programs
// show their windows there; else on Qt's offscreen platform.
//
//   bench_startup [--quick] [rounds]     default 21 rounds each; quick: one

#include "bare_description.h"
#include "bench_report.h"
#include "demo/demo_folder.h"
#include "designer/background_window.h"
#include "designer/control_window.h"
#include "designer/design_surface_view.h"
#include "designer_app/designer_app.h"
#include "launcher_app/first_paint.h"
#include "launcher_app/launcher_session.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_platform.h"
#include "views/launch_window_widget.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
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

// The launch window as the launcher shows it at its first paint, after start-up in the folder.
QByteArray describeShownLaunchWindow()
{
    QtPlatform platform;
    platform.setSilent(true);
    AppState state;
    LauncherSession session(platform, state);
    session.start();
    return bench::describeLaunchWindow(session.form(), session.window());
}

// The designer, started as the product starts it, opens the project Quiz as an author does and
// reports once every window it shows has been painted; with a folder given it also writes the
// descriptions of those windows there, for the bare program.
constexpr const char *DesignerChildVariable = "BD_BENCH_DESIGNER_CHILD";

class DesignerChild : public QObject
{
public:
    explicit DesignerChild(QString describeInto) : m_describeInto(std::move(describeInto))
    {
        qApp->installEventFilter(this);
        QTimer::singleShot(0, this, [this] { openProject(); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            m_painted.insert(static_cast<QWidget *>(watched)->window());
            if (m_opened && !m_done)
                QTimer::singleShot(0, this, [this] { finishWhenPainted(); });
        }
        return false;
    }

private:
    ControlWindow *controlWindow() const
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *cw = qobject_cast<ControlWindow *>(w))
                return cw;
        return nullptr;
    }

    void openProject()
    {
        ControlWindow *cw = controlWindow();
        auto *open = cw ? cw->findChild<QAction *>(QStringLiteral("mnuOpen")) : nullptr;
        if (!open)
            fail("the control window or its Open Project command is missing");
        // The author picks the project in the dialog and presses Open.
        QTimer::singleShot(0, this, [this] {
            QWidget *dialog = QApplication::activeModalWidget();
            auto *list = dialog ? dialog->findChild<QComboBox *>(QStringLiteral("Combo1")) : nullptr;
            auto *openButton = dialog ? dialog->findChild<QPushButton *>(QStringLiteral("Command1")) : nullptr;
            if (!list || !openButton || list->findText(QStringLiteral("Quiz")) < 0)
                fail("the Open Project dialog does not offer the project Quiz");
            list->setCurrentIndex(list->findText(QStringLiteral("Quiz")));
            openButton->click();
        });
        open->trigger();
        if (!cw->surface())
            fail("the project did not open");
        m_opened = true;
        finishWhenPainted();
    }

    void finishWhenPainted()
    {
        if (m_done)
            return;
        // The control window comes on screen after the title strip (below the strip's frame,
        // once a window manager has drawn it): the start-up ends when all three windows show.
        ControlWindow *cw = controlWindow();
        if (!cw || !cw->isVisible() || !cw->background().isVisible() || !cw->surface()
            || !cw->surface()->window().isVisible())
            return;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && !m_painted.contains(w))
                return;
        m_done = true;
        // Once the event loop comes round again the last paint has gone to the screen.
        QTimer::singleShot(0, this, [this] {
            const QString report = firstPaintReportFile();
            if (!report.isEmpty())
                appendFirstPaintReport(report, "first-paint");
            if (!m_describeInto.isEmpty())
                describe();
            std::fflush(nullptr);
            std::_Exit(0);
        });
    }

    void describe()
    {
        ControlWindow *cw = controlWindow();
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            const bool surface = w == &cw->surface()->window();
            QFile out(QDir(m_describeInto).filePath(QStringLiteral("window%1.txt").arg(++n)));
            if (!out.open(QIODevice::WriteOnly)
                || out.write(surface ? bench::describeLaunchWindow(cw->surface()->form(), cw->surface()->window())
                                     : bench::describeWindow(*w)) < 0)
                fail("cannot write the window descriptions");
        }
    }

    [[noreturn]] static void fail(const char *why)
    {
        std::fprintf(stderr, "designer child: %s\n", why);
        std::_Exit(1);
    }

    QString m_describeInto;
    QSet<QWidget *> m_painted;
    bool m_opened = false;
    bool m_done = false;
};

void startDesignerChild()
{
    const QString value = qEnvironmentVariable(DesignerChildVariable);
    new DesignerChild(value == QStringLiteral("report") ? QString() : value);
}

struct Run
{
    double firstPaintMs = 0;
    std::vector<std::string> librariesAtFirstPaint;
};

// Starts the program afresh (its own empty cache and runtime folders), waits for it to end and
// reads its report: the time from the start to its first paint, and the libraries it had then.
// The window system the programs start on: an X server when the benchmark itself was started
// on one (QT_QPA_PLATFORM=xcb, as scripts/bench.sh does), else Qt's offscreen platform.
std::string childPlatform = "offscreen";

Run runOnce(const std::string &program, const std::vector<std::string> &args, const QString &folder, int number,
            const std::vector<std::string> &extraEnvironment = {})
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
    env.push_back("QT_QPA_PLATFORM=" + childPlatform);
    env.push_back("XDG_CACHE_HOME=" + fresh.filePath(QStringLiteral("cache")).toStdString());
    env.push_back("XDG_RUNTIME_DIR=" + fresh.filePath(QStringLiteral("runtime")).toStdString());
    env.push_back(std::string(FirstPaintReportVariable) + "=" + report.toStdString());
    env.insert(env.end(), extraEnvironment.begin(), extraEnvironment.end());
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
    const std::string errors = fresh.filePath(QStringLiteral("stderr.txt")).toStdString();
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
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
        QFile said(QString::fromStdString(errors));
        const QByteArray text = said.open(QIODevice::ReadOnly) ? said.readAll() : QByteArray();
        bench::cannotMeasure(program + " did not run to its first paint (run " + std::to_string(number) + "): "
                             + text.toStdString());
    }

    Run run;
    QFile in(report);
    if (!in.open(QIODevice::ReadOnly))
        bench::cannotMeasure(program + " wrote no report");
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
    if (!qEnvironmentVariableIsEmpty(DesignerChildVariable)) {
        // The designer's own start-up, with the author's clicks added once its application exists.
        qAddPreRoutine(startDesignerChild);
        return runDesigner(argc, argv);
    }
    const bench::Options options = bench::parseOptions(argc, argv);
    if (qgetenv("QT_QPA_PLATFORM") == "xcb" && !qEnvironmentVariableIsEmpty("DISPLAY"))
        childPlatform = "xcb";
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
        if (!out.open(QIODevice::WriteOnly) || out.write(describeShownLaunchWindow()) < 0) {
            std::fprintf(stderr, "cannot write the bare window's description\n");
            return 1;
        }
    }

    const std::string launcher = BD_LAUNCHER_PROGRAM, bare = BD_BARE_WINDOW_PROGRAM;
    const std::vector<std::string> bareArgs{description.toStdString()};
    // One start of each to warm the disk cache for both alike; then alternate.
    runOnce(launcher, {}, folder, 0);
    runOnce(bare, bareArgs, folder, 0);
    const int rounds = options.roundsOr(21);
    std::vector<double> product, baseline;
    Run lastProduct, lastBaseline;
    for (int i = 1; i <= rounds; ++i) {
        lastProduct = runOnce(launcher, {}, folder, i);
        lastBaseline = runOnce(bare, bareArgs, folder, i);
        product.push_back(lastProduct.firstPaintMs);
        baseline.push_back(lastBaseline.firstPaintMs);
    }
    using bd::bench::median;
    const std::string where = childPlatform == "xcb" ? "under an X server" : "offscreen";
    bool met = bench::printRatio(options, "launcher start-up to first paint " + where,
                                       median(product), "a bare Qt program with the same widgets", median(baseline), 1.05);
    const auto &pl = lastProduct.librariesAtFirstPaint, &bl = lastBaseline.librariesAtFirstPaint;
    std::printf("  libraries loaded at the first paint: launcher %zu (Qt Multimedia %d, sound system %d), bare Qt "
                "window %zu\n",
                pl.size(), countMatching(pl, "libQt6Multimedia"), countMatching(pl, "libpulse"), bl.size());
    std::set<std::string> bareSet(bl.begin(), bl.end());
    for (const auto &l : pl)
        if (!bareSet.count(l))
            std::printf("    only the launcher: %s\n", l.c_str());

    // 2. The designer with the project Quiz, made from the build's template by the designer's
    // own project command.
    const QString program = dir.filePath(QStringLiteral("program"));
    const std::string designer = BD_DESIGNER_PROGRAM;
    if (!QDir().mkpath(program) || !bench::run({"cp", "-r", BD_BUILD_FOLDER "/templates", program.toStdString()}))
        bench::cannotMeasure("the build's templates cannot be copied");
    if (!bench::run({designer, "--program-folder", program.toStdString(), "new", "Quiz", "--template", "Demo"}))
        bench::cannotMeasure("the designer cannot make the project Quiz");
    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    const std::vector<std::string> designerArgs{"--program-folder", program.toStdString()};
    const QString descriptions = dir.filePath(QStringLiteral("designer-windows"));
    QDir().mkpath(descriptions);
    runOnce(self, designerArgs, folder, 0, {std::string(DesignerChildVariable) + "=" + descriptions.toStdString()});
    std::vector<std::string> bareDesignerArgs;
    for (const QString &file : QDir(descriptions).entryList(QDir::Files, QDir::Name))
        bareDesignerArgs.push_back(QDir(descriptions).filePath(file).toStdString());
    if (bareDesignerArgs.size() < 3)
        bench::cannotMeasure("the designer showed " + std::to_string(bareDesignerArgs.size())
                             + " windows, not its control window, background window and design surface");
    runOnce(bare, bareDesignerArgs, folder, 0);
    product.clear();
    baseline.clear();
    for (int i = 1; i <= rounds; ++i) {
        product.push_back(runOnce(self, designerArgs, folder, i, {std::string(DesignerChildVariable) + "=report"}).firstPaintMs);
        baseline.push_back(runOnce(bare, bareDesignerArgs, folder, i).firstPaintMs);
    }
    met &= bench::printRatio(options, "designer start-up with a project open " + where, median(product),
                             "a bare Qt program with the same widgets", median(baseline), 1.3);
    return met ? 0 : 3;
}
