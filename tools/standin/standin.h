#pragma once

#include "core/result.h"
#include "delivery/codec.h"
#include "delivery/test_files.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What the stand-ins for the exam product's test player and flash-card program share. They
// exist so every delivery mode can run end to end here; they only do what the launcher relies
// on: accept its command lines, run in the run folder they are given, and (the player) leave a
// result log behind.
namespace bd::standin {

// Set to a result, the stand-ins run without a window: the player writes that result at once,
// the flash-card program just ends. Automated tests rely on this.
inline constexpr const char *ResultVariable = "BRIGHTDECK_STANDIN_RESULT";
// Written into the run folder on every start, so tests can see how a stand-in was started.
inline constexpr const char *RunRecordFileName = "standin-run.txt";
// Set to a file, every start of a stand-in also appends its run record there, followed by a line
// "end". The run folder's own record is replaced by the next run; this one counts every run.
inline constexpr const char *RunLogVariable = "BRIGHTDECK_STANDIN_RUN_LOG";
inline constexpr std::string_view RunLogEnd = "end";
inline constexpr std::string_view SourceSwitch = "/source";

struct Invocation
{
    std::string folder;       // as given, possibly with backslashes or a trailing separator
    std::string sourceFolder; // after "/source"; empty when there is none
};

// Accepts "<folder>" and "<folder> /source <test folder>", whether the starter split the command
// line at every blank (a folder holding blanks then arrives in pieces) or passed it whole.
Invocation parseArguments(const std::vector<std::string> &args);

// The folder the stand-in was started in. It can be gone by the time the stand-in runs (a test
// that cleaned up, a play folder renewed meanwhile); the error then says so.
Result<std::string> runFolder();

// A folder text as a usable local path: a Windows-style text whose backslashes mean nothing
// here is read with "/" instead; a relative one is taken from the current directory.
std::string resolveFolder(const std::string &text, const std::string &currentDirectory);

// "args", each argument on a line of its own, then "cwd <current directory>".
std::string runRecordText(const std::vector<std::string> &args, const std::string &currentDirectory);
// Writes the run folder's record and, when RunLogVariable names a file, appends it there too.
Status writeRunRecord(const std::vector<std::string> &args, const std::string &currentDirectory);

// The result an automated run writes. Items are separated by blanks or commas: a plain number
// is a kind-1 record with that value, "value@level" a kind-2 record scored by its level, and
// "none" alone writes no log at all (an empty list).
Result<std::vector<ResultRecord>> parseResultText(std::string_view resultText);

// Writes the records as student.log in the given folder; an empty list writes nothing.
Status writeResult(const std::string &folder, const std::vector<ResultRecord> &records);

// A test definition as the stand-ins show it; texts are decoded but stay in the data files'
// single-byte code page.
struct TestView
{
    std::string error; // empty when test.dat was read
    std::string description;
    std::string maximumScore;
    std::string passingScore;
    std::string ruleText;
    std::vector<std::pair<std::string, std::string>> switches; // label, decoded value
};
TestView readTestView(const std::string &folder, const TextCodec &codec);

// Written by the player beside its run record: what the launcher handed over in the test
// definition (the student's option switches, then the rule text), so tests can see the choices.
inline constexpr const char *ChoicesRecordFileName = "standin-choices.txt";
// "<label>: <value>" for every switch, then "rules" and the rule text's lines.
std::string choicesRecordText(const TestView &view);
Status writeChoicesRecord(const TestView &view, const std::string &currentDirectory);

// The codec constants and markers must match the launcher's: the file named by the settings
// variable, else the settings file beside the program, else the built-in defaults.
void loadToolSettings(const std::string &programFolder);

// The folder of the running program, found without a toolkit object.
std::string programFolder(const char *argv0);

// The arguments after the program name, as the bytes they arrived in.
std::vector<std::string> argumentsOf(int argc, char **argv);

} // namespace bd::standin
