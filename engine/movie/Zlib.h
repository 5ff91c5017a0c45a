#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace engine::movie {

// RFC 1950 streams through zlib itself (qCompress adds a length prefix of its own).
QByteArray zlibDeflate(QByteArrayView data, int level = 6);

// Inflates exactly one stream of exactly expectedSize bytes; anything else (a corrupt stream,
// a shorter or longer result, bytes after the stream end) fails with a message in error.
bool zlibInflateExact(QByteArrayView stream, qsizetype expectedSize, QByteArray &out, QString &error);

} // namespace engine::movie
