#include "qt_platform.h"

#include "core/text_file.h"
#include "platform/qt_wave_player/wave_player.h"
#include "qt_convert.h"

#include <QApplication>
#include <QBuffer>
#include <QColorDialog>
#include <QFileDialog>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QFontMetrics>
#include <QImageReader>
#include <QLibrary>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

#include <cstdio>
#include <unistd.h>
#include <utility>

namespace bd {

namespace {

// startDetached says only that it failed; the usual reasons can be read off the file itself
// without starting the program a second time.
std::string startFailureReason(const QString &program)
{
    const QString found = program.contains(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program);
    const QFileInfo file(found);
    if (found.isEmpty() || !file.exists())
        return "No such file or directory";
    if (file.isDir() || !file.isExecutable())
        return "Permission denied";
    return "The program could not be started";
}

} // namespace

QtPlatform::QtPlatform(QStringList arguments)
    : m_arguments(std::move(arguments))
{
}

QtPlatform::~QtPlatform() = default;

MessageAnswer QtPlatform::messageBox(std::string_view text, std::string_view title, MessageIcon icon,
                                     MessageButtons buttons)
{
    ++m_messagesShown;
    if (m_messagesToStderr) {
        std::fprintf(stderr, "%s: %s\n", cp1252ToUtf8(title).c_str(), cp1252ToUtf8(text).c_str());
        // Nobody can answer: the cautious answer.
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok
               : buttons == MessageButtons::YesNo ? MessageAnswer::No
                                                  : MessageAnswer::Cancel;
    }
    QMessageBox box;
    box.setTextFormat(Qt::PlainText);
    box.setWindowTitle(toQt(title));
    box.setText(toQt(text));
    switch (icon) {
    case MessageIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MessageIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MessageIcon::None: break;
    }
    switch (buttons) {
    case MessageButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MessageButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MessageButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MessageButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    default: return MessageAnswer::Ok;
    }
}

std::optional<uint32_t> QtPlatform::chooseColour(uint32_t initial)
{
    // Nobody is there to pick a colour in the automation modes: the same as cancelling.
    if (m_messagesToStderr)
        return std::nullopt;
    const QColor picked = QColorDialog::getColor(toQColor(int32_t(initial)));
    if (!picked.isValid())
        return std::nullopt;
    return uint32_t(picked.red()) | (uint32_t(picked.green()) << 8) | (uint32_t(picked.blue()) << 16);
}

std::optional<std::string> QtPlatform::chooseFileToOpen(std::string_view filter)
{
    if (m_messagesToStderr)
        return std::nullopt;
    const QString file = QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), QString(),
                                                      qtFileFilter(filter));
    if (file.isEmpty())
        return std::nullopt;
    return pathFromQt(file);
}

bool QtPlatform::openDocument(const std::string &target)
{
    const QString t = pathToQt(target);
    const QUrl url = QUrl::fromUserInput(t, QDir::currentPath(), QUrl::AssumeLocalFile);
    return QDesktopServices::openUrl(url);
}

StartedProgram QtPlatform::startProgram(const std::string &program, const std::vector<std::string> &arguments,
                                        const std::string &workingFolder, ShowWindow, bool willWait)
{
    QStringList args;
    for (const auto &a : arguments)
        args << pathToQt(a);
    if (!willWait) {
        qint64 pid = 0;
        if (!QProcess::startDetached(pathToQt(program), args, pathToQt(workingFolder), &pid))
            return {false, 0, startFailureReason(pathToQt(program))};
        return {true, pid, {}};
    }
    auto process = std::make_unique<QProcess>();
    process->setProgram(pathToQt(program));
    process->setArguments(args);
    if (!workingFolder.empty())
        process->setWorkingDirectory(pathToQt(workingFolder));
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start();
    if (!process->waitForStarted(-1))
        return {false, 0, fromQt(process->errorString())};
    const int64_t pid = process->processId();
    m_processes[pid] = std::move(process);
    return {true, pid, {}};
}

void QtPlatform::waitForProgram(int64_t processId)
{
    auto it = m_processes.find(processId);
    if (it == m_processes.end())
        return;
    // The window is repainted once, then the launcher waits for as long as the program runs.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    it->second->waitForFinished(-1);
    m_processes.erase(it);
}

void QtPlatform::playSound(const std::string &wavePath)
{
    if (m_silent || !QFile::exists(pathToQt(wavePath)))
        return;
    if (m_soundsHeld) {
        if (m_heldSound.empty())
            m_heldSound = wavePath;
        return;
    }
    if (!m_playerLookedUp) {
        m_playerLookedUp = true;
        // Beside the program file, then in the library folder of the installation the program
        // lies in (an unpacked package too), then where an installation or the package puts it,
        // since a compiled launcher lies in the exam product's folder. Programs run from the build
        // tree find it where it was built.
        const QString programFolder = QCoreApplication::applicationDirPath();
        for (const QString &folder : {programFolder, programFolder + QStringLiteral("/" BD_WAVE_PLAYER_RELATIVE_DIR),
                                      QStringLiteral(BD_WAVE_PLAYER_INSTALLED_DIR),
                                      QStringLiteral(BD_WAVE_PLAYER_PACKAGE_DIR), QStringLiteral(BD_WAVE_PLAYER_DIR)}) {
            QLibrary module(folder + QLatin1Char('/') + QLatin1String(WavePlayerModule));
            m_playWaveFile = reinterpret_cast<PlayWaveFile>(module.resolve(WavePlayerRoutine));
            if (m_playWaveFile)
                break;
        }
    }
    // Without the module the launcher is silent, as with a missing sound file.
    if (m_playWaveFile)
        m_playWaveFile(wavePath.c_str());
}

void QtPlatform::releaseSounds()
{
    m_soundsHeld = false;
    const std::string held = std::exchange(m_heldSound, {});
    if (!held.empty())
        playSound(held);
}

std::string QtPlatform::clockText()
{
    // The product's texts are US English throughout, so are its dates.
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QDateTime now = QDateTime::currentDateTime();
    return fromQt(us.toString(now.date(), QStringLiteral("M/d/yyyy")) + QStringLiteral(", ")
                  + us.toString(now.time(), QStringLiteral("h:mm:ss AP")));
}

std::string QtPlatform::timeText()
{
    return fromQt(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}

std::optional<std::string> QtPlatform::environment(const std::string &name)
{
    const QByteArray key = QByteArray::fromStdString(name);
    if (!qEnvironmentVariableIsSet(key.constData()))
        return std::nullopt;
    return fromQt(qEnvironmentVariable(key.constData()));
}

void QtPlatform::processEvents()
{
    QCoreApplication::processEvents();
}

void QtPlatform::endProgram(int exitCode)
{
    runBeforeEnd();
    // At once: nothing after the current statement runs and nothing else is saved.
    std::fflush(nullptr);
    ::_exit(exitCode);
}

SizeTwips QtPlatform::measureCaption(const Control &control, bool wordWrap, double width)
{
    const QFont font = fontFor(control);
    const int flags = control.boolean("UseMnemonic") ? Qt::TextShowMnemonic : 0;
    const QString caption = toQt(control.text("Caption"));
    const int wrapWidth = wordWrap ? std::max(1, twipsToPixels(width)) : 0;
    const QString key = font.key() + QLatin1Char('|') + QString::number(flags) + QLatin1Char('|')
                        + QString::number(wrapWidth) + QLatin1Char('|') + caption;
    if (auto it = m_measured.constFind(key); it != m_measured.constEnd())
        return wordWrap ? SizeTwips{width, it->height} : *it;

    const QFontMetrics metrics(font);
    SizeTwips size;
    if (wordWrap) {
        const QRect r = metrics.boundingRect(QRect(0, 0, wrapWidth, 100000), flags | Qt::TextWordWrap, caption);
        size = {width, pixelsToTwips(std::max(r.height(), metrics.height()))};
    } else {
        const QSize s = metrics.size(flags, caption);
        size = {pixelsToTwips(s.width()), pixelsToTwips(std::max(s.height(), metrics.height()))};
    }
    if (m_measured.size() > 4096)
        m_measured.clear();
    m_measured.insert(key, size);
    return size;
}

PicturePtr QtPlatform::decodePicture(const std::string &path)
{
    // Read as every data file is: a pipe in a picture's place must not hang start-up, and a read
    // that fails part-way gives no picture rather than half of one.
    auto read = readWholeFile(path);
    if (!read)
        return nullptr;
    QByteArray bytes(read->data(), qsizetype(read->size()));
    auto picture = std::make_shared<Picture>();
    picture->sourcePath = path;

    // A picture's header tells its kind and size; the pixels are decoded when it is first shown,
    // so a picture in a closed panel costs nothing at start-up.
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    hintImageFormat(reader, path);
    const QSize size = reader.canRead() ? reader.size() : QSize();
    if (size.isValid()) {
        picture->widthPx = size.width();
        picture->heightPx = size.height();
    } else {
        const QImage image = QImage::fromData(bytes);
        if (image.isNull())
            return nullptr;
        picture->widthPx = image.width();
        picture->heightPx = image.height();
        picture->decoded = std::make_shared<const QImage>(image);
    }
    picture->data = bytes.toStdString();
    return picture;
}

std::string QtPlatform::currentDirectory()
{
    return pathFromQt(QDir::toNativeSeparators(QDir::currentPath()));
}

std::string QtPlatform::commandLine()
{
    return fromQt(m_arguments.join(QLatin1Char(' ')));
}

std::string QtPlatform::programFile()
{
    return pathFromQt(QCoreApplication::applicationFilePath());
}

} // namespace bd
