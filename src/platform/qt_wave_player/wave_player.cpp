// The sound player, a module of its own. Qt Multimedia and the sound system's libraries behind it
// are loaded with it, when the launcher plays its first sound after the window has shown, so
// start-up never waits for them. The launcher finds the module beside its program file.

#include "wave_player.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace {

// Owned by the application object, so it goes before Qt Multimedia does at exit.
QPointer<QSoundEffect> s_effect;

} // namespace

// Its name is bd::WavePlayerRoutine, its type bd::PlayWaveFile.
extern "C" Q_DECL_EXPORT void bdPlayWaveFile(const char *path)
{
    // A request that comes while one of our sounds still loads or plays is dropped.
    if (s_effect && (s_effect->isPlaying() || s_effect->status() == QSoundEffect::Loading))
        return;
    delete s_effect.data();
    s_effect = new QSoundEffect(QCoreApplication::instance());
    s_effect->setSource(QUrl::fromLocalFile(QFile::decodeName(path)));
    s_effect->play();
}
