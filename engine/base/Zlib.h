#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace engine::base {

// Plain zlib streams (RFC 1950) through zlib itself: qCompress and qUncompress add and expect a
// length prefix of their own. Shared by the asset packs, the movie files and the packer.

QByteArray zlibDeflate(QByteArrayView data, int level = 6);

// Inflates exactly one whole stream of at most `maxSize` bytes. A damaged or truncated stream, a
// longer result or bytes after the stream's end fail, with a message in `error`, and leave `out`
// empty. Inflated data is never held past the cap.
bool zlibInflate(QByteArrayView stream, qsizetype maxSize, QByteArray &out, QString &error);

// The same for a stream whose inflated size is known: anything but exactly `size` bytes fails.
bool zlibInflateExact(QByteArrayView stream, qsizetype size, QByteArray &out, QString &error);

} // namespace engine::base
