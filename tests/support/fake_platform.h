#pragma once

#include "platform/platform.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace bd::test {

// Records every call and answers from a script. Message boxes take their answers from a queue
// (default Ok/Yes); endProgram throws ProgramEnded so the test sees the action unwind.
class FakePlatform : public Platform
{
public:
    struct Message
    {
        std::string text;
        std::string title;
        MessageIcon icon;
        MessageButtons buttons;
    };
    struct Started
    {
        std::string program;
        std::vector<std::string> arguments;
        std::string workingFolder;
        ShowWindow show;
        bool willWait;
    };

    MessageAnswer messageBox(std::string_view text, std::string_view title, MessageIcon icon,
                             MessageButtons buttons) override;
    std::optional<uint32_t> chooseColour(uint32_t initial) override;
    std::optional<std::string> chooseFileToOpen(std::string_view filter) override;
    bool openDocument(const std::string &target) override;
    StartedProgram startProgram(const std::string &program, const std::vector<std::string> &arguments,
                                const std::string &workingFolder, ShowWindow show, bool willWait) override;
    void waitForProgram(int64_t processId) override;
    void playSound(const std::string &wavePath) override;
    std::string clockText() override { return clock; }
    std::string timeText() override { return time; }
    std::optional<std::string> environment(const std::string &name) override;
    void processEvents() override { ++eventPumps; }
    [[noreturn]] void endProgram(int exitCode) override;
    SizeTwips measureCaption(const Control &control, bool wordWrap, double width) override;
    PicturePtr decodePicture(const std::string &path) override;
    std::string currentDirectory() override { return currentDir; }
    std::string commandLine() override { return commandLineText; }
    std::string programFile() override { return programPath; }

    // Script.
    std::deque<MessageAnswer> answers;
    std::deque<std::optional<uint32_t>> colourAnswers; // empty: the author cancels
    std::deque<std::optional<std::string>> fileAnswers; // empty: the author cancels
    std::map<std::string, std::string> env;
    std::string clock = "12/13/2026, 10:00:00 AM";
    std::string time = "10:00:00";
    std::string currentDir = "/tmp";
    std::string commandLineText;
    std::string programPath = "/opt/brightdeck/brightdeck-launcher";
    StartedProgram startAnswer{true, 4242, {}};

    // Record.
    std::vector<Message> messages;
    std::vector<uint32_t> colourDialogs; // the colour each dialog started at
    std::vector<std::string> fileDialogs;  // the filter each file dialog offered
    std::vector<std::string> documents;
    std::vector<Started> started;
    std::vector<int64_t> waitedFor;
    std::vector<std::string> sounds;
    std::vector<std::string> decodedPaths;
    int eventPumps = 0;
};

// Measures captions by their text and their font size, as the real platform does, so that a
// script's font changes reach the AutoSize controls (FakePlatform measures the text alone).
class FontMeasuringPlatform : public FakePlatform
{
public:
    SizeTwips measureCaption(const Control &control, bool wordWrap, double width) override;
};

} // namespace bd::test
