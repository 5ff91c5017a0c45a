/*
 * Loads a lesson movie into the panel's window and ties the panel's controls to the movie's first
 * child clip. onLoaded() decides the route: a movie that cannot be scripted is only fitted and
 * shown, or cancelled, while a scriptable one is placed, gets its listeners from attachControls()
 * and is then driven. While it plays, the frame handler calls progress(), which moves the bar's
 * fill; a press on the bar stops that handler until the release, so only the pointer moves the
 * fill. The listeners hang on one context object, so deleting it detaches them together.
 */
#include "templates/quiz/SwfMoive.h"

#include "templates/LessonLoads.h"
#include "templates/TemplateBase.h"
#include "templates/quiz/QuizLook.h"

#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/Sprite.h"
#include "engine/movie/MovieLoader.h"
#include "engine/movie/Timeline.h"

#include <algorithm>
#include <cmath>

using engine::anim::Tweener;
using engine::display::DisplayObject;
using engine::display::Event;
using engine::display::MouseEvent;
using engine::movie::Timeline;

SwfMoive::SwfMoive(Timeline *panel, Variant variant, LessonMovieLoad *load)
    : QObject(panel), m_variant(variant), m_panel(panel), m_load(load)
{
    m_mask = panel->getChildByName(QStringLiteral("maskShape"));
    m_playBtn = panel->getChildByName(QStringLiteral("playBtn"));
    m_stopBtn = panel->getChildByName(QStringLiteral("stopBtn"));
    m_tzBtn = panel->getChildByName(QStringLiteral("tzBtn"));
    m_upBtn = panel->getChildByName(QStringLiteral("upBtn"));
    m_timeLine = panel->child<engine::display::Sprite>(QStringLiteral("timeLine"));
    m_line = m_timeLine ? m_timeLine->getChildByName(QStringLiteral("_line")) : nullptr;
    m_sc = panel->child<engine::display::Sprite>(QStringLiteral("sc"));
    if (auto *overlay = panel->child<engine::display::Sprite>(QStringLiteral("shape2"))) {
        overlay->setMouseEnabled(false);
        overlay->setMouseChildren(false);
    }
    if (m_timeLine)
        m_timeLine->setHandCursor(true);
    if (m_load)
        m_load->setAsCurrent(false); // a plain load: an older movie is shown, not driven
    // The panel's own runtime supplies the clock if it has one; otherwise the main juggler does.
    engine::anim::Juggler *juggler = panel->runtime() && panel->runtime()->juggler()
                                         ? panel->runtime()->juggler()
                                         : engine::anim::Juggler::main();
    m_frames = new FrameHandler(this, juggler, [this] { progress(); });
}

// Maps a bar position to a frame: of 200 frames, x 153.5 is half of 307 and gives 100, x 0 gives 0
// and is raised to 1, and x 400 is held at 200. The inner max keeps the upper bound at 1 or more,
// since clamp needs its bounds in order even when there are no frames.
int SwfMoive::frameFor(double x, int totalFrames)
{
    const int f = int(x / kLineLength * totalFrames);
    return std::clamp(f, 1, std::max(1, totalFrames));
}

// The fill is slid in from the left instead of being stretched: frame 50 of 200 gives 76.75 - 307
// = -230.25, and the last frame gives 0, a full bar. With no frames the bar is empty and the
// division is skipped.
double SwfMoive::lineX(int frame, int totalFrames)
{
    return totalFrames > 0 ? double(frame) / totalFrames * kLineLength - kLineLength : -kLineLength;
}

bool SwfMoive::isProgressOn() const
{
    return m_frames && m_frames->isOn();
}

void SwfMoive::setUrl(const QString &url)
{
    if (!m_load)
        return;
    m_load->start(
        url, [this](engine::movie::MovieLoader *loader) { onLoaded(loader); }, [] {});
}

void SwfMoive::onLoaded(engine::movie::MovieLoader *loader)
{
    Timeline *root = loader->content();
    // The window shape is needed as well as the movie, because its position and size place the
    // root and its child index sets the depth.
    if (!root || !m_panel || !m_mask)
        return;
    if (!loader->scriptable()) {
        // An older movie runs by itself, uncontrolled. The Chinese template does not show one,
        // nor let it run unseen with its sound.
        if (m_variant == Variant::MathTraining)
            fitOldMovie(loader);
        else if (m_load)
            m_load->cancel();
        return;
    }
    show(root);
    if (m_variant == Variant::MathTraining) {
        fitMath(root);
    } else {
        root->setPosition(m_mask->x(), m_mask->y());
        root->setScale(kTutoringScale);
    }
    // A root whose first child is not a timeline gives the controls nothing to drive: it is
    // shown as it runs by itself.
    m_swf = root->numChildren() > 0 ? qobject_cast<Timeline *>(root->getChildAt(0)) : nullptr;
    if (!m_swf)
        return;
    attachControls();
    m_totalFrame = m_swf->totalFrames();
    // The click relies on the step listeners that attachControls() has just added; step 3 means
    // volume 0.6 with s1 to s3 lit.
    if (m_sc)
        QuizLook::click(m_sc->getChildByName(QStringLiteral("s3")));
    if (m_variant == Variant::MathTraining)
        m_swf->play();
}

void SwfMoive::show(DisplayObject *root)
{
    // just above the window: the frame over it and the controls stay on top, also of a movie
    // that the Chinese template shows unmasked and larger than the window
    m_panel->addChildAt(root, m_panel->getChildIndex(m_mask) + 1);
    m_shown = root;
}

// Fits by height first and centres across the window; only a movie still too wide is refitted by
// width. In a 400 x 300 window a 1000 x 500 movie first becomes 600 x 300, then 406 x 203, and is
// set 54.5 below the window's top. Each time one side is set, the other scale is copied from it to
// keep the proportions.
void SwfMoive::fitMath(DisplayObject *root)
{
    root->setHeight(m_mask->height());
    root->setScaleX(root->scaleY());
    root->setY(m_mask->y());
    root->setX(m_mask->x() + (m_mask->width() - root->width()) / 2);
    if (root->width() > m_mask->width()) {
        root->setWidth(m_mask->width() + 6);
        root->setScaleY(root->scaleX());
        root->setX(m_mask->x() + 2);
        root->setY(m_mask->y() + (m_mask->height() - root->height()) / 2 + 6);
    }
    root->setMask(m_mask);
}

void SwfMoive::fitOldMovie(engine::movie::MovieLoader *loader)
{
    Timeline *root = loader->content();
    // The stage size declared by the movie sets scale and centring, not the measured size of its
    // content. A declared height of 670 gives scale 0.5; a height of 0 or less would make the
    // division meaningless, so nothing is shown then.
    const double declaredW = loader->stageWidth(), declaredH = loader->stageHeight();
    if (declaredH <= 0)
        return;
    show(root);
    m_mask->setHeight(kOldMovieHeight);
    const double scale = kOldMovieHeight / declaredH;
    root->setScale(scale);
    root->setY(m_mask->y());
    root->setX(m_mask->x() + (m_mask->width() - declaredW * scale) / 2);
    root->setMask(m_mask);
}

// Starts from a clean slate: a release listener or wiring left from an earlier load is dropped
// first, so that one click is not handled twice.
void SwfMoive::attachControls()
{
    disarmRelease();
    delete m_wiring.data();
    m_wiring = new QObject(this);
    if (m_timeLine)
        m_timeLine->addEventListener(MouseEvent::MouseDown, m_wiring,
                                     [this](Event &e) { onBarPress(static_cast<MouseEvent &>(e)); });
    auto onClick = [this](DisplayObject *o, void (SwfMoive::*fn)()) {
        if (o)
            o->addEventListener(MouseEvent::Click, m_wiring, [this, fn](Event &) { (this->*fn)(); });
    };
    onClick(m_tzBtn, &SwfMoive::onRewind);
    onClick(m_playBtn, &SwfMoive::onPlay);
    onClick(m_stopBtn, &SwfMoive::onPause);
    // the first release after the load, wherever it happens, sets the lesson playing
    armRelease();
    m_frames->start();
    if (!m_sc)
        return;
    for (int n = 1; n <= 5; ++n) {
        DisplayObject *step = m_sc->getChildByName(QStringLiteral("s%1").arg(n));
        if (!step)
            continue;
        step->setHandCursor(true);
        step->addEventListener(MouseEvent::Click, m_wiring, [this, step](Event &) {
            // the step's number is the digit of its name
            const int n = step->name().mid(1).toInt();
            if (n >= 1 && n <= 5)
                onStep(n);
        });
    }
}

void SwfMoive::progress()
{
    if (!m_swf)
        return;
    // At the last frame the clip and this handler both stop, so the lesson does not loop. The fill
    // is still updated below and ends at 0, the full bar.
    if (m_swf->currentFrame() >= m_totalFrame) {
        m_swf->stop();
        m_frames->stop();
        if (m_playBtn)
            m_playBtn->setVisible(true);
    }
    if (m_line)
        m_line->setX(lineX(m_swf->currentFrame(), m_totalFrame));
}

double SwfMoive::barX(const MouseEvent &e) const
{
    return m_timeLine ? e.location(m_timeLine).x() : 0;
}

// Begins a seek. Any earlier move listener is deleted first, so a second press without a release
// in between does not leave two. The handler is stopped so that progress() does not pull the fill
// away from the pointer, and the pressed x is kept for onRelease() to tell a tap from a drag.
void SwfMoive::onBarPress(MouseEvent &e)
{
    delete m_following.data();
    // As a child of the wiring, the move listener's context also goes when the wiring is deleted
    // in mid-seek.
    m_following = new QObject(m_wiring);
    m_timeLine->addEventListener(MouseEvent::MouseMove, m_following,
                                 [this](Event &ev) { onBarMove(static_cast<MouseEvent &>(ev)); });
    armRelease();
    m_frames->stop();
    m_ctX = barX(e);
}

// Puts the fill's right end under the pointer, x 100 giving -207, and shows the matching frame
// without playing on.
void SwfMoive::onBarMove(MouseEvent &e)
{
    const double x = barX(e);
    if (m_line)
        m_line->setX(x - kLineLength);
    m_swf->gotoAndStop(frameFor(x, m_totalFrame));
}

void SwfMoive::armRelease()
{
    if (m_releaseId)
        return; // one listener, however often it is asked for
    m_releaseOn = QuizLook::stageTop(m_panel);
    if (!m_releaseOn)
        return;
    m_releaseId = m_releaseOn->addEventListener(
        MouseEvent::MouseUp, m_wiring, [this](Event &e) { onRelease(static_cast<MouseEvent &>(e)); });
}

void SwfMoive::disarmRelease()
{
    if (m_releaseId && m_releaseOn)
        m_releaseOn->removeEventListener(MouseEvent::MouseUp, m_releaseId);
    m_releaseId = 0;
    m_releaseOn = nullptr;
}

// Ends a seek, or serves as the first release after a load. A release at the pressed x is a tap
// and plays from the frame at that spot. After a drag the clip is already at its frame from
// onBarMove() and just plays on, unless it stands at its end. Before any press m_ctX is empty, so
// the first release simply starts the lesson.
void SwfMoive::onRelease(MouseEvent &e)
{
    delete m_following.data();
    // The listener serves one release only; the next press on the bar arms it again.
    disarmRelease();
    m_frames->start();
    const double x = barX(e);
    if (m_ctX && x == *m_ctX) {
        if (m_line)
            m_line->setX(x - kLineLength);
        m_swf->gotoAndPlay(frameFor(x, m_totalFrame));
    } else {
        if (m_swf->currentFrame() >= m_totalFrame) {
            if (m_playBtn)
                m_playBtn->setVisible(true);
            return;
        }
        m_swf->play();
    }
    showPlaying(true);
}

void SwfMoive::showPlaying(bool playing)
{
    if (m_playBtn)
        m_playBtn->setVisible(!playing);
    if (m_stopBtn)
        m_stopBtn->setVisible(playing);
}

void SwfMoive::onPlay()
{
    // played past its end, the lesson goes on at its first frame
    if (m_swf->currentFrame() >= m_totalFrame)
        m_swf->gotoAndPlay(1);
    else
        m_swf->play();
    m_frames->start();
    showPlaying(true);
}

void SwfMoive::onPause()
{
    m_swf->stop();
    m_frames->stop();
    showPlaying(false);
}

// The fill is emptied by hand because the handler that would move it has been stopped.
void SwfMoive::onRewind()
{
    m_swf->gotoAndStop(1);
    m_frames->stop();
    if (m_line)
        m_line->setX(-kLineLength);
    showPlaying(false);
}

// Lights steps 1 to n and sets the volume to n * 0.2, so step 3 gives 0.6 and step 5 gives 1.
// Choosing step 1 when it is already the current step mutes instead, which m_ctSound makes it
// possible to tell.
void SwfMoive::onStep(int n)
{
    auto fade = [](DisplayObject *o, double alpha) {
        if (o)
            Tweener::to(o, 0.5, {{"alpha", alpha}});
    };
    auto step = [this](int i) { return m_sc->getChildByName(QStringLiteral("s%1").arg(i)); };
    if (n == 1 && m_ctSound == 1) {
        m_volume = 0;
        fade(step(1), 0);
    } else {
        for (int i = 1; i <= 5; ++i)
            fade(step(i), i <= n ? 1 : 0);
        m_volume = n * 0.2;
    }
    m_ctSound = n;
    if (m_swf)
        Tweener::to(m_swf, 0.4, {{"soundVolume", m_volume}});
}

// Detaches before it unloads: handler and listeners go first, so that no callback reaches a clip
// that is being taken down.
void SwfMoive::destroy()
{
    if (m_frames)
        m_frames->stop();
    disarmRelease();
    delete m_wiring.data(); // the bar's, the buttons' and the steps' listeners
    // A volume tween from onStep() may still be running on the clip; it is ended while the pointer
    // to the clip is still at hand.
    if (m_swf)
        Tweener::killTweensOf(m_swf);
    m_swf = nullptr;
    m_shown = nullptr;
    if (m_load) {
        m_load->cancel(); // unloads the movie with its sounds and timelines
        delete m_load.data();
    }
}
