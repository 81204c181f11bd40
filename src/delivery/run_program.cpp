/*
 * Turns a delivery's program and arguments into a ProgramCall and starts it through the platform
 * with startRule. A call is built either from its parts by makeProgramCall or by splitting an
 * author's command line in splitCommandLine. The separate program and argument fields are what
 * gets started; commandLine is used only in the error message.
 */
#include "run_program.h"

#include "core/strings.h"
#include "core/text_file.h"

namespace bd {

ProgramCall makeProgramCall(std::string program, std::vector<std::string> arguments, std::string_view separator)
{
    ProgramCall call;
    std::string line = program;
    for (size_t i = 0; i < arguments.size(); ++i) {
        // Only the first argument follows the given separator. For example, "p" with "a", "b" and
        // two blanks gives "p  a b". Arguments are not quoted in this display line.
        line += i == 0 ? std::string(separator) : std::string(" ");
        line += arguments[i];
    }
    call.commandLine = textFromPath(line);
    call.program = std::move(program);
    call.arguments = std::move(arguments);
    return call;
}

ProgramCall splitCommandLine(std::string_view commandLine)
{
    std::vector<std::string> words;
    std::string current;
    bool quoted = false;
    bool inWord = false;
    for (char c : commandLine) {
        // Quotes are dropped and only toggle grouping. Because a quote still marks a word, ""
        // yields an empty argument, and an unclosed quote runs to the end of the line.
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inWord)
                words.push_back(std::move(current));
            current.clear();
            inWord = false;
        } else {
            current += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(std::move(current));

    ProgramCall call;
    call.commandLine = std::string(commandLine);
    // An empty or blank command line gives no program, only the commandLine text.
    if (words.empty())
        return call;
    call.program = pathFromText(words.front());
    for (auto word = words.begin() + 1; word != words.end(); ++word)
        call.arguments.push_back(nativeFromText(*word));
    return call;
}

void startRule(const DeliveryContext &ctx, const ProgramCall &call, const std::string &runFolder)
{
    if (ctx.state.closeNext) {
        // The program becomes the launcher's last act: no wait, no score.
        (void)ctx.platform.startProgram(call.program, call.arguments, runFolder, ShowWindow::Minimized, false);
        ctx.platform.endProgram(0);
    }
    // The program is started in the run folder with waiting requested, and its process id is then
    // waited on.
    const StartedProgram started = ctx.platform.startProgram(call.program, call.arguments, runFolder, ShowWindow::Normal, true);
    if (!started.ok) {
        ctx.platform.messageBox(std::string(StartErrorText) + call.commandLine + std::string(CrLf) + started.error,
                                ProgramTitle, MessageIcon::None, MessageButtons::Ok);
        return;
    }
    ctx.platform.waitForProgram(started.processId);
}

} // namespace bd
