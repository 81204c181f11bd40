/*
 * Gives an exit status when the command line fails to parse or asks for help or the version;
 * nothing means the caller carries on.
 */
#include "platform/qt/command_line.h"

#include <cstdio>

namespace bd {

std::optional<int> parseOrAnswer(QCommandLineParser &parser, const QStringList &args, const QCommandLineOption &help,
                                 const QCommandLineOption &version, const char *versionLine,
                                 const std::function<QString()> &helpText)
{
    if (!parser.parse(args)) {
        std::fprintf(stderr, "%s\n%s", qPrintable(parser.errorText()), qPrintable(helpText()));
        return 2;
    }
    // Version is tested before help, so a command line with both prints only the version line.
    if (parser.isSet(version)) {
        std::printf("%s\n", versionLine);
        return 0;
    }
    if (parser.isSet(help)) {
        std::fputs(qPrintable(helpText()), stdout);
        return 0;
    }
    return std::nullopt;
}

} // namespace bd
