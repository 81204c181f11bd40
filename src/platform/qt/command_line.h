#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace bd {

// What both programs do first with their command line: an option error prints the error and the
// help to standard error (status 2), --version and --help print to standard output (status 0).
// Nothing: the run goes on with the parsed options.
std::optional<int> parseOrAnswer(QCommandLineParser &parser, const QStringList &args, const QCommandLineOption &help,
                                 const QCommandLineOption &version, const char *versionLine,
                                 const std::function<QString()> &helpText);

} // namespace bd
