/*
 * Turns one pack's sources into its built files, once for each output scale. buildPack loads the
 * sources a single time; buildScale then draws the textures, packs them onto pages, notes where
 * each one landed, and writes the pages, the descriptor and the compressed data file. Faults are
 * collected as text in the shared `errors` list next to a false return, and the first scale that
 * fails ends the build.
 */
#include "PackWriter.h"

#include "AtlasLayout.h"
#include "PackSource.h"
#include "TextureRaster.h"
#include "engine/base/Zlib.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QSaveFile>

namespace qxpack {

namespace {

// QSaveFile collects the bytes in a temporary file and commit() moves it over the target, so a
// failed or short write never leaves a half-written file at `path`.
bool writeFile(const QString &path, const QByteArray &bytes, QStringList *errors)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *errors << QString("%1: error: cannot write the file").arg(path);
        return false;
    }
    return true;
}

// Removes what an earlier build of this pack left, so that no stale page survives.
void clearOutput(const QString &dir, const QString &pack)
{
    QDir out(dir);
    for (const QString &f : out.entryList({pack + "-*.png", pack + ".atlas", pack + ".dat"}, QDir::Files))
        out.remove(f);
}

bool buildScale(const PackSource &src, const OutputScale &scale, const QString &resDir, QStringList *errors)
{
    QList<RasterTexture> textures;
    for (auto it = src.textureFiles.cbegin(); it != src.textureFiles.cend(); ++it) {
        RasterTexture t;
        QString error;
        // A texture that fails does not end the loop, so one run names every bad texture of this
        // scale.
        if (!rasterize(it.key(), it.value(), scale.scale, !src.untrimmed.contains(it.key()), &t, &error)) {
            *errors << error;
            continue;
        }
        textures.append(std::move(t));
    }
    // The test looks at the whole list, so `errors` must come in empty: an older message would
    // stop this scale even with all textures drawn.
    if (!errors->isEmpty())
        return false;

    QList<QSize> sizes;
    for (const RasterTexture &t : textures)
        sizes << t.pixels.size();
    QList<QSize> pageSizes;
    // placed[i] is read below as the place of textures[i], so `sizes` must keep the order of
    // `textures`.
    const QList<Placement> placed = packRects(sizes, &pageSizes);

    QList<QImage> pages;
    for (const QSize &s : pageSizes) {
        // A page is at least 1 x 1, because a QImage without area is null and can be neither
        // painted nor saved.
        pages << QImage(s.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        pages.back().fill(Qt::transparent);
    }
    QJsonObject regions;
    for (int i = 0; i < textures.size(); ++i) {
        const RasterTexture &t = textures[i];
        QPainter painter(&pages[placed[i].page]);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(placed[i].pos, t.pixels);
        // Example: a 100 x 60 canvas at scale 0.5 is 50 x 30 pixels. If its visible part is 40 x
        // 20 and starts at (4, 3), then w/h are 40/20, frameX/Y 4/3, frameW/H 50/30 and
        // width/height 100/60.
        regions.insert(t.name, QJsonObject{
                                   {"page", placed[i].page},
                                   {"x", placed[i].pos.x()},
                                   {"y", placed[i].pos.y()},
                                   {"w", t.pixels.width()},
                                   {"h", t.pixels.height()},
                                   {"frameX", t.frame.x()},
                                   {"frameY", t.frame.y()},
                                   {"frameW", t.fullSize.width()},
                                   {"frameH", t.fullSize.height()},
                                   {"width", t.designSize.width()},
                                   {"height", t.designSize.height()},
                               });
    }

    const QString outDir = QDir(resDir).filePath(QString("%1/%2").arg(scale.folder, src.name));
    if (!QDir().mkpath(outDir)) {
        *errors << QString("%1: error: cannot make the folder").arg(outDir);
        return false;
    }
    // Clearing waits until all textures are drawn and placed, so a bad drawing leaves this
    // folder's earlier build as it was.
    clearOutput(outDir, src.name);
    QJsonArray pageFiles;
    for (int p = 0; p < pages.size(); ++p) {
        const QString file = QString("%1-%2.png").arg(src.name).arg(p);
        if (!pages[p].convertToFormat(QImage::Format_ARGB32).save(QDir(outDir).filePath(file), "PNG")) {
            *errors << QString("%1: error: cannot write the atlas page").arg(QDir(outDir).filePath(file));
            return false;
        }
        pageFiles.append(file);
    }
    const QJsonObject atlas{
        {"format", kPackFormat}, {"resolution", scale.scale}, {"pages", pageFiles}, {"textures", regions}};
    // The data file goes last: the build tracks it, so a half-written pack is built again.
    return writeFile(QDir(outDir).filePath(src.name + ".atlas"), QJsonDocument(atlas).toJson(), errors) &&
           writeFile(QDir(outDir).filePath(src.name + ".dat"),
                     engine::base::zlibDeflate(QJsonDocument(src.data).toJson(QJsonDocument::Compact), 9),
                     errors);
}

} // namespace

bool buildPack(const QString &sourceDir, const QString &resDir, QStringList *errors)
{
    PackSource src;
    if (!loadPackSource(sourceDir, &src, errors))
        return false;
    // The larger scale comes first, so a texture too big for a page fails there before either
    // folder is touched.
    for (const OutputScale &scale : kOutputScales)
        if (!buildScale(src, scale, resDir, errors))
            return false;
    return true;
}

} // namespace qxpack
