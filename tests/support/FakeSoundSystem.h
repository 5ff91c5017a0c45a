#pragma once

#include "engine/media/SoundSystem.h"

#include <QList>
#include <QPointer>

namespace qxtest {

// Records what was played; loads at once (a file "loads" when it exists, bytes when not empty);
// channels play until the test finishes them.
class FakeSoundSystem : public engine::media::SoundSystem
{
    Q_OBJECT
public:
    struct Played
    {
        QString source;
        qint64 startMs = 0;
        int loops = 1;
        double volume = 1.0;
        engine::media::SoundGroup group = engine::media::SoundGroup::Effects;
        QPointer<engine::media::Channel> channel;
    };

    using engine::media::SoundSystem::SoundSystem;

    bool isAvailable() const override { return m_available; }
    void setAvailable(bool available) { m_available = available; }
    // Every load fails (a sound file that cannot be read).
    void setLoadsFail(bool fail) { m_loadsFail = fail; }
    // Sounds report loaded() only when the test calls finishLoading().
    void setManualLoading(bool manual) { m_manualLoading = manual; }
    void finishLoading();

    engine::media::Sound *load(const QString &file, QObject *parent) override;
    engine::media::Sound *loadBytes(const QByteArray &data, const QString &name, QObject *parent) override;
    engine::media::Channel *
    play(engine::media::Sound *sound, qint64 startMs = 0, int loops = 1, double volume = 1.0,
         engine::media::SoundGroup group = engine::media::SoundGroup::Effects) override;

    const QList<Played> &played() const { return m_played; }
    void clearPlayed() { m_played.clear(); }

    // Moves a channel's position on (the fake has no clock of its own).
    static void advance(engine::media::Channel *channel, qint64 ms);
    // Ends the channel's current loop; completes it after its last loop.
    static void reachEnd(engine::media::Channel *channel);

private:
    // Settles on the next turn of the event loop, or at finishLoading(); fails for an unreadable source
    // or when loads fail.
    engine::media::Sound *startLoading(engine::media::Sound *sound, bool readable);
    // Static: a sound may outlive the system that loads it.
    static void settle(engine::media::Sound *sound, bool ok);

    bool m_available = true;
    bool m_loadsFail = false;
    bool m_manualLoading = false;
    QList<QPointer<engine::media::Sound>> m_loading;
    QList<Played> m_played;
};

} // namespace qxtest
