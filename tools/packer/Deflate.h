#pragma once

#include <QByteArray>

namespace qxpack {

// A plain zlib stream (RFC 1950), with no length prefix of its own.
QByteArray zlibCompress(const QByteArray &data);

} // namespace qxpack
