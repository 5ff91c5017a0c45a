/*
 * Loads a lesson movie and runs the controls around its text clip. onInitFlash starts the load,
 * and lessonArrived stops the movie and hands it to the subclass, which is expected to set m_text.
 * After that, step moves the time knob along with the clip, while dragging the knob works the
 * other way through seek. The listeners share m_wiring as their context, so onDisMe can end them
 * by deleting one object.
 */
#include "templates/KWXS/TextAppreciationBase.h"

#include "templates/LessonLoads.h"
#include "templates/kit/BitmapDraw.h"

#include "engine/display/MouseEvent.h"
#include "engine/movie/MovieButton.h"
#include "engine/movie/MovieLoader.h"
#include "engine/movie/MovieRuntime.h"
#include "engine/movie/Timeline.h"

using engine::display::DisplayObject;
using engine::display::Event;
using engine::display::MouseEvent;

// The line's x is its middle, so half the width is added to measure from the left end. With a line
// at 300, 200 wide, and 50 frames, a knob at 350 gives 50 * 150 / 200 = 37.5, cut to 37; a knob at
// 200 gives 0, raised to 1.
int TextAppreciationBase::seekFrame(double knobX, double lineX, double width, int total)
{
    // Avoids a division by zero, and a clamp whose upper bound would lie below its lower one,
    // which std::clamp does not allow.
    if (width <= 0 || total <= 0)
        return 1;
    const int frame = int(total * (knobX - lineX + width / 2) / width);
    return std::clamp(frame, 1, total);
}

double TextAppreciationBase::horizontalLevel(double knobX, double lineX, double width)
{
    // With a line at 300, 200 wide, a knob at 350 gives 150 / 200 = 0.75; a line without width
    // gives 0.
    return width > 0 ? std::clamp((knobX - lineX + width / 2) / width, 0.0, 1.0) : 0.0;
}

double TextAppreciationBase::verticalLevel(double knobY, double lineY, double height)
{
    // y grows downwards, so the knob is subtracted from the bottom end. With a line at 100, 80
    // high, a knob at 80 gives (140 - 80) / 80 = 0.75.
    return height > 0 ? std::clamp((lineY + height / 2 - knobY) / height, 0.0, 1.0) : 0.0;
}

bool TextAppreciationBase::frameHandlerOn() const
{
    return m_frames && m_frames->isOn();
}

void TextAppreciationBase::onInitFlash(const QString &data)
{
    const QJsonObject lesson = parseData(data);
    // Read before the load starts, so the title does not depend on the movie arriving.
    readTitle(lesson);
    m_load = newMovieLoad();
    m_load->start(
        lesson.value(QStringLiteral("url")).toString(),
        [this](engine::movie::MovieLoader *loader) { lessonArrived(loader); },
        [] {}); // nothing shows, nothing is said
}

void TextAppreciationBase::lessonArrived(engine::movie::MovieLoader *loader)
{
    engine::movie::Timeline *lesson = loader->content();
    if (!lesson)
        return;
    // Everything is stopped first, so that only the clips the subclass starts will play.
    lesson->stopAll();
    onLessonLoaded(lesson);
}

void TextAppreciationBase::setUpTimeKnob(const QString &knobName, const QString &lineName)
{
    if (!m_wiring)
        m_wiring = new QObject(this);
    // Created before the knob and line are checked: a template lacking either still needs step to
    // stop the text at its end.
    if (!m_frames)
        m_frames = new FrameHandler(this, juggler(), [this] { step(); });
    m_knob = getChildByName(knobName);
    m_line = getChildByName(lineName);
    if (!m_knob || !m_line)
        return;
    m_knob->setHandCursor(true);
    m_knob->addEventListener(MouseEvent::MouseDown, m_wiring, [this](Event &) {
        const double w = m_line->width();
        // A rectangle of no height lets the knob move only along the line, from its left end to
        // its right end.
        m_knob->startDrag(QRectF(m_line->x() - w / 2, m_line->y(), w, 0));
        m_timeDragging = true;
    });
    auto end = [this](Event &) {
        m_timeDragging = false;
        m_knob->stopDrag();
    };
    m_knob->addEventListener(MouseEvent::MouseUp, m_wiring, end);
    // Leaving the knob ends the drag as well, since a button released elsewhere gives the knob no
    // MouseUp.
    m_knob->addEventListener(MouseEvent::RollOut, m_wiring, end);
    // Seeks only while the knob is dragged: a mouse hovering over it would otherwise start the
    // narration again on every move.
    m_knob->addEventListener(MouseEvent::MouseMove, m_wiring, [this](Event &) {
        if (m_timeDragging)
            seek();
    });
}

// Plays on from the new frame even if the text was paused. The following clip gets the text's
// frame number, not a share of its own length.
void TextAppreciationBase::seek()
{
    if (!m_text || !m_knob || !m_line)
        return;
    m_lastSeek = seekFrame(m_knob->x(), m_line->x(), m_line->width(), m_text->totalFrames());
    m_text->gotoAndPlay(m_lastSeek);
    if (engine::movie::Timeline *other = followingClip())
        other->gotoAndPlay(m_lastSeek);
}

TextAppreciationBase::Slider *TextAppreciationBase::addSlider(const QString &knobName,
                                                              const QString &lineName, bool vertical,
                                                              std::function<void(double)> apply)
{
    if (!m_wiring)
        m_wiring = new QObject(this);
    auto slider = std::make_unique<Slider>();
    slider->knob = getChildByName(knobName);
    slider->line = getChildByName(lineName);
    slider->vertical = vertical;
    // The listeners keep this raw pointer. It stays valid as m_sliders grows, because the vector
    // moves the unique_ptrs and not the sliders themselves.
    Slider *s = slider.get();
    m_sliders.push_back(std::move(slider));
    if (!s->knob || !s->line)
        return s;
    s->knob->setHandCursor(true);
    s->knob->addEventListener(MouseEvent::MouseDown, m_wiring, [s](Event &) {
        if (!s->responds)
            return;
        const double w = s->line->width(), h = s->line->height();
        if (s->vertical)
            s->knob->startDrag(QRectF(s->line->x(), s->line->y() - h / 2, 0, h));
        else
            s->knob->startDrag(QRectF(s->line->x() - w / 2, s->line->y(), w, 0));
        s->dragging = true;
    });
    auto end = [s](Event &) {
        s->dragging = false;
        s->knob->stopDrag();
    };
    s->knob->addEventListener(MouseEvent::MouseUp, m_wiring, end);
    s->knob->addEventListener(MouseEvent::RollOut, m_wiring, end);
    s->knob->addEventListener(MouseEvent::MouseMove, m_wiring, [this, s, apply](Event &) {
        // `responds` is tested again here because it can be switched off after the drag began.
        if (s->dragging && s->responds)
            onSliderMove(*s, apply);
    });
    return s;
}

void TextAppreciationBase::onSliderMove(Slider &s, const std::function<void(double)> &apply)
{
    const double level = s.vertical ? verticalLevel(s.knob->y(), s.line->y(), s.line->height())
                                    : horizontalLevel(s.knob->x(), s.line->x(), s.line->width());
    apply(level);
}

void TextAppreciationBase::onClick(const QString &name, std::function<void()> action, bool needsLesson)
{
    if (!m_wiring)
        m_wiring = new QObject(this);
    if (DisplayObject *button = getChildByName(name))
        button->addEventListener(MouseEvent::Click, m_wiring, [this, action, needsLesson](Event &) {
            // m_text is tested at the click and not when wiring, since the buttons are wired
            // before the lesson arrives.
            if (!needsLesson || m_text)
                action();
        });
}

void TextAppreciationBase::setButtonEnabled(const QString &name, bool enabled)
{
    auto *button = qobject_cast<engine::movie::MovieButton *>(getChildByName(name));
    // A null or differently typed child fails the cast and is ignored. A button already in the
    // wanted state is left alone, so the grey filter is not applied twice.
    if (!button || button->enabled() == enabled)
        return;
    button->setEnabled(enabled);
    if (enabled)
        BitmapDraw::clearFilters(button);
    else
        BitmapDraw::desaturate(button);
}

void TextAppreciationBase::setSoundSetting(double volume)
{
    // Stored even without a text clip; subclasses pass m_volume in again once they have set
    // m_text.
    m_volume = volume;
    if (m_text)
        m_text->setSoundVolume(volume);
}

void TextAppreciationBase::startFrames()
{
    if (m_frames)
        m_frames->start();
}

void TextAppreciationBase::stopFrames()
{
    if (m_frames)
        m_frames->stop();
}

void TextAppreciationBase::step()
{
    if (!m_text)
        return;
    // onStop rewinds the text, so placeKnob must come after it to show the knob at frame 1 and not
    // at the end.
    if (m_text->currentFrame() >= m_text->totalFrames())
        onStop();
    placeKnob();
}

void TextAppreciationBase::placeKnob()
{
    if (!m_text || !m_knob || !m_line)
        return;
    const double w = m_line->width();
    // The reverse of seekFrame: frame 25 of 50 on a line at 300, 200 wide, gives 100 + 300 - 100 =
    // 300. The lower bound of 1 avoids dividing by zero frames.
    m_knob->setX(w * m_text->currentFrame() / std::max(1, m_text->totalFrames()) + m_line->x() - w / 2);
}

void TextAppreciationBase::putOnTop(DisplayObject *clip, double x, double y, DisplayObject *mask)
{
    if (!clip)
        return;
    addChild(clip);
    clip->setPosition(x, y);
    // Set even when null, which clears a mask the clip had before.
    clip->setMask(mask);
}

void TextAppreciationBase::takeOff(DisplayObject *clip)
{
    // A clip that is not directly on this template is left where it is, so a second call does
    // nothing.
    if (!clip || clip->parentSprite() != this)
        return;
    removeChild(clip);
    clip->setParent(this);
}

void TextAppreciationBase::onDisMe()
{
    stopFrames();
    delete m_wiring.data();
    // The listeners that would have ended a drag are gone by now, so any drag still running is
    // ended here.
    for (const auto &s : m_sliders)
        if (s->knob)
            s->knob->stopDrag();
    if (m_knob)
        m_knob->stopDrag();
    // the clips taken out of the lesson go with it
    for (engine::movie::Timeline *clip : takenClips())
        if (clip)
            clip->removeFromParent(true);
    // Cleared only after the loop, because takenClips reads m_text.
    m_text = nullptr;
    if (m_load)
        m_load->cancel(); // unloads the lesson with everything in it stopped
}
