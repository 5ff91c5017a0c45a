/*
 * Keeps one parsed movie and one runtime together and makes display objects from its symbols by
 * linkage name. Loading runs from file to bytes to document and ends in setDocument(), which
 * replaces document and runtime as a pair. A load that fails earlier leaves the previous movie in
 * use and only sets the error text.
 */
#include "engine/movie/MovieLibrary.h"

#include "engine/movie/MovieFormat.h"
#include "engine/movie/MovieLoader.h"
#include "engine/movie/MovieRuntime.h"
#include "engine/movie/Timeline.h"

namespace engine::movie {

MovieLibrary::MovieLibrary(const MovieContext &context, QObject *parent) : QObject(parent), m_context(context)
{}

MovieLibrary::~MovieLibrary()
{
    // The runtime is a child and would be deleted only by the QObject base destructor; stopping it
    // here ends its clock while the library's members still exist.
    if (m_runtime)
        m_runtime->shutDown();
}

bool MovieLibrary::loadFile(const QString &appRelativePath)
{
    QByteArray bytes;
    if (!MovieLoader::readAppFile(m_context.appFolder, appRelativePath, &bytes, &m_error))
        return false;
    return loadBytes(bytes);
}

bool MovieLibrary::loadBytes(const QByteArray &bytes)
{
    ParseResult r = readMovie(bytes);
    if (!r) {
        m_error = r.error;
        return false;
    }
    setDocument(r.document);
    return true;
}

void MovieLibrary::setDocument(std::shared_ptr<const MovieDocument> doc)
{
    // The old runtime is deleted at once, so this must not be called from inside one of its frame
    // steps.
    if (m_runtime) {
        m_runtime->shutDown();
        delete m_runtime.data();
    }
    m_doc = std::move(doc);
    m_error.clear();
    m_runtime = new MovieRuntime(m_doc, m_context, this);
}

bool MovieLibrary::contains(const QString &linkage) const
{
    return m_doc && m_doc->findLinkage(linkage) >= 0;
}

QStringList MovieLibrary::linkageNames() const
{
    QStringList names;
    if (m_doc)
        for (const Symbol &s : m_doc->symbols)
            if (!s.linkage.isEmpty())
                names << s.linkage;
    return names;
}

display::DisplayObject *MovieLibrary::create(const QString &linkage)
{
    if (!m_doc || !m_runtime)
        return nullptr;
    return m_runtime->create(m_doc->findLinkage(linkage));
}

Timeline *MovieLibrary::createTimeline(const QString &linkage)
{
    display::DisplayObject *o = create(linkage);
    auto *t = qobject_cast<Timeline *>(o);
    // A symbol of another kind has already been built by now and has no other owner.
    if (!t)
        delete o;
    return t;
}

} // namespace engine::movie
