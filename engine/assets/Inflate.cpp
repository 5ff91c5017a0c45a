/*
 * Unpacks a zlib stream through a 64 KiB stack buffer, appending each piece to the output until
 * zlib reports the end of the stream. Any other outcome clears the output and returns false, so a
 * caller does not see a partial result.
 */
#include "engine/assets/Inflate.h"

#include <zlib.h>

namespace engine::assets {

bool zlibInflate(const QByteArray &compressed, QByteArray *out, qsizetype maxSize)
{
    out->clear();
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        return false;
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.constData()));
    zs.avail_in = uInt(compressed.size());
    char chunk[64 * 1024];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = reinterpret_cast<Bytef *>(chunk);
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END)
            break;
        const qsizetype produced = qsizetype(sizeof chunk - zs.avail_out);
        // Tested before the append, so the output does not grow past the cap; a result of exactly
        // maxSize bytes still passes.
        if (out->size() + produced > maxSize) {
            rc = Z_MEM_ERROR;
            break;
        }
        out->append(chunk, produced);
        if (rc == Z_OK && produced == 0 && zs.avail_in == 0) {
            rc = Z_DATA_ERROR; // truncated: no more input, no end of stream
            break;
        }
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END)
        out->clear();
    return rc == Z_STREAM_END;
}

} // namespace engine::assets
