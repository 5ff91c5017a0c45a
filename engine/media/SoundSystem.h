#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace engine::media {

// Volumes apply per group on top of each channel's own volume.
enum class SoundGroup
{
    Music,
    Effects
};

inline constexpr int kLoopForever = -1;

// A loaded sound (MP3 or WAV, from a file or from bytes). Owned by the caller (QObject parent).
class Sound : public QObject
{
    Q_OBJECT
public:
    enum class State
    {
        Loading,
        Ready,
        Failed
    };

    explicit Sound(QObject *parent = nullptr) : QObject(parent) {}

    State state() const { return m_state; }
    bool isReady() const { return m_state == State::Ready; }
    // Milliseconds; 0 while unknown.
    qint64 length() const { return m_length; }
    // Where it came from: the file path, or the name given with the bytes.
    QString source() const { return m_source; }

    // Called by the sound systems only.
    void markReady(qint64 lengthMs);
    void markFailed();
    void setSource(const QString &source) { m_source = source; }

signals:
    void loaded();
    void failed();

private:
    State m_state = State::Loading;
    qint64 m_length = 0;
    QString m_source;
};

// One playing of a sound. Owned by its Sound. After completed() it deletes itself (deleteLater);
// after stop() it stays, with its position, until its Sound goes. Hold it in a QPointer.
class Channel : public QObject
{
    Q_OBJECT
public:
    explicit Channel(QObject *parent = nullptr) : QObject(parent) {}

    virtual qint64 position() const = 0; // milliseconds
    virtual bool isPlaying() const = 0;
    virtual double volume() const = 0;
    virtual void setVolume(double volume) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    // Stops for good; completed() does not come.
    virtual void stop() = 0;

signals:
    // The last loop reached its end (at once when there is no audio output).
    void completed();
};

// Sound playback. With no audio output device the system is "unavailable": a readable file (or non-empty
// bytes) still counts as loaded, but nothing is decoded or heard, and every play completes on the next
// turn of the event loop, whatever its loop count, so nothing waits on a sound. Callers that restart a
// sound on completion should check isAvailable() first.
class SoundSystem : public QObject
{
    Q_OBJECT
public:
    explicit SoundSystem(QObject *parent = nullptr) : QObject(parent) {}

    virtual bool isAvailable() const = 0;

    // Starts loading; the Sound reports loaded() or failed() later. Owned by `parent`.
    virtual Sound *load(const QString &file, QObject *parent) = 0;
    virtual Sound *loadBytes(const QByteArray &data, const QString &name, QObject *parent) = 0;

    // Plays a ready sound from `startMs`, `loops` times (kLoopForever: until stopped); later loops
    // start from the beginning. Returns nullptr when the sound is not ready.
    virtual Channel *play(Sound *sound, qint64 startMs = 0, int loops = 1, double volume = 1.0,
                          SoundGroup group = SoundGroup::Effects) = 0;

    double groupVolume(SoundGroup group) const;
    // Applies at once to the channels that play.
    void setGroupVolume(SoundGroup group, double volume);

signals:
    void groupVolumeChanged(engine::media::SoundGroup group);

private:
    double m_musicVolume = 1.0;
    double m_effectsVolume = 1.0;
};

} // namespace engine::media
