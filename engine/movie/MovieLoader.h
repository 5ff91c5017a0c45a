#pragma once

#include "engine/movie/MovieContext.h"
#include "engine/movie/MovieDocument.h"
#include "engine/movie/MovieFormat.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace engine::movie {

class MovieRuntime;
class TemplateRoot;
class Timeline;

// Loads one movie file and holds what it shows. Bytes from outside are checked in full before
// anything is built; a file that is no valid movie fails with a load error.
//
// Only a file read from the installation folder's swf/temp/ may have its root made by a
// registered class (ClassRegistry); a downloaded movie always gets a plain timeline root.
//
// The context (juggler, installation folder, sound system) is the loader's for its whole life:
// every movie it loads runs on it.
class MovieLoader : public QObject
{
    Q_OBJECT
public:
    explicit MovieLoader(const MovieContext &context, QObject *parent = nullptr);
    ~MovieLoader() override;

    const MovieContext &context() const { return m_context; }

    // The address the movie came from (set by the caller before loading).
    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

    // Bytes that arrived from outside (a download). Unloads what was loaded before. Returns
    // whether the movie loaded; complete() or error() follows from the event loop, so the
    // caller may connect after the call.
    bool loadBytes(const QByteArray &bytes);
    // An older lesson movie that a template drives: loaded as above and then treated as one of
    // the current generation, so that its timelines and children can be reached. Movies hold no
    // code, so this only opens the timeline to the app; no class is ever made for it.
    bool loadBytesAsCurrent(const QByteArray &bytes);
    // A file of the context's installation folder, by its path there ("swf/temp/KWLDMB.swf").
    bool loadFile(const QString &appRelativePath);
    // The bytes of that file when the app has read them itself (a template module that the
    // request channel fetched from the installation folder): loaded as loadFile() loads the
    // file, without reading it again. Never for bytes that came from outside.
    bool loadAppBytes(const QString &appRelativePath, const QByteArray &bytes);

    // The most shape segments one symbol of a movie may draw, each of its placements counted: a
    // movie asking for more fails to load, rather than taking seconds to draw a frame.
    void setMaxDrawnSegments(qint64 segments) { m_maxDrawnSegments = segments; }
    qint64 maxDrawnSegments() const { return m_maxDrawnSegments; }

    bool isLoaded() const { return m_root != nullptr || m_runtime != nullptr; }
    QString errorString() const { return m_error; }

    // The content's root (null before a load, after a failed load and after unloading).
    Timeline *content() const { return m_root; }
    // The root as a template (initFlash, disMe), when its class offers that.
    TemplateRoot *templateRoot() const;
    MovieRuntime *runtime() const { return m_runtime; }

    double stageWidth() const { return m_doc ? m_doc->stageWidth : 0; }
    double stageHeight() const { return m_doc ? m_doc->stageHeight : 0; }
    double frameRate() const { return m_doc ? m_doc->frameRate : 0; }
    // Whether the app can reach the movie's root (current generation). Old lesson movies are
    // shown, but not driven.
    bool scriptable() const { return m_doc && m_doc->scriptable; }
    QString rootClassName() const { return m_doc ? m_doc->rootClass : QString(); }
    // Whether the root was made by a registered class.
    bool hasClassRoot() const { return m_classRoot; }

    // Stops every timeline, sound, timer, tween and listener of the movie and of its root,
    // wherever the root and the movie's parts now stand, takes the root off its parent and
    // releases it. Safe to call twice.
    void unloadAndStop();

    // Reads a file of the installation folder `folder` by its relative path; false with `error`
    // for a path that leads out of the folder and for a file that cannot be read or is larger
    // than a movie may be.
    static bool readAppFile(const QString &folder, const QString &appRelativePath, QByteArray *bytes,
                            QString *error);

signals:
    void complete();
    void error(const QString &message);

private:
    enum class Origin
    {
        Downloaded,
        AppTemplates,
        AppFolder
    };
    bool load(const QByteArray &bytes, Origin origin, bool asCurrent = false);
    bool failLoad(const QString &message);

    MovieContext m_context;
    QString m_name;
    QString m_error;
    std::shared_ptr<const MovieDocument> m_doc;
    QPointer<MovieRuntime> m_runtime;
    QPointer<Timeline> m_root;
    bool m_classRoot = false;
    qint64 m_maxDrawnSegments = format::kDefaultMaxDrawnSegments;
    quint64 m_generation = 0;
};

} // namespace engine::movie
