/*
 * Each feed tops up a rescan budget and runs a byte-wise state machine over the new bytes. A
 * completed object goes to the sink straight from the input, or from the tail when it began in an
 * earlier feed. Oversized, malformed or refused objects go through dropFrame, which picks the
 * place to resume and may scan the kept bytes again. Depth, string and escape state describe the
 * object at hand and must be cleared whenever it is given up.
 */
#include "engine/net/JsonFrameSplitter.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <cstring>
#include <limits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::net {

namespace {

// The first '"' or '\\' in [p, end), or end. Inside strings is where the bulk of a frame lies (Base64
// pictures), so this scan decides the splitter's speed.
const char *findQuoteOrBackslash(const char *p, const char *end)
{
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    // Only full blocks of 16 are loaded, so nothing past end is read; the loop below takes the
    // rest.
    while (end - p >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const int mask =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, quote), _mm_cmpeq_epi8(block, backslash)));
        // Bit i of the mask stands for byte i, so the lowest set bit is the first match: a quote
        // at byte 5 gives p + 5.
        if (mask)
            return p + __builtin_ctz(unsigned(mask));
        p += 16;
    }
#endif
    for (; p < end; ++p) {
        if (*p == '"' || *p == '\\')
            return p;
    }
    return end;
}

} // namespace

JsonFrameSplitter::JsonFrameSplitter(qsizetype maxFrameSize)
{
    // Goes through the setter for its lower bound of 2, the size of "{}".
    setMaxFrameSize(maxFrameSize);
}

void JsonFrameSplitter::dropTail()
{
    // Keep a modest buffer for the next frame, but give a photo-sized one back.
    if (m_tail.capacity() > 1024 * 1024)
        m_tail = QByteArray();
    else
        m_tail.resize(0);
    m_frameSize = 0;
}

// The counters of dropped objects and skipped stretches are left alone, as they run since
// construction.
void JsonFrameSplitter::reset()
{
    m_tail.clear();
    m_frameSize = 0;
    m_depth = 0;
    m_rescanBudget = 0;
    m_inString = false;
    m_escape = false;
    m_afterBrace = false;
}

void JsonFrameSplitter::startFrame()
{
    m_depth = 1;
    m_inString = false;
    m_escape = false;
    m_afterBrace = true;
    m_frameSize = 0;
}

const char *JsonFrameSplitter::frameLimit(const char *start, const char *end) const
{
    // With a cap of 100 and 30 bytes carried over, the object may take 70 more bytes from this
    // region.
    const qsizetype room = m_maxFrameSize - m_frameSize;
    return end - start > room ? start + room : end;
}

void JsonFrameSplitter::feed(QByteArrayView bytes, const FrameSink &frame)
{
    // Twice the cap, computed so that a huge cap cannot overflow. With a cap of 100 the budget
    // tops out at 200, and a feed of 30 bytes adds 60 up to that ceiling.
    const qsizetype most = m_maxFrameSize > std::numeric_limits<qsizetype>::max() / 4
                               ? std::numeric_limits<qsizetype>::max() / 2
                               : 2 * m_maxFrameSize;
    m_rescanBudget = bytes.size() >= most ? most : qMin(most, m_rescanBudget + 2 * bytes.size());
    scan(bytes.data(), bytes.data() + bytes.size(), frame);
}

void JsonFrameSplitter::scan(const char *begin, const char *end, const FrameSink &frame)
{
    const char *p = begin;
    // Where the current object's bytes begin in this region (an object carried over begins at once).
    const char *start = begin;
    const char *limit = m_depth > 0 ? frameLimit(start, end) : end;

    for (;;) {
        if (m_depth == 0) {
            p = static_cast<const char *>(std::memchr(p, '{', size_t(end - p)));
            if (!p)
                return;
            start = p++;
            startFrame();
            limit = frameLimit(start, end);
            continue;
        }
        // Either the input ran out, or the object used up its cap while still open. An object that
        // closes on its last permitted byte has depth 0 by now and was delivered.
        if (p == limit) {
            if (limit == end)
                break;
            ++m_droppedOversize;
            p = dropFrame(start, p, frame);
            start = p;
            limit = m_depth > 0 ? frameLimit(start, end) : end;
            continue;
        }
        if (m_inString) {
            // The byte after a backslash is passed over unseen, so an escaped quote does not end
            // the string. The flag also holds when a feed ends between the two.
            if (m_escape) {
                m_escape = false;
                ++p;
                continue;
            }
            p = findQuoteOrBackslash(p, limit);
            if (p == limit)
                continue;
            if (*p == '\\')
                m_escape = true;
            else
                m_inString = false;
            ++p;
            continue;
        }
        const char c = *p++;
        if (m_afterBrace) {
            if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
                continue;
            m_afterBrace = false;
            if (c != '"' && c != '}') {
                if (m_depth == 1) {
                    // This "{" begins no object: skip it and look again from this byte.
                    dropTail();
                    // The byte just read is given back because it may be a "{" itself: in {{"a":1}
                    // the first brace is skipped and the second begins the object. The tail was
                    // dropped because the first brace may have come with an earlier feed.
                    m_depth = 0;
                    --p;
                    continue;
                }
                ++m_droppedUnparsable;
                p = dropFrame(start, p, frame);
                start = p;
                limit = m_depth > 0 ? frameLimit(start, end) : end;
                continue;
            }
        }
        if (c == '"') {
            m_inString = true;
        } else if (c == '{') {
            ++m_depth;
            m_afterBrace = true;
        } else if (c == '}' && --m_depth == 0) {
            bool usable;
            // An object lying wholly in this region is handed over without a copy.
            if (m_tail.isEmpty()) {
                usable = frame(QByteArrayView(start, p - start));
            } else {
                m_tail.append(start, p - start);
                // Without this, a refusal would make dropFrame append the same bytes to the tail a
                // second time.
                start = p; // the tail now holds every byte of the object
                usable = frame(m_tail);
            }
            if (usable) {
                dropTail();
                continue;
            }
            ++m_droppedUnparsable;
            p = dropFrame(start, p, frame);
            start = p;
            limit = m_depth > 0 ? frameLimit(start, end) : end;
        }
    }

    // An unfinished object within the cap: keep its bytes.
    const qsizetype carried = end - start;
    m_frameSize += carried;
    m_tail.append(start, carried);
}

const char *JsonFrameSplitter::dropFrame(const char *start, const char *p, const FrameSink &frame)
{
    m_depth = 0;
    m_inString = false;
    m_escape = false;
    m_afterBrace = false;
    if (m_tail.isEmpty()) {
        // The opening brace is not tried again, hence the minus one. Dropping 50 bytes with a
        // budget of 60 costs 49 and leaves 11; with a budget of 40 the stretch is skipped and
        // scanning goes on at p.
        const qsizetype again = p - start - 1;
        if (again > m_rescanBudget) {
            ++m_skippedStretches;
            return p;
        }
        m_rescanBudget -= again;
        return start + 1;
    }
    // The object began in an earlier read: scan its kept bytes again, then go on after them.
    m_tail.append(start, p - start);
    // The bytes are moved out because the nested scan may leave a tail of its own. It starts with
    // an empty tail, which stays empty until that scan ends, so its own drops take the branch
    // above and the recursion goes no deeper.
    const QByteArray kept = std::exchange(m_tail, QByteArray());
    m_frameSize = 0;
    const qsizetype again = kept.size() - 1;
    if (again > m_rescanBudget) {
        ++m_skippedStretches;
        return p;
    }
    m_rescanBudget -= again;
    scan(kept.constData() + 1, kept.constData() + kept.size(), frame);
    // The nested scan ended at this same point of the stream, so the caller goes on from here,
    // possibly inside an object that scan left open.
    return p;
}

QList<QJsonObject> JsonFrameSplitter::feed(QByteArrayView bytes)
{
    QList<QJsonObject> objects;
    feed(bytes, [&objects](QByteArrayView frame) {
        QJsonParseError error;
        // Wraps the frame's bytes without copying them, which is enough because they are needed
        // only during this call.
        const QJsonDocument doc =
            QJsonDocument::fromJson(QByteArray::fromRawData(frame.data(), frame.size()), &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject())
            return false;
        objects.append(doc.object());
        return true;
    });
    return objects;
}

} // namespace engine::net
