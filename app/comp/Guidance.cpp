/*
 * Shows the guide's pages and plays the voice that belongs to the page on screen. Once on stage it
 * drops in, and the end of that tween loads the first voice; after that showPage moves the
 * picture, the voice and the arrow buttons together. Loading is asynchronous, so m_voiceSerial and
 * m_page decide whether a voice that arrives may still play. The buttons only raise the close
 * event: whoever listens has to call destroy, which silences the guide and disposes of it.
 */
#include "comp/Guidance.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "MEvent/ObjEvent.h"
#include "comp/SkinParts.h"
#include "tool/AdaptiveImg.h"
#include "tool/FileHandler.h"
#include "tool/OnStage.h"

#include "engine/anim/Tween.h"
#include "engine/device/Storage.h"
#include "engine/display/Button.h"
#include "engine/display/MovieClip.h"
#include "engine/media/SoundSystem.h"
#include "engine/services/Services.h"

using engine::anim::Ease;
using engine::anim::Tweener;
using engine::media::Sound;
using engine::services::Services;

const QStringList &Guidance::voices()
{
    // The order is the page order, and there must be PAGES entries, because loadVoice indexes the
    // list with the page number.
    static const QStringList files = {
        QStringLiteral("gbegin.mp3"), QStringLiteral("gmedia.mp3"),  QStringLiteral("gpractice.mp3"),
        QStringLiteral("gstudy.mp3"), QStringLiteral("gintell.mp3"), QStringLiteral("glearn.mp3"),
        QStringLiteral("ggame.mp3"),
    };
    return files;
}

Guidance::Guidance()
{
    setName(QStringLiteral("guidance"));
    m_skin = Global::MENU_SWF ? Global::MENU_SWF->createSprite(QStringLiteral("spr_guidance")) : nullptr;
    if (!m_skin)
        m_skin = new engine::display::Sprite;
    addChild(m_skin);
    using namespace SkinParts;
    m_pageMc = clip(m_skin, QStringLiteral("pageMc"));
    m_closeBtn = button(m_skin, QStringLiteral("closeBtn"));
    m_leftBtn = button(m_skin, QStringLiteral("leftBtn"));
    m_rightBtn = button(m_skin, QStringLiteral("rightBtn"));
    m_notipBtn = button(m_skin, QStringLiteral("notipBtn"));

    AdaptiveImg::FULL_IMG(m_skin, true, false);
    m_skin->setScale(Global::UI_SCALE);
    // Paused so that the clip shows the frame showPage sets and does not run through the pages by
    // itself.
    m_pageMc->pause();
    m_leftBtn->setEnabled(false);
    m_pageMc->setCurrentFrame(0);

    whenOnStage(this, [this] { onStage(); });
}

Guidance::~Guidance()
{
    m_open = false;
}

void Guidance::onStage()
{
    // The guide may have been destroyed before it reached the stage.
    if (!m_open)
        return;
    Tweener::from(this, Global::TS_GAP, {{"y", QStringLiteral("-%1").arg(DROP)}},
                  {Ease::ElasticOut, 0, [this] { loadVoice(); }});
    using SkinParts::onTriggered;
    onTriggered(m_rightBtn, this, [this] { showPage(m_page + 1); });
    onTriggered(m_leftBtn, this, [this] { showPage(m_page - 1); });
    onTriggered(m_closeBtn, this, [this] { raise(Mode::CLOSE); });
    onTriggered(m_notipBtn, this, [this] {
        // Stored before the event is raised, since a listener may tear the guide down in answer to
        // it.
        FileHandler::save(ISTIP, QStringLiteral("1"));
        raise(Mode::CLOSE);
    });
}

void Guidance::raise(const QString &type)
{
    ObjEvent event(type);
    dispatchEvent(event);
}

void Guidance::showPage(int index)
{
    // The arrows pass m_page plus or minus one unchecked. With seven pages, 0 to 6 are accepted,
    // and -1 or 7 changes nothing.
    if (!m_open || index < 0 || index >= PAGES)
        return;
    m_page = index;
    m_pageMc->setCurrentFrame(index);
    loadVoice();
    m_leftBtn->setEnabled(m_page > 0);
    m_rightBtn->setEnabled(m_page < PAGES - 1);
}

void Guidance::loadVoice()
{
    stopVoice();
    if (!m_open)
        return;
    if (m_loading)
        m_loading->deleteLater();
    // Each load remembers its own number. If page 2 loads as number 5 and the pupil turns to page
    // 3, which takes number 6, the late voice finds 5 against 6 and stays silent.
    const quint64 serial = ++m_voiceSerial;
    const int page = m_page;
    Sound *sound = Services::sound().load(
        Services::storage().installPath(QStringLiteral("sound/") + voices().at(page)), this);
    m_loading = sound;
    connect(sound, &Sound::loaded, this, [this, sound, serial, page] {
        // A page left before its voice came, or a closed guide, stays silent.
        if (!m_open || serial != m_voiceSerial || page != m_page)
            return;
        stopVoice();
        m_sound = sound;
        // The sound now belongs to m_sound, which stopVoice releases; left in m_loading as well,
        // it would be treated as an unfinished load.
        m_loading.clear();
        m_playing = Services::sound().play(sound, 0, 1, 1.0, engine::media::SoundGroup::Effects);
    });
}

void Guidance::stopVoice()
{
    // The channel is stopped before the sound it plays is released.
    if (m_playing)
        m_playing->stop();
    m_playing.clear();
    if (m_sound)
        m_sound->deleteLater();
    m_sound.clear();
}

void Guidance::destroy()
{
    if (!m_open)
        return;
    m_open = false;
    stopVoice();
    if (m_loading)
        m_loading->deleteLater();
    m_loading.clear();
    // Releasing with deleteLater leaves a loading sound alive until the event loop runs, so its
    // number is outdated as well.
    ++m_voiceSerial;
    // The buttons' listeners belong to the guide and go with it; its skin goes with it too.
    dispose();
}
