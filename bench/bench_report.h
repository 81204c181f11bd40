#pragma once

// What every benchmark shares: its options (the quick mode the test suite runs), a measurement
// against its baseline of the same run, the ratio with the baseline named and the aim it is held
// to, printed once for a person and once as a table row for scripts/bench.sh.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

namespace bd::bench {

using Clock = std::chrono::steady_clock;

// --quick: small sizes and one round, so that the test suite sees every benchmark run to its end;
// its figures mean nothing and no aim is judged. A number argument gives the rounds.
struct Options
{
    bool quick = false;
    int rounds = 0; // 0: the benchmark's own default
    int roundsOr(int full) const { return quick ? 1 : rounds > 0 ? rounds : full; }
};

inline Options parseOptions(int argc, char **argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0)
            o.quick = true;
        else if (std::atoi(argv[i]) > 0)
            o.rounds = std::atoi(argv[i]);
    }
    return o;
}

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

// Two lines: for a person, "what: product 12.3 ms, <baseline> 10.0 ms: ratio 1.23 (aim <= 1.5) met",
// and the row scripts/bench.sh gathers into its table:
//   row<TAB>work<TAB>product<TAB>baseline<TAB>ratio<TAB>aim<TAB>met
// An aim of 0 marks a reference figure: shown, never judged. In the quick mode nothing is judged.
inline bool printRatio(const Options &options, const std::string &what, double product, const std::string &baseline,
                       double base, double aim, const char *unit = "ms")
{
    const double ratio = base > 0 ? product / base : 0;
    const bool judged = aim > 0 && !options.quick;
    const bool met = !judged || ratio <= aim;
    const char *verdict = options.quick ? "not judged (quick run)" : aim <= 0 ? "reference only" : met ? "met" : "MISSED";
    std::printf("%s: product %.2f %s, %s %.2f %s: ratio %.2f", what.c_str(), product, unit, baseline.c_str(), base,
                unit, ratio);
    if (aim > 0)
        std::printf(" (aim <= %.2f)", aim);
    std::printf(" %s\n", verdict);
    char aimText[32] = "-";
    if (aim > 0)
        std::snprintf(aimText, sizeof aimText, "<= %.2f", aim);
    std::printf("row\t%s\t%.2f %s\t%s: %.2f %s\t%.2f\t%s\t%s\n", what.c_str(), product, unit, baseline.c_str(), base,
                unit, ratio, aimText, aim <= 0 ? "reference" : options.quick ? "not judged" : met ? "yes" : "NO");
    std::fflush(stdout);
    return met;
}

// An absolute aim beside the ratios, for the few goals stated in time or memory.
inline bool printAim(const Options &options, const std::string &what, double value, const char *unit, double aim)
{
    const bool met = options.quick || value < aim;
    std::printf("%s: %.1f %s (aim < %.0f %s) %s\n", what.c_str(), value, unit, aim, unit,
                options.quick ? "not judged (quick run)" : met ? "met" : "MISSED");
    std::printf("row\t%s\t%.1f %s\t-\t-\t< %.0f %s\t%s\n", what.c_str(), value, unit, aim, unit,
                options.quick ? "not judged" : met ? "yes" : "NO");
    std::fflush(stdout);
    return met;
}

// A benchmark that cannot measure (its files were not written, the product refused the work)
// says why and ends with status 1, which fails the quick run in the test suite.
[[noreturn]] inline void cannotMeasure(const std::string &why)
{
    std::fprintf(stderr, "cannot measure: %s\n", why.c_str());
    std::exit(1);
}

} // namespace bd::bench
