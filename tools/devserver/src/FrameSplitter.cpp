#include "FrameSplitter.h"

namespace devserver {

QList<QByteArray> FrameSplitter::feed(QByteArrayView bytes)
{
    QList<QByteArray> frames;
    if (m_overflowed)
        return frames;
    for (const char c : bytes) {
        if (m_depth == 0) {
            if (c == '{') {
                m_frame = QByteArray(1, c);
                m_depth = 1;
            }
            continue;
        }
        m_frame.append(c);
        if (m_frame.size() > m_max) {
            reset();
            m_overflowed = true;
            return frames;
        }
        if (m_inString) {
            if (m_escape)
                m_escape = false;
            else if (c == '\\')
                m_escape = true;
            else if (c == '"')
                m_inString = false;
        } else if (c == '"') {
            m_inString = true;
        } else if (c == '{' || c == '[') {
            ++m_depth;
        } else if ((c == '}' || c == ']') && --m_depth == 0) {
            frames.append(m_frame);
            m_frame.clear();
        }
    }
    return frames;
}

void FrameSplitter::reset()
{
    m_frame.clear();
    m_depth = 0;
    m_inString = false;
    m_escape = false;
    m_overflowed = false;
}

} // namespace devserver
