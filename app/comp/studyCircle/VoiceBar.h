#pragma once

#include "engine/display/Button.h"
#include "engine/display/Scale9Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <optional>

namespace engine::media {
class Microphone;
}

// The chat screen's recording bar ("spr_recordvoice" of the friend pack): 0.2 s after it opens the
// microphone records, and its bar grows across in 10 s; at the end the recording stops, the mark
// shows and the text reads "录制完成". The chat screen sends the recording (finish()) or the pupil
// cancels it.
class VoiceBar : public QObject
{
    Q_OBJECT
public:
    static constexpr double START_DELAY = 0.2;
    static constexpr double MAX_SECONDS = 10;
    static inline const QString RECORDING = QStringLiteral("正在录音。。。");
    static inline const QString DONE = QStringLiteral("录制完成");

    VoiceBar(engine::display::Sprite *skin, engine::media::Microphone &microphone, QObject *parent = nullptr);
    ~VoiceBar() override;

    engine::display::Sprite *skin() const { return m_skin; }
    // Starts the recording 0.2 s from now.
    void open();
    bool isRecording() const { return m_recording; }
    bool isDone() const { return m_done; }
    // Ends the recording and gives it as the voice message's WAV file; nothing when nothing was
    // recorded (the bar was sent before its recording began).
    std::optional<QByteArray> finish();
    // Ends the recording and drops it.
    void cancel();

    engine::display::TextField *txt() const { return m_txt; }
    engine::display::DisplayObject *red() const { return m_red; }
    engine::display::DisplayObject *proBar() const { return m_bar; }
    engine::display::Button *cancelBtn() const { return m_cancel; }
    double fullWidth() const { return m_fullWidth; }

signals:
    void cancelled();

private:
    void start();
    void stopAtTheEnd();
    void stopGrowing();

    QPointer<engine::display::Sprite> m_skin;
    engine::media::Microphone &m_microphone;
    QPointer<engine::display::TextField> m_txt;
    QPointer<engine::display::DisplayObject> m_red, m_bar;
    QPointer<engine::display::Button> m_cancel;
    double m_fullWidth = 0;
    bool m_recording = false;
    bool m_done = false;
    bool m_ended = false;
    std::vector<float> m_samples;
};
