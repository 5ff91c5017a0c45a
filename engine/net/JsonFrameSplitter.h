#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonObject>
#include <QList>

#include <functional>

namespace engine::net {

// Cuts a byte stream of bare JSON objects (no delimiter between them) into single objects.
// Works on bytes, so a multi-byte UTF-8 character split between two reads is harmless. Depth (of
// braces), in-string and escape state carry over from one feed to the next; the unfinished tail is
// kept. Outside an object everything up to the next "{" is skipped. An object longer than the size
// cap is dropped whole without being buffered; so is one that does not parse.
class JsonFrameSplitter
{
public:
    static constexpr qsizetype kDefaultMaxFrameSize = 16 * 1024 * 1024;

    explicit JsonFrameSplitter(qsizetype maxFrameSize = kDefaultMaxFrameSize);

    void setMaxFrameSize(qsizetype bytes) { m_maxFrameSize = bytes; }
    qsizetype maxFrameSize() const { return m_maxFrameSize; }

    // Feeds bytes; `frame` gets the raw bytes of every complete top-level object, in order. The view
    // is valid only during the call.
    void feed(QByteArrayView bytes, const std::function<void(QByteArrayView frame)> &frame);
    // Feeds bytes and returns the complete objects that parse, in order.
    QList<QJsonObject> feed(QByteArrayView bytes);

    // Forgets the tail and all state (on every connect and close).
    void reset();

    // Bytes of the unfinished object kept so far.
    qsizetype pendingSize() const { return m_tail.size(); }
    bool isInsideObject() const { return m_depth > 0; }
    // Objects dropped since construction: over the cap, or not parsing (feed returning objects only).
    int droppedOversize() const { return m_droppedOversize; }
    int droppedUnparsable() const { return m_droppedUnparsable; }

private:
    void dropTail();

    qsizetype m_maxFrameSize;
    QByteArray m_tail;
    qsizetype m_frameSize = 0; // bytes of the current object, counted also while discarding
    qsizetype m_depth = 0;     // as wide as a byte count: a discarded object may nest past any int
    bool m_inString = false;
    bool m_escape = false;
    bool m_discarding = false;
    int m_droppedOversize = 0;
    int m_droppedUnparsable = 0;
};

} // namespace engine::net
