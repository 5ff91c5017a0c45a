/*
 * Loads asset packs in the background and serves their textures and data by name. loadQueue()
 * moves the queued folders into one job, which reads each index and then decodes that folder's
 * pages through QtConcurrent; watchers bring the results back, and the textures are made from them
 * there. A folder that fails is reported and counts as finished, so the others still load. Since a
 * listener may dispose the manager in the middle of a report, a job is first marked abandoned and
 * deleted later from the event loop.
 */
#include "engine/assets/AssetManager.h"

#include "engine/assets/PackFiles.h"
#include "engine/base/Log.h"

#include <QDir>
#include <QFutureWatcher>
#include <QPointer>
#include <QTimer>
#include <QtConcurrent>

namespace engine::assets {

namespace detail {

// One loadQueue(): every folder goes through reading its index, then decoding its pages.
struct LoadJob
{
    // Handlers find a folder by its position in `folders`. The list is filled before start() and
    // keeps its size afterwards, so positions and references stay good.
    struct Folder
    {
        QString path;
        PackIndex index;
        QList<QImage> pages;
        int stepsDone = 0;
        int steps = 1; // the index, then one per page once the index is known
        bool finished = false;
        QString error;
        quint64 seq = 0;
    };

    AssetManager *manager;
    QList<Folder> folders;
    bool abandoned = false;
    QObject watchers; // parent of the watchers: deleting the job drops every pending result

    explicit LoadJob(AssetManager *m) : manager(m) {}

    // Each folder weighs the same, however many pages it has. With one of two folders finished and
    // the other at 2 of 4 steps, the result is (1 + 0.5) / 2 = 0.75.
    double ratio() const
    {
        if (folders.isEmpty())
            return 1;
        double sum = 0;
        int done = 0;
        for (const Folder &f : folders) {
            sum += f.finished ? 1.0 : double(f.stepsDone) / f.steps;
            done += f.finished ? 1 : 0;
        }
        // Exactly 1 only when every folder is through.
        return done == folders.size() ? 1.0 : std::min(sum / folders.size(), 0.999);
    }

    // The indexes are read concurrently, so folders may finish in any order; `i` tells the handler
    // whose result it holds.
    void start()
    {
        for (int i = 0; i < folders.size(); ++i) {
            auto *w = new QFutureWatcher<PackIndex>(&watchers);
            QObject::connect(w, &QFutureWatcherBase::finished, &watchers, [this, w, i] {
                if (!abandoned)
                    indexRead(i, w->result());
                w->deleteLater();
            });
            w->setFuture(QtConcurrent::run(readIndex, folders[i].path));
        }
    }

    // The index sets the number of steps: 3 pages make 4 steps, the first of them done now. A pack
    // without pages is complete here and never reaches pageDecoded().
    void indexRead(int i, PackIndex index)
    {
        Folder &f = folders[i];
        f.index = std::move(index);
        f.stepsDone = 1;
        if (!f.index.error.isEmpty()) {
            fail(i, f.index.error);
            return;
        }
        f.steps = 1 + int(f.index.pageFiles.size());
        f.pages.resize(f.index.pageFiles.size());
        if (f.index.pageFiles.isEmpty()) {
            folderDone(i);
            return;
        }
        manager->reportProgress(ratio());
        for (int p = 0; p < f.index.pageFiles.size(); ++p) {
            auto *w = new QFutureWatcher<DecodedPage>(&watchers);
            QObject::connect(w, &QFutureWatcherBase::finished, &watchers, [this, w, i, p] {
                if (!abandoned)
                    pageDecoded(i, p, w->result());
                w->deleteLater();
            });
            w->setFuture(QtConcurrent::run(decodePage, f.index.pageFiles[p]));
        }
    }

    // Pages arrive in any order, so each is stored at its own place `p`, the number that regions
    // refer to. Whichever comes last completes the folder.
    void pageDecoded(int i, int p, DecodedPage page)
    {
        Folder &f = folders[i];
        if (f.finished)
            return; // an earlier page of this folder already failed
        if (!page.error.isEmpty()) {
            fail(i, page.error);
            return;
        }
        f.pages[p] = std::move(page.image);
        if (++f.stepsDone == f.steps)
            folderDone(i);
        else
            manager->reportProgress(ratio());
    }

    // A failed folder counts as finished, so the load goes on to its end without it. Pages decoded
    // so far are dropped, and pageDecoded() ignores those still to come.
    void fail(int i, const QString &error)
    {
        Folder &f = folders[i];
        f.error = error;
        f.pages.clear();
        f.finished = true;
        const QString path = f.path;
        qCWarning(lcEngine) << "asset pack" << path << "not loaded:" << error;
        emit manager->loadError(path, error);
        step();
    }

    // A pack of the same name that is loaded already stays, and the folder still counts as done,
    // without a loadError(). Of two queued folders with one name, the first to finish is kept.
    void folderDone(int i)
    {
        Folder &f = folders[i];
        QString error;
        if (manager->m_packs.contains(f.index.name))
            qCWarning(lcEngine) << "asset pack" << f.index.name << "is loaded already; kept as it was";
        else if (!adopt(f, &error)) {
            fail(i, error);
            return;
        }
        f.finished = true;
        step();
    }

    // Makes the textures of a decoded folder and hands them to the manager.
    bool adopt(Folder &f, QString *error)
    {
        // Built aside and moved into the manager only at the end, so a bad region never leaves a
        // half-made pack there.
        AssetManager::Pack pack;
        pack.data = f.index.data;
        for (const QImage &img : f.pages)
            pack.pages << display::Texture::fromImage(img, f.index.resolution);
        for (const Region &r : f.index.regions) {
            const QImage &page = f.pages[r.page];
            // The region must lie on its page, and its frame must reach at least to the region's
            // right and lower edges. QRect::right() is x + width - 1, hence the - 1: a region 10
            // wide needs a frame.right() of 9 or more.
            if (!page.rect().contains(r.rect) || r.frame.right() < r.rect.width() - 1 ||
                r.frame.bottom() < r.rect.height() - 1) {
                *error = QString("%1.atlas: texture '%2' lies outside its page").arg(f.index.name, r.name);
                for (const auto &t : pack.pages)
                    t->dispose();
                return false;
            }
            pack.textures.insert(r.name, display::Texture::fromTexture(pack.pages[r.page], r.rect, r.frame));
        }
        f.pages.clear();
        // Packs are looked through in the order they were queued, however their loads finish.
        pack.seq = f.seq;
        // m_order stays sorted by seq. If 1 and 3 are in and 2 arrives, the walk stops at index 1
        // and 2 goes between them.
        int at = 0;
        while (at < manager->m_order.size() && manager->m_packs[manager->m_order[at]].seq < f.seq)
            ++at;
        manager->m_packs.insert(f.index.name, std::move(pack));
        manager->m_order.insert(at, f.index.name);
        return true;
    }

    // A listener may dispose the manager from inside any report: nothing more is said then.
    void step()
    {
        if (abandoned)
            return;
        const double r = ratio();
        manager->reportProgress(r);
        // `abandoned` is read again because a listener of the report just sent may have disposed
        // the manager.
        if (r == 1.0 && !abandoned)
            manager->finishJob();
    }
};

} // namespace detail

// Any scale other than 1 is taken as 2.
AssetManager::AssetManager(int scale, QObject *parent) : QObject(parent), m_scale(scale == 1 ? 1 : 2) {}

AssetManager::~AssetManager()
{
    dispose();
}

// With scale 2 the pack "ui" lies in res/x2/ui below `appFolder`.
QString AssetManager::packFolder(const QString &appFolder, const QString &pack) const
{
    return QDir(appFolder).filePath(QString("res/x%1/%2").arg(m_scale).arg(pack));
}

void AssetManager::enqueue(const QString &folder)
{
    m_queue << QDir::cleanPath(folder);
}

// One job runs at a time. It takes over the whole queue, so folders added from now on wait for
// another call.
void AssetManager::loadQueue()
{
    if (m_job) {
        qCDebug(lcEngine) << "asset manager: a load is running; the queue waits for the next loadQueue()";
        return;
    }
    m_job = std::make_unique<detail::LoadJob>(this);
    for (const QString &path : std::as_const(m_queue))
        m_job->folders.append({path, {}, {}, 0, 1, false, {}, ++m_seq});
    m_queue.clear();
    // Below any real ratio, so that the opening report of 0 gets through reportProgress().
    m_lastProgress = -1;
    detail::LoadJob *job = m_job.get();
    // Reports start from the event loop, so that a caller connected after loadQueue() hears all.
    QTimer::singleShot(0, &job->watchers, [this, job] {
        if (job->abandoned)
            return;
        reportProgress(0);
        // With nothing queued ratio() is 1 at once, so step() reports 1 and completes the load.
        if (job->folders.isEmpty())
            job->step();
        else
            job->start();
    });
}

// Lets only rising values through. In a single folder of 3000 pages the ratio stands at 0.999 for
// the last few pages, and that value is sent once.
void AssetManager::reportProgress(double ratio)
{
    if (ratio <= m_lastProgress)
        return;
    m_lastProgress = ratio;
    emit progress(ratio);
}

// The job goes before the signal, so a listener of completed() can call loadQueue() again at once.
void AssetManager::finishJob()
{
    dropJob();
    emit completed();
}

void AssetManager::dropJob()
{
    if (!m_job)
        return;
    // The job may be deep in its own call stack: it goes once control is back in the loop, and
    // results that arrive before then are ignored.
    detail::LoadJob *job = m_job.release();
    job->abandoned = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [job] { delete job; }, Qt::QueuedConnection);
}

// The first pack in m_order that holds the name wins, so a pack queued earlier hides equal names
// in later ones.
display::TexturePtr AssetManager::texture(const QString &name) const
{
    for (const QString &p : m_order) {
        const auto t = m_packs[p].textures.value(name);
        if (t)
            return t;
    }
    return nullptr;
}

display::TexturePtr AssetManager::texture(const QString &pack, const QString &name) const
{
    const auto it = m_packs.constFind(pack);
    return it == m_packs.cend() ? nullptr : it->textures.value(name);
}

QStringList AssetManager::textureNames() const
{
    QStringList names;
    for (const QString &p : m_order)
        names << m_packs[p].textures.keys();
    names.removeDuplicates();
    names.sort();
    return names;
}

// An unknown pack gives an empty object.
QJsonObject AssetManager::data(const QString &name) const
{
    return m_packs.value(name).data;
}

void AssetManager::disposePack(const QString &pack)
{
    const auto it = m_packs.find(pack);
    if (it == m_packs.end())
        return;
    // These textures were made from the page textures, so they are released before the pages.
    for (const auto &t : std::as_const(it->textures))
        t->dispose();
    for (const auto &t : std::as_const(it->pages))
        t->dispose();
    m_packs.erase(it);
    m_order.removeAll(pack);
}

void AssetManager::dispose()
{
    dropJob();
    m_queue.clear();
    // A copy, because disposePack() takes names out of m_order while the loop runs.
    const QStringList packs = m_order;
    for (const QString &p : packs)
        disposePack(p);
}

} // namespace engine::assets
