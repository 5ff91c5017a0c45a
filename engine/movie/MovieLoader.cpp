#include "engine/movie/MovieLoader.h"

#include "engine/movie/ClassRegistry.h"
#include "engine/movie/MovieFormat.h"
#include "engine/movie/MovieRuntime.h"
#include "engine/movie/Timeline.h"

#include "engine/anim/Clock.h"
#include "engine/anim/Juggler.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/device/Storage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace engine::movie {

namespace {
QString g_appFolder;
QPointer<anim::Juggler> g_juggler;
} // namespace

MovieLoader::MovieLoader(QObject *parent) : QObject(parent) {}

MovieLoader::~MovieLoader()
{
    unloadAndStop();
}

QString MovieLoader::appFolder()
{
    return g_appFolder.isEmpty() ? core::Services::storage().installDir() : g_appFolder;
}

void MovieLoader::setAppFolder(const QString &folder)
{
    g_appFolder = folder;
}

void MovieLoader::setJuggler(anim::Juggler *juggler)
{
    g_juggler = juggler;
}

bool MovieLoader::loadBytes(const QByteArray &bytes)
{
    return load(bytes, Origin::Downloaded);
}

bool MovieLoader::loadBytesAsCurrent(const QByteArray &bytes)
{
    return load(bytes, Origin::Downloaded, true);
}

bool MovieLoader::readAppFile(const QString &appRelativePath, QString *cleanPath, QByteArray *bytes,
                              QString *error)
{
    // Only a plain relative path inside the installation folder; nothing from outside it.
    *cleanPath = QDir::cleanPath(appRelativePath);
    const QString &clean = *cleanPath;
    if (clean.isEmpty() || clean == QLatin1String("..") || QDir::isAbsolutePath(clean) ||
        clean.startsWith(QLatin1String("../")) || clean.contains(QLatin1Char('\\'))) {
        *error = QStringLiteral("not a file of the app folder");
        return false;
    }
    QFile f(QDir(appFolder()).filePath(clean));
    if (f.size() > format::kMaxBodyBytes || !f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(clean);
        return false;
    }
    *bytes = f.readAll();
    return true;
}

bool MovieLoader::loadFile(const QString &appRelativePath)
{
    QString clean, error;
    QByteArray bytes;
    if (!readAppFile(appRelativePath, &clean, &bytes, &error)) {
        unloadAndStop();
        return failLoad(error);
    }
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
    if (asCurrent && !parsed.document->scriptable) {
        auto raised = std::make_shared<MovieDocument>(*parsed.document);
        raised->scriptable = true;
        parsed.document = std::move(raised);
    }
    m_doc = parsed.document;
    anim::Juggler *juggler = g_juggler ? g_juggler.data() : anim::Juggler::main();
    m_runtime = new MovieRuntime(m_doc, juggler, this);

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
    return m_classRoot ? dynamic_cast<TemplateRoot *>(m_root.data()) : nullptr;
}

void MovieLoader::unloadAndStop()
{
    ++m_generation; // a pending complete() of what is unloaded is not delivered
    if (m_runtime)
        m_runtime->shutDown();
    if (m_root) {
        Timeline *root = m_root;
        m_root = nullptr;
        root->stopAll();
        // Nothing of the unloaded tree, nor of the root's own helpers, may run again: their
        // timers, delayed calls, tweens and listeners go now, not when the objects are deleted.
        MovieRuntime::silenceTree(root, m_runtime ? m_runtime->juggler() : anim::Juggler::main());
        root->removeFromParent(false);
        root->setParent(nullptr);
        root->dispose();
    }
    if (m_runtime) {
        // later: an unload may come from inside one of the movie's own frame steps
        m_runtime->setParent(nullptr);
        m_runtime->deleteLater();
        m_runtime = nullptr;
    }
    m_doc.reset();
    m_classRoot = false;
}

} // namespace engine::movie
