/*
 * Runs a video reading lesson: an intro clip plays while the lesson movie loads, and a menu then
 * gives play, stop, seek, volume and the sentence list. onBuilt() finds the parts, init() wires
 * them on first reaching the stage, and onInitFlash() starts the intro and the load, which may end
 * in either order. Clicks on the controls go through clickHandler(), which chooses by the object's
 * name, while frameUpdate() copies the movie's frame to the bar and the clock. The frame of the
 * play button serves as the playing state, and m_isClick tells whether the menu is open.
 */
#include "templates/SJKWLD/SJKWLD_Main.h"

#include "templates/LessonLoads.h"
#include "templates/SJKWLD/BoxMask.h"
#include "templates/SJKWLD/Cartoon.h"
#include "templates/SJKWLD/LessonBox.h"
#include "templates/kit/BitmapDraw.h"
#include "templates/kit/ToolTip.h"

#include "engine/anim/Tween.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/movie/MovieLoader.h"
#include "engine/movie/MovieRuntime.h"
#include "engine/movie/MovieSounds.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcVideo, "qx.templates")

using engine::anim::Ease;
using engine::anim::Tweener;
using engine::display::DisplayObject;
using engine::display::Event;
using engine::display::MouseEvent;

namespace {

constexpr double kMeterHeight = 34;

} // namespace

SJKWLD_Main::SJKWLD_Main() = default;

SJKWLD_Main::~SJKWLD_Main()
{
    release();
}

QString SJKWLD_Main::toTime(int frames, double frameRate)
{
    // Written as a negation so that NaN also falls back to 12. At that rate 900 frames are 75
    // seconds, shown as 01:15.
    if (!(frameRate > 0))
        frameRate = 12;
    // A negative frame count is taken as 0, and a started second is not counted until it is full.
    const qint64 seconds = qint64(std::max(0, frames) / frameRate);
    const qint64 minutes = seconds / 60;
    const qint64 rest = seconds % 60;
    return (minutes < 10 ? QStringLiteral("0") : QString()) + QString::number(minutes) + QLatin1Char(':') +
           QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
}

void SJKWLD_Main::onBuilt()
{
    m_introView = child<engine::movie::Timeline>(QStringLiteral("startCartoon"));
    if (m_introView)
        m_cartoon = new Cartoon(m_introView);
    m_titleK = getChildByName(QStringLiteral("titleK"));
    m_title = qobject_cast<engine::display::TextField *>(getChildByName(QStringLiteral("titleK.txt")));
    m_alphaMask = getChildByName(QStringLiteral("alphaMask"));
    m_playBtn = child<engine::movie::Timeline>(QStringLiteral("playBtn"));
    m_playBtnObj = m_playBtn.data();
    m_ceaseBtn = getChildByName(QStringLiteral("ceaseBtn"));
    m_volume = child<engine::movie::Timeline>(QStringLiteral("volume"));
    m_volumeObj = m_volume.data();
    m_showRead = getChildByName(QStringLiteral("showRead"));
    m_movieLine = getChildByName(QStringLiteral("movieLine"));
    m_line = getChildByName(QStringLiteral("movieLine.line"));
    m_boll = getChildByName(QStringLiteral("movieLine.boll"));
    m_txtBox = getChildByName(QStringLiteral("txtBox"));
    m_currTxt = qobject_cast<engine::display::TextField *>(getChildByName(QStringLiteral("txtBox.currTxt")));
    m_totalTxt =
        qobject_cast<engine::display::TextField *>(getChildByName(QStringLiteral("txtBox.totalTxt")));
    // The order matters: init() pairs these with the tips by index, and a part that the skin lacks
    // stays as a null entry so that the others keep their place.
    m_targetArr = {m_playBtnObj, m_ceaseBtn, m_volumeObj, m_showRead, m_movieLine};

    // m_calls holds the template's delayed calls, so that stopOwnSteps() can cancel them together;
    // m_wiring holds its event listeners.
    m_calls = new QObject(this);
    m_wiring = new QObject(this);
    m_introWatch = new FrameHandler(this, juggler(), [this] { checkIntro(); });
    m_update = new FrameHandler(this, juggler(), [this] { frameUpdate(); });

    // The dim layer takes no clicks until the intro is over. A click on it leads to showMenu(),
    // which cancels the delayed calls that finish the intro.
    if (m_alphaMask)
        m_alphaMask->setMouseEnabled(false);
    for (DisplayObject *o : {m_txtBox.data(), m_titleK.data(), m_movieLine.data()})
        if (o)
            o->setVisible(false);
    if (m_playBtn)
        m_playBtn->gotoAndStop(1);
    if (m_volume)
        m_volume->gotoAndStop(1);
    addEventListener(AddedToStage, m_wiring, [this](Event &) { init(); });
}

bool SJKWLD_Main::isUpdating() const
{
    return m_update && m_update->isOn();
}

void SJKWLD_Main::init()
{
    // The template may reach the stage more than once; a second wiring would make each click act
    // twice.
    if (m_stage)
        return; // once
    m_stage = stageRoot();
    m_introWatch->start();
    if (m_line) {
        m_line->setMouseEnabled(false);
        m_line->setWidth(0);
    }
    if (m_movieLine)
        m_movieLine->setY(LINE_INIT_Y);
    if (m_alphaMask)
        m_alphaMask->setAlpha(0);
    ToolTip::setStage(m_stage);
    for (int i = 0; i < m_targetArr.size(); ++i) {
        DisplayObject *o = m_targetArr[i];
        if (!o)
            continue;
        o->setVisible(false);
        o->setAlpha(0);
        o->setHandCursor(true);
        // the timeline's knob takes its own presses
        if (auto *s = qobject_cast<engine::display::Sprite *>(o); s && o != m_movieLine)
            s->setMouseChildren(false);
        o->addEventListener(MouseEvent::RollOver, m_wiring, [this, o](Event &) { hoverIn(o); });
        o->addEventListener(MouseEvent::RollOut, m_wiring, [this, o](Event &) { hoverOut(o); });
        o->addEventListener(MouseEvent::Click, m_wiring, [this, o](Event &e) {
            // The knob jumps to the click first, because the seek in clickHandler() reads its
            // target from the knob. A click left of the bar counts as 0, one beyond its right end
            // as LINE_WIDTH.
            if (o == m_movieLine && m_boll && m_movieLine) {
                const double x = static_cast<MouseEvent &>(e).location(m_movieLine).x();
                m_boll->setX(std::clamp(x, 0.0, LINE_WIDTH));
            }
            clickHandler(o);
        });
        if (i < tips.size() && o != m_movieLine)
            ToolTip::BindDO(o, tips[i]);
    }
    if (m_volumeObj) {
        m_volumeObj->addEventListener(MouseEvent::RollOver, m_wiring, [this](Event &) {
            // The wheel is heard on the whole stage, but only while the pointer is over the volume
            // control: m_wheel holds that listener and goes on roll-out. Deleting an old one first
            // keeps a repeated roll-over from counting each turn of the wheel twice.
            delete m_wheel.data();
            m_wheel = new QObject(m_wiring);
            if (m_stage)
                m_stage->addEventListener(MouseEvent::MouseWheel, m_wheel, [this](Event &e) {
                    onWheel(static_cast<MouseEvent &>(e).delta());
                });
        });
        m_volumeObj->addEventListener(MouseEvent::RollOut, m_wiring,
                                      [this](Event &) { delete m_wheel.data(); });
    }
    if (m_boll)
        m_boll->addEventListener(MouseEvent::MouseDown, m_wiring, [this](Event &) { knobDown(); });
    if (m_txtBox)
        m_txtBox->setY(TIME_INIT_Y);
}

void SJKWLD_Main::onInitFlash(const QString &data)
{
    const QJsonObject lesson = parseData(data);
    // the lesson's title only: its address stays out of the log
    qCDebug(lcVideo).noquote() << QStringLiteral("视频朗读:")
                               << lesson.value(QStringLiteral("title")).toString();
    if (m_introView)
        m_introView->play();
    if (m_title)
        m_title->setText(lesson.value(QStringLiteral("title")).toString());
    if (m_titleK)
        m_titleK->setVisible(true);
    m_load = newMovieLoad();
    // a lesson that does not load leaves the intro's end without a bar
    m_load->start(
        lesson.value(QStringLiteral("url")).toString(),
        [this](engine::movie::MovieLoader *loader) { lessonArrived(loader); }, [] {});
}

void SJKWLD_Main::after(double seconds, std::function<void()> fn)
{
    // Without a juggler the call is dropped and `fn` does not run.
    if (engine::anim::Juggler *j = juggler())
        j->delayedCall(m_calls, seconds, std::move(fn));
}

void SJKWLD_Main::fade(DisplayObject *o, double seconds, double alpha, double delay, bool elastic)
{
    if (!o)
        return;
    // An object is shown before it fades in but hidden only once it has faded out. The guard
    // covers an object that is destroyed before its tween completes.
    if (alpha > 0)
        o->setVisible(true);
    QPointer<DisplayObject> guard(o);
    Tweener::to(
        o, seconds, {{"alpha", alpha}},
        {.ease = elastic ? Ease::ElasticOut : Ease::Linear, .delay = delay, .onComplete = [guard, alpha] {
             if (guard && alpha <= 0)
                 guard->setVisible(false);
         }});
}

void SJKWLD_Main::checkIntro()
{
    if (!m_cartoon || !m_cartoon->reachedFirstLabel())
        return;
    // The watch runs on each frame, so it stops itself here; otherwise the steps below would be
    // scheduled again on the next frame.
    m_introWatch->stop();
    fade(m_cartoon->maskII(), 1, 0, 0, false);
    // The cover fades during the first second, the zoom runs from 1 to 2.5 seconds, and at 3
    // seconds the intro is hidden and the controls take over.
    after(1, [this] {
        if (m_cartoon && m_cartoon->swfBox())
            Tweener::to(m_cartoon->swfBox(), 1.5, {{"x", -2015.1}, {"y", -595.45}, {"scale", 2.6}});
    });
    after(3, [this] {
        if (m_introView)
            m_introView->setVisible(false);
        if (m_alphaMask)
            m_alphaMask->setMouseEnabled(true);
        if (m_txtBox)
            m_txtBox->setVisible(true);
        // as a click on the dim layer, which answers only once the lesson is there
        if (m_lessonReady)
            showMenu();
        // This comes after showMenu(), which kills the template's running tweens and would take
        // this fade with them. It is also the one place where the bar is made visible; showMenu()
        // only slides it.
        fade(m_movieLine, 0.6, 1, 0, false);
    });
}

void SJKWLD_Main::lessonArrived(engine::movie::MovieLoader *loader)
{
    engine::movie::Timeline *lesson = loader ? loader->content() : nullptr;
    // A movie without content leaves m_lessonReady false, so the intro ends without opening the
    // menu.
    if (!lesson)
        return;
    if (m_titleK) {
        m_titleK->addEventListener(MouseEvent::RollOver, m_wiring, [this](Event &) {
            Tweener::to(m_titleK, 0.5, {{"y", TITLE_OVER_Y}});
        });
        m_titleK->addEventListener(MouseEvent::RollOut, m_wiring, [this](Event &) {
            Tweener::to(m_titleK, 0.5, {{"y", TITLE_Y}});
        });
    }
    if (m_alphaMask) {
        m_alphaMask->addEventListener(MouseEvent::Click, m_wiring, [this](Event &) { showMenu(); });
        m_alphaMask->setHandCursor(true);
    }
    m_movie = lesson;
    // Index 0 puts the lesson beneath the controls and the dim layer.
    addChildAt(lesson, 0);
    lesson->gotoAndStop(1);
    const engine::movie::Properties props = lesson->symbolProperties();
    // The lesson keeps to its own rate on its own clock; the app's display rate stays as it is.
    const double rate = props.value(QStringLiteral("__frameRate")).toDouble();
    // A missing rate reads as 0. That, or a rate above 120, leaves the movie's clock alone, and
    // the rate it already runs at is used to turn frames into time.
    if (rate > 0 && rate <= 120) {
        m_rate = rate;
        if (lesson->runtime())
            lesson->runtime()->setFrameRate(rate);
    } else if (lesson->runtime()) {
        m_rate = lesson->runtime()->frameRate();
    }
    const QVariant txts = props.value(QStringLiteral("txts"));
    // The sentence list exists only for a lesson that carries texts; the sounds belong to them by
    // position, the first sound to the first text.
    if (txts.typeId() == QMetaType::QVariantList) {
        QStringList lines;
        for (const QVariant &v : txts.toList())
            lines << v.toString();
        QList<SentenceSound> sounds;
        for (const QVariant &v : props.value(QStringLiteral("sounds")).toList())
            sounds.append({lesson, v.toString()});
        auto *view = runtime() ? qobject_cast<engine::movie::Timeline *>(
                                     runtime()->createByLinkage(QStringLiteral("LessonBox")))
                               : nullptr;
        if (view) {
            view->setName(QStringLiteral("lessonRead"));
            m_lessonRead = new LessonBox(view, sounds, lines);
            // the middle of the stage, in the template's own space (the host scales and moves it)
            const QPointF centre =
                m_stage ? globalToLocal(m_stage->localToGlobal(
                              QPointF(m_stage->stage()->width() / 2, m_stage->stage()->height() / 2)))
                        : QPointF(480, 240);
            view->setPosition(centre.x(), centre.y());
            // The view is added only after LessonBox has set its listener, because the rows are
            // built when the view arrives on the stage.
            addChild(view);
            if (DisplayObject *close = m_lessonRead->closeBtn()) {
                close->setHandCursor(true);
                close->addEventListener(MouseEvent::Click, m_wiring,
                                        [this, close](Event &) { clickHandler(close); });
                close->addEventListener(MouseEvent::RollOver, m_wiring,
                                        [this, close](Event &) { hoverIn(close); });
                close->addEventListener(MouseEvent::RollOut, m_wiring,
                                        [this, close](Event &) { hoverOut(close); });
            }
        }
        if (m_totalTxt)
            m_totalTxt->setText(toTime(lesson->totalFrames(), m_rate));
    } else if (m_showRead) {
        // Without texts there is nothing to list, so the button goes, and its tooltip is unbound
        // while the button still exists.
        ToolTip::LooseDO(m_showRead);
        m_showRead->removeFromParent(true);
        m_showRead = nullptr;
    }
    // checkIntro() reads this at the end of the intro. A lesson that arrives later does not open
    // the menu by itself; a click on the dim layer does.
    m_lessonReady = true;
}

void SJKWLD_Main::stopOwnSteps()
{
    // Only what is the template's: the host and the rest of the app keep their tweens.
    QList<QObject *> all = findChildren<QObject *>();
    all.prepend(this);
    for (QObject *o : std::as_const(all))
        Tweener::killTweensOf(o);
    if (engine::anim::Juggler *j = juggler())
        j->cancelAll(m_calls);
}

void SJKWLD_Main::showMenu()
{
    // Steps still running from the last toggle are ended first; otherwise a late fade-out could
    // hide a control that has just been shown.
    stopOwnSteps();
    const QList<DisplayObject *> controls = {m_playBtnObj, m_ceaseBtn, m_volumeObj, m_showRead};
    if (m_isClick) {
        // The menu closes from the last control to the first: the read button starts at 0.1
        // seconds and the play button at 0.4. The play button is gone at 0.7, just when the bar
        // starts to slide away.
        const double delays[] = {0.4, 0.3, 0.2, 0.1};
        for (int i = 0; i < controls.size(); ++i)
            fade(controls[i], 0.3, 0, delays[i], false);
        if (m_movieLine)
            Tweener::to(m_movieLine, 0.5, {{"y", LINE_INIT_Y}}, {.delay = 0.7});
        if (m_alphaMask)
            Tweener::to(m_alphaMask, 1, {{"alpha", 0}});
        if (m_txtBox)
            Tweener::to(m_txtBox, 0.5, {{"y", TIME_INIT_Y}}, {.delay = 0.7});
    } else {
        if (m_movieLine)
            Tweener::to(m_movieLine, 0.6, {{"y", LINE_Y}});
        if (m_txtBox)
            Tweener::to(m_txtBox, 0.6, {{"y", TIME_Y}});
        // Opening runs the other way: the bar slides in for 0.6 seconds, and the controls then
        // follow one after another.
        const double delays[] = {0.6, 0.7, 0.8, 0.9};
        for (int i = 0; i < controls.size(); ++i)
            fade(controls[i], 0.6, 1, delays[i], true);
        if (m_alphaMask)
            Tweener::to(m_alphaMask, 0.5, {{"alpha", 0.5}});
    }
    m_isClick = !m_isClick;
    if (runtime())
        runtime()->sounds()->play(QStringLiteral("lineShow"), this);
}

DisplayObject *SJKWLD_Main::img(DisplayObject *o) const
{
    auto *s = qobject_cast<engine::display::Sprite *>(o);
    return s ? s->getChildByName(QStringLiteral("img")) : nullptr;
}

void SJKWLD_Main::hoverIn(DisplayObject *o)
{
    BitmapDraw::brighten(o);
    if (DisplayObject *i = img(o))
        Tweener::to(i, 0.5, {{"scale", 1.2}}, {.ease = Ease::ElasticOut});
    if (o != m_movieLine && runtime())
        runtime()->sounds()->play(QStringLiteral("overSound"), this);
}

void SJKWLD_Main::hoverOut(DisplayObject *o)
{
    BitmapDraw::clearFilters(o);
    if (DisplayObject *i = img(o))
        Tweener::to(i, 0.3, {{"scale", 1}});
}

void SJKWLD_Main::clickHandler(DisplayObject *o)
{
    const QString name = o ? o->name() : QString();
    if (name == QLatin1String("playBtn")) {
        clickPlay();
    } else if (name == QLatin1String("ceaseBtn")) {
        if (m_movie)
            m_movie->gotoAndStop(1);
        // The bar and the clock are redrawn by hand, because no frame updates run while the lesson
        // is paused.
        frameUpdate();
        clickPlay();
    } else if (name == QLatin1String("movieLine")) {
        controlMovieFrame();
        // The seek leaves the movie playing even if it was paused, so the updates and the play
        // button are brought into line with it.
        m_update->start();
        if (m_playBtn)
            m_playBtn->gotoAndStop(2);
    } else if (name == QLatin1String("showRead")) {
        showMenu();
        // Frame 2 makes the clickPlay() below take its pausing branch, so the lesson stands still
        // behind the list whether or not it was playing.
        if (m_playBtn)
            m_playBtn->gotoAndStop(2);
        clickPlay();
        if (m_lessonRead && m_lessonRead->view())
            setChildIndex(m_lessonRead->view(), numChildren() - 1);
        // showMenu() has just cleared this flag. Set again, it makes the showMenu() call on
        // closing take the hiding branch, so the controls stay hidden when the list goes.
        m_isClick = true;
        for (DisplayObject *inert : {m_movieLine.data(), m_alphaMask.data()})
            if (inert)
                inert->setMouseEnabled(false);
        if (m_lessonRead && m_lessonRead->boxMask())
            m_lessonRead->boxMask()->inStage();
    } else if (name == QLatin1String("volume")) {
        // Frame 1 stands for sound on, so a click there mutes. From frame 2 the volume returns to
        // full, not to a level set earlier with the wheel.
        m_volums = m_volume && m_volume->currentFrame() == 1 ? 0 : 1;
        controlSound();
    } else if (name == QLatin1String("closeBtn")) {
        showMenu();
        // Opening the list left the play button on frame 1, so this toggle sets the lesson going
        // again.
        clickPlay();
        if (m_lessonRead && m_lessonRead->boxMask())
            m_lessonRead->boxMask()->outStage();
        for (DisplayObject *live : {m_movieLine.data(), m_alphaMask.data()})
            if (live)
                live->setMouseEnabled(true);
        // The menu counts as closed from here, so the next click on the dim layer opens it.
        m_isClick = false;
    }
}

void SJKWLD_Main::clickPlay()
{
    if (!m_playBtn)
        return;
    // Frame 1 means paused and frame 2 playing. Other methods set the frame directly, so movie,
    // button and updates must be changed together or the next click does the opposite of what it
    // shows.
    if (m_playBtn->currentFrame() == 1) {
        m_playBtn->gotoAndStop(2);
        if (m_movie)
            m_movie->play();
        m_update->start();
    } else {
        m_playBtn->gotoAndStop(1);
        if (m_movie)
            m_movie->stop();
        m_update->stop();
    }
    if (DisplayObject *i = img(m_playBtn)) {
        // The scale is put back to 1 first, so that a click in the middle of an earlier bounce
        // does not leave the icon enlarged.
        i->setScale(1);
        Tweener::from(i, 0.5, {{"scale", 1.3}}, {.ease = Ease::ElasticOut});
    }
}

void SJKWLD_Main::controlSound()
{
    if (m_volume)
        m_volume->gotoAndStop(m_volums <= 0 ? 2 : 1);
    if (m_movie)
        Tweener::to(m_movie, 0.2, {{"soundVolume", m_volums}});
    // The meter slides down as the volume falls: full volume puts it at y 0, a quarter at 25.5 and
    // silence at 34.
    if (DisplayObject *meter = m_volume ? m_volume->getChildByName(QStringLiteral("soundMask")) : nullptr)
        Tweener::to(meter, 0.6, {{"y", kMeterHeight * (1 - m_volums)}});
}

void SJKWLD_Main::onWheel(double delta)
{
    // A delta of 3 changes the volume by 0.03, and turning past either end stays at 0 or 1.
    m_volums = std::clamp(m_volums + delta / 100, 0.0, 1.0);
    controlSound();
}

void SJKWLD_Main::controlMovieFrame()
{
    if (!m_movie || !m_boll)
        return;
    // Seeking goes by whole percents: a knob at 25.3 percent of the bar gives 0.25, which is frame
    // 100 of a 400-frame lesson.
    const double fraction = std::round(m_boll->x() / LINE_WIDTH * 100) / 100;
    const int total = m_movie->totalFrames();
    // At the far left the product is 0, but frames count from 1.
    const int frame = std::max(1, int(fraction * total));
    m_movie->gotoAndPlay(frame);
    if (m_line && total > 0)
        m_line->setWidth(double(m_movie->currentFrame()) / total * LINE_WIDTH);
}

void SJKWLD_Main::knobDown()
{
    if (!m_boll || m_knobHeld)
        return;
    m_knobHeld = true;
    // The rectangle has no height, so the knob can move only along the bar, from 0 to LINE_WIDTH.
    m_boll->startDrag(QRectF(0, m_boll->y(), LINE_WIDTH, 0), true);
    // With updates running, frameUpdate() would keep pulling the knob back to the movie's frame
    // during the drag.
    m_update->stop();
    delete m_holding.data();
    m_holding = new QObject(m_wiring);
    if (m_stage) {
        // Moves and the release are heard on the stage, so the drag goes on when the pointer
        // leaves the knob.
        m_stage->addEventListener(MouseEvent::MouseMove, m_holding, [this](Event &) { knobMove(); });
        m_stage->addEventListener(MouseEvent::MouseUp, m_holding, [this](Event &) { knobUp(); });
    }
    if (m_movie)
        m_movie->stop();
}

void SJKWLD_Main::knobMove()
{
    controlMovieFrame();
    writeTime();
}

void SJKWLD_Main::knobUp()
{
    if (!m_knobHeld)
        return;
    m_knobHeld = false;
    if (m_holding)
        m_holding->deleteLater();
    m_holding = nullptr;
    if (m_boll)
        m_boll->stopDrag();
    // Letting go leaves the lesson playing, even if it was paused before the drag:
    // controlMovieFrame() below plays on from the chosen frame.
    m_update->start();
    if (m_playBtn)
        m_playBtn->gotoAndStop(2);
    controlMovieFrame();
}

void SJKWLD_Main::frameUpdate()
{
    if (!m_movie)
        return;
    const int total = m_movie->totalFrames();
    // Guards the division by `total` further down.
    if (total <= 0)
        return;
    if (m_update->isOn() && m_movie->currentFrame() >= total) {
        // The end: back to the start, shown paused, so that the next click plays it again.
        m_movie->gotoAndStop(1);
        if (m_playBtn)
            m_playBtn->gotoAndStop(1);
        m_update->stop();
    }
    // Worked out after the rewind, so at the end the bar and the clock drop to frame 1 at once.
    // Frame 50 of 200 gives a quarter of LINE_WIDTH.
    const double x = double(m_movie->currentFrame()) / total * LINE_WIDTH;
    if (m_boll)
        m_boll->setX(x);
    if (m_line)
        m_line->setWidth(x);
    writeTime();
}

void SJKWLD_Main::writeTime()
{
    if (m_currTxt && m_movie)
        m_currTxt->setText(toTime(m_movie->currentFrame(), m_rate));
}

void SJKWLD_Main::release()
{
    // shutDown(), dispose() and the destructor all lead here, and only the first of them does the
    // work.
    if (m_released)
        return;
    m_released = true;
    // No tear-down call comes for this template: its going takes the tooltip and the stage's
    // wheel, moves and release with it.
    ToolTip::removeToolTip();
    delete m_wheel.data();
    delete m_holding.data();
    if (m_knobHeld && m_boll)
        m_boll->stopDrag();
    m_knobHeld = false;
    // The handlers are made in onBuilt(), so they are still null when the template goes before it
    // was built.
    if (m_update)
        m_update->stop();
    if (m_introWatch)
        m_introWatch->stop();
    if (m_lessonRead)
        m_lessonRead->playSentence(0); // stops the sentence that plays
}

void SJKWLD_Main::shutDown()
{
    // Comes before the base class's tear-down, while the knob and the sentence list can still be
    // reached.
    release();
    TemplateBase::shutDown();
}

void SJKWLD_Main::dispose()
{
    release();
    TemplateBase::dispose();
}
