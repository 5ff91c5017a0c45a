/*
 * Plays a list of textures by time. While the clip plays, m_time (seconds) decides the frame: the
 * juggler calls advanceTime(), which adds the step and looks the frame up. Going to a frame by
 * hand works the other way round and sets m_time from the frame. play() and pause() register and
 * cancel the juggler's call. Durations of 0 or less are refused or replaced, so the total is above
 * 0 whenever there are frames.
 */
#include "engine/display/MovieClip.h"

#include "engine/anim/Clock.h"
#include "engine/anim/Juggler.h"

#include <QPainter>

namespace engine::display {

MovieClip::MovieClip(const QList<TexturePtr> &frames, double fps, QObject *parent)
    : Sprite(parent), m_fps(fps > 0 ? fps : 12)
{
    for (const TexturePtr &t : frames)
        m_frames.append({t, 1.0 / m_fps});
    showFrame();
}

MovieClip::~MovieClip()
{
    // The juggler's callback captures `this`, so it must be cancelled before the clip goes.
    pause();
}

void MovieClip::setCurrentFrame(int frame)
{
    if (m_frames.isEmpty())
        return;
    // With 4 frames at 10 fps, 9 becomes frame 3 and the time 0.3, so the frame gets its full
    // duration when played.
    m_current = std::clamp(frame, 0, int(m_frames.size()) - 1);
    m_time = startOf(m_current);
    showFrame();
}

void MovieClip::setFps(double fps)
{
    if (fps <= 0)
        return;
    m_fps = fps;
    for (Frame &f : m_frames)
        f.duration = 1.0 / fps;
    // The old time was measured in the old durations, so playing goes on from the start of the
    // same frame.
    m_time = startOf(m_current);
}

void MovieClip::addFrame(TexturePtr texture, double duration)
{
    addFrameAt(int(m_frames.size()), std::move(texture), duration);
}

void MovieClip::addFrameAt(int index, TexturePtr texture, double duration)
{
    index = std::clamp(index, 0, int(m_frames.size()));
    m_frames.insert(index, {std::move(texture), duration > 0 ? duration : 1.0 / m_fps});
    if (m_frames.size() == 1)
        showFrame();
}

void MovieClip::removeFrameAt(int index)
{
    if (index < 0 || index >= m_frames.size())
        return;
    m_frames.removeAt(index);
    // Removing the last frame while it shows falls back to the one before; an emptied clip keeps
    // index 0, for which texture() is null.
    if (m_current >= m_frames.size())
        m_current = std::max(0, int(m_frames.size()) - 1);
    m_time = startOf(m_current);
    showFrame();
}

TexturePtr MovieClip::frameTexture(int index) const
{
    return index >= 0 && index < m_frames.size() ? m_frames.at(index).texture : TexturePtr();
}

void MovieClip::setFrameTexture(int index, TexturePtr texture)
{
    if (index < 0 || index >= m_frames.size())
        return;
    m_frames[index].texture = std::move(texture);
    if (index == m_current)
        showFrame();
}

double MovieClip::frameDuration(int index) const
{
    return index >= 0 && index < m_frames.size() ? m_frames.at(index).duration : 0.0;
}

void MovieClip::setFrameDuration(int index, double seconds)
{
    if (index >= 0 && index < m_frames.size() && seconds > 0)
        m_frames[index].duration = seconds;
}

double MovieClip::totalTime() const
{
    double t = 0;
    for (const Frame &f : m_frames)
        t += f.duration;
    return t;
}

double MovieClip::startOf(int frame) const
{
    double t = 0;
    for (int i = 0; i < frame && i < m_frames.size(); ++i)
        t += m_frames.at(i).duration;
    return t;
}

void MovieClip::setLabel(const QString &label, int frame)
{
    if (label.isEmpty())
        return;
    for (auto &entry : m_labels) {
        if (entry.first == label) {
            entry.second = frame;
            return;
        }
    }
    m_labels.append({label, frame});
}

int MovieClip::frameOfLabel(const QString &label) const
{
    for (const auto &entry : m_labels)
        if (entry.first == label)
            return entry.second;
    return -1;
}

QString MovieClip::currentLabel() const
{
    QString best;
    int bestFrame = -1;
    for (const auto &[label, frame] : m_labels) {
        // The highest labelled frame up to the current one wins, in whatever order the labels were
        // set: with labels on 0 and 5, frame 7 gets the second. Of two labels on one frame, the
        // one set first wins.
        if (frame <= m_current && frame > bestFrame) {
            best = label;
            bestFrame = frame;
        }
    }
    return best;
}

QStringList MovieClip::labels() const
{
    QStringList out;
    for (const auto &entry : m_labels)
        out << entry.first;
    return out;
}

void MovieClip::gotoAndStop(int frame)
{
    pause();
    setCurrentFrame(frame);
}

bool MovieClip::gotoAndStop(const QString &label)
{
    const int frame = frameOfLabel(label);
    if (frame < 0)
        return false;
    gotoAndStop(frame);
    return true;
}

void MovieClip::gotoAndPlay(int frame)
{
    setCurrentFrame(frame);
    play();
}

bool MovieClip::gotoAndPlay(const QString &label)
{
    const int frame = frameOfLabel(label);
    if (frame < 0)
        return false;
    gotoAndPlay(frame);
    return true;
}

void MovieClip::setFrameOrigin(QPointF origin)
{
    if (origin == m_origin)
        return;
    m_origin = origin;
    contentChanged();
}

void MovieClip::setSmoothing(bool on)
{
    if (on == m_smoothing)
        return;
    m_smoothing = on;
    contentChanged();
}

QRectF MovieClip::contentRect() const
{
    const TexturePtr t = texture();
    // An origin of (20, 40) on 40 x 40 art gives a rect from (-20, -40) to (20, 0); hitsContent()
    // adds the origin again to get back to art pixels.
    return t ? QRectF(-m_origin, t->size()) : QRectF();
}

bool MovieClip::hitsContent(QPointF local) const
{
    if (!contentRect().contains(local))
        return false;
    const TexturePtr t = texture();
    return !m_pixelHit || (t && t->alphaAt(local + m_origin) > 0);
}

void MovieClip::paintContent(QPainter *painter) const
{
    if (const TexturePtr t = texture())
        t->draw(painter, contentRect(), m_smoothing);
}

bool MovieClip::isComplete() const
{
    return !m_loop && !m_frames.isEmpty() && m_time >= totalTime();
}

void MovieClip::play()
{
    m_playing = true;
    // A second registration would advance the clip twice per frame. Without a main juggler the id
    // stays 0, so a later play() tries again.
    if (m_frameCall)
        return;
    m_juggler = anim::Juggler::main();
    if (m_juggler)
        m_frameCall = m_juggler->onFrame(this, [this](double dt) { advanceTime(dt); });
}

void MovieClip::pause()
{
    m_playing = false;
    if (m_frameCall) {
        if (m_juggler)
            m_juggler->cancel(m_frameCall);
        m_frameCall = 0;
    }
}

void MovieClip::stop()
{
    pause();
    setCurrentFrame(0);
}

void MovieClip::advanceTime(double seconds)
{
    if (!m_playing || m_frames.isEmpty() || seconds <= 0)
        return;
    const double total = totalTime();
    // A clip at its end stays there, so Complete is not raised again until the time is set back.
    if (!m_loop && m_time >= total)
        return;
    m_time += seconds;
    bool completed = false;
    if (m_time >= total) {
        if (m_loop) {
            // Keeps the remainder, so loops do not drift: with a total of 0.4, a time of 0.45 goes
            // on at 0.05.
            m_time = std::fmod(m_time, total);
        } else {
            m_time = total;
            completed = true;
        }
    }
    int frame = 0;
    double start = 0;
    // A frame owns its start but not its end: with durations 0.1, 0.1 and 0.2, time 0.25 gives
    // frame 2. The bound on the index keeps the last frame when m_time equals the total.
    while (frame < m_frames.size() - 1 && start + m_frames.at(frame).duration <= m_time) {
        start += m_frames.at(frame).duration;
        ++frame;
    }
    if (frame != m_current) {
        m_current = frame;
        showFrame();
    }
    if (completed) {
        // Paused before the event, so that a listener's play() is not undone.
        pause();
        dispatchEventWith(Complete);
    }
}

void MovieClip::showFrame()
{
    contentChanged();
}

void MovieClip::disposeContent()
{
    pause();
    m_frames.clear();
    m_labels.clear();
    contentChanged();
}

} // namespace engine::display
