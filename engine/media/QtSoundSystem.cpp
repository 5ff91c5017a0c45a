/*
 * Loads and plays sounds through QMediaPlayer, and keeps the same signals coming when there is no
 * output device. A load makes a QtSound and passes it to startLoading, which probes it with a
 * short-lived player or settles it on a later turn of the event loop. A ready sound then plays
 * through a PlayerChannel with a player of its own, or through a SilentChannel when the system is
 * unavailable. Both kinds of channel are children of the sound.
 */
#include "engine/media/QtSoundSystem.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QBuffer>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace engine::media {

namespace {

constexpr int kLoadTimeoutMs = 10000;
// A playing sound whose position stands still this long counts as ended, so no one waits forever.
constexpr int kStallMs = 10000;

class QtSound : public Sound
{
public:
    using Sound::Sound;
    QUrl file;
    QByteArray data;
    bool fromBytes = false;

    // The player does not take ownership of a device, so the buffer gets an owner that lasts as
    // long as the player. Each call makes a new buffer, which gives every channel of one sound its
    // own read position.
    void attach(QMediaPlayer *player, QObject *deviceOwner) const
    {
        if (!fromBytes) {
            player->setSource(file);
            return;
        }
        auto *buffer = new QBuffer(deviceOwner);
        buffer->setData(data);
        buffer->open(QIODevice::ReadOnly);
        player->setSourceDevice(buffer);
    }
};

void probe(QtSound *sound)
{
    auto *player = new QMediaPlayer(sound);
    // Status, error and timeout can each lead here, and more than one may fire. The state check
    // lets only the first settle the sound.
    auto finish = [sound, player](bool ok) {
        if (sound->state() == Sound::State::Loading) {
            if (ok)
                sound->markReady(std::max<qint64>(0, player->duration()));
            else
                sound->markFailed();
        }
        // Cuts the two connections whose context is the sound; the timer has the player as context
        // and goes with it. The player is sending the signal at this point, so it is deleted
        // later, not at once.
        player->disconnect(sound);
        player->deleteLater();
    };
    QObject::connect(player, &QMediaPlayer::mediaStatusChanged, sound, [finish](QMediaPlayer::MediaStatus s) {
        if (s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::BufferedMedia)
            finish(true);
        else if (s == QMediaPlayer::InvalidMedia)
            finish(false);
    });
    QObject::connect(player, &QMediaPlayer::errorOccurred, sound, [finish] { finish(false); });
    QTimer::singleShot(kLoadTimeoutMs, player, [finish] { finish(false); });
    // Comes last, so that a status or error raised while the source is being set finds its handler
    // connected.
    sound->attach(player, player);
}

// Without an output device nothing is decoded: a readable source counts as loaded, its length unknown.
void startLoading(QtSound *sound, bool available, bool readable)
{
    if (available && readable) {
        probe(sound);
        return;
    }
    // Deferred so that the caller can connect to loaded() or failed() after load() has returned.
    QTimer::singleShot(0, sound, [sound, readable] {
        if (readable)
            sound->markReady(0);
        else
            sound->markFailed();
    });
}

// The channel of a system with no audio output: silent, ends at once.
class SilentChannel : public Channel
{
public:
    SilentChannel(qint64 start, double volume, QObject *parent)
        : Channel(parent), m_position(start), m_volume(volume)
    {
        // The delay lets the caller connect to completed() first. A stop() before the timer fires
        // suppresses both the signal and the deletion.
        QTimer::singleShot(0, this, [this] {
            if (m_stopped)
                return;
            m_stopped = true;
            emit completed();
            deleteLater();
        });
    }
    qint64 position() const override { return m_position; }
    bool isPlaying() const override { return false; }
    double volume() const override { return m_volume; }
    void setVolume(double volume) override { m_volume = volume; }
    void pause() override {}
    void resume() override {}
    void stop() override { m_stopped = true; }

private:
    qint64 m_position;
    double m_volume;
    bool m_stopped = false;
};

class PlayerChannel : public Channel
{
public:
    PlayerChannel(QtSound *sound, SoundSystem *system, SoundGroup group, qint64 start, int loops,
                  double volume)
        : Channel(sound), m_system(system), m_group(group), m_volume(std::clamp(volume, 0.0, 1.0)),
          m_player(new QMediaPlayer(this)), m_output(new QAudioOutput(this))
    {
        m_player->setAudioOutput(m_output);
        // Infinite for kLoopForever, otherwise at least one pass: 3 stays 3, and 0 becomes 1.
        m_player->setLoops(loops == kLoopForever ? int(QMediaPlayer::Infinite) : std::max(1, loops));
        applyVolume();
        connect(system, &SoundSystem::groupVolumeChanged, this, [this](SoundGroup g) {
            if (g == m_group)
                applyVolume();
        });
        connect(m_player, &QMediaPlayer::mediaStatusChanged, this,
                [this, start](QMediaPlayer::MediaStatus s) {
                    // The seek waits for loaded media, and m_started keeps a later LoadedMedia
                    // status from starting the sound again. A sound paused before this point is
                    // marked as started but left for resume() to play.
                    if (s == QMediaPlayer::LoadedMedia && !m_started) {
                        m_started = true;
                        if (start > 0)
                            m_player->setPosition(start);
                        if (!m_paused)
                            m_player->play();
                    } else if (s == QMediaPlayer::EndOfMedia) {
                        end();
                    } else if (s == QMediaPlayer::InvalidMedia) {
                        end();
                    }
                });
        connect(m_player, &QMediaPlayer::errorOccurred, this, [this] { end(); });
        m_lastPosition = start;
        auto *watchdog = new QTimer(this);
        connect(watchdog, &QTimer::timeout, this, [this] {
            if (m_paused || m_stopped)
                return;
            const qint64 now = m_player->position();
            // Ticks come once a second, so ten in a row without movement reach kStallMs; any
            // movement sets the count back to 0. This also ends a channel whose media never loads.
            m_stalledMs = now == m_lastPosition ? m_stalledMs + 1000 : 0;
            m_lastPosition = now;
            if (m_stalledMs >= kStallMs)
                end();
        });
        watchdog->start(1000);
        sound->attach(m_player, this);
    }

    qint64 position() const override { return m_stopped ? m_lastPosition : m_player->position(); }
    bool isPlaying() const override { return !m_stopped && !m_paused; }
    double volume() const override { return m_volume; }
    void setVolume(double volume) override
    {
        m_volume = std::clamp(volume, 0.0, 1.0);
        applyVolume();
    }
    void pause() override
    {
        if (m_stopped)
            return;
        m_paused = true;
        m_player->pause();
    }
    void resume() override
    {
        if (m_stopped || !m_paused)
            return;
        m_paused = false;
        // Before the media has loaded, clearing the flag is enough: the LoadedMedia handler then
        // calls play().
        if (m_started)
            m_player->play();
    }
    void stop() override
    {
        if (m_stopped)
            return;
        // Read before the player stops, because stopping rewinds its position to 0.
        m_lastPosition = m_player->position();
        m_stopped = true;
        m_player->stop();
    }

private:
    void applyVolume()
    {
        // The system may be destroyed before the sound, hence the QPointer; the group then counts
        // as 1.0. A channel at 0.5 in a group at 0.4 plays at 0.2.
        const double group = m_system ? m_system->groupVolume(m_group) : 1.0;
        m_output->setVolume(float(m_volume * group));
    }
    void end()
    {
        if (m_stopped)
            return;
        m_lastPosition = m_player->position();
        // Set before the player is stopped, so a status or error raised by stopping returns early
        // and completed() is emitted once.
        m_stopped = true;
        m_player->stop();
        emit completed();
        deleteLater();
    }

    QPointer<SoundSystem> m_system;
    SoundGroup m_group;
    double m_volume;
    QMediaPlayer *m_player;
    QAudioOutput *m_output;
    bool m_started = false;
    bool m_paused = false;
    bool m_stopped = false;
    qint64 m_lastPosition = 0;
    int m_stalledMs = 0;
};

} // namespace

QtSoundSystem::QtSoundSystem(QObject *parent, bool forceUnavailable)
    : SoundSystem(parent), m_available(!forceUnavailable && hasAudioOutput())
{}

bool QtSoundSystem::hasAudioOutput()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

Sound *QtSoundSystem::load(const QString &file, QObject *parent)
{
    auto *sound = new QtSound(parent);
    sound->setSource(file);
    sound->file = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    startLoading(sound, m_available, QFileInfo(file).isFile() && QFileInfo(file).isReadable());
    return sound;
}

Sound *QtSoundSystem::loadBytes(const QByteArray &data, const QString &name, QObject *parent)
{
    auto *sound = new QtSound(parent);
    sound->setSource(name);
    sound->fromBytes = true;
    sound->data = data;
    startLoading(sound, m_available, !data.isEmpty());
    return sound;
}

Channel *QtSoundSystem::play(Sound *sound, qint64 startMs, int loops, double volume, SoundGroup group)
{
    // A sound made by another kind of system fails the cast and is refused like one that is not
    // ready.
    auto *qtSound = dynamic_cast<QtSound *>(sound);
    if (!qtSound || !qtSound->isReady())
        return nullptr;
    startMs = std::max<qint64>(0, startMs);
    if (!m_available)
        return new SilentChannel(startMs, volume, sound);
    return new PlayerChannel(qtSound, this, group, startMs, loops, volume);
}

} // namespace engine::media
