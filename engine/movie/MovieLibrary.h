#pragma once

#include "engine/movie/MovieContext.h"
#include "engine/movie/MovieDocument.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>

namespace engine::display {
class DisplayObject;
}

namespace engine::movie {

class MovieRuntime;
class Timeline;

// Symbols of a movie by linkage name, made as new display objects on request: the app's own
// overlay library (Notice, Loading, buttons, the media classroom's skins) and the symbols that
// templates take from their own movies. All instances share one frame clock at the movie's rate,
// on the juggler of the library's context.
class MovieLibrary : public QObject
{
    Q_OBJECT
public:
    // The file of the app's overlay library in the installation folder.
    static inline const QString kOverlayPath = QStringLiteral("lib/overlay.swf");

    explicit MovieLibrary(const MovieContext &context, QObject *parent = nullptr);
    ~MovieLibrary() override;

    const MovieContext &context() const { return m_context; }
    // A file of the context's installation folder.
    bool loadFile(const QString &appRelativePath);
    bool loadBytes(const QByteArray &bytes);
    // A library over an already loaded movie (symbols of a template's own movie).
    void setDocument(std::shared_ptr<const MovieDocument> doc);
    bool isLoaded() const { return m_doc != nullptr; }
    QString errorString() const { return m_error; }

    bool contains(const QString &linkage) const;
    QStringList linkageNames() const;
    // A new instance (owned by the caller), or null for an unknown name.
    display::DisplayObject *create(const QString &linkage);
    Timeline *createTimeline(const QString &linkage);
    MovieRuntime *runtime() const { return m_runtime; }
    double frameRate() const { return m_doc ? m_doc->frameRate : 0; }

private:
    MovieContext m_context;
    std::shared_ptr<const MovieDocument> m_doc;
    QPointer<MovieRuntime> m_runtime;
    QString m_error;
};

} // namespace engine::movie
