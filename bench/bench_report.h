#pragma once

// What every benchmark prints: a measurement against its baseline of the same run, the ratio
// with the baseline named, and the aim it is held to.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

namespace bd::bench {

using Clock = std::chrono::steady_clock;

inline double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Runs a program with its arguments, no shell in between; true when it ends with status 0.
inline bool run(std::vector<std::string> args)
{
    std::vector<char *> argv;
    for (auto &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// One line: "what: product 12.3 ms, <baseline> 10.0 ms: ratio 1.23 against <baseline> (aim <= 1.5) ok".
// An aim of 0 has none: the ratio is only shown.
inline bool printRatio(const std::string &what, double product, const std::string &baseline, double base,
                       double aim)
{
    const double ratio = base > 0 ? product / base : 0;
    const bool met = aim <= 0 || ratio <= aim;
    std::printf("%s: product %.1f ms, %s %.1f ms: ratio %.2f against %s", what.c_str(), product, baseline.c_str(),
                base, ratio, baseline.c_str());
    if (aim > 0)
        std::printf(" (aim <= %.2f) %s", aim, met ? "met" : "MISSED");
    std::printf("\n");
    std::fflush(stdout);
    return met;
}

// An absolute aim beside the ratios, for the few goals stated in time or memory.
inline bool printAim(const std::string &what, double value, const char *unit, double aim)
{
    const bool met = value < aim;
    std::printf("%s: %.1f %s (aim < %.0f %s) %s\n", what.c_str(), value, unit, aim, unit, met ? "met" : "MISSED");
    std::fflush(stdout);
    return met;
}

} // namespace bd::bench
