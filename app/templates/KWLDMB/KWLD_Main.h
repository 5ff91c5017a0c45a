#pragma once

#include "templates/TemplateBase.h"

#include <QImage>
#include <QList>
#include <QPointer>

class PageBox;
class PictureLoad;
class SoundLoad;
class TextLoad;

namespace engine::display {
class DisplayObject;
class TextField;
} // namespace engine::display
namespace engine::media {
class Channel;
class Sound;
} // namespace engine::media

// KWLDMB, reading aloud: the page pictures, the label list and the narration beside the lesson's
// path are loaded in that order; then the narration plays and the page view shows the page that
// belongs to the playback position. Play and stop, mute, previous and next page, and a knob on a
// 500-unit time line.
class KWLD_Main : public TemplateBase
{
    Q_OBJECT
public:
    static constexpr double kLabelRate = 24; // the label list's frames per second
    static constexpr double kLineLength = 500;
    static inline const QString LOADING = QStringLiteral("正在加载资源...");

    // At most this many page pictures are asked for: a server that answers every number would
    // never end the sequence otherwise.
    static int maxPages();
    static void setMaxPages(int pages);

    struct Label
    {
        QString name;
        double frame = 0;
    };

    KWLD_Main();
    ~KWLD_Main() override;

    // What the template holds, for looking.
    QString lessonPath() const { return m_path; }
    int pngIndex() const { return m_pngIndex; }
    int pictureCount() const { return int(m_pictures.size()); }
    const QList<Label> &labelsArray() const { return m_labels; }
    engine::media::Sound *sound() const { return m_sound; }
    engine::media::Channel *channel() const { return m_channel; }
    double volume() const { return m_volume; }
    bool isPlaying() const;
    PageBox *pageView() const;
    // Seconds page i is read, and the playback time after which page i turns to the next.
    double readingTime(int i) const;
    double turnTime(int i) const;

protected:
    void onBuilt() override;
    void onInitFlash(const QString &data) override;
    void onDisMe() override;

private:
    void requestPicture();
    void requestLabels();
    void requestSound();
    void onSoundLoaded(engine::media::Sound *sound);
    void showPage(int index);
    void step();
    void playFrom(qint64 ms);
    void stopPlayback();
    void onSoundEnd();
    void showPlaying(bool playing);
    double lengthSeconds() const;

    void onPlay();
    void onStop();
    void onVolume();
    void onPrev();
    void onNext();
    void onKnobDown();
    void onKnobUp();

    QPointer<engine::display::TextField> m_title;
    QPointer<engine::display::DisplayObject> m_playBtn, m_stopBtn, m_prevBtn, m_nextBtn, m_boll;
    QPointer<engine::movie::Timeline> m_volumeBtn, m_showLine;
    QPointer<PageBox> m_pageBox;
    QPointer<QObject> m_wiring;  // context of every listener the template adds
    QPointer<QObject> m_holding; // context of the stage's release listener while the knob is held
    FrameHandler *m_frames = nullptr;

    QString m_path;
    int m_pngIndex = 1;
    QList<QImage> m_pictures;
    QList<Label> m_labels;
    QPointer<PictureLoad> m_pictureLoad;
    QPointer<TextLoad> m_labelLoad;
    QPointer<SoundLoad> m_soundLoad;
    QPointer<engine::media::Sound> m_sound;
    QPointer<engine::media::Channel> m_channel;
    double m_volume = 1;
    qint64 m_stoppedAt = 0; // where the last playback stopped or ended
    bool m_ready = false;   // the sound has loaded: the controls respond
    bool m_knobHeld = false;
};
