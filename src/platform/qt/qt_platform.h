#pragma once

#include "platform/platform.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>

class QProcess;

namespace bd {

// The platform on Qt: message boxes, programs, documents, sounds, pictures and measuring.
class QtPlatform : public Platform
{
public:
    explicit QtPlatform(QStringList arguments = {});
    ~QtPlatform() override;

    // Author and automation modes: messages go to standard error instead of a box, and the
    // program's exit status reports that one was shown.
    void setMessagesToStandardError(bool on) { m_messagesToStderr = on; }
    int messagesShown() const { return m_messagesShown; }
    // Printing, checking and rendering make no sound.
    void setSilent(bool on) { m_silent = on; }
    // Sounds asked for while held wait until they are released: the launcher holds them until
    // its window has been painted, so the sound player (and the multimedia libraries it loads)
    // costs start-up nothing. Of the requests made meanwhile the first is kept; the others are
    // dropped, as they would be while it plays.
    void holdSounds() { m_soundsHeld = true; }
    void releaseSounds();

    MessageAnswer messageBox(std::string_view text, std::string_view title, MessageIcon icon,
                             MessageButtons buttons) override;
    std::optional<uint32_t> chooseColour(uint32_t initial) override;
    std::optional<std::string> chooseFileToOpen(std::string_view filter) override;
    bool openDocument(const std::string &target) override;
    StartedProgram startProgram(const std::string &program, const std::vector<std::string> &arguments,
                                const std::string &workingFolder, ShowWindow show, bool willWait) override;
    void waitForProgram(int64_t processId) override;
    void playSound(const std::string &wavePath) override;
    std::string clockText() override;
    std::string timeText() override;
    std::optional<std::string> environment(const std::string &name) override;
    void processEvents() override;
    [[noreturn]] void endProgram(int exitCode) override;
    SizeTwips measureCaption(const Control &control, bool wordWrap, double width) override;
    PicturePtr decodePicture(const std::string &path) override;
    std::string currentDirectory() override;
    std::string commandLine() override;
    std::string programFile() override;

private:
    QStringList m_arguments;
    bool m_messagesToStderr = false;
    bool m_silent = false;
    int m_messagesShown = 0;
    std::map<int64_t, std::unique_ptr<QProcess>> m_processes;
    bool m_soundsHeld = false;
    std::string m_heldSound;
    // The sound-player module's routine, looked up when the first sound is played.
    bool m_playerLookedUp = false;
    void (*m_playWaveFile)(const char *path) = nullptr;
    // Captions are measured again whenever an auto-sized label changes; the same caption in the
    // same font measures the same.
    QHash<QString, SizeTwips> m_measured;
};

} // namespace bd
