// The start-up benchmarks' baseline: a bare Qt program that shows, as plain Qt classes, the
// windows the benchmark described: the launch window's widgets with the same places, texts,
// pictures, fonts and colours, and any other window widget by widget. It reports its first
// paint the way the programs do: once every window has been painted.
//
//   bench_bare_window DESCRIPTION...

#include "bare_description.h"
#include "launcher_app/first_paint.h"

#include <QApplication>
#include <QFile>
#include <QWidget>

#include <cstdio>
#include <memory>
#include <vector>

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_bare_window DESCRIPTION...\n");
        return 2;
    }
    QApplication app(argc, argv);
    std::vector<std::unique_ptr<QWidget>> windows;
    for (int i = 1; i < argc; ++i) {
        QFile file(QString::fromLocal8Bit(argv[i]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 2;
        }
        const QByteArray description = file.readAll();
        windows.push_back(std::make_unique<QWidget>());
        if (description.startsWith("toplevel"))
            bd::bench::buildBareGenericWindow(windows.back().get(), description);
        else
            bd::bench::buildBareWindow(windows.back().get(), description);
    }

    const QString report = bd::firstPaintReportFile();
    auto left = std::make_shared<size_t>(windows.size());
    for (const auto &window : windows) {
        bd::afterFirstPaint(*window, [report, left] {
            if (--*left > 0)
                return;
            if (!report.isEmpty())
                bd::appendFirstPaintReport(report, "first-paint");
            QCoreApplication::quit();
        });
    }
    for (const auto &window : windows)
        window->show();
    return app.exec();
}
