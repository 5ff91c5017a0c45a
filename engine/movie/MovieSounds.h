#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

#include <vector>

namespace engine::media {
class Channel;
class Sound;
class SoundSystem;
} // namespace engine::media

namespace engine::movie {

class MovieRuntime;
class Timeline;

// The sounds one movie plays through the sound system of its context (MovieContext): event
// sounds started by frame actions, and tracks bound to a timeline's playhead (they follow seeks
// and stop with it). A channel's volume is its timeline's volume multiplied down the tree.
// Without a sound system the movie is silent.
class MovieSounds : public QObject
{
    Q_OBJECT
public:
    MovieSounds(MovieRuntime *runtime, media::SoundSystem *system);
    ~MovieSounds() override;

    void startEvent(int soundSymbol, Timeline *owner);
    // A library sound played by C++ code (a template's own music): from startMs, `loops` times.
    // The channel, or null while the sound still loads (it then starts once loaded). Stopped
    // with the movie.
    media::Channel *play(const QString &linkage, Timeline *owner, qint64 startMs = 0, int loops = 1);
    void stopEvent(int soundSymbol);

    // Makes track `track` of `owner` play from `positionMs` when `play`, or stops it. A running
    // track goes on unless `resync` (the playhead jumped) restarts it at the position.
    void syncTrack(Timeline *owner, int track, int soundSymbol, bool play, qint64 positionMs, bool resync);
    void stopTracks(Timeline *owner);

    void refreshVolumes();
    void stopAll();
    // Channels playing now (for tests and unload checks).
    int playingCount() const;
    // Whether an event sound of the library sound `linkage` plays or waits to start.
    bool isPlaying(const QString &linkage) const;

private:
    struct Playing
    {
        QPointer<media::Channel> channel;
        QPointer<Timeline> owner;
        int sound = -1;
        int track = -1;       // -1: an event sound
        bool waiting = false; // asked for before the sound had loaded
        qint64 startMs = 0;
        int loops = 1;
    };
    media::Sound *sound(int soundSymbol);
    void start(Playing &p);
    void onLoaded(int soundSymbol);
    void prune();

    MovieRuntime *m_runtime;
    QPointer<media::SoundSystem> m_system;
    QHash<int, QPointer<media::Sound>> m_sounds;
    std::vector<Playing> m_playing;
    bool m_stopped = false;
};

} // namespace engine::movie
