#include "FakeSoundSystem.h"

#include <QFileInfo>
#include <QTimer>

#include <algorithm>

namespace qxtest {

using namespace engine::media;

namespace {

class FakeChannel : public Channel
{
public:
    FakeChannel(QObject *parent, SoundSystem *system, SoundGroup group, qint64 start, int loops,
                double volume, bool silent)
        : Channel(parent), m_system(system), m_group(group), m_position(start), m_loopsLeft(loops),
          m_volume(volume)
    {
        if (silent) {
            // Like the Qt back end without a device: nothing plays, the play ends at once.
            m_playing = false;
            QTimer::singleShot(0, this, [this] { complete(); });
        }
    }
    qint64 position() const override { return m_position; }
    bool isPlaying() const override { return m_playing && !m_stopped; }
    double volume() const override { return m_volume; }
    void setVolume(double volume) override { m_volume = volume; }
    void pause() override { m_playing = false; }
    void resume() override
    {
        if (!m_stopped)
            m_playing = true;
    }
    void stop() override
    {
        m_stopped = true;
        m_playing = false;
    }

    void advance(qint64 ms)
    {
        if (isPlaying())
            m_position += ms;
    }
    void reachEnd()
    {
        if (m_stopped)
            return;
        if (m_loopsLeft == kLoopForever || --m_loopsLeft > 0) {
            m_position = 0;
            return;
        }
        complete();
    }
    double effectiveVolume() const { return m_volume * (m_system ? m_system->groupVolume(m_group) : 1.0); }

private:
    void complete()
    {
        if (m_stopped)
            return;
        m_stopped = true;
        m_playing = false;
        emit completed();
        deleteLater();
    }

    QPointer<SoundSystem> m_system;
    SoundGroup m_group;
    qint64 m_position;
    int m_loopsLeft;
    double m_volume;
    bool m_playing = true;
    bool m_stopped = false;
};

} // namespace

Sound *FakeSoundSystem::load(const QString &file, QObject *parent)
{
    auto *sound = new Sound(parent);
    sound->setSource(file);
    return startLoading(sound, QFileInfo(file).isFile());
}

Sound *FakeSoundSystem::loadBytes(const QByteArray &data, const QString &name, QObject *parent)
{
    auto *sound = new Sound(parent);
    sound->setSource(name);
    return startLoading(sound, !data.isEmpty());
}

Sound *FakeSoundSystem::startLoading(Sound *sound, bool readable)
{
    const bool ok = !m_loadsFail && readable;
    if (m_manualLoading) {
        m_loading.append(sound);
        sound->setProperty("fakeOk", ok);
    } else {
        QTimer::singleShot(0, sound, [sound, ok] { settle(sound, ok); });
    }
    return sound;
}

void FakeSoundSystem::finishLoading()
{
    const auto loading = std::exchange(m_loading, {});
    for (const QPointer<Sound> &sound : loading) {
        if (sound)
            settle(sound, sound->property("fakeOk").toBool());
    }
}

void FakeSoundSystem::settle(Sound *sound, bool ok)
{
    if (ok)
        sound->markReady(1000);
    else
        sound->markFailed();
}

Channel *FakeSoundSystem::play(Sound *sound, qint64 startMs, int loops, double volume, SoundGroup group)
{
    if (!sound || !sound->isReady())
        return nullptr;
    auto *channel =
        new FakeChannel(sound, this, group, std::max<qint64>(0, startMs), loops, volume, !m_available);
    m_played.append({sound->source(), startMs, loops, volume, group, channel});
    return channel;
}

void FakeSoundSystem::advance(Channel *channel, qint64 ms)
{
    if (auto *fake = dynamic_cast<FakeChannel *>(channel))
        fake->advance(ms);
}

void FakeSoundSystem::reachEnd(Channel *channel)
{
    if (auto *fake = dynamic_cast<FakeChannel *>(channel))
        fake->reachEnd();
}

} // namespace qxtest
