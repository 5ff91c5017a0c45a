#pragma once

#include "engine/movie/MovieContext.h"
#include "engine/movie/MovieDocument.h"

#include "engine/display/Texture.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

namespace engine::display {
class DisplayObject;
}

namespace engine::movie {

// Something of a movie that the movie's clock steps (its timelines).
class FrameClient
{
public:
    virtual ~FrameClient() = default;
    virtual void stepFrame() = 0;
    // The movie is being unloaded: stop for good and let go of sounds and listeners.
    virtual void shutDown() = 0;
};

// Everything one loaded movie (or one library instance) shares: its document, one frame clock
// at the movie's own declared rate on the context's juggler, its sounds on the context's sound
// system, and the list of what it created, so that unloading can stop all of it wherever it now
// stands in the display tree.
class MovieSounds;
class ShapeArt;

class MovieRuntime : public QObject
{
    Q_OBJECT
public:
    MovieRuntime(std::shared_ptr<const MovieDocument> doc, const MovieContext &context,
                 QObject *parent = nullptr);
    ~MovieRuntime() override;

    const MovieDocument &document() const { return *m_doc; }
    std::shared_ptr<const MovieDocument> sharedDocument() const { return m_doc; }
    // The rate the movie's timelines advance at: the declared one unless the app sets another.
    double frameRate() const { return m_rate; }
    void setFrameRate(double fps);
    const MovieContext &context() const { return m_context; }
    anim::Juggler *juggler() const { return m_context.juggler.data(); }

    MovieSounds *sounds() const { return m_sounds; }

    void add(FrameClient *client);
    void remove(FrameClient *client);
    int clientCount() const { return int(m_clients.size()); }

    // A new display object for a symbol of the document (null for sounds). What it makes
    // belongs to this movie: its timelines run on the movie's clock, and it stops with the
    // movie wherever it then stands.
    display::DisplayObject *create(int symbolIndex);
    // The same by linkage name (a template's own library symbols); null for unknown names.
    display::DisplayObject *createByLinkage(const QString &linkage);
    // The decoded picture of a bitmap symbol, decoded on first use and shared by its instances.
    display::TexturePtr texture(int symbolIndex);

    // Behaviour that C++ code attaches to a named symbol: runs whenever a timeline of that
    // symbol has entered a frame. Dropped when the movie is unloaded.
    using FrameHook = std::function<void(class Timeline *timeline, int frame)>;
    void addFrameHook(const QString &symbolName, FrameHook hook);
    void runFrameHooks(class Timeline *timeline, const QString &symbolName, int frame);

    // Steps every client once (also what the juggler does 'frameRate' times a second).
    void stepAll();

    // Stops every client, the frame clock and everything owned by this runtime on the juggler,
    // and silences every object it made. Safe to call more than once.
    void shutDown();

    // Cancels the delayed calls and tweens of `object` and drops its event listeners.
    static void silence(QObject *object, anim::Juggler *juggler);
    // The same for `object` and every QObject below it.
    static void silenceTree(QObject *object, anim::Juggler *juggler);
    bool isShutDown() const { return m_shutDown; }

private:
    void onFrame(double dt);
    display::DisplayObject *make(int symbolIndex);

    std::shared_ptr<const MovieDocument> m_doc;
    MovieContext m_context; // its juggler may end first (the overlay library lives on)
    std::vector<FrameClient *> m_clients;
    bool m_clientsChanged = false;
    double m_rate = 24;
    double m_elapsed = 0;
    qint64 m_framesDone = 0;
    bool m_shutDown = false;
    QHash<int, display::TexturePtr> m_textures;
    QHash<int, std::shared_ptr<ShapeArt>> m_shapes; // drawn once per scale for all instances
    MovieSounds *m_sounds = nullptr;
    QHash<QString, std::vector<FrameHook>> m_hooks;
    std::vector<QPointer<display::DisplayObject>> m_made; // what create() made, for shutDown()
    size_t m_madeAfterPrune = 0;
};

} // namespace engine::movie
