#pragma once

#include "core/form.h"
#include "core/picture.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bd {

// The title of every refusal the product shows.
inline constexpr std::string_view AlertTitle = "Alert";

enum class MessageIcon { None, Critical, Question, Exclamation, Information };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };
enum class ShowWindow { Normal, Minimized, Maximized, Hidden };

struct StartedProgram
{
    bool ok = false;
    int64_t processId = 0;
    std::string error; // the system's reason when ok is false
};

// Thrown by the fake platform's endProgram so that tests observe "end at once" and the current
// action unwinds; the real platform never returns from endProgram.
struct ProgramEnded
{
    int exitCode = 0;
};

// Everything the product needs from its platform that is not a plain file operation. The Qt
// implementation lives in platform/qt; tests use a fake that records every call.
class Platform
{
public:
    virtual ~Platform() = default;

    virtual MessageAnswer messageBox(std::string_view text, std::string_view title, MessageIcon icon,
                                     MessageButtons buttons = MessageButtons::Ok) = 0;
    // The colour dialog, starting at the colour given. Answers red + 256 * green + 65536 * blue,
    // or nothing when the author cancels.
    virtual std::optional<uint32_t> chooseColour(uint32_t initial) = 0;
    // The dialog for opening one existing file. The filter is in the classic form, pairs of a
    // description and its patterns separated by "|" ("JPEG (*.jpg)|*.jpg"); an empty one offers
    // every file. Answers the file's path, or nothing when the author cancels.
    virtual std::optional<std::string> chooseFileToOpen(std::string_view filter) = 0;

    // Opens a document or address with whatever program the desktop associates with it.
    virtual bool openDocument(const std::string &target) = 0;
    // Starts a program directly (never through a shell) with its arguments and current folder.
    // A program that nobody will wait for runs on its own and outlives the launcher.
    virtual StartedProgram startProgram(const std::string &program, const std::vector<std::string> &arguments,
                                        const std::string &workingFolder, ShowWindow show, bool willWait) = 0;
    // Blocks until the process ends; the window is repainted once before the wait starts.
    virtual void waitForProgram(int64_t processId) = 0;

    virtual void playSound(const std::string &wavePath) = 0;
    // Today's date and the time, as a score entry shows them ("12/13/2026, 10:00:00 AM").
    virtual std::string clockText() = 0;
    // The current time of day in 24-hour form ("14:05:09"); its hour stirs the codec's generator.
    virtual std::string timeText() = 0;
    virtual std::optional<std::string> environment(const std::string &name) = 0;
    virtual void processEvents() = 0;
    // Ends the program at once; only the routine given to setBeforeEnd runs first (the designer
    // offers to save the design there, since its preview can end it through an action).
    [[noreturn]] virtual void endProgram(int exitCode) = 0;
    void setBeforeEnd(std::function<void()> routine) { m_beforeEnd = std::move(routine); }

    virtual SizeTwips measureCaption(const Control &control, bool wordWrap, double width) = 0;
    // nullptr when the file is missing or not a picture the platform can read.
    virtual PicturePtr decodePicture(const std::string &path) = 0;

    virtual std::string currentDirectory() = 0;
    virtual std::string commandLine() = 0;
    virtual std::string programFile() = 0;

protected:
    // For endProgram's implementations; runs the routine once, even when it ends the program.
    void runBeforeEnd()
    {
        if (auto routine = std::exchange(m_beforeEnd, {}))
            routine();
    }

private:
    std::function<void()> m_beforeEnd;
};

} // namespace bd
