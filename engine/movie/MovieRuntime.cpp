/*
 * Runs one movie: it turns elapsed time into frame steps for the registered clients, and makes
 * display objects from the document's symbols. Textures and shape art are cached per symbol index,
 * so instances share them. create() records what make() returns through weak pointers, which lets
 * shutDown() silence objects that have left the movie's tree. Shutting down is final: afterwards
 * clients and hooks are no longer accepted and no frames are stepped.
 */
#include "engine/movie/MovieRuntime.h"

#include "engine/anim/Clock.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"

#include "engine/movie/MovieButton.h"
#include "engine/movie/MovieShape.h"
#include "engine/movie/MovieSounds.h"
#include "engine/movie/Timeline.h"

#include "engine/display/Image.h"
#include "engine/display/TextField.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace engine::movie {

MovieRuntime::MovieRuntime(std::shared_ptr<const MovieDocument> doc, const MovieContext &context,
                           QObject *parent)
    : QObject(parent), m_doc(std::move(doc)), m_context(context),
      m_sounds(new MovieSounds(this, context.sound))
{
    m_rate = m_doc->frameRate;
    // Registered under this object, the key that shutDown() passes to cancelAll(). Without a
    // juggler, frames advance only through direct calls of stepAll().
    if (anim::Juggler *j = juggler())
        j->onFrame(this, [this](double dt) { onFrame(dt); });
}

MovieRuntime::~MovieRuntime()
{
    shutDown();
}

void MovieRuntime::add(FrameClient *client)
{
    if (m_shutDown)
        return;
    // The list holds plain pointers, so a client has to call remove() before it is destroyed.
    m_clients.push_back(client);
    m_clientsChanged = true;
}

void MovieRuntime::remove(FrameClient *client)
{
    auto it = std::find(m_clients.begin(), m_clients.end(), client);
    if (it != m_clients.end()) {
        *it = nullptr; // compacted after the current step, so a step may remove clients
        m_clientsChanged = true;
    }
}

void MovieRuntime::onFrame(double dt)
{
    // Frames are due by the total time since start, so the movie keeps its own rate exactly
    // whatever the display's rate (the small epsilon absorbs the clock's rounding).
    m_elapsed += dt;
    // At 24 frames a second on a 60 Hz display each tick adds 0.4 frame: ticks one and two give
    // 0.4 and 0.8, so nothing is due, and tick three gives 1.2, so one step runs. A tick of half a
    // second makes up its 12 frames in one go.
    const qint64 due = qint64(std::floor(m_elapsed * m_rate + 1e-6));
    while (m_framesDone < due && !m_shutDown) {
        ++m_framesDone;
        stepAll();
    }
}

void MovieRuntime::setFrameRate(double fps)
{
    // Written as a negated range so that NaN is refused as well.
    if (!(fps > 0 && fps <= 240))
        return;
    m_rate = fps;
    m_elapsed = 0; // the next frame is due one new period from now
    m_framesDone = 0;
}

void MovieRuntime::stepAll()
{
    // Clients added during this step start with the next one.
    const size_t n = m_clients.size();
    // Uses an index because add() may reallocate the vector during a step. m_shutDown is tested
    // before each access, since a step may call shutDown(), which empties the vector.
    for (size_t i = 0; i < n && !m_shutDown; ++i)
        if (FrameClient *c = m_clients[i])
            c->stepFrame();
    // Erasing during the loop would move later clients down a slot and make it skip one.
    if (m_clientsChanged) {
        m_clients.erase(std::remove(m_clients.begin(), m_clients.end(), nullptr), m_clients.end());
        m_clientsChanged = false;
    }
}

display::DisplayObject *MovieRuntime::create(int symbolIndex)
{
    display::DisplayObject *o = make(symbolIndex);
    if (!o)
        return nullptr;
    // Dead entries are swept only when the list has outgrown twice what the last sweep left, plus
    // 64. The first sweep comes at 64 entries; if 50 survive, the next comes at 164. The list
    // stays bounded by the live objects without a scan on each call.
    if (m_made.size() >= 2 * m_madeAfterPrune + 64) {
        std::erase_if(m_made, [](const QPointer<display::DisplayObject> &p) { return p.isNull(); });
        m_madeAfterPrune = m_made.size();
    }
    m_made.emplace_back(o);
    return o;
}

display::DisplayObject *MovieRuntime::make(int symbolIndex)
{
    // Also turns the negative index of an unknown linkage name into null.
    if (symbolIndex < 0 || symbolIndex >= m_doc->symbols.size())
        return nullptr;
    const Symbol &s = m_doc->symbols[symbolIndex];
    if (s.timeline()) {
        auto *t = new Timeline;
        t->build(this, symbolIndex);
        return t;
    }
    if (std::holds_alternative<BitmapSymbol>(s.content))
        return new display::Image(texture(symbolIndex));
    if (auto *shape = std::get_if<ShapeSymbol>(&s.content)) {
        // The lookup inserts an empty entry on first use. The reference is valid only until
        // m_shapes next changes.
        std::shared_ptr<ShapeArt> &art = m_shapes[symbolIndex];
        if (!art)
            art = std::make_shared<ShapeArt>(*shape);
        return new MovieShape(art);
    }
    if (auto *t = std::get_if<TextSymbol>(&s.content)) {
        auto *field = new display::TextField(t->width, t->height, t->text);
        if (!t->font.isEmpty())
            field->setFontName(t->font);
        field->setFontSize(t->size);
        field->setColor(QColor::fromRgba(t->color));
        field->setBold(t->bold);
        field->setHAlign(t->align == TextSymbol::Align::Left    ? Qt::AlignLeft
                         : t->align == TextSymbol::Align::Right ? Qt::AlignRight
                                                                : Qt::AlignHCenter);
        field->setVAlign(Qt::AlignTop);
        field->setWordWrap(t->wrap);
        // Only an input field without word wrap is limited to a single line.
        field->setMultiline(t->wrap || t->kind != TextSymbol::Kind::Input);
        if (t->kind == TextSymbol::Kind::Static)
            field->setTouchable(false);
        return field;
    }
    if (auto *b = std::get_if<ButtonSymbol>(&s.content)) {
        // a state that repeats another is the same object
        display::DisplayObject *up = b->up >= 0 ? create(b->up) : nullptr;
        // With up 4, over 4 and down 7, symbol 4 is made once and serves both states. A missing
        // state, given as a negative index, falls back to the up object. States are made through
        // create(), so each one is recorded for shutDown() too.
        display::DisplayObject *over = b->over >= 0 && b->over != b->up ? create(b->over) : up;
        display::DisplayObject *down = b->down == b->up     ? up
                                       : b->down == b->over ? over
                                       : b->down >= 0       ? create(b->down)
                                                            : up;
        return new MovieButton(up, over, down);
    }
    return nullptr;
}

display::DisplayObject *MovieRuntime::createByLinkage(const QString &linkage)
{
    return m_shutDown ? nullptr : create(m_doc->findLinkage(linkage));
}

display::TexturePtr MovieRuntime::texture(int symbolIndex)
{
    auto it = m_textures.find(symbolIndex);
    if (it != m_textures.end())
        return *it;
    // The index must be in range here; make() has checked it before calling.
    const auto *b = std::get_if<BitmapSymbol>(&m_doc->symbols[symbolIndex].content);
    if (!b)
        return {};
    // sizes were checked against the caps when the file was read
    QImage image = QImage::fromData(b->png, "PNG");
    if (image.isNull()) {
        image = QImage(qMax(1, b->pixelWidth), qMax(1, b->pixelHeight), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent); // a damaged picture shows as nothing
    }
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Pixels per design unit: a picture 200 pixels wide for a width of 100 gives 2.0.
    const double resolution = b->width > 0 ? image.width() / b->width : 1.0;
    display::TexturePtr t = display::Texture::fromImage(image, resolution);
    m_textures.insert(symbolIndex, t);
    return t;
}

void MovieRuntime::addFrameHook(const QString &symbolName, FrameHook hook)
{
    if (!m_shutDown)
        m_hooks[symbolName].push_back(std::move(hook));
}

void MovieRuntime::runFrameHooks(Timeline *timeline, const QString &symbolName, int frame)
{
    auto it = m_hooks.find(symbolName);
    if (it == m_hooks.end())
        return;
    // The copy also keeps the running function alive if a hook calls shutDown(), which clears
    // m_hooks.
    const std::vector<FrameHook> hooks = *it; // a hook may add hooks
    for (const FrameHook &h : hooks)
        h(timeline, frame);
}

void MovieRuntime::shutDown()
{
    if (m_shutDown)
        return;
    // Set before anything is stopped, so a nested call returns at once, add() refuses new clients
    // and a running step loop ends.
    m_shutDown = true;
    m_hooks.clear();
    m_sounds->stopAll();
    if (anim::Juggler *j = juggler())
        j->cancelAll(this);
    // Moved out first, so a client that calls remove() from its own shutDown() does not touch the
    // list being walked.
    const std::vector<FrameClient *> clients = std::move(m_clients);
    m_clients.clear();
    for (FrameClient *c : clients)
        if (c)
            c->shutDown();
    // Parts the app took out of the movie's tree stop too, wherever they now stand.
    const std::vector<QPointer<display::DisplayObject>> made = std::move(m_made);
    m_made.clear();
    // Objects deleted meanwhile read as null. The others are silenced but not deleted, as they
    // belong to whoever holds them.
    for (const QPointer<display::DisplayObject> &o : made)
        if (o)
            silence(o, juggler());
}

void MovieRuntime::silence(QObject *object, anim::Juggler *juggler)
{
    if (juggler)
        juggler->cancelAll(object);
    // Tweens are ended even when the juggler is already gone.
    anim::Tweener::killTweensOf(object);
    if (auto *d = qobject_cast<display::DisplayObject *>(object))
        d->removeEventListeners();
}

void MovieRuntime::silenceTree(QObject *object, anim::Juggler *juggler)
{
    silence(object, juggler);
    // findChildren() searches recursively, so helpers that are no display objects are reached too;
    // for them only delayed calls and tweens are dropped.
    for (QObject *o : object->findChildren<QObject *>())
        silence(o, juggler);
}

} // namespace engine::movie
