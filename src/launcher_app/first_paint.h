#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace bd {

// Runs routine once, when the widget has been painted for the first time and the picture has
// gone to the screen: start-up ends there, and what it puts off (the start sound) comes next.
void afterFirstPaint(QWidget &widget, std::function<void()> routine);

// For benchmarks and tests: the file named by BRIGHTDECK_FIRST_PAINT_REPORT, empty when unset.
// A program started with it writes the time of its first paint and the libraries loaded by then
// into the file, and ends.
inline constexpr const char *FirstPaintReportVariable = "BRIGHTDECK_FIRST_PAINT_REPORT";
QString firstPaintReportFile();

// Appends a section to the report: its heading, the monotonic clock in nanoseconds (the clock
// of std::chrono::steady_clock, which every process on the machine shares), and the shared
// libraries mapped into the process, one a line.
void appendFirstPaintReport(const QString &file, const char *heading);

} // namespace bd
