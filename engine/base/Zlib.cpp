/*
 * Wraps zlib's one-call compression and its streaming decompression for Qt byte arrays. Both
 * inflate functions go through inflateInto, which owns the loop, the size cap and the error texts;
 * they differ in the first buffer size and in whether a shorter result is accepted. The output is
 * filled only on success.
 */
#include "engine/base/Zlib.h"

#include <zlib.h>

#include <limits>

namespace engine::base {

namespace {

// zlib counts input and output in uInt, so larger buffers are handed over in slices of at most
// this size.
constexpr qsizetype kMostPerCall = std::numeric_limits<uInt>::max();

// Inflates into `out`, first sized `firstSize` and grown as needed up to `maxSize` + 1 bytes, so
// that a result over the cap is seen without holding it.
bool inflateInto(QByteArrayView stream, qsizetype firstSize, qsizetype maxSize, QByteArray &out,
                 QString &error)
{
    out.clear();
    // This limit keeps both maxSize + 1 and the doubling of the buffer below from overflowing.
    if (maxSize < 0 || maxSize >= std::numeric_limits<qsizetype>::max() / 2) {
        error = QStringLiteral("inflate size cap out of range");
        return false;
    }
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        error = QStringLiteral("zlib unavailable");
        return false;
    }
    // At least one byte, so there is room for output even with a cap of 0. The spare byte above
    // the cap tells a result of exactly maxSize, which leaves it unused, from a longer one, which
    // fills it.
    QByteArray buffer(qBound<qsizetype>(1, firstSize, maxSize + 1), Qt::Uninitialized);
    const char *in = stream.data();
    qsizetype inLeft = stream.size();
    qsizetype produced = 0;
    int rc = Z_OK;
    for (;;) {
        // A full buffer grows unless it already has its spare byte. With a cap of 10 and a first
        // size of 4 it goes 4, 8, 11; filling all 11 means the result is too large.
        if (produced == buffer.size()) {
            if (buffer.size() > maxSize)
                break;
            buffer.resize(qMin(maxSize + 1, buffer.size() * 2));
        }
        if (z.avail_in == 0 && inLeft > 0) {
            z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in));
            z.avail_in = uInt(qMin(inLeft, kMostPerCall));
            in += z.avail_in;
            inLeft -= z.avail_in;
        }
        const qsizetype room = qMin(buffer.size() - produced, kMostPerCall);
        z.next_out = reinterpret_cast<Bytef *>(buffer.data() + produced);
        z.avail_out = uInt(room);
        rc = inflate(&z, Z_NO_FLUSH);
        produced += room - qsizetype(z.avail_out);
        if (rc == Z_STREAM_END)
            break;
        // Output room was ensured above, so running short here can only mean missing input.
        if (rc == Z_BUF_ERROR && z.avail_in == 0 && inLeft == 0)
            break; // no more input and no end of stream
        if (rc != Z_OK && rc != Z_BUF_ERROR)
            break;
    }
    // Leftovers can sit in the slice zlib holds or in input not yet handed over, so both are
    // counted.
    const bool trailing = z.avail_in > 0 || inLeft > 0;
    inflateEnd(&z);

    // The cap is tested before trailing bytes, and also further down for a loop that stopped on a
    // full buffer without reaching the stream's end.
    if (rc == Z_STREAM_END && produced > maxSize)
        error = QStringLiteral("inflated data larger than %1 bytes").arg(maxSize);
    else if (rc == Z_STREAM_END && trailing)
        error = QStringLiteral("bytes after the compressed stream");
    else if (rc == Z_STREAM_END)
        error.clear();
    else if (produced > maxSize)
        error = QStringLiteral("inflated data larger than %1 bytes").arg(maxSize);
    else if (rc == Z_DATA_ERROR || rc == Z_NEED_DICT || rc == Z_MEM_ERROR || rc == Z_STREAM_ERROR)
        error = QStringLiteral("corrupt compressed stream");
    else
        error = QStringLiteral("truncated compressed stream");
    if (!error.isEmpty())
        return false;
    buffer.resize(produced);
    out = std::move(buffer);
    return true;
}

} // namespace

// An empty result means failure, such as a level zlib does not accept; a valid stream has bytes
// even for empty data.
QByteArray zlibDeflate(QByteArrayView data, int level)
{
    // Half the range leaves compressBound room to add its overhead. It matters where uLong has 32
    // bits, as on Windows.
    if (data.size() > qsizetype(std::numeric_limits<uLong>::max() / 2))
        return {};
    uLongf bound = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(bound), Qt::Uninitialized);
    // bound goes in as the capacity of the buffer and comes back as the real length, which the
    // resize then uses.
    if (compress2(reinterpret_cast<Bytef *>(out.data()), &bound, reinterpret_cast<const Bytef *>(data.data()),
                  uLong(data.size()), level) != Z_OK)
        return {};
    out.resize(qsizetype(bound));
    return out;
}

bool zlibInflate(QByteArrayView stream, qsizetype maxSize, QByteArray &out, QString &error)
{
    // Most data files inflate to a few times their size; start there and grow.
    const qsizetype guess = stream.size() < maxSize / 4 ? qMax<qsizetype>(4 * stream.size(), 4096) : maxSize;
    return inflateInto(stream, guess, maxSize, out, error);
}

bool zlibInflateExact(QByteArrayView stream, qsizetype size, QByteArray &out, QString &error)
{
    // The first buffer already has the full size plus the spare byte, so it need not grow. A
    // longer result fails inside this call; a shorter one is caught below.
    if (!inflateInto(stream, size + 1, size, out, error))
        return false;
    if (out.size() != size) {
        error = QStringLiteral("inflated data smaller than the %1 bytes declared").arg(size);
        out.clear();
        return false;
    }
    return true;
}

} // namespace engine::base
