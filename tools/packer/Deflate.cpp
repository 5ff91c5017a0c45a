/*
 * Compresses a buffer in one call at zlib's highest level, 9; an empty result means failure.
 */
#include "Deflate.h"

#include <zlib.h>

namespace qxpack {

QByteArray zlibCompress(const QByteArray &data)
{
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    const int rc = compress2(reinterpret_cast<Bytef *>(out.data()), &size,
                             reinterpret_cast<const Bytef *>(data.constData()), uLong(data.size()), 9);
    if (rc != Z_OK)
        return {};
    // compress2 has replaced the upper bound in size with the real length.
    out.resize(qsizetype(size));
    return out;
}

} // namespace qxpack
