#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace devserver {

// Cuts a byte stream of JSON objects written back to back, with no delimiter, into one
// frame per object. Keeps depth, string and escape state across reads, skips bytes between
// objects, and gives up on a frame longer than the cap.
class FrameSplitter
{
public:
    explicit FrameSplitter(qsizetype maxFrameBytes) : m_max(maxFrameBytes) {}

    // The frames completed by these bytes. After an overflow it returns nothing more until reset().
    QList<QByteArray> feed(QByteArrayView bytes);
    bool overflowed() const { return m_overflowed; }
    void reset();

private:
    qsizetype m_max;
    QByteArray m_frame;
    int m_depth = 0;
    bool m_inString = false;
    bool m_escape = false;
    bool m_overflowed = false;
};

} // namespace devserver
