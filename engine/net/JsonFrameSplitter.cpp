#include "engine/net/JsonFrameSplitter.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <cstring>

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
    while (end - p >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const int mask =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, quote), _mm_cmpeq_epi8(block, backslash)));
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

JsonFrameSplitter::JsonFrameSplitter(qsizetype maxFrameSize) : m_maxFrameSize(maxFrameSize) {}

void JsonFrameSplitter::dropTail()
{
    // Keep a modest buffer for the next frame, but give a photo-sized one back.
    if (m_tail.capacity() > 1024 * 1024)
        m_tail = QByteArray();
    else
        m_tail.resize(0);
}

void JsonFrameSplitter::reset()
{
    m_tail.clear();
    m_frameSize = 0;
    m_depth = 0;
    m_inString = false;
    m_escape = false;
    m_discarding = false;
}

void JsonFrameSplitter::feed(QByteArrayView bytes, const std::function<void(QByteArrayView frame)> &frame)
{
    const char *p = bytes.data();
    const char *const end = p + bytes.size();
    // Where the current object's bytes begin in this chunk (an object carried over begins at once).
    const char *start = p;

    while (p < end) {
        if (m_depth == 0) {
            p = static_cast<const char *>(std::memchr(p, '{', size_t(end - p)));
            if (!p)
                return;
            start = p++;
            m_depth = 1;
            m_inString = false;
            m_escape = false;
            m_discarding = false;
            m_frameSize = 0;
            continue;
        }
        if (m_inString) {
            if (m_escape) {
                m_escape = false;
                ++p;
                continue;
            }
            p = findQuoteOrBackslash(p, end);
            if (p == end)
                break;
            if (*p == '\\')
                m_escape = true;
            else
                m_inString = false;
            ++p;
            continue;
        }
        const char c = *p++;
        if (c == '"') {
            m_inString = true;
        } else if (c == '{') {
            ++m_depth;
        } else if (c == '}' && --m_depth == 0) {
            const qsizetype size = m_frameSize + (p - start);
            if (m_discarding || size > m_maxFrameSize) {
                ++m_droppedOversize;
            } else if (m_tail.isEmpty()) {
                frame(QByteArrayView(start, p - start));
            } else {
                m_tail.append(start, p - start);
                frame(m_tail);
            }
            dropTail();
            m_frameSize = 0;
            m_discarding = false;
        }
    }

    if (m_depth == 0)
        return;
    // An unfinished object: keep its bytes unless it is already over the cap.
    const qsizetype carried = end - start;
    m_frameSize += carried;
    if (m_discarding)
        return;
    if (m_frameSize > m_maxFrameSize) {
        m_discarding = true;
        dropTail();
        return;
    }
    m_tail.append(start, carried);
}

QList<QJsonObject> JsonFrameSplitter::feed(QByteArrayView bytes)
{
    QList<QJsonObject> objects;
    feed(bytes, [this, &objects](QByteArrayView frame) {
        QJsonParseError error;
        const QJsonDocument doc =
            QJsonDocument::fromJson(QByteArray::fromRawData(frame.data(), frame.size()), &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject()) {
            ++m_droppedUnparsable;
            return;
        }
        objects.append(doc.object());
    });
    return objects;
}

} // namespace engine::net
