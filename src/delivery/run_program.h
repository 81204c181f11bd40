#pragma once

#include "delivery_context.h"

#include <string>
#include <vector>

namespace bd {

// A program to start: its path and arguments in the file system's encoding, kept apart so that
// nothing in them is ever interpreted by a shell, and the command line as the messages show it
// (in the code page).
struct ProgramCall
{
    std::string program;
    std::vector<std::string> arguments;
    std::string commandLine;
};

// The test player's and flash-card program's calls: the program path, the given separator
// (two blanks for the test player, one for the flash-card program) and the arguments, all paths.
ProgramCall makeProgramCall(std::string program, std::vector<std::string> arguments, std::string_view separator);

// Splits an author's command line into program and arguments: blanks separate, double quotes
// group. The program becomes a path through pathFromText.
ProgramCall splitCommandLine(std::string_view commandLine);

// Starts a delivery program from its run folder. With the close-next flag on it starts the
// program minimised and ends the launcher at once; otherwise it waits for the program to end
// (a program that cannot start is reported, and the caller goes on).
void startRule(const DeliveryContext &ctx, const ProgramCall &call, const std::string &runFolder);

inline constexpr std::string_view StartErrorText = "Error starting program ";
inline constexpr std::string_view ProgramTitle = "Brightdeck";

} // namespace bd
