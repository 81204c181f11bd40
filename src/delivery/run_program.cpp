#include "run_program.h"

#include "core/strings.h"
#include "core/text_file.h"

namespace bd {

ProgramCall makeProgramCall(std::string program, std::vector<std::string> arguments, std::string_view separator)
{
    ProgramCall call;
    call.commandLine = program;
    for (size_t i = 0; i < arguments.size(); ++i) {
        call.commandLine += i == 0 ? std::string(separator) : std::string(" ");
        call.commandLine += arguments[i];
    }
    call.program = std::move(program);
    call.arguments = std::move(arguments);
    return call;
}

std::string toLocalPath(std::string text)
{
    if (AppState::separator() == '/' && text.find("://") == std::string::npos && !startsWith(text, "mailto:"))
        text = replaceAll(text, "\\", "/");
    return text;
}

ProgramCall splitCommandLine(std::string_view commandLine)
{
    std::vector<std::string> words;
    std::string current;
    bool quoted = false;
    bool inWord = false;
    for (char c : commandLine) {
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
    if (words.empty())
        return call;
    call.program = toLocalPath(words.front());
    call.arguments.assign(words.begin() + 1, words.end());
    return call;
}

void startRule(const DeliveryContext &ctx, const ProgramCall &call, const std::string &runFolder)
{
    if (ctx.state.closeNext) {
        // The program becomes the launcher's last act: no wait, no score.
        (void)ctx.platform.startProgram(call.program, call.arguments, runFolder, ShowWindow::Minimized, false);
        ctx.platform.endProgram(0);
    }
    const StartedProgram started = ctx.platform.startProgram(call.program, call.arguments, runFolder, ShowWindow::Normal, true);
    if (!started.ok) {
        ctx.platform.messageBox(std::string(StartErrorText) + call.commandLine + std::string(CrLf) + started.error,
                                ProgramTitle, MessageIcon::None, MessageButtons::Ok);
        return;
    }
    ctx.platform.waitForProgram(started.processId);
}

} // namespace bd
