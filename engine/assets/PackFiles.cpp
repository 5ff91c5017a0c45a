#include "engine/assets/PackFiles.h"

#include "engine/base/Zlib.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>

namespace engine::assets::detail {

namespace {

constexpr int kMaxPageSide = 4096;
constexpr qint64 kMaxIndexBytes = 16 * 1024 * 1024;
constexpr qsizetype kMaxDataBytes = 64 * 1024 * 1024; // inflated layout data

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

PackIndex readIndex(const QString &folder)
{
    PackIndex index;
    index.folder = folder;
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
        const auto i = [&](const char *key) { return t.value(key).toInt(-1); };
        Region r;
        r.name = it.key();
        r.page = i("page");
        r.rect = QRect(i("x"), i("y"), i("w"), i("h"));
        r.frame = QRect(-i("frameX"), -i("frameY"), i("frameW"), i("frameH"));
        if (r.page < 0 || r.page >= index.pageFiles.size() || r.rect.x() < 0 || r.rect.y() < 0 ||
            r.rect.isEmpty() || r.frame.isEmpty() || r.frame.x() > 0 || r.frame.y() > 0) {
            index.error = QString("%1.atlas: texture '%2' is damaged").arg(index.name, r.name);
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
    if (!error.isEmpty())
        index.error = QString("%1.dat: %2").arg(index.name, error);
    return index;
}

DecodedPage decodePage(const QString &file)
{
    DecodedPage page;
    QImageReader reader(file, "png");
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
