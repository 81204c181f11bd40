/*
 * Runs the designer's project commands from the command line without a window. runProjectCommand
 * checks the command word and its count of positional arguments, then builds the program folder's
 * layout. It handles new first, because only new works on a project that does not exist yet; every
 * other command needs an existing project folder. Each command hands its work to the project tools
 * and maps the outcome to an exit status: 0 for success, 1 after a refusal or a failed step, 2 for
 * a usage mistake, while try answers the launcher's own status. Refusals and usage notes go to
 * standard error; check's report and try's layout note go to standard output.
 */
#include "project_commands.h"

#include "core/app_state.h"
#include "core/form.h"
#include "core/strings.h"
#include "core/text_file.h"
#include "delivery/settings.h"
#include "designer/design_document.h"
#include "designer/project_save.h"
#include "launcher/launch_window.h"
#include "launcher/launch_window_template.h"
#include "core/template_names.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_platform.h"
#include "project_tools/compile_launcher.h"
#include "project_tools/dependency_files.h"
#include "project_tools/dependency_list.h"
#include "project_tools/design_gate.h"
#include "project_tools/image_linking.h"
#include "project_tools/project_folders.h"
#include "project_tools/try_launcher.h"

#include <QDir>
#include <QProcess>

#include <cstdio>
#include <filesystem>

namespace bd {

namespace {

// The command words that isProjectCommand accepts. The match is exact, so "Save" is not a command.
const QStringList Commands = {QStringLiteral("new"), QStringLiteral("save"), QStringLiteral("deps"),
                              QStringLiteral("link-image"), QStringLiteral("unlink-image"),
                              QStringLiteral("compile"), QStringLiteral("check"),
                              QStringLiteral("try")};

// Exit status 1 for a refusal is kept apart from usage's 2, so a script can tell a failed command
// from a mistyped one.
int refuse(const std::string &text)
{
    std::fprintf(stderr, "%s\n", text.c_str());
    return 1;
}

int usage(const QString &text)
{
    std::fprintf(stderr, "%s\nSee brightdeck --help.\n", qPrintable(text));
    return 2;
}

// A project the command works on must exist; nothing is created for one that does not.
bool projectExists(const FolderLayout &program, const std::string &name)
{
    std::error_code ec;
    // The name must pass projectNameFault before its folder is looked up, and a file-system error
    // counts as no project.
    return !projectNameFault(name) && std::filesystem::is_directory(program.projectFolder(name), ec);
}

// The template's image control of that name (any letter case), in its own spelling.
std::optional<std::string> imageControl(const std::string &typed)
{
    // A fresh form built from the launch window template is the reference for control names, so
    // the project's own design is not read. form.control matches the typed name in any letter
    // case.
    Form form;
    buildLaunchWindow(form);
    const Control *control = form.control(typed);
    // A control that exists but is not an image control is treated as missing.
    if (!control || !names::isImageControl(control->name()))
        return std::nullopt;
    return control->name();
}

int saveProjectCommand(QtPlatform &platform, const FolderLayout &program, const std::string &name)
{
    // The project opens as the designer opens it, so the script written is the one the
    // designer's save would write.
    AppState state;
    DesignDocument document(platform, state, program.programFolder(), name);
    if (Status opened = document.open(); !opened)
        return refuse(std::string(ScriptNotOpenedMessage) + opened.error().message);
    // Any message from the save goes out through the platform; the command itself only answers 0
    // or 1.
    return document.save(true) ? 0 : 1;
}

// Compiles into the scratch folder, lays it out and runs the launcher there until it ends; its
// exit status is the command's.
int tryProjectCommand(QtPlatform &platform, const FolderLayout &program, const FolderLayout &project,
                      const ProjectCommandOptions &options)
{
    TryRequest request;
    request.programFolder = program;
    request.project = project;
    request.launcherName = pathFromQt(options.launcherName);
    // The scratch folder is derived from the program folder and the project's launcher prefix.
    request.scratchFolder = tryFolderFor(program, project.launcherPrefix());
    request.samplesFolder = options.samplesFolder;
    auto tried = prepareTry(platform, request);
    if (!tried)
        return refuse("The launcher cannot be tried: " + tried.error().message);
    std::printf("The launcher is laid out in %s\n", tried->studentFolder.c_str());
    // The flush comes before the launcher starts. The launcher writes to the same forwarded
    // channels, so its output could otherwise appear before this line.
    std::fflush(stdout);
    QStringList arguments;
    if (!options.selectTest.isEmpty())
        arguments << QStringLiteral("--select-test") << options.selectTest;
    // The snapshot path is made absolute against the command's working folder. The launcher runs
    // in the laid-out folder and would otherwise resolve a relative name there.
    if (!options.snapshot.isEmpty())
        arguments << QStringLiteral("--snapshot") << QDir::current().absoluteFilePath(options.snapshot);
    QProcess launcher;
    // ForwardedChannels passes the launcher's output straight to this process's standard output
    // and error.
    launcher.setProcessChannelMode(QProcess::ForwardedChannels);
    // The commands run off screen by their own choice; the launcher decides for itself whether
    // there is a display to show its window on.
    if (!options.platformChosen) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        launcher.setProcessEnvironment(environment);
    }
    launcher.setWorkingDirectory(pathToQt(tried->studentFolder));
    launcher.start(pathToQt(tried->program), arguments);
    // A timeout of -1 waits with no limit, both here and for the finish below.
    if (!launcher.waitForStarted(-1))
        return refuse("The launcher " + tried->program + " cannot start: " + launcher.errorString().toStdString());
    launcher.waitForFinished(-1);
    // A launcher that does not exit normally answers 1. Otherwise its own exit code becomes the
    // command's: a launcher ending with 3 makes try end with 3.
    return launcher.exitStatus() == QProcess::NormalExit ? launcher.exitCode() : 1;
}

} // namespace

// Lists the same commands as Commands and the dispatch below, and should be kept in step with
// both.
QString projectCommandsHelp()
{
    return QStringLiteral(
        "Project commands (run without a window; messages go to standard error):\n"
        "  new NAME --template TEMPLATE       create a project from a template\n"
        "  save NAME                          open the project and save its script\n"
        "  deps NAME                          rebuild the project's dep.txt from its dep folder\n"
        "  link-image NAME CONTROL FILE       link a picture (.gif, .jpg, .ico) to an image control\n"
        "  unlink-image NAME CONTROL          remove the image control's linked pictures\n"
        "  compile NAME --launcher LAUNCHER [--to shared|compile] [--description TEXT]\n"
        "          [--picture FILE.jpg]       compile the project into a launcher\n"
        "  check NAME                         check the saved design: script lines without effect and\n"
        "                                     action strings that would not work; exit 1 on a problem\n"
        "  try NAME [--launcher LAUNCHER] [--select-test N] [--snapshot FILE.png]\n"
        "                                     compile into a scratch folder, lay it out with the sample\n"
        "                                     tests and run the launcher there as a student would\n");
}

bool isProjectCommand(const QString &word)
{
    return Commands.contains(word);
}

int runProjectCommand(QtPlatform &platform, const Settings &settings, const std::string &programFolder,
                      const QStringList &arguments, const ProjectCommandOptions &options)
{
    // value(0) answers an empty string when there are no arguments, and that then fails
    // isProjectCommand. The expected count includes the command word: link-image NAME CONTROL FILE
    // is 4, unlink-image NAME CONTROL is 3, and every other command with just NAME is 2. The usage
    // message subtracts one for the command word.
    const QString command = arguments.value(0);
    const int expected = command == QLatin1String("link-image")     ? 4
                       : command == QLatin1String("unlink-image") ? 3
                                                                  : 2;
    if (!isProjectCommand(command))
        return usage(QStringLiteral("unknown command: %1").arg(command));
    if (arguments.size() != expected)
        return usage(QStringLiteral("%1 takes %2 argument(s)").arg(command).arg(expected - 1));

    const FolderLayout program = FolderLayout::forProgram(FolderLayout::withSeparator(programFolder));
    // new uses this name as typed; the other commands trim blanks from it first.
    const std::string typedName = pathFromQt(arguments.at(1));

    if (command == QLatin1String("new")) {
        if (options.templateName.isEmpty())
            return usage(QStringLiteral("new needs --template TEMPLATE"));
        // The template name is checked by templateNameFault, and its message is converted with
        // cp1252ToUtf8 before printing.
        const std::string templ = pathFromQt(options.templateName);
        // A template name is a folder name of its own; anything else would reach elsewhere.
        if (auto fault = templateNameFault(templ))
            return refuse(cp1252ToUtf8(templateNameMessage(*fault, templ)));
        std::error_code ec;
        if (!std::filesystem::is_directory(program.templateFolder(templ), ec))
            return refuse("There is no template " + templ + ".");
        // A project made only in part is reported, and a script must not take it for success.
        const int messagesBefore = platform.messagesShown();
        const bool created = doCreateProject(platform, program, templ, typedName).has_value();
        return created && platform.messagesShown() == messagesBefore ? 0 : 1;
    }

    // Surrounding blanks are trimmed, so " demo " finds the project demo.
    const std::string name(trimBlanks(typedName));
    if (!projectExists(program, name))
        return refuse("There is no project " + name + ".");
    const FolderLayout project = FolderLayout::forProject(program.programFolder(), name);

    if (command == QLatin1String("save"))
        return saveProjectCommand(platform, program, name);

    if (command == QLatin1String("check")) {
        // The report is written to standard output even when it finds faults; only the exit
        // status, 1 when hasFault, tells a script.
        auto check = checkProjectDesign(project);
        if (!check)
            return refuse("The project's script cannot be read: " + check.error().message);
        const std::string report = formatDesignCheck(project.scriptFile(), *check);
        std::fwrite(report.data(), 1, report.size(), stdout);
        return check->hasFault() ? 1 : 0;
    }

    if (command == QLatin1String("deps")) {
        std::error_code ec;
        // The dep folder must already exist; deps does not create it.
        if (!std::filesystem::is_directory(project.depFolder(), ec))
            return refuse("The project's dep folder " + project.depFolder() + " is missing.");
        if (Status written = rebuildDependencyList(project); !written)
            return refuse(written.error().message);
        return 0;
    }

    if (command == QLatin1String("link-image") || command == QLatin1String("unlink-image")) {
        const std::string typedControl = pathFromQt(arguments.at(2));
        // The typed control is resolved against the template, so both image commands take any
        // letter case and pass on the template's spelling.
        const auto control = imageControl(typedControl);
        if (!control)
            return refuse("There is no image control " + typedControl + ".");
        if (command == QLatin1String("unlink-image")) {
            if (Status done = unlinkImage(project, *control); !done)
                return refuse(done.error().message);
            return 0;
        }
        // The fourth argument exists only for link-image, and the count check above guarantees it.
        auto linked = applyLinkedImage(project, *control, pathFromQt(arguments.at(3)));
        if (!linked)
            return refuse(linked.error().message);
        return 0;
    }

    if (command == QLatin1String("try"))
        return tryProjectCommand(platform, program, project, options);

    // compile
    if (!options.launcherSet)
        return usage(QStringLiteral("compile needs --launcher LAUNCHER"));
    // Without --to the description goes to the shared folder, as the compile dialog starts; any
    // word other than shared or compile is a usage error.
    const QString to = options.destination.isEmpty() ? QStringLiteral("shared") : options.destination;
    if (to != QLatin1String("shared") && to != QLatin1String("compile"))
        return usage(QStringLiteral("--to takes shared or compile"));
    CompileRequest request;
    request.programFolder = program;
    request.project = project;
    request.launcherName = pathFromQt(options.launcherName);
    // Only compiling to the shared folder updates the description. compile writes to the compile
    // folder derived from the settings and the program folder.
    request.updateDescription = to == QLatin1String("shared");
    request.destination = request.updateDescription ? sharedFolderFor(settings)
                                                    : compileFolderFor(settings, program);
    // Lines end in CR LF in the description file, as the dialog's box gives them.
    QString description = options.description;
    // Normalising to LF first keeps existing CR LF pairs from doubling: "a\r\nb\nc" becomes
    // "a\nb\nc" and then "a\r\nb\r\nc".
    description.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // The description is stored after conversion with utf8ToCp1252.
    request.description = utf8ToCp1252(description.toStdString());
    if (!options.picture.isEmpty())
        request.picture = pathFromQt(options.picture);
    // doCompile reports its own messages through the platform; only its success is mapped here, to
    // 0 or 1.
    return doCompile(platform, request) ? 0 : 1;
}

} // namespace bd
