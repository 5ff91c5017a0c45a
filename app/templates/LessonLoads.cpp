/*
 * Fetches pictures, texts, sounds and lesson movies, one load at a time per object. A start method
 * stores the callbacks and calls fetch, which cancels the previous load and routes the reply to
 * onBytes or onText; these end in succeed or fail. cancel raises m_generation, so replies and
 * queued failures from earlier loads no longer count. Sounds and movies stay pending after their
 * bytes arrive, until the decoding object reports back.
 */
#include "templates/LessonLoads.h"

#include "templates/LessonAddress.h"
#include "templates/LessonOrigin.h"

#include "engine/media/SoundSystem.h"
#include "engine/movie/MovieLoader.h"
#include "engine/movie/MovieRuntime.h"
#include "engine/movie/Timeline.h"
#include "engine/net/Request.h"
#include "engine/net/Transport.h"
#include "engine/services/Services.h"

#include <QBuffer>
#include <QImageReader>
#include <QTimer>

using engine::services::Services;

LessonLoad::LessonLoad(QObject *owner) : QObject(owner) {}

// Only the request is let go here: a virtual call in a base destructor would no longer reach a
// subclass's dropResult.
LessonLoad::~LessonLoad()
{
    if (m_request)
        m_request->abandon();
}

void LessonLoad::cancel()
{
    // Raised before the request is abandoned, so anything it still signals already counts as
    // stale.
    ++m_generation;
    m_pending = false;
    if (m_request)
        m_request->abandon();
    m_request = nullptr;
    dropResult();
}

bool LessonLoad::fetch(const QString &url, bool asText)
{
    cancel();
    m_pending = true;
    // A refused address sends no request; the caller gets false now and the failure callback
    // later.
    if (!LessonOrigin::allowed(url)) {
        fail();
        return false;
    }
    const engine::net::HttpRequest request = LessonAddress::request(url);
    engine::net::Transport &transport = Services::transport();
    m_request = asText ? transport.fetchText(request) : transport.download(request);
    // Copied into the lambdas: a reply to load 3 is ignored once a later start has raised the
    // member to 4.
    const quint64 generation = m_generation;
    auto current = [this, generation] { return generation == m_generation; };
    connect(m_request, &engine::net::Request::failed, this, [this, current] {
        if (current())
            fail();
    });
    if (asText)
        connect(m_request, &engine::net::Request::text, this, [this, current](const QString &text) {
            if (current())
                onText(text);
        });
    else
        connect(m_request, &engine::net::Request::bytes, this, [this, current](const QByteArray &bytes) {
            if (current())
                onBytes(bytes);
        });
    return true;
}

void LessonLoad::succeed(const std::function<void()> &deliver)
{
    // The state is cleared before delivering, so the callback finds this load finished and nothing
    // afterwards overwrites what it changes.
    m_pending = false;
    m_request = nullptr;
    deliver();
}

void LessonLoad::fail()
{
    // always from the event loop, so that a caller never hears of it inside its own call
    const quint64 generation = m_generation;
    m_request = nullptr;
    // Silent if a cancel or new start came in between. Clearing m_pending also means that two
    // failures of one load are reported once.
    QTimer::singleShot(0, this, [this, generation] {
        if (generation != m_generation || !m_pending)
            return;
        m_pending = false;
        if (m_failed)
            m_failed();
    });
}

void PictureLoad::start(const QString &url, std::function<void(const QImage &)> done, Failed failed)
{
    m_done = std::move(done);
    m_failed = std::move(failed);
    fetch(url, false);
}

QImage PictureLoad::decode(const QByteArray &bytes)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    // Size and signature are checked before any decoding, so other image formats are turned away
    // here.
    if (bytes.size() > kMaxBytes || !bytes.startsWith(signature))
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    // QImageReader takes the size from the header, so an oversized picture is refused before its
    // pixels are decoded.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxSide || size.height() > kMaxSide)
        return {};
    return reader.read();
}

void PictureLoad::onBytes(const QByteArray &bytes)
{
    const QImage image = decode(bytes);
    // Refused and damaged pictures both come back as a null image and end as a failed load.
    if (image.isNull()) {
        fail();
        return;
    }
    // Capturing by reference works because succeed runs the lambda before it returns, while
    // `image` still exists.
    succeed([&] {
        if (m_done)
            m_done(image);
    });
}

void TextLoad::start(const QString &url, std::function<void(const QString &)> done, Failed failed)
{
    m_done = std::move(done);
    m_failed = std::move(failed);
    fetch(url, true);
}

void TextLoad::onText(const QString &text)
{
    succeed([&] {
        if (m_done)
            m_done(text);
    });
}

void SoundLoad::start(const QString &url, const QString &name,
                      std::function<void(engine::media::Sound *)> done, Failed failed)
{
    m_done = std::move(done);
    m_failed = std::move(failed);
    m_name = name;
    fetch(url, false);
}

void SoundLoad::onBytes(const QByteArray &bytes)
{
    dropResult();
    engine::media::Sound *sound = Services::sound().loadBytes(bytes, m_name, this);
    m_sound = sound;
    connect(sound, &engine::media::Sound::loaded, this, [this, sound] {
        // Ignores a sound that has been replaced, and a `loaded` signal that comes after the load
        // was finished or cancelled.
        if (sound != m_sound || !isPending())
            return;
        succeed([&] {
            if (m_done)
                m_done(sound);
        });
    });
    connect(sound, &engine::media::Sound::failed, this, [this, sound] {
        // No test for pending is needed, as fail makes it when its timer fires.
        if (sound == m_sound)
            fail();
    });
}

void SoundLoad::dropResult()
{
    if (!m_sound)
        return;
    // later: this may run inside one of the sound's own signals
    for (engine::media::Channel *channel : m_sound->findChildren<engine::media::Channel *>())
        channel->stop();
    m_sound->deleteLater();
    // Cleared at once, so signals from the sound before its deletion no longer match m_sound.
    m_sound = nullptr;
}

LessonMovieLoad::LessonMovieLoad(QObject *owner, const engine::movie::MovieContext &context)
    : LessonLoad(owner), m_context(context)
{}

void LessonMovieLoad::start(const QString &url, std::function<void(engine::movie::MovieLoader *)> done,
                            Failed failed)
{
    m_done = std::move(done);
    m_failed = std::move(failed);
    fetch(url, false);
}

void LessonMovieLoad::onBytes(const QByteArray &bytes)
{
    dropResult();
    m_loader = new engine::movie::MovieLoader(m_context, this);
    // Captured as the identity of this load, so that signals from a replaced loader can be told
    // apart.
    engine::movie::MovieLoader *loader = m_loader;
    connect(loader, &engine::movie::MovieLoader::complete, this, [this, loader] {
        if (loader != m_loader || !isPending())
            return;
        succeed([&] {
            if (m_done)
                m_done(loader);
        });
    });
    connect(loader, &engine::movie::MovieLoader::error, this, [this, loader] {
        if (loader == m_loader)
            fail();
    });
    // Called after both connections are made, so a signal sent during the call is not lost.
    if (m_asCurrent)
        loader->loadBytesAsCurrent(bytes);
    else
        loader->loadBytes(bytes);
}

// The loader given to m_done still belongs to this object: the next start or a cancel unloads it,
// so a receiver must not use it beyond that.
void LessonMovieLoad::dropResult()
{
    if (m_loader) {
        // Stops the movie immediately, whereas deleteLater leaves the loader alive until control
        // returns to the event loop.
        m_loader->unloadAndStop();
        m_loader->deleteLater();
        m_loader = nullptr;
    }
}
