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
// kept. Outside an object everything up to the next "{" is skipped.
//
// Junk costs a bounded stretch of the stream, never the connection:
// - a "{" whose next non-space byte is neither '"' nor "}" cannot begin an object: at the top it is
//   skipped at once, inside an object it makes that object junk;
// - an object that grows past the size cap, does not parse, or is junk is dropped, and scanning
//   resumes at the next "{" after its start, so the objects behind it arrive;
// - going back over dropped bytes is paid from a budget of twice the bytes fed (at most twice the
//   cap at a time); when it runs out the dropped stretch is skipped whole, so hostile input costs
//   linear time.
class JsonFrameSplitter
{
public:
    // Above the largest real frame: a camera photo sent whole, in Base64.
    static constexpr qsizetype kDefaultMaxFrameSize = 16 * 1024 * 1024;

    // Gets the raw bytes of one complete object (valid only during the call); returns whether it
    // was usable. An unusable one counts as unparsable and its bytes are scanned again.
    using FrameSink = std::function<bool(QByteArrayView frame)>;

    explicit JsonFrameSplitter(qsizetype maxFrameSize = kDefaultMaxFrameSize);

    void setMaxFrameSize(qsizetype bytes) { m_maxFrameSize = qMax<qsizetype>(bytes, 2); }
    qsizetype maxFrameSize() const { return m_maxFrameSize; }

    // Feeds bytes; `frame` gets every complete top-level object, in order.
    void feed(QByteArrayView bytes, const FrameSink &frame);
    // Feeds bytes and returns the complete objects that parse, in order.
    QList<QJsonObject> feed(QByteArrayView bytes);

    // Forgets the tail and all state (on every connect and close).
    void reset();

    // Bytes of the unfinished object kept so far.
    qsizetype pendingSize() const { return m_tail.size(); }
    bool isInsideObject() const { return m_depth > 0; }
    // Objects dropped since construction: over the cap, or not usable (junk or not parsing).
    int droppedOversize() const { return m_droppedOversize; }
    int droppedUnparsable() const { return m_droppedUnparsable; }
    // Dropped stretches skipped whole because the budget for scanning them again ran out.
    int skippedStretches() const { return m_skippedStretches; }

private:
    void scan(const char *begin, const char *end, const FrameSink &frame);
    // Drops the object that began at `start` (in this region, or carried in the tail when
    // the tail is not empty) and whose bytes end before `p`; returns where scanning goes on.
    const char *dropFrame(const char *start, const char *p, const FrameSink &frame);
    const char *frameLimit(const char *start, const char *end) const;
    void startFrame();
    void dropTail();

    qsizetype m_maxFrameSize;
    QByteArray m_tail;
    qsizetype m_frameSize = 0; // bytes of the current object carried in the tail
    qsizetype m_depth = 0;
    qsizetype m_rescanBudget = 0;
    bool m_inString = false;
    bool m_escape = false;
    bool m_afterBrace = false; // outside strings, the last byte that was not a space was "{"
    int m_droppedOversize = 0;
    int m_droppedUnparsable = 0;
    int m_skippedStretches = 0;
};

} // namespace engine::net
