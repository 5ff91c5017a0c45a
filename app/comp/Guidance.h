#pragma once

#include <QPointer>
#include <QStringList>

#include "engine/display/Sprite.h"
#include "engine/media/SoundSystem.h"

namespace engine::display {
class Button;
class MovieClip;
} // namespace engine::display
namespace engine::media {
class Channel;
class Sound;
} // namespace engine::media

// The first-run guide: seven picture pages ("spr_guidance" of the menu pack), each with a spoken
// voice from the app's sound folder. It raises "close" on itself (close button, or the
// do-not-show-again button, which also stores "1" under "ISTIP").
//
// Only the voice of the page finally shown is heard, once: a voice whose page was left before it
// loaded, or that loads after the guide has closed, is never played.
class Guidance : public engine::display::Sprite
{
    Q_OBJECT
public:
    static inline const QString ISTIP = QStringLiteral("ISTIP");
    static constexpr int PAGES = 7;
    static constexpr double DROP = 125;

    Guidance();
    ~Guidance() override;

    // The voice files of the pages, by page index.
    static const QStringList &voices();

    int page() const { return m_page; }
    engine::display::Sprite *skin() const { return m_skin; }
    engine::display::MovieClip *pageMc() const { return m_pageMc; }
    engine::display::Button *leftBtn() const { return m_leftBtn; }
    engine::display::Button *rightBtn() const { return m_rightBtn; }
    // The voice playing now, if any.
    engine::media::Channel *voice() const { return m_playing; }

    void showPage(int index);
    void destroy();

private:
    void onStage();
    void raise(const QString &type);
    void loadVoice();
    void stopVoice();

    engine::display::Sprite *m_skin = nullptr;
    engine::display::MovieClip *m_pageMc = nullptr;
    engine::display::Button *m_closeBtn = nullptr;
    engine::display::Button *m_leftBtn = nullptr;
    engine::display::Button *m_rightBtn = nullptr;
    engine::display::Button *m_notipBtn = nullptr;
    int m_page = 0;
    // Every load gets the next number; only the latest may play.
    quint64 m_voiceSerial = 0;
    QPointer<engine::media::Sound> m_loading;
    QPointer<engine::media::Sound> m_sound;
    QPointer<engine::media::Channel> m_playing;
    bool m_open = true;
};
