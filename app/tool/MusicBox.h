#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace engine::media {
class Channel;
class Sound;
} // namespace engine::media

// The app's four sounds: the background music, which loops through the whole app except where
// screens stop it, and the right, wrong and button sounds. There is exactly one, reached through
// getInstance(); its constructor is private, so a second one cannot be made.
//
// A sound that does not load stays silent. When the sound system gives the music no channel
// (no audio output), the music counts as never started: pause and resume then do nothing.
class MusicBox : public QObject
{
    Q_OBJECT
public:
    static inline const QString BG_MUSIC = QStringLiteral("sound/bg1.mp3");
    static inline const QString RIGHT_SOUND = QStringLiteral("sound/5718.mp3");
    static inline const QString WRONG_SOUND = QStringLiteral("sound/486.mp3");
    static inline const QString BTN_SOUND = QStringLiteral("sound/6233.mp3");
    // The effects volume never goes above this.
    static constexpr double MAX_VOLUME = 0.3;

    // The one MusicBox, made at the first call.
    static MusicBox *getInstance();
    // Forgets the one MusicBox and its sounds; the next getInstance() makes a fresh one (tests).
    static void reset();

    ~MusicBox() override;

    // Starts loading the four files (right, wrong, background, button); the music begins by
    // itself as soon as its file is in.
    void initMusicBox();

    // Resume and pause the music.
    void playBgMusic();
    void stopBgMusic();

    void playRightSound();
    void playWrongSound();
    void playBtnSound();

    // The music volume (1 at first), for every start, resume and loop. A value written before the
    // music has ever started is not kept.
    double bgVolume() const { return m_bgVolume; }
    void setBgVolume(double volume);
    // The button sound's volume (0.3 at first, never above 0.3).
    double volume() const { return m_volume; }
    void setVolume(double volume);

    // The music's state: it has begun once and has a channel; and it is not paused.
    bool isBgStarted() const { return m_started; }
    bool isBgPlaying() const { return m_started && !m_stopped; }

private:
    MusicBox();
    engine::media::Sound *load(const QString &file);
    void onBgLoaded();
    void playOnce(engine::media::Sound *sound, double volume);

    QPointer<engine::media::Sound> m_right, m_wrong, m_bg, m_btn;
    QPointer<engine::media::Channel> m_bgChannel;
    bool m_started = false;
    bool m_stopped = true;
    double m_bgVolume = 1.0;
    double m_volume = MAX_VOLUME;
};
