/*
 * A scripted platform for tests: each request for a message, dialog, document, program, wait,
 * sound or picture is appended to a public list. Queued answers are consumed front first, one per
 * call, and fixed defaults are used when a queue is empty, so tests can script replies and then
 * check what was asked.
 */
#include "fake_platform.h"

#include "core/text_file.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace bd::test {

MessageAnswer FakePlatform::messageBox(std::string_view text, std::string_view title, MessageIcon icon,
                                       MessageButtons buttons)
{
    messages.push_back({std::string(text), std::string(title), icon, buttons});
    // With no queued answer, YesNo and YesNoCancel boxes get Yes and all others get Ok.
    if (!answers.empty()) {
        const MessageAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    return buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel ? MessageAnswer::Yes
                                                                                       : MessageAnswer::Ok;
}

std::optional<uint32_t> FakePlatform::chooseColour(uint32_t initial)
{
    colourDialogs.push_back(initial);
    // An empty queue answers as a cancelled dialog; a queued nullopt cancels too.
    if (colourAnswers.empty())
        return std::nullopt;
    const std::optional<uint32_t> a = colourAnswers.front();
    colourAnswers.pop_front();
    return a;
}

std::optional<std::string> FakePlatform::chooseFileToOpen(std::string_view filter)
{
    fileDialogs.emplace_back(filter);
    if (fileAnswers.empty())
        return std::nullopt;
    std::optional<std::string> a = fileAnswers.front();
    fileAnswers.pop_front();
    return a;
}

// Every target counts as opened.
bool FakePlatform::openDocument(const std::string &target)
{
    documents.push_back(target);
    return true;
}

StartedProgram FakePlatform::startProgram(const std::string &program, const std::vector<std::string> &arguments,
                                          const std::string &workingFolder, ShowWindow show, bool willWait)
{
    // Every start returns the same startAnswer.
    started.push_back({program, arguments, workingFolder, show, willWait});
    return startAnswer;
}

void FakePlatform::waitForProgram(int64_t processId)
{
    waitedFor.push_back(processId);
}

void FakePlatform::playSound(const std::string &wavePath)
{
    sounds.push_back(wavePath);
}

std::optional<std::string> FakePlatform::environment(const std::string &name)
{
    auto it = env.find(name);
    if (it == env.end())
        return std::nullopt;
    return it->second;
}

void FakePlatform::endProgram(int exitCode)
{
    // The hook runs before the throw, and ProgramEnded lets a test catch the exit code instead of
    // the process ending.
    runBeforeEnd();
    throw ProgramEnded{exitCode};
}

// Uses 15 twips a pixel: "Hello" is 5*7*15 = 525 wide, and wrapped at width 300 it takes
// ceil(525/300) = 2 lines, so it is 390 high.
SizeTwips FakePlatform::measureCaption(const Control &control, bool wordWrap, double width)
{
    // A fixed-pitch stand-in: 7 pixels a character, 13 pixels a line.
    const double textWidth = double(control.text("Caption").size()) * 7 * 15;
    if (wordWrap && width > 0) {
        const double lines = std::max(1.0, std::ceil(textWidth / width));
        return {width, lines * 13 * 15};
    }
    return {textWidth, 13 * 15};
}

SizeTwips FontMeasuringPlatform::measureCaption(const Control &control, bool wordWrap, double width)
{
    // Width also grows with FontSize: "Hi" at size 10 is 2*90+40 = 220. Wrapped at width 100 this
    // gives ceil(2.2) = 3 lines, so it is 585 high. Width is clamped to 1 to avoid division by
    // zero.
    const double textWidth = double(control.text("Caption").size()) * 90 + control.number("FontSize") * 4;
    if (wordWrap)
        return {width, std::ceil(textWidth / std::max(width, 1.0)) * 195};
    return {textWidth, 195};
}

PicturePtr FakePlatform::decodePicture(const std::string &path)
{
    decodedPaths.push_back(path);
    // Test pictures are text files "PIC w h", after a GIF header where one must look like a GIF;
    // anything else does not decode.
    auto text = readWholeFile(path);
    // Skips a leading "GIF89a"; the path is recorded in decodedPaths even when nothing decodes.
    const size_t at = text && text->rfind("GIF89a", 0) == 0 ? 6 : 0;
    if (!text || text->compare(at, 4, "PIC ") != 0)
        return nullptr;
    auto pic = std::make_shared<Picture>();
    pic->sourcePath = path;
    pic->data = *text;
    // "PIC 32 16" gives 32 by 16 pixels, and data keeps the whole file text.
    std::sscanf(text->c_str() + at + 4, "%d %d", &pic->widthPx, &pic->heightPx);
    return pic;
}

} // namespace bd::test
