#pragma once

#include "engine/movie/MovieContext.h"

#include <QImage>
#include <QObject>
#include <QPointer>

#include <functional>

namespace engine::media {
class Sound;
}
namespace engine::movie {
class MovieLoader;
}
namespace engine::net {
class Request;
}

// One lesson file that a template fetches from the main API server (never through the request
// channel, never with its overlay or notices). A load belongs to its owner (the template): it is a
// QObject child of it, and cancel() or its destruction abandons the transfer, so nothing asked for
// runs afterwards. An address outside the main API server (LessonOrigin) fails like a missing
// file. Success and failure always come later, from the event loop, never inside start().
class LessonLoad : public QObject
{
    Q_OBJECT
public:
    using Failed = std::function<void()>;

    explicit LessonLoad(QObject *owner);
    ~LessonLoad() override;

    // Abandons the transfer and drops what was loaded; no callback runs after it.
    void cancel();
    bool isPending() const { return m_pending; }

protected:
    // Starts downloading `url` (bytes) or fetching it as text; false when it may not be fetched,
    // which fails on the next turn.
    bool fetch(const QString &url, bool asText);
    // The transfer's result; the loads turn it into what they deliver.
    virtual void onBytes(const QByteArray &bytes) { Q_UNUSED(bytes); }
    virtual void onText(const QString &text) { Q_UNUSED(text); }
    virtual void dropResult() {}
    void succeed(const std::function<void()> &deliver);
    void fail();

    Failed m_failed;

private:
    QPointer<engine::net::Request> m_request;
    quint64 m_generation = 0;
    bool m_pending = false;
};

// A page picture: PNG only, no larger than the caps, decoded before it is delivered.
class PictureLoad : public LessonLoad
{
    Q_OBJECT
public:
    static constexpr qint64 kMaxBytes = 8 * 1024 * 1024;
    static constexpr int kMaxSide = 4096;

    using LessonLoad::LessonLoad;
    void start(const QString &url, std::function<void(const QImage &)> done, Failed failed);
    // Whether bytes are a PNG within the caps; the picture when they are.
    static QImage decode(const QByteArray &bytes);

protected:
    void onBytes(const QByteArray &bytes) override;

private:
    std::function<void(const QImage &)> m_done;
};

// A text file (UTF-8).
class TextLoad : public LessonLoad
{
    Q_OBJECT
public:
    using LessonLoad::LessonLoad;
    void start(const QString &url, std::function<void(const QString &)> done, Failed failed);

protected:
    void onText(const QString &text) override;

private:
    std::function<void(const QString &)> m_done;
};

// A whole sound, downloaded and made ready before it is delivered, so that its length is known.
// The sound belongs to the load (and its channels to the sound): it goes with it.
class SoundLoad : public LessonLoad
{
    Q_OBJECT
public:
    using LessonLoad::LessonLoad;
    void start(const QString &url, const QString &name, std::function<void(engine::media::Sound *)> done,
               Failed failed);
    engine::media::Sound *sound() const { return m_sound; }

protected:
    void onBytes(const QByteArray &bytes) override;
    void dropResult() override;

private:
    std::function<void(engine::media::Sound *)> m_done;
    QString m_name;
    QPointer<engine::media::Sound> m_sound;
};

// A lesson movie that a template drives: loaded as one of the current generation, with the
// template's own movie context. The loader and what it shows belong to the load.
class LessonMovieLoad : public LessonLoad
{
    Q_OBJECT
public:
    LessonMovieLoad(QObject *owner, const engine::movie::MovieContext &context);
    void start(const QString &url, std::function<void(engine::movie::MovieLoader *)> done, Failed failed);
    engine::movie::MovieLoader *loader() const { return m_loader; }
    // Off: a plain load, in which an older movie stays what it is (shown, not driven).
    void setAsCurrent(bool asCurrent) { m_asCurrent = asCurrent; }

protected:
    void onBytes(const QByteArray &bytes) override;
    void dropResult() override;

private:
    engine::movie::MovieContext m_context;
    std::function<void(engine::movie::MovieLoader *)> m_done;
    engine::movie::MovieLoader *m_loader = nullptr;
    bool m_asCurrent = true;
};
