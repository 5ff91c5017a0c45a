/*
 * Turns requests for sound symbols into channels of the sound system. Each request becomes an
 * entry in m_playing; start() gives it a channel or marks it waiting, and onLoaded() runs start()
 * again once the data is there. Entries with a track of 0 or more are found by owner and track,
 * those with -1 by sound alone. After stopAll() no call adds or starts an entry.
 */
#include "engine/movie/MovieSounds.h"

#include "engine/movie/MovieRuntime.h"
#include "engine/movie/Timeline.h"

#include "engine/media/SoundSystem.h"

namespace engine::movie {

MovieSounds::MovieSounds(MovieRuntime *runtime, media::SoundSystem *system)
    : QObject(runtime), m_runtime(runtime), m_system(system)
{}

MovieSounds::~MovieSounds()
{
    stopAll();
}

media::Sound *MovieSounds::sound(int soundSymbol)
{
    // A deleted sound stays in the table as a null pointer, so it is not loaded a second time.
    auto it = m_sounds.find(soundSymbol);
    if (it != m_sounds.end())
        return *it;
    const auto &symbols = m_runtime->document().symbols;
    if (soundSymbol < 0 || soundSymbol >= symbols.size())
        return nullptr;
    const auto *s = std::get_if<SoundSymbol>(&symbols[soundSymbol].content);
    if (!s || !m_system)
        return nullptr;
    media::Sound *snd = m_system->loadBytes(s->data, symbols[soundSymbol].name, this);
    m_sounds.insert(soundSymbol, snd);
    // A sound that is ready as soon as loadBytes() returns needs no signal, since start() asks
    // isReady() itself.
    connect(snd, &media::Sound::loaded, this, [this, soundSymbol] { onLoaded(soundSymbol); });
    return snd;
}

void MovieSounds::start(Playing &p)
{
    media::Sound *snd = sound(p.sound);
    // The entry ends up with neither channel nor waiting mark, so the next prune() drops it if it
    // is an event sound.
    if (!snd || !m_system || snd->state() == media::Sound::State::Failed) {
        p.waiting = false;
        return;
    }
    if (!snd->isReady()) {
        p.waiting = true;
        return;
    }
    p.waiting = false;
    const double volume = p.owner ? p.owner->effectiveVolume() : 1.0;
    p.channel = m_system->play(snd, p.startMs, p.loops, volume);
}

void MovieSounds::onLoaded(int soundSymbol)
{
    if (m_stopped)
        return;
    // start() changes an entry in place and never adds or removes one, so the loop stays valid.
    // Two requests waiting for one sound both start here.
    for (Playing &p : m_playing)
        if (p.sound == soundSymbol && p.waiting)
            start(p);
}

void MovieSounds::startEvent(int soundSymbol, Timeline *owner)
{
    if (m_stopped)
        return;
    // Prune before adding: a new entry has no channel and is not waiting yet, so prune() would
    // take it for a finished one.
    prune();
    m_playing.push_back(Playing{nullptr, owner, soundSymbol, -1, false, 0, 1});
    start(m_playing.back());
}

media::Channel *MovieSounds::play(const QString &linkage, Timeline *owner, qint64 startMs, int loops)
{
    const int symbol = m_runtime->document().findLinkage(linkage);
    if (m_stopped || symbol < 0 ||
        !std::holds_alternative<SoundSymbol>(m_runtime->document().symbols[symbol].content))
        return nullptr;
    prune();
    m_playing.push_back(Playing{nullptr, owner, symbol, -1, false, startMs, loops});
    start(m_playing.back());
    return m_playing.back().channel;
}

void MovieSounds::stopEvent(int soundSymbol)
{
    // Stops the sound for every owner, including sounds begun by play(); tracks that use the same
    // symbol go on.
    for (Playing &p : m_playing)
        if (p.sound == soundSymbol && p.track < 0) {
            if (p.channel)
                p.channel->stop();
            p.channel = nullptr;
            p.waiting = false;
        }
    prune();
}

void MovieSounds::syncTrack(Timeline *owner, int track, int soundSymbol, bool play, qint64 positionMs,
                            bool resync)
{
    if (m_stopped)
        return;
    auto it = std::find_if(m_playing.begin(), m_playing.end(),
                           [&](const Playing &p) { return p.owner == owner && p.track == track; });
    if (!play) {
        if (it != m_playing.end()) {
            if (it->channel)
                it->channel->stop();
            m_playing.erase(it);
        }
        return;
    }
    if (it != m_playing.end() && !resync)
        return; // playing on (or ended for this pass)
    // A track without an entry starts at positionMs whether or not resync is set, so a playhead
    // that steps into its range needs no jump.
    if (it == m_playing.end()) {
        m_playing.push_back(Playing{nullptr, owner, soundSymbol, track, false, 0, 1});
        it = m_playing.end() - 1;
    } else if (it->channel) {
        it->channel->stop();
    }
    it->startMs = positionMs;
    start(*it);
}

void MovieSounds::stopTracks(Timeline *owner)
{
    for (Playing &p : m_playing)
        if (p.owner == owner && p.track >= 0) {
            if (p.channel)
                p.channel->stop();
            p.channel = nullptr;
            // The cleared owner marks the entry for removal below, which also takes track entries
            // whose timeline has been destroyed.
            p.owner = nullptr;
        }
    m_playing.erase(std::remove_if(m_playing.begin(), m_playing.end(),
                                   [](const Playing &p) { return p.track >= 0 && !p.owner; }),
                    m_playing.end());
}

void MovieSounds::refreshVolumes()
{
    for (Playing &p : m_playing)
        if (p.channel)
            p.channel->setVolume(p.owner ? p.owner->effectiveVolume() : 1.0);
}

void MovieSounds::stopAll()
{
    // Set first, so that a request or a loaded signal arriving during the stopping starts nothing.
    m_stopped = true;
    for (Playing &p : m_playing)
        if (p.channel)
            p.channel->stop();
    m_playing.clear();
    for (const QPointer<media::Sound> &s : std::as_const(m_sounds))
        delete s.data();
    m_sounds.clear();
}

int MovieSounds::playingCount() const
{
    int n = 0;
    for (const Playing &p : m_playing)
        if (p.channel && p.channel->isPlaying())
            ++n;
    return n;
}

bool MovieSounds::isPlaying(const QString &linkage) const
{
    const int symbol = m_runtime->document().findLinkage(linkage);
    for (const Playing &p : m_playing)
        if (p.sound == symbol && p.track < 0 && (p.waiting || (p.channel && p.channel->isPlaying())))
            return true;
    return false;
}

void MovieSounds::prune()
{
    // finished event sounds
    m_playing.erase(std::remove_if(m_playing.begin(), m_playing.end(),
                                   [](const Playing &p) { return p.track < 0 && !p.channel && !p.waiting; }),
                    m_playing.end());
}

} // namespace engine::movie
