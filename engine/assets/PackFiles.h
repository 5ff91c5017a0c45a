#pragma once

#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QRect>
#include <QString>

// Reading of one pack folder's files, done on a worker thread. Nothing here touches objects of
// the main thread.
namespace engine::assets::detail {

struct Region
{
    QString name;
    int page = 0;
    QRect rect;  // on the page, pixels
    QRect frame; // the untrimmed frame relative to the region (x, y <= 0), pixels
};

// The atlas descriptor and the data file of a pack.
struct PackIndex
{
    QString folder;
    QString name;
    double resolution = 1.0;
    QStringList pageFiles;
    QList<Region> regions;
    QJsonObject data;
    QString error; // empty when the folder could be read
};

PackIndex readIndex(const QString &folder);

struct DecodedPage
{
    QImage image;
    QString error;
};

DecodedPage decodePage(const QString &file);

// Parses the data file bytes (zlib-compressed JSON); `error` is set when damaged.
QJsonObject parseData(const QByteArray &bytes, QString *error);

} // namespace engine::assets::detail
