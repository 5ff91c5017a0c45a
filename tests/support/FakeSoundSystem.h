#pragma once

#include "engine/anim/Juggler.h"
#include "engine/media/SoundSystem.h"

#include <QHash>
#include <QList>
#include <QPointer>

namespace qxtest {

// Records what was played; loads at once (a file "loads" when it exists, bytes when not empty).
//
// A sound's length is what its data says (WAV and MP3 are measured), else the one set for its
// name (setLength), else the default (1 s). Channels stand still until the test moves them
// (advance, reachEnd), or, once the system is driven by a juggler (driveWith), their positions
// follow its clock and they reach their end by it.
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

    // Sounds whose source ends with `sourceEnding` are this long; a measured length wins.
    void setLength(const QString &sourceEnding, qint64 ms);
    void setDefaultLength(qint64 ms) { m_defaultLength = ms; }
    // Positions follow the juggler's clock; null goes back to standing still.
    void driveWith(engine::anim::Juggler *juggler) { m_juggler = juggler; }
    engine::anim::Juggler *juggler() const { return m_juggler; }
    // The length of WAV or MP3 data in milliseconds, 0 when it is neither.
    static qint64 measure(const QByteArray &data);
    // The channels that play now.
    QList<engine::media::Channel *> playing() const;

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
    engine::media::Sound *startLoading(engine::media::Sound *sound, bool readable, qint64 measured);
    // Static: a sound may outlive the system that loads it.
    static void settle(engine::media::Sound *sound, bool ok, qint64 length);
    qint64 lengthFor(const QString &source, qint64 measured) const;

    bool m_available = true;
    bool m_loadsFail = false;
    bool m_manualLoading = false;
    qint64 m_defaultLength = 1000;
    QList<QPair<QString, qint64>> m_lengths;
    QPointer<engine::anim::Juggler> m_juggler;
    QList<QPointer<engine::media::Sound>> m_loading;
    QList<Played> m_played;
};

} // namespace qxtest
