// Short sounds from the program's resources, played without waiting.
#pragma once

#include <QObject>
#include <QSoundEffect>
#include <QUrl>

#include <functional>

namespace vx {

// What a window calls to play wave resource waveId; tests pass their own.
using SoundPlayer = std::function<void(int waveId)>;

// Starts wave resource waveId on the shared player and returns at once. A
// newer sound stops one still playing. Without an audio device nothing is
// heard and nothing fails.
void PlaySoundAsync(int waveId);

class CSoundPlayer : public QObject {
public:
    explicit CSoundPlayer(QObject* parent = nullptr);

    // The player PlaySoundAsync uses, owned by the application object; null
    // when there is no application.
    static CSoundPlayer* Shared();

    void Play(int waveId);
    QUrl CurrentSource() const { return m_effect.source(); }

private:
    QSoundEffect m_effect;
};

}  // namespace vx
