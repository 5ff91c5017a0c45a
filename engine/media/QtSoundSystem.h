#pragma once

#include "engine/media/SoundSystem.h"

namespace engine::media {

// Sound playback on Qt Multimedia (QMediaPlayer + QAudioOutput, GStreamer back end).
class QtSoundSystem : public SoundSystem
{
    Q_OBJECT
public:
    // Unavailable when the system has no audio output device, or when `forceUnavailable`.
    explicit QtSoundSystem(QObject *parent = nullptr, bool forceUnavailable = false);

    bool isAvailable() const override { return m_available; }
    Sound *load(const QString &file, QObject *parent) override;
    Sound *loadBytes(const QByteArray &data, const QString &name, QObject *parent) override;
    Channel *play(Sound *sound, qint64 startMs = 0, int loops = 1, double volume = 1.0,
                  SoundGroup group = SoundGroup::Effects) override;

    static bool hasAudioOutput();

private:
    bool m_available;
};

} // namespace engine::media
