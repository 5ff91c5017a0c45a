#pragma once

#include "engine/display/Texture.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QStringList>

#include <memory>

namespace engine::assets {

namespace detail {
struct LoadJob;
}

// Loads whole asset-pack folders (atlas pages, atlas descriptor, data file) and holds their
// textures and data files by name.
//
// Loading is asynchronous: files are read, inflated and decoded on worker threads; only the
// making of textures from finished pages happens on the calling thread. For every loadQueue()
// `progress` rises from 0 to 1 in steps, reaching 1 exactly once, then `completed` comes once.
// A folder that is missing or damaged is reported by `loadError`, none of it is kept, and the
// load goes on with the other folders: the manager stays usable.
class AssetManager : public QObject
{
    Q_OBJECT
public:
    // `scale` picks the folder (1: res/x1, 2: res/x2).
    explicit AssetManager(int scale = 2, QObject *parent = nullptr);
    ~AssetManager() override;

    int scale() const { return m_scale; }
    // Texture pixels per design unit of the folder the scale picks.
    double resolution() const { return m_scale == 2 ? 1.0 : 0.5; }

    // <appFolder>/res/x<scale>/<pack>
    QString packFolder(const QString &appFolder, const QString &pack) const;

    // Queues a pack folder for the next loadQueue().
    void enqueue(const QString &folder);
    // Starts loading everything queued. Ignored (with a debug line) while a load runs.
    void loadQueue();
    bool isLoading() const { return m_job != nullptr; }

    // A texture of any loaded pack (the first pack that has the name), or of one pack.
    display::TexturePtr texture(const QString &name) const;
    display::TexturePtr texture(const QString &pack, const QString &name) const;
    QStringList textureNames() const;

    // The layout data of a pack's data file, by the pack's name; empty when not loaded.
    QJsonObject data(const QString &name) const;
    bool hasData(const QString &name) const { return m_packs.contains(name); }
    QStringList packNames() const { return m_order; }

    // Releases the textures of one pack and forgets it.
    void disposePack(const QString &pack);
    // Releases every texture and data file; a running load is abandoned.
    void dispose();

signals:
    void progress(double ratio);
    void completed();
    void loadError(const QString &folder, const QString &message);

private:
    struct Pack
    {
        QJsonObject data;
        QList<display::TexturePtr> pages;
        QHash<QString, display::TexturePtr> textures;
        quint64 seq = 0; // when it was queued
    };
    friend struct detail::LoadJob;

    void reportProgress(double ratio);
    void finishJob();
    void dropJob();

    int m_scale;
    QStringList m_queue;
    QStringList m_order;
    QHash<QString, Pack> m_packs;
    std::unique_ptr<detail::LoadJob> m_job;
    double m_lastProgress = -1;
    quint64 m_seq = 0;
};

} // namespace engine::assets
