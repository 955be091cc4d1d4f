/*
 * Plays wave resources through a single QSoundEffect on a shared player that is created on first
 * use and parented to the application.
 */
#include "ui/SoundPlayer.h"

#include "ui/Resources.h"

#include <QCoreApplication>
#include <QPointer>

namespace vx {

CSoundPlayer::CSoundPlayer(QObject* parent) : QObject(parent) {}

CSoundPlayer* CSoundPlayer::Shared() {
    // QPointer becomes null when the application deletes the player, so a later call makes a new
    // one if an application exists.
    static QPointer<CSoundPlayer> shared;
    if (shared.isNull() && QCoreApplication::instance() != nullptr)
        shared = new CSoundPlayer(QCoreApplication::instance());
    return shared.data();
}

void CSoundPlayer::Play(int waveId) {
    const QUrl source = WaveResourceUrl(waveId);
    // An id with no resource leaves any current sound playing.
    if (source.isEmpty()) return;
    m_effect.stop();
    m_effect.setSource(source);
    m_effect.play();
}

void PlaySoundAsync(int waveId) {
    if (CSoundPlayer* player = CSoundPlayer::Shared()) player->Play(waveId);
}

}  // namespace vx
