#pragma once

#include <QString>
#include <QStringList>

#include <string>

namespace bd {

class QtPlatform;
struct Settings;

// The options the project commands take beside their positional arguments.
struct ProjectCommandOptions
{
    QString templateName;
    QString launcherName;
    bool launcherSet = false;
    QString destination; // "shared" or "compile"; empty: the shared folder, as the dialog starts
    QString description;
    QString picture;
    QString snapshot;          // try: handed to the launcher
    QString selectTest;        // try: handed to the launcher
    std::string samplesFolder; // try: the sample tests and stand-ins of this installation or build
    bool platformChosen = false; // QT_QPA_PLATFORM came from the user, not from the command's own choice
};

// The names of the commands, for the help text and for telling a command from a stray argument.
QString projectCommandsHelp();
bool isProjectCommand(const QString &word);

// Runs one command ("new", "save", "deps", "link-image", "unlink-image", "compile", "check",
// "try") on the
// program folder without any window. The platform sends its messages to standard error.
// Answers the exit status: 0 when the command did its work, non-zero after a refusal.
int runProjectCommand(QtPlatform &platform, const Settings &settings, const std::string &programFolder,
                      const QStringList &arguments, const ProjectCommandOptions &options);

} // namespace bd
