/*
 * Plays sounds without a device: a load ends in markReady() or markFailed(), and play() logs and
 * returns a channel that merely keeps time. Lengths come from WAV or MP3 data, else from
 * setLength(), else from the default. With a juggler, a channel's position and end follow that
 * clock; without one, the test moves it with advance() and ends a pass with reachEnd(). Loads
 * settle on a later turn of the event loop or, in manual mode, when finishLoading() is called.
 */
#include "FakeSoundSystem.h"

#include "engine/anim/Juggler.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QtEndian>

#include <algorithm>

namespace qxtest {

using namespace engine::media;

namespace {

// A play that exists just as numbers. m_position is the base position, and while the channel runs,
// the juggler's time since m_startedAt is added to it. m_stopped is final, whereas a paused
// channel merely has m_playing false and can resume.
class FakeChannel : public Channel
{
public:
    FakeChannel(QObject *parent, SoundSystem *system, engine::anim::Juggler *juggler, SoundGroup group,
                qint64 start, qint64 length, int loops, double volume, bool silent)
        : Channel(parent), m_system(system), m_juggler(juggler), m_group(group), m_position(start),
          m_length(length), m_loopsLeft(loops), m_volume(volume)
    {
        if (silent) {
            // Like the Qt back end without a device: nothing plays, the play ends at once.
            m_playing = false;
            // Deferred so the caller can connect to completed() first; a stop() before then
            // suppresses the signal.
            QTimer::singleShot(0, this, [this] { complete(); });
            return;
        }
        startRunning();
    }
    ~FakeChannel() override { cancelEnd(); }

    qint64 position() const override
    {
        if (!m_juggler || !isPlaying())
            return m_position;
        // Started at 200 ms with 1.5 s gone on the clock, this gives 1700. Adding 0.5 rounds to
        // the nearest millisecond.
        return m_position + qint64((m_juggler->now() - m_startedAt) * 1000.0 + 0.5);
    }
    bool isPlaying() const override { return m_playing && !m_stopped; }
    double volume() const override { return m_volume; }
    void setVolume(double volume) override { m_volume = volume; }
    void pause() override
    {
        if (!isPlaying())
            return;
        // Must be read while still playing, because position() leaves out the running time once
        // m_playing is false.
        m_position = position();
        m_playing = false;
        cancelEnd();
    }
    void resume() override
    {
        if (m_stopped || m_playing)
            return;
        m_playing = true;
        startRunning();
    }
    void stop() override
    {
        if (isPlaying())
            m_position = position();
        m_stopped = true;
        m_playing = false;
        cancelEnd();
    }

    void advance(qint64 ms)
    {
        if (isPlaying())
            m_position += ms;
    }
    // Ends one pass. m_loopsLeft counts the current pass too, so 3 plays three times: it drops to
    // 2, then 1, then 0 and completes. kLoopForever is tested first and is not counted down.
    void reachEnd()
    {
        if (m_stopped)
            return;
        cancelEnd();
        if (m_loopsLeft == kLoopForever || --m_loopsLeft > 0) {
            m_position = 0;
            startRunning();
            return;
        }
        m_position = m_length;
        complete();
    }

private:
    // On a juggler the loop ends when its clock says so.
    void startRunning()
    {
        if (!m_juggler || !isPlaying())
            return;
        m_startedAt = m_juggler->now();
        // Schedules just the rest of the pass: resumed at 400 of 1000 ms, it ends 0.6 s later. A
        // start beyond the length gives 0, not a negative delay.
        const double left = std::max<qint64>(0, m_length - m_position) / 1000.0;
        m_end = m_juggler->delayedCall(this, left, [this] {
            // This call has already fired, so its id is cleared before reachEnd() could try to
            // cancel it.
            m_end = 0;
            reachEnd();
        });
    }
    void cancelEnd()
    {
        if (m_end && m_juggler)
            m_juggler->cancel(m_end);
        m_end = 0;
    }
    void complete()
    {
        if (m_stopped)
            return;
        // The flags change before the signal, so slots see a finished channel and a second call
        // does nothing.
        m_stopped = true;
        m_playing = false;
        emit completed();
        deleteLater();
    }

    QPointer<SoundSystem> m_system;
    QPointer<engine::anim::Juggler> m_juggler;
    SoundGroup m_group;
    qint64 m_position;
    qint64 m_length;
    int m_loopsLeft;
    double m_volume;
    double m_startedAt = 0;
    engine::anim::CallId m_end = 0;
    bool m_playing = true;
    bool m_stopped = false;
};

// Gives the length in ms from the chunk headers, or 0 if it cannot tell. The "fmt " chunk must
// come before "data", whose size is divided by the byte rate: 352800 bytes at 176400 a second give
// 2000.
qint64 measureWav(const QByteArray &d)
{
    if (d.size() < 12 || !d.startsWith("RIFF") || d.mid(8, 4) != "WAVE")
        return 0;
    quint32 byteRate = 0;
    for (qsizetype at = 12; at + 8 <= d.size();) {
        const QByteArray id = d.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(d.constData() + at + 4);
        if (id == "fmt " && at + 20 <= d.size())
            byteRate = qFromLittleEndian<quint32>(d.constData() + at + 16);
        if (id == "data")
            return byteRate ? qint64(size) * 1000 / byteRate : 0;
        // Chunks are padded to an even size: one with 5 bytes of data takes 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return 0;
}

// Counts the frames of an MPEG layer III stream.
qint64 measureMp3(const QByteArray &d)
{
    static const int rates1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int rates2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
    static const int hz[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};
    const auto *b = reinterpret_cast<const uchar *>(d.constData());
    const qsizetype n = d.size();
    qsizetype at = 0;
    // The tag size uses seven bits of each byte: 0, 0, 2, 1 means 2 * 128 + 1 = 257, so the search
    // starts at 267.
    if (n >= 10 && d.startsWith("ID3"))
        at = 10 + ((b[6] & 0x7f) << 21 | (b[7] & 0x7f) << 14 | (b[8] & 0x7f) << 7 | (b[9] & 0x7f));
    double seconds = 0;
    int frames = 0;
    while (at + 4 <= n) {
        // A frame header begins with eleven set bits. Until the first frame is found, other bytes
        // are skipped one at a time.
        if (b[at] != 0xff || (b[at + 1] & 0xe0) != 0xe0) {
            if (frames > 0)
                break; // the stream ended (a tag follows)
            ++at;
            continue;
        }
        const int version = (b[at + 1] >> 3) & 3; // 3 MPEG 1, 2 MPEG 2, 0 MPEG 2.5
        const int layer = (b[at + 1] >> 1) & 3;   // 1 layer III
        const int rateIndex = b[at + 2] >> 4, hzIndex = (b[at + 2] >> 2) & 3, padding = (b[at + 2] >> 1) & 1;
        if (version == 1 || layer != 1 || hzIndex == 3 || rateIndex == 0 || rateIndex == 15) {
            ++at;
            continue;
        }
        const bool mpeg1 = version == 3;
        const int sampleRate = hz[mpeg1 ? 0 : version == 2 ? 1 : 2][hzIndex];
        const int kbps = (mpeg1 ? rates1 : rates2)[rateIndex];
        const int samples = mpeg1 ? 1152 : 576;
        // For MPEG 1 at 128 kbps and 44100 Hz: 144 * 128 * 1000 / 44100 = 417 bytes, or 418 with
        // padding.
        const qsizetype length = (samples / 8) * kbps * 1000 / sampleRate + padding;
        if (length < 4)
            break;
        seconds += double(samples) / sampleRate;
        ++frames;
        at += length;
    }
    return qint64(seconds * 1000 + 0.5);
}

} // namespace

qint64 FakeSoundSystem::measure(const QByteArray &data)
{
    const qint64 wav = measureWav(data);
    return wav > 0 ? wav : measureMp3(data);
}

void FakeSoundSystem::setLength(const QString &sourceEnding, qint64 ms)
{
    // Goes in front because lengthFor() takes the first match, so a later call overrides an
    // earlier one for the same ending.
    m_lengths.prepend({sourceEnding, ms});
}

qint64 FakeSoundSystem::lengthFor(const QString &source, qint64 measured) const
{
    if (measured > 0)
        return measured;
    for (const auto &[ending, ms] : m_lengths)
        if (source.endsWith(ending))
            return ms;
    return m_defaultLength;
}

Sound *FakeSoundSystem::load(const QString &file, QObject *parent)
{
    auto *sound = new Sound(parent);
    sound->setSource(file);
    QFile f(file);
    const bool readable = QFileInfo(file).isFile();
    const qint64 measured = readable && f.open(QIODevice::ReadOnly) ? measure(f.readAll()) : 0;
    return startLoading(sound, readable, measured);
}

Sound *FakeSoundSystem::loadBytes(const QByteArray &data, const QString &name, QObject *parent)
{
    auto *sound = new Sound(parent);
    sound->setSource(name);
    return startLoading(sound, !data.isEmpty(), measure(data));
}

Sound *FakeSoundSystem::startLoading(Sound *sound, bool readable, qint64 measured)
{
    // Decided when the load starts, so changing m_loadsFail afterwards does not alter a load under
    // way.
    const bool ok = !m_loadsFail && readable;
    const qint64 length = lengthFor(sound->source(), measured);
    if (m_manualLoading) {
        m_loading.append(sound);
        sound->setProperty("fakeOk", ok);
        sound->setProperty("fakeLength", length);
    } else {
        QTimer::singleShot(0, sound, [sound, ok, length] { settle(sound, ok, length); });
    }
    return sound;
}

void FakeSoundSystem::finishLoading()
{
    // The list is emptied first, so a load started by a slot during settling waits for the next
    // call.
    const auto loading = std::exchange(m_loading, {});
    for (const QPointer<Sound> &sound : loading) {
        if (sound)
            settle(sound, sound->property("fakeOk").toBool(), sound->property("fakeLength").toLongLong());
    }
}

void FakeSoundSystem::settle(Sound *sound, bool ok, qint64 length)
{
    if (ok)
        sound->markReady(length);
    else
        sound->markFailed();
}

Channel *FakeSoundSystem::play(Sound *sound, qint64 startMs, int loops, double volume, SoundGroup group)
{
    if (!sound || !sound->isReady())
        return nullptr;
    // A negative startMs begins at 0 on the channel, while the log keeps the value asked for.
    auto *channel = new FakeChannel(sound, this, m_juggler, group, std::max<qint64>(0, startMs),
                                    sound->length(), loops, volume, !m_available);
    m_played.append({sound->source(), startMs, loops, volume, group, channel});
    return channel;
}

QList<Channel *> FakeSoundSystem::playing() const
{
    QList<Channel *> out;
    // A completed channel deletes itself, so its log entry outlives it and may hold null.
    for (const Played &p : m_played)
        if (p.channel && p.channel->isPlaying() && !out.contains(p.channel.data()))
            out.append(p.channel);
    return out;
}

void FakeSoundSystem::advance(Channel *channel, qint64 ms)
{
    // Null or another kind of channel fails the cast and is ignored.
    if (auto *fake = dynamic_cast<FakeChannel *>(channel))
        fake->advance(ms);
}

void FakeSoundSystem::reachEnd(Channel *channel)
{
    if (auto *fake = dynamic_cast<FakeChannel *>(channel))
        fake->reachEnd();
}

} // namespace qxtest
