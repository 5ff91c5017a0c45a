/*
 * Drives a movie clip from a playback bar with buttons, a progress fill, a draggable handle and
 * time texts. initMenu picks the timeline to control, wire connects the controls to it, and play
 * registers a frame callback that moves the fill and the time until pause, stop or the last frame.
 * removeListener undoes the wiring, while the next, previous, list and help buttons keep sending
 * their events to the player. m_wired and m_movie together decide whether the playback buttons
 * act.
 */
#include "overlay/MenuBar.h"

#include "overlay/Button.h"
#include "overlay/OverlayLibrary.h"
#include "tool/ZString.h"

#include "engine/anim/Juggler.h"
#include "engine/device/Device.h"
#include "engine/device/Lifecycle.h"
#include "engine/display/TextField.h"
#include "engine/movie/Timeline.h"
#include "engine/services/Services.h"

#include <cmath>

using engine::display::DisplayObject;
using engine::display::TouchEvent;
using engine::display::TouchPhase;
using engine::movie::Timeline;

namespace {

engine::anim::Juggler *juggler()
{
    return engine::anim::Juggler::main();
}

} // namespace

MenuBar::MenuBar(QObject *parent) : Sprite(parent)
{
    setName(QStringLiteral("menuBar"));
    m_skin = OverlayLibrary::createSkin(QStringLiteral("MenuBar"));
    m_skin->setName(QStringLiteral("skin"));
    addChild(m_skin);
    m_play = wrap(QStringLiteral("fl_playBtn"));
    m_pause = wrap(QStringLiteral("fl_pauseBtn"));
    m_stop = wrap(QStringLiteral("fl_stopBtn"));
    m_left = wrap(QStringLiteral("fl_leftBtn"));
    m_right = wrap(QStringLiteral("fl_rightBtn"));
    m_list = wrap(QStringLiteral("fl_listBtn"));
    m_help = wrap(QStringLiteral("fl_helpBtn"));
    m_currTxt = m_skin->child<engine::display::TextField>(QStringLiteral("fl_currTxt"));
    m_totalTxt = m_skin->child<engine::display::TextField>(QStringLiteral("fl_totalTxt"));
    m_proBar = m_skin->getChildByName(QStringLiteral("fl_proBar"));
    m_drapBtn = m_skin->getChildByName(QStringLiteral("fl_drapBtn"));
    if (m_proBar) {
        // The fill's own width, whatever scale the art gives it to start with.
        const double own = m_proBar->bounds(m_proBar).width();
        // A width of zero is not taken over, because setLinePortion and seekTo divide by
        // m_fillBaseWidth.
        if (own > 0)
            m_fillBaseWidth = own;
    }
    m_pause->setVisible(false);
    if (m_drapBtn) {
        // The handle ignores touches until wire has a clip for it to seek in.
        m_drapBtn->setTouchable(false);
        m_handleListener = m_drapBtn->addEventListener(
            TouchEvent::Touch, this, [this](engine::display::Event &e) { onHandleTouch(e); });
    }

    // Next, previous, list and help speak whether or not a clip is bound.
    connect(m_right, &Button::triggered, this, [this] { dispatchEventWith(NEXTMOVIE); });
    connect(m_left, &Button::triggered, this, [this] { dispatchEventWith(PREVMOVIE); });
    connect(m_list, &Button::triggered, this, [this] { dispatchEventWith(SHOWLIST); });
    connect(m_help, &Button::triggered, this, [this] { dispatchEventWith(SHOWHELP); });
    setLinePortion(0);
}

MenuBar::~MenuBar()
{
    stopUpdates();
}

Button *MenuBar::wrap(const QString &name)
{
    return new Button(m_skin->getChildByName(name), this);
}

// NaN and infinity count as 0, and other values are held between 0 and 1. On a track of 400 with a
// base width of 50, a portion of 0.25 gives a fill of 100 and a scaleX of 2; the handle is then
// centred on the fill's end.
void MenuBar::setLinePortion(double portion)
{
    portion = std::clamp(std::isfinite(portion) ? portion : 0.0, 0.0, 1.0);
    m_fillWidth = portion * kTrack;
    if (m_proBar)
        m_proBar->setScaleX(m_fillWidth / m_fillBaseWidth);
    if (m_proBar && m_drapBtn)
        m_drapBtn->setX(m_proBar->x() + m_fillWidth - m_drapBtn->width() / 2);
}

double MenuBar::linePortion() const
{
    return m_fillWidth / kTrack;
}

QString MenuBar::currentTimeText() const
{
    return m_currTxt ? m_currTxt->text() : QString();
}

QString MenuBar::totalTimeText() const
{
    return m_totalTxt ? m_totalTxt->text() : QString();
}

// A clip of more than 10 frames is controlled itself; otherwise its first direct child of more
// than 100 frames is. A one-frame clip with children of 80 and 250 frames yields the second child.
// If none qualifies, the bar stays unwired and its playback buttons do nothing.
void MenuBar::initMenu(Timeline *clip)
{
    if (m_wired)
        removeListener();
    m_movie = clip;
    setLinePortion(0);
    if (!clip)
        return;
    Timeline *controlled = nullptr;
    if (clip->totalFrames() > 10) {
        controlled = clip;
    } else {
        for (DisplayObject *child : clip->children()) {
            auto *t = qobject_cast<Timeline *>(child);
            if (t && t->totalFrames() > 100) {
                controlled = t;
                break;
            }
        }
    }
    if (!controlled)
        return;
    // frameRate reads m_movie and play needs m_wired, so the assignment and wire both come before
    // them.
    m_movie = controlled;
    wire();
    if (m_totalTxt)
        m_totalTxt->setText(ZString::switchDate(std::floor(controlled->totalFrames() / frameRate())));
    play();
}

double MenuBar::frameRate() const
{
    // The rate the engine plays the clip at: the one its movie declares.
    const double rate = m_movie && m_movie->runtime() ? m_movie->runtime()->frameRate() : 0;
    // The result is above zero in every case, so the time calculations can divide by it.
    return rate > 0 ? rate : 24;
}

// The connections are collected in m_connections so that removeListener can cut exactly these and
// leave the four permanent buttons connected.
void MenuBar::wire()
{
    m_wired = true;
    m_connections << connect(m_play, &Button::triggered, this, &MenuBar::play)
                  << connect(m_pause, &Button::triggered, this, &MenuBar::pause)
                  << connect(m_stop, &Button::triggered, this, &MenuBar::stop);
    // The platform's moves to the background and back, not the bus's "activate".
    if (engine::device::Lifecycle *life = engine::services::Services::device().lifecycle())
        m_connections << connect(life, &engine::device::Lifecycle::activated, this, &MenuBar::play)
                      << connect(life, &engine::device::Lifecycle::deactivated, this, &MenuBar::pause);
    setControlsEnabled(true);
    if (m_drapBtn)
        m_drapBtn->setTouchable(true);
}

// m_movie is left as it is; a caller that wants the clip forgotten clears it separately, as
// MediaClass::releaseBar does.
void MenuBar::removeListener()
{
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_wired = false;
    // Nothing of the bar may keep reading a clip the player is about to drop.
    stopUpdates();
    // Ending the drag here keeps a finger still on the handle from seeking after the clip is
    // released.
    m_dragging = false;
    setControlsEnabled(false);
    if (m_drapBtn)
        m_drapBtn->setTouchable(false);
    setLinePortion(0);
}

void MenuBar::setControlsEnabled(bool enabled)
{
    for (Button *b : {m_play, m_pause, m_stop})
        b->setEnabled(enabled);
}

// An m_update of 0 means that no callback is registered, and play relies on this to avoid adding a
// second one.
void MenuBar::stopUpdates()
{
    if (m_update && juggler())
        juggler()->cancel(m_update);
    m_update = 0;
}

void MenuBar::play()
{
    if (!m_wired || !m_movie)
        return;
    if (!m_update && juggler())
        m_update = juggler()->onFrame(this, [this](double) { onFrame(); });
    m_movie->play();
    m_pause->setVisible(true);
    m_play->setVisible(false);
}

void MenuBar::pause()
{
    if (!m_wired || !m_movie)
        return;
    stopUpdates();
    m_movie->stop();
    m_play->setVisible(true);
    m_pause->setVisible(false);
}

void MenuBar::stop()
{
    if (!m_wired || !m_movie)
        return;
    stopUpdates();
    // Frames count from 1, so this is the rewind to the start; the time shown is then 1 / 24
    // rounded down, which is 0.
    m_movie->gotoAndStop(1);
    setLinePortion(0);
    showCurrentTime();
    m_play->setVisible(true);
    m_pause->setVisible(false);
}

void MenuBar::showCurrentTime()
{
    if (m_currTxt && m_movie)
        m_currTxt->setText(ZString::switchDate(std::floor(m_movie->currentFrame() / frameRate())));
}

void MenuBar::onFrame()
{
    if (!m_movie) {
        stopUpdates();
        return;
    }
    // At least 1, so that an empty clip cannot cause a division by zero. Frame 60 of 240 gives a
    // portion of 0.25.
    const int total = std::max(1, m_movie->totalFrames());
    setLinePortion(double(m_movie->currentFrame()) / total);
    showCurrentTime();
    // Reaching the last frame rewinds the clip and brings the play button back, so playback does
    // not loop.
    if (m_movie->currentFrame() >= total)
        stop();
}

// A drag can begin only while a clip is wired; moves and releases count only while m_dragging is
// set. Half the handle's width is subtracted so that its centre, not its left edge, follows the
// finger.
void MenuBar::onHandleTouch(engine::display::Event &event)
{
    auto *touch = dynamic_cast<TouchEvent *>(&event);
    if (!touch || !m_drapBtn || !m_proBar)
        return;
    if (touch->phase() == TouchPhase::Began) {
        if (!m_wired || !m_movie)
            return;
        m_dragging = true;
        seekTo(touch->location(m_skin).x() - m_drapBtn->width() / 2);
        return;
    }
    if (!m_dragging)
        return;
    if (touch->phase() == TouchPhase::Moved) {
        seekTo(touch->location(m_skin).x() - m_drapBtn->width() / 2);
        return;
    }
    // A release anywhere ends the drag; the fill meets the handle once more, with no jump.
    m_dragging = false;
    setLinePortion((m_drapBtn->x() - m_proBar->x() + m_drapBtn->width() / 2) / kTrack);
}

// Turns a handle position into a frame. With the bar at x = 100, a handle 20 wide and a track of
// 400, x is held between 90 and 490; 190 gives a fill of 100, a quarter of the track, which is
// frame 60 of 240. The far left would give frame 0 and is raised to 1.
void MenuBar::seekTo(double handleX)
{
    const double left = m_proBar->x() - m_drapBtn->width() / 2;
    handleX = std::clamp(handleX, left, left + kTrack);
    m_drapBtn->setX(handleX);
    const double fill = handleX - m_proBar->x() + m_drapBtn->width() / 2;
    m_fillWidth = fill;
    m_proBar->setScaleX(fill / m_fillBaseWidth);
    const int total = m_movie->totalFrames();
    const int frame = std::max(1, int(std::floor(fill / kTrack * total)));
    // The clip goes on playing or stays stopped, whichever it was doing before the seek.
    if (m_movie->isPlaying())
        m_movie->gotoAndPlay(frame);
    else
        m_movie->gotoAndStop(frame);
    showCurrentTime();
}

void MenuBar::destroy()
{
    // stop does nothing once m_wired is false, so the rewind has to come before removeListener.
    if (m_movie && m_wired)
        stop();
    removeListener();
    m_movie.clear();
    for (Button *b : {m_play, m_pause, m_stop, m_left, m_right, m_list, m_help})
        b->destroy();
    if (m_drapBtn)
        m_drapBtn->removeEventListener(TouchEvent::Touch, m_handleListener);
    removeFromParent(false);
    dispose();
}
