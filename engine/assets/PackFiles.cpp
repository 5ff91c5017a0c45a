/*
 * Turns a pack folder into plain data: readIndex reads the atlas descriptor and the layout data,
 * decodePage turns one page file into pixels. Errors travel as text inside the results, and the
 * first one ends the work on that folder or page. Sizes, counts and names taken from the files are
 * checked before they are used, so later steps can rely on their ranges.
 */
#include "engine/assets/PackFiles.h"

#include "engine/assets/LayoutCheck.h"
#include "engine/base/Zlib.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace engine::assets::detail {

namespace {

constexpr int kMaxPageSide = 4096;
constexpr int kMaxFrameSide = 4 * kMaxPageSide; // an untrimmed frame may be larger than its page
constexpr qint64 kMaxIndexBytes = 16 * 1024 * 1024;
constexpr qsizetype kMaxDataBytes = 64 * 1024 * 1024; // inflated layout data

// Serves both the .atlas and the .dat file. The size is tested before reading, so a file over 16
// MiB is refused without being loaded.
bool readSmallFile(const QString &path, QByteArray *out)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxIndexBytes)
        return false;
    *out = f.readAll();
    return true;
}

// A page file is a plain name inside the folder, never a path out of it.
bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && !name.contains('/') && !name.contains('\\') && name != "." && name != "..";
}

} // namespace

// Success leaves the error text untouched, so pass in an empty string and test it afterwards; the
// returned object alone cannot tell a failure from an empty JSON object.
QJsonObject parseData(const QByteArray &bytes, QString *error)
{
    QByteArray json;
    QString inflateError;
    if (!base::zlibInflate(bytes, kMaxDataBytes, json, inflateError)) {
        *error = "the data file is not a readable zlib stream (" + inflateError + ")";
        return {};
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        *error = "the data file is not a JSON object";
        return {};
    }
    return doc.object();
}

// Page files are only named here, not opened. After a failure the index may already hold some
// pages and regions, so look at its error before using anything else in it.
PackIndex readIndex(const QString &folder)
{
    PackIndex index;
    index.folder = folder;
    // The last part of the path names both files: a folder "res/x2/main" must hold main.atlas and
    // main.dat. A path ending in a slash would give an empty name.
    index.name = QFileInfo(folder).fileName();
    const QDir dir(folder);
    if (!dir.exists()) {
        index.error = "no such folder";
        return index;
    }

    QByteArray bytes;
    if (!readSmallFile(dir.filePath(index.name + ".atlas"), &bytes)) {
        index.error = QString("cannot read %1.atlas").arg(index.name);
        return index;
    }
    const QJsonObject atlas = QJsonDocument::fromJson(bytes).object();
    const QJsonArray pages = atlas.value("pages").toArray();
    index.resolution = atlas.value("resolution").toDouble();
    // toArray and toObject turn a wrong type into an empty value, so the types are tested
    // explicitly. A missing resolution reads as 0 and fails the range test.
    if (atlas.isEmpty() || !atlas.value("pages").isArray() || !atlas.value("textures").isObject() ||
        !(index.resolution > 0 && index.resolution <= 4)) {
        index.error = QString("%1.atlas is damaged").arg(index.name);
        return index;
    }
    for (const QJsonValue &p : pages) {
        if (!isPlainFileName(p.toString())) {
            index.error = QString("%1.atlas names a bad page file").arg(index.name);
            return index;
        }
        index.pageFiles << dir.filePath(p.toString());
    }
    const QJsonObject textures = atlas.value("textures").toObject();
    for (auto it = textures.begin(); it != textures.end(); ++it) {
        const QJsonObject t = it.value().toObject();
        // Every number is checked before it becomes an int: a rectangle must not overflow.
        QString problem;
        // Fetches one whole number within low and high, both allowed. The first problem is kept,
        // and from then on each call returns 0, so the region can be filled without a test after
        // each field. A value of 12.5 fails the floor comparison.
        const auto i = [&](const char *key, int low, int high) {
            const QJsonValue v = t.value(QLatin1String(key));
            const double d = v.toDouble(-1);
            if (problem.isEmpty() && (!v.isDouble() || !(d >= low && d <= high) || d != std::floor(d)))
                problem = v.isDouble()
                              ? QString("%1 %2 is out of range").arg(key, QString::number(d, 'g', 12))
                              : QString("%1 is missing").arg(key);
            return problem.isEmpty() ? int(d) : 0;
        };
        Region r;
        r.name = it.key();
        // The upper bound is the last page's index: with two pages, 0 and 1 pass. With no pages
        // the bound is -1, so any texture is refused.
        r.page = i("page", 0, int(index.pageFiles.size()) - 1);
        // The largest values give a far edge of 4096 + 4096 = 8192, well within an int. Width and
        // height start at 1, so an empty region is refused.
        r.rect = QRect(i("x", 0, kMaxPageSide), i("y", 0, kMaxPageSide), i("w", 1, kMaxPageSide),
                       i("h", 1, kMaxPageSide));
        // The file stores the trimmed margin as a positive number while the frame is relative to
        // the region, hence the minus: a frameX of 5 puts the frame's left edge at -5.
        r.frame = QRect(-i("frameX", 0, kMaxFrameSide), -i("frameY", 0, kMaxFrameSide),
                        i("frameW", 1, kMaxFrameSide), i("frameH", 1, kMaxFrameSide));
        if (!problem.isEmpty()) {
            index.error = QString("%1.atlas: texture '%2' is damaged: %3").arg(index.name, r.name, problem);
            return index;
        }
        index.regions << r;
    }

    if (!readSmallFile(dir.filePath(index.name + ".dat"), &bytes)) {
        index.error = QString("cannot read %1.dat").arg(index.name);
        return index;
    }
    QString error;
    index.data = parseData(bytes, &error);
    // Ranges are checked only on data that parsed, so a parse error is not overwritten by the
    // result of the number check.
    if (error.isEmpty())
        error = checkLayoutNumbers(index.data);
    if (!error.isEmpty())
        index.error = QString("%1.dat: %2").arg(index.name, error);
    return index;
}

// The image is usable only when the error text is empty.
DecodedPage decodePage(const QString &file)
{
    DecodedPage page;
    QImageReader reader(file, "png");
    // The size comes from the file's header, so an oversized page is refused before memory for its
    // pixels is allocated.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxPageSide || size.height() > kMaxPageSide) {
        page.error = QString("%1: not a readable atlas page").arg(QFileInfo(file).fileName());
        return page;
    }
    if (!reader.read(&page.image)) {
        page.error = QString("%1: %2").arg(QFileInfo(file).fileName(), reader.errorString());
        return page;
    }
    // Drawing wants premultiplied pixels; converting here keeps it off the main thread.
    page.image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return page;
}

} // namespace engine::assets::detail
