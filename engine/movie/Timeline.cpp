/*
 * Puts the frames of a Playhead into effect as children, synced sounds and notifications. build()
 * connects the hooks and enters frame 1; from then on applyFrame() brings the display list to the
 * entered frame, and afterFrame() syncs the tracks and tells the listeners. Children are matched
 * by the instance number of their placement, so one that is placed in successive key frames stays
 * the same object. m_registered tells whether the runtime still drives the timeline; without it
 * play(), the goto calls and sound actions do nothing.
 */
#include "engine/movie/Timeline.h"

#include "engine/movie/MovieSounds.h"

#include "engine/anim/Clock.h"
#include "engine/anim/Juggler.h"
#include "engine/display/BlurFilter.h"
#include "engine/display/ColorMatrixFilter.h"
#include "engine/display/DropShadowFilter.h"
#include "engine/display/GlowFilter.h"

#include <QtMath>

#include <cmath>

namespace engine::movie {

namespace {

QList<display::Filter *> makeFilters(const Placement &p)
{
    QList<display::Filter *> out;
    if (!p.colour.isIdentity()) {
        display::ColorMatrix m{};
        // The matrix has rows of five: multipliers land on the diagonal at 0, 6, 12 and 18,
        // offsets at the row ends 4, 9, 14 and 19.
        for (int c = 0; c < 4; ++c) {
            m[size_t(c * 5 + c)] = float(p.colour.mul[size_t(c)]);
            m[size_t(c * 5 + 4)] = float(p.colour.add[size_t(c)]);
        }
        out.append(new display::ColorMatrixFilter(m));
    }
    for (const FilterSpec &f : p.filters) {
        const QColor colour = QColor::fromRgba(f.color);
        switch (f.kind) {
        case FilterSpec::Kind::Blur:
            out.append(new display::BlurFilter(f.blurX, f.blurY));
            break;
        case FilterSpec::Kind::Glow:
            // The filter takes one blur size, so the two are averaged (4 and 8 give 6). Alpha goes
            // in separately, because QColor(colour.rgb()) is opaque.
            out.append(new display::GlowFilter(QColor(colour.rgb()), colour.alphaF(), (f.blurX + f.blurY) / 2,
                                               f.strength));
            break;
        case FilterSpec::Kind::DropShadow:
            out.append(new display::DropShadowFilter(f.distance, qDegreesToRadians(f.angle),
                                                     QColor(colour.rgb()), colour.alphaF(),
                                                     (f.blurX + f.blurY) / 2, f.strength));
            break;
        case FilterSpec::Kind::ColorMatrix: {
            display::ColorMatrix m{};
            for (size_t i = 0; i < 20; ++i)
                m[i] = float(f.matrix[i]);
            out.append(new display::ColorMatrixFilter(m));
            break;
        }
        }
    }
    return out;
}

// Position, scale and rotation of a matrix (skew is not kept).
void applyMatrix(display::DisplayObject *o, const Matrix &m)
{
    const double sx = std::hypot(m.a, m.b);
    const double rotation = sx > 0 ? std::atan2(m.b, m.a) : 0;
    // The determinant over sx keeps the sign of a mirrored matrix: a = 1, d = -1 gives sx 1 and sy
    // -1. With sx at 0 there is no angle to take, so the length of (c, d) serves.
    const double sy = sx > 0 ? (m.a * m.d - m.b * m.c) / sx : std::hypot(m.c, m.d);
    o->setPosition(m.tx, m.ty);
    o->setScaleX(sx);
    o->setScaleY(sy);
    o->setRotation(rotation);
}

} // namespace

Timeline::Timeline(QObject *parent) : Sprite(parent) {}

Timeline::~Timeline()
{
    // The sounds find this timeline's tracks through a QPointer, which ~QObject clears, so they
    // must be stopped here.
    detach();
}

void Timeline::build(MovieRuntime *runtime, int symbolIndex)
{
    if (isBuilt() || !runtime || symbolIndex < 0 || symbolIndex >= runtime->document().symbols.size())
        return;
    m_data = runtime->document().symbols[symbolIndex].timeline();
    if (!m_data)
        return;
    m_runtime = runtime;
    // m_data, m_key and the applied placement of each child point into this document, so it must
    // outlive them.
    m_doc = runtime->sharedDocument();
    m_symbol = symbolIndex;
    m_symbolName = m_doc->symbols[symbolIndex].name;
    Playhead::Hooks hooks;
    hooks.enterFrame = [this](int f) { applyFrame(f); };
    hooks.soundAction = [this](const Action &a) { soundAction(a); };
    hooks.afterFrame = [this](int f) { afterFrame(f); };
    m_playhead.emplace(*m_data, std::move(hooks));
    // Registering comes before start(), as the sound actions of frame 1 are ignored while
    // m_registered is false.
    if (!runtime->isShutDown()) {
        runtime->add(this);
        m_registered = true;
    }
    m_playhead->start();
    onBuilt();
}

int Timeline::totalFrames() const
{
    // Until build() succeeds there is no playhead, and the timeline answers as one with a single
    // frame.
    return m_playhead ? m_playhead->totalFrames() : 1;
}

int Timeline::currentFrame() const
{
    return m_playhead ? m_playhead->currentFrame() : 1;
}

QString Timeline::currentLabel() const
{
    return m_playhead ? m_playhead->currentLabel() : QString();
}

QList<Label> Timeline::labels() const
{
    return m_data ? m_data->labels : QList<Label>{};
}

bool Timeline::isPlaying() const
{
    return m_playhead && m_playhead->isPlaying();
}

Properties Timeline::symbolProperties() const
{
    return m_doc ? m_doc->symbols[m_symbol].props : Properties{};
}

void Timeline::play()
{
    if (m_playhead && m_registered && !m_playhead->isPlaying()) {
        m_playhead->play();
        // stop() has erased the track entries, so the sounds begin again at the position of the
        // current frame.
        syncTracks(true);
    }
}

void Timeline::stop()
{
    if (m_playhead && m_playhead->isPlaying()) {
        m_playhead->stop();
        syncTracks(false);
    }
}

void Timeline::gotoAndPlay(int frame)
{
    navigate([&] { m_playhead->gotoAndPlay(frame); });
}

void Timeline::gotoAndStop(int frame)
{
    navigate([&] { m_playhead->gotoAndStop(frame); });
}

bool Timeline::gotoAndPlay(const QString &label)
{
    bool found = false;
    navigate([&] { found = m_playhead->gotoAndPlay(label); });
    return found;
}

bool Timeline::gotoAndStop(const QString &label)
{
    bool found = false;
    navigate([&] { found = m_playhead->gotoAndStop(label); });
    return found;
}

void Timeline::navigate(const std::function<void()> &move)
{
    if (!m_playhead || !m_registered)
        return;
    // afterFrame() counts in m_enters and syncs the tracks itself, so an unchanged count means
    // that nobody has synced them.
    const quint64 enters = m_enters;
    const bool wasPlaying = m_playhead->isPlaying();
    move();
    // A go to the frame it stands on enters nothing; the synced sounds still follow play/stop.
    if (enters == m_enters && wasPlaying != m_playhead->isPlaying())
        syncTracks(true);
}

void Timeline::stopAll()
{
    stop();
    std::vector<const Sprite *> pending{this};
    while (!pending.empty()) {
        const Sprite *s = pending.back();
        pending.pop_back();
        for (display::DisplayObject *c : s->children()) {
            if (auto *t = qobject_cast<Timeline *>(c))
                t->stop();
            // Plain sprites are searched too, since timelines may sit inside them.
            if (auto *sprite = qobject_cast<Sprite *>(c))
                pending.push_back(sprite);
        }
    }
}

void Timeline::setSoundVolume(double volume)
{
    m_volume = qBound(0.0, volume, 1.0);
    if (m_runtime)
        m_runtime->sounds()->refreshVolumes();
}

double Timeline::effectiveVolume() const
{
    double v = m_volume;
    // A timeline at 0.5 inside another at 0.5 plays at 0.25; sprites that are not timelines do not
    // count.
    for (const Sprite *p = parentSprite(); p; p = p->parentSprite())
        if (auto *t = qobject_cast<const Timeline *>(p))
            v *= t->m_volume;
    return v;
}

void Timeline::stepFrame()
{
    if (m_playhead)
        m_playhead->advance();
}

void Timeline::shutDown()
{
    // The runtime is going away: stop for good; nothing of it may run any more.
    if (m_playhead)
        m_playhead->stop();
    // From here play() and the goto calls are refused, and detach() no longer asks the runtime to
    // remove this timeline.
    m_registered = false;
    if (anim::Juggler *j = m_runtime ? m_runtime->juggler() : nullptr)
        j->cancelAll(this);
    removeEventListeners();
}

void Timeline::dispose()
{
    // The movie's steps of this timeline (a template's timers) go with it, as the main
    // juggler's do in DisplayObject::dispose.
    if (anim::Juggler *j = m_runtime ? m_runtime->juggler() : nullptr)
        j->cancelAll(this);
    detach();
    Sprite::dispose();
}

void Timeline::detach()
{
    if (m_runtime && m_data && !m_data->tracks.isEmpty())
        m_runtime->sounds()->stopTracks(this);
    // Both dispose() and the destructor come through here; the flag lets the removal happen only
    // once.
    if (m_registered && m_runtime)
        m_runtime->remove(this);
    m_registered = false;
}

void Timeline::applyFrame(int frame)
{
    // Building a child runs its frame hooks and signals, which may move this timeline again:
    // such a move is applied once the current one is complete.
    if (m_applying) {
        m_applyAgain = true;
        return;
    }
    m_applying = true;
    applyKey(frame);
    while (m_applyAgain && !isDisposed()) {
        m_applyAgain = false;
        // Takes the frame the playhead stands on now, so several moves made meanwhile become one:
        // after jumps to 7 and then 9 only 9 is applied.
        applyKey(currentFrame());
    }
    m_applyAgain = false;
    m_applying = false;
}

void Timeline::applyKey(int frame)
{
    const KeyFrame &key = m_data->keyFor(frame);
    if (&key == m_key)
        return; // same span: the display list stands
    m_key = &key;

    // Children the new frame does not place leave; a child the app has moved elsewhere is
    // no longer the timeline's to remove.
    QSet<quint32> wanted;
    wanted.reserve(key.placements.size());
    for (const Placement &p : key.placements)
        wanted.insert(p.instance);
    for (auto it = m_children.begin(); it != m_children.end();) {
        // An entry whose object has been deleted is dropped even if it is wanted, and the loop
        // below creates the child anew.
        if (wanted.contains(it.key()) && it->object) {
            ++it;
            continue;
        }
        if (it->object && it->object->parentSprite() == this)
            removeChild(it->object, true);
        it = m_children.erase(it);
    }

    // Counts only placements that are children here. If the second of three was moved elsewhere,
    // the first gets index 0 and the third index 1.
    int index = 0;
    for (const Placement &p : key.placements) {
        if (!m_children.value(p.instance).object) {
            const Instance *in = m_data->instance(p.instance);
            display::DisplayObject *o = m_runtime ? m_runtime->create(in->symbol) : nullptr;
            if (!o) {
                m_children.remove(p.instance);
                continue;
            }
            o->setName(in->name);
            if (auto *t = qobject_cast<Timeline *>(o))
                t->setInstanceProperties(in->props);
            addChildAt(o, qMin(index, numChildren()));
            m_children.insert(p.instance, Child{o, nullptr});
        }
        // Adding the child can run code that deletes or moves it, so it is looked up again and
        // checked before use.
        Child &child = m_children[p.instance];
        if (!child.object) {
            continue; // gone while it was being built
        } else if (child.object->parentSprite() != this) {
            continue; // taken out by the app: left where it is
        } else if (getChildIndex(child.object) != index) {
            setChildIndex(child.object, qMin(index, numChildren() - 1));
        }
        display::DisplayObject *o = child.object;
        // Values are set only where the placement differs from the one applied last. An alpha the
        // app gave a child therefore lasts until a key frame with another alpha comes.
        if (!child.applied || !(child.applied->matrix == p.matrix))
            applyMatrix(o, p.matrix);
        if (!child.applied || child.applied->alpha != p.alpha)
            o->setAlpha(p.alpha);
        if (!child.applied || child.applied->visible != p.visible)
            o->setVisible(p.visible);
        // A new child is left alone when it has no filters or colour change; later a change to
        // none must still pass an empty list.
        if (!child.applied ? (!p.filters.isEmpty() || !p.colour.isIdentity())
                           : (child.applied->filters != p.filters || !(child.applied->colour == p.colour)))
            o->setFilters(makeFilters(p));
        child.applied = &p;
        ++index;
    }
    // Masks need a second pass, because a mask may be placed after the child it covers. Mask 0, or
    // a mask that could not be created, clears the earlier one.
    for (const Placement &p : key.placements) {
        auto it = m_children.find(p.instance);
        if (it == m_children.end() || !it->object || it->object->parentSprite() != this)
            continue;
        display::DisplayObject *mask = nullptr;
        if (p.mask != 0) {
            auto m = m_children.find(p.mask);
            if (m != m_children.end())
                mask = m->object;
        }
        if (it->object->mask() != mask)
            it->object->setMask(mask);
    }
}

void Timeline::afterFrame(int frame)
{
    ++m_enters;
    // Going from 4 to 5 is a plain step; a wrap from 10 to 1 or a goto from 5 to 9 is a jump,
    // which restarts the tracks. Frames left by their own jump action never get here and do not
    // count.
    const bool jumped = frame != m_lastFrame + 1;
    m_lastFrame = frame;
    syncTracks(jumped);
    // The counters and tracks are up to date before the hooks run, as a hook may move the timeline
    // again.
    if (m_runtime)
        m_runtime->runFrameHooks(this, m_symbolName, frame);
    onFrame(frame);
    emit frameEntered(frame);
}

void Timeline::soundAction(const Action &a)
{
    if (!m_runtime || !m_registered)
        return;
    if (a.op == Action::Op::StartSound)
        m_runtime->sounds()->startEvent(a.sound, this);
    else
        m_runtime->sounds()->stopEvent(a.sound);
}

void Timeline::syncTracks(bool resync)
{
    if (!m_runtime || !m_data || m_data->tracks.isEmpty())
        return;
    const int frame = currentFrame();
    const bool playing = isPlaying() && m_registered;
    for (int i = 0; i < m_data->tracks.size(); ++i) {
        const SoundTrack &t = m_data->tracks[i];
        const bool inside = frame >= t.startFrame && frame <= t.endFrame;
        // where the sound stands at this frame as the movie was made (its declared rate)
        const qint64 position = qint64((frame - t.startFrame) * 1000.0 / m_runtime->document().frameRate);
        m_runtime->sounds()->syncTrack(this, i, t.sound, playing && inside, position, resync);
    }
}

} // namespace engine::movie
