/*
 * Turns the bytes of one movie into a running timeline tree and takes that tree down again. The
 * public load calls settle where the bytes came from and end in load(), which unloads the old
 * movie, parses, creates a runtime and builds the root. The result is returned at once, while
 * complete() or error() is queued. Each load, failure and unload raises m_generation, and a queued
 * signal is emitted only if the number it captured is still current.
 */
#include "engine/movie/MovieLoader.h"

#include "engine/movie/ClassRegistry.h"
#include "engine/movie/MovieFormat.h"
#include "engine/movie/MovieRuntime.h"
#include "engine/movie/Timeline.h"

#include "engine/base/Log.h"
#include "engine/device/Storage.h"

#include <QDir>
#include <QFile>

namespace engine::movie {

namespace {

// The path cleaned ("swf/temp/../x.swf" is "x.swf") when it names a file inside `folder`;
// empty for anything that leads out of it.
QString pathInside(const QString &folder, const QString &relative)
{
    if (device::Storage::resolveInside(folder, relative).isEmpty())
        return {};
    return QDir::cleanPath(relative);
}

const QString kNotInAppFolder = QStringLiteral("not a file of the app folder");

} // namespace

MovieLoader::MovieLoader(const MovieContext &context, QObject *parent) : QObject(parent), m_context(context)
{}

MovieLoader::~MovieLoader()
{
    unloadAndStop();
}

bool MovieLoader::loadBytes(const QByteArray &bytes)
{
    return load(bytes, Origin::Downloaded);
}

bool MovieLoader::loadBytesAsCurrent(const QByteArray &bytes)
{
    return load(bytes, Origin::Downloaded, true);
}

bool MovieLoader::readAppFile(const QString &folder, const QString &appRelativePath, QByteArray *bytes,
                              QString *error)
{
    const QString path = device::Storage::resolveInside(folder, appRelativePath);
    if (path.isEmpty()) {
        *error = kNotInAppFolder;
        return false;
    }
    QFile f(path);
    // The size is tested before reading, so an oversized file is never pulled into memory. A
    // missing file reports size 0 and fails at open() instead.
    if (f.size() > format::kMaxBodyBytes || !f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(QDir::cleanPath(appRelativePath));
        return false;
    }
    *bytes = f.readAll();
    return true;
}

bool MovieLoader::loadFile(const QString &appRelativePath)
{
    QString error;
    QByteArray bytes;
    if (!readAppFile(m_context.appFolder, appRelativePath, &bytes, &error)) {
        // Unloading must come before failLoad(): it raises m_generation, so an error() queued
        // earlier would be dropped.
        unloadAndStop();
        return failLoad(error);
    }
    return loadAppBytes(appRelativePath, bytes);
}

bool MovieLoader::loadAppBytes(const QString &appRelativePath, const QByteArray &bytes)
{
    const QString clean = pathInside(m_context.appFolder, appRelativePath);
    if (clean.isEmpty()) {
        unloadAndStop();
        return failLoad(kNotInAppFolder);
    }
    // The prefix is tested on the cleaned path: "swf//temp/A.swf" becomes "swf/temp/A.swf" and
    // counts as a template, while "swf/temp/../A.swf" becomes "swf/A.swf" and does not. Only
    // AppTemplates lets load() ask the ClassRegistry.
    const Origin origin =
        clean.startsWith(QLatin1String("swf/temp/")) ? Origin::AppTemplates : Origin::AppFolder;
    return load(bytes, origin);
}

bool MovieLoader::load(const QByteArray &bytes, Origin origin, bool asCurrent)
{
    unloadAndStop();
    m_error.clear();
    ParseResult parsed = readMovie(bytes, m_maxDrawnSegments);
    if (!parsed)
        return failLoad(parsed.error);
    // The parsed document is const, so the flag is raised on a copy. The origin stays Downloaded,
    // which keeps mayUseClass false even though the movie is now scriptable.
    if (asCurrent && !parsed.document->scriptable) {
        auto raised = std::make_shared<MovieDocument>(*parsed.document);
        raised->scriptable = true;
        parsed.document = std::move(raised);
    }
    m_doc = parsed.document;
    m_runtime = new MovieRuntime(m_doc, m_context, this);

    Timeline *root = nullptr;
    const bool mayUseClass =
        origin == Origin::AppTemplates && m_doc->scriptable && !m_doc->rootClass.isEmpty();
    if (mayUseClass) {
        root = ClassRegistry::instance().create(m_doc->rootClass);
        if (!root) // a class left out of the app's registration shows as a lifeless skin
            qCWarning(lcEngine) << "movie root class" << m_doc->rootClass << "is not registered";
    }
    m_classRoot = root != nullptr;
    if (!root)
        root = new Timeline;
    root->setParent(this);
    // Set before build(), so content() and runtime() already answer while the tree is being built.
    m_root = root;
    root->build(m_runtime, m_doc->root);

    const quint64 generation = ++m_generation;
    QMetaObject::invokeMethod(
        this,
        [this, generation] {
            if (generation == m_generation && m_root)
                emit complete();
        },
        Qt::QueuedConnection);
    return true;
}

bool MovieLoader::failLoad(const QString &message)
{
    m_error = message;
    const quint64 generation = ++m_generation;
    QMetaObject::invokeMethod(
        this,
        [this, generation, message] {
            if (generation == m_generation)
                emit error(message);
        },
        Qt::QueuedConnection);
    return false;
}

TemplateRoot *MovieLoader::templateRoot() const
{
    // A registered class need not be a TemplateRoot, so this can be null while hasClassRoot() is
    // true.
    return m_classRoot ? dynamic_cast<TemplateRoot *>(m_root.data()) : nullptr;
}

void MovieLoader::unloadAndStop()
{
    ++m_generation; // a pending complete() of what is unloaded is not delivered
    // The runtime stops first, so no client is stepped while the tree is taken apart.
    if (m_runtime)
        m_runtime->shutDown();
    if (m_root) {
        Timeline *root = m_root;
        // Cleared before the teardown, so anything that runs during it sees no content, and a
        // nested unload skips this block.
        m_root = nullptr;
        root->stopAll();
        // Nothing of the unloaded tree, nor of the root's own helpers, may run again: their
        // timers, delayed calls, tweens and listeners go now, not when the objects are deleted.
        MovieRuntime::silenceTree(root, m_context.juggler);
        root->removeFromParent(false);
        root->setParent(nullptr);
        root->dispose();
    }
    if (m_runtime) {
        // later: an unload may come from inside one of the movie's own frame steps
        m_runtime->setParent(nullptr);
        // Having no parent, the runtime also survives until the event loop when the loader itself
        // is being destroyed.
        m_runtime->deleteLater();
        m_runtime = nullptr;
    }
    m_doc.reset();
    m_classRoot = false;
}

} // namespace engine::movie
