/*
 * Runs one recording from its delayed start to its end, keeping the microphone and the skin's
 * progress bar in step. open() schedules start(), whose tween is also the timer that calls
 * stopAtTheEnd(). The owner then calls finish() or cancel(), and both drop the pending timers and
 * set m_ended. m_recording tells whether the microphone still has to be stopped, and m_samples
 * keeps the audio between a timed stop and finish().
 */
#include "comp/studyCircle/VoiceBar.h"

#include "Global.h"
#include "comp/studyCircle/VoiceWav.h"

#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "engine/display/Event.h"
#include "engine/media/Microphone.h"

using engine::anim::Juggler;
using engine::anim::Tweener;

VoiceBar::VoiceBar(engine::display::Sprite *skin, engine::media::Microphone &microphone, QObject *parent)
    : QObject(parent), m_skin(skin), m_microphone(microphone)
{
    if (!skin)
        return;
    m_txt = skin->child<engine::display::TextField>(QStringLiteral("txt"));
    m_red = skin->getChildByName(QStringLiteral("red"));
    m_bar = skin->getChildByName(QStringLiteral("proBar"));
    m_cancel = skin->child<engine::display::Button>(QStringLiteral("cancelBtn"));
    // Read before open() sets the width to 0, because start() grows the bar back to this value.
    if (m_bar)
        m_fullWidth = m_bar->width();
    if (m_red)
        m_red->setVisible(false);
    if (m_txt) {
        m_txt->setFontName(Global::fontName);
        m_txt->setText(RECORDING);
    }
    if (m_cancel)
        m_cancel->addEventListener(engine::display::Button::Triggered, this,
                                   [this](engine::display::Event &) { emit cancelled(); });
}

VoiceBar::~VoiceBar()
{
    cancel();
}

void VoiceBar::open()
{
    if (m_bar)
        m_bar->setWidth(0);
    if (Juggler *juggler = Juggler::main())
        juggler->delayedCall(this, START_DELAY, [this] { start(); });
}

void VoiceBar::start()
{
    // A bar already finished or cancelled must not turn the microphone on.
    if (m_ended)
        return;
    m_recording = m_microphone.start();
    // With no recording there is no timer either, and finish() will return nothing.
    if (!m_recording)
        return;
    if (m_bar)
        Tweener::to(m_bar, MAX_SECONDS, {{"width", m_fullWidth}},
                    {engine::anim::Ease::Linear, 0, [this] { stopAtTheEnd(); }});
    else if (Juggler *juggler = Juggler::main())
        juggler->delayedCall(this, MAX_SECONDS, [this] { stopAtTheEnd(); });
}

void VoiceBar::stopAtTheEnd()
{
    if (!m_recording)
        return;
    m_samples = m_microphone.stop();
    m_recording = false;
    m_done = true;
    if (m_red)
        m_red->setVisible(true);
    if (m_txt)
        m_txt->setText(DONE);
}

void VoiceBar::stopGrowing()
{
    if (m_bar)
        Tweener::killTweensOf(m_bar);
    if (Juggler *juggler = Juggler::main())
        juggler->cancelAll(this);
}

std::optional<QByteArray> VoiceBar::finish()
{
    // Timers go first, so stopAtTheEnd() cannot run on a bar that has ended.
    stopGrowing();
    m_ended = true;
    // After a timed stop this is skipped: m_samples already holds the audio.
    if (m_recording) {
        m_samples = m_microphone.stop();
        m_recording = false;
    }
    const bool any = !m_samples.empty();
    const QByteArray wav = any ? VoiceWav::fromSamples(m_samples) : QByteArray();
    m_samples.clear();
    if (!any)
        return std::nullopt;
    return wav;
}

void VoiceBar::cancel()
{
    stopGrowing();
    m_ended = true;
    // The destructor also comes here after finish(); m_recording is then false and the microphone
    // is left alone.
    if (m_recording)
        m_microphone.cancel();
    m_recording = false;
    m_samples.clear();
}
