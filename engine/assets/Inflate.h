#pragma once

#include <QByteArray>

namespace engine::assets {

// Inflates a plain zlib stream (RFC 1950). Returns false for a damaged or truncated stream,
// or when the result would pass `maxSize` bytes.
bool zlibInflate(const QByteArray &compressed, QByteArray *out, qsizetype maxSize = 64 * 1024 * 1024);

} // namespace engine::assets
