/*
 * Both directions work on whole buffers in a single zlib call. Deflating writes into a buffer of
 * worst-case size and trims it. Inflating writes into a buffer of the declared size, then accepts
 * the result only if the stream ended, filled that buffer exactly and used up the input; on those
 * failures the output is cleared.
 */
#include "engine/movie/Zlib.h"

#include <zlib.h>

#include <limits>

namespace engine::movie {

QByteArray zlibDeflate(QByteArrayView data, int level)
{
    // compress2 takes this as the room available and overwrites it with the length written, which
    // the resize below uses. Even empty input yields a non-empty stream, so an empty result means
    // failure.
    uLongf bound = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(bound), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef *>(out.data()), &bound, reinterpret_cast<const Bytef *>(data.data()),
                  uLong(data.size()), level) != Z_OK)
        return {};
    out.resize(qsizetype(bound));
    return out;
}

bool zlibInflateExact(QByteArrayView stream, qsizetype expectedSize, QByteArray &out, QString &error)
{
    // zlib counts its input and output in uInt, so a larger size would be cut short by the casts
    // below.
    if (stream.size() > std::numeric_limits<uInt>::max() || expectedSize > std::numeric_limits<uInt>::max()) {
        error = QStringLiteral("compressed body too large");
        return false;
    }
    out = QByteArray(expectedSize, Qt::Uninitialized);
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        error = QStringLiteral("zlib unavailable");
        return false;
    }
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(stream.data()));
    z.avail_in = uInt(stream.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(expectedSize);
    int rc = inflate(&z, Z_FINISH);
    // Z_BUF_ERROR with no room left means the stream holds more than declared
    const bool ended = rc == Z_STREAM_END;
    const qsizetype produced = expectedSize - qsizetype(z.avail_out);
    const qsizetype leftover = qsizetype(z.avail_in);
    inflateEnd(&z);
    if (!ended) {
        if (rc == Z_DATA_ERROR || rc == Z_NEED_DICT || rc == Z_MEM_ERROR)
            error = QStringLiteral("corrupt compressed body");
        else if (z.avail_out == 0)
            error = QStringLiteral("body larger than declared");
        else
            error = QStringLiteral("truncated compressed body");
        out.clear();
        return false;
    }
    // If 10 bytes are declared and the stream unpacks to 8, avail_out stays at 2 and produced is
    // 8.
    if (produced != expectedSize) {
        error = QStringLiteral("body smaller than declared");
        out.clear();
        return false;
    }
    if (leftover != 0) {
        error = QStringLiteral("bytes after the compressed body");
        out.clear();
        return false;
    }
    return true;
}

} // namespace engine::movie
