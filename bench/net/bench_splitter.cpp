// Throughput of the chat stream's frame splitter against a plain memchr pass over the same bytes.
#include "engine/net/JsonFrameSplitter.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include <cstdio>
#include <cstring>

using engine::net::JsonFrameSplitter;

namespace {

// A lower bound: makeStream() stops after the first frame that reaches it, so a stream ends
// slightly above 64 MiB.
constexpr qsizetype kStreamBytes = 64 * 1024 * 1024;

// Base64 hides the quotes and braces of Msg, but note carries them in plain form. The splitter
// must therefore tell braces inside strings from those that open and close a frame, and follow
// escaped quotes and backslashes.
QByteArray smallFrame(QRandomGenerator &rng, int i)
{
    QJsonObject o{{"YCardNo", QString::number(100000 + i)},
                  {"ICardNo", QString::number(200000 + rng.bounded(1000))},
                  {"Msg", QString::fromLatin1(QByteArray("你好，\"同学\" {今天} \\ 作业").toBase64())},
                  {"DateTime", QStringLiteral("2024/5/6 7:%1:09").arg(i % 60)},
                  {"note", QStringLiteral("a \"quoted\" {brace} and \\ backslash 学习圈")}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QByteArray photoFrame(QRandomGenerator &rng, int i)
{
    // 1572864 random bytes become 2097152 characters, as Base64 turns 3 bytes into 4.
    QByteArray raw(1536 * 1024, Qt::Uninitialized); // 2 MB once in Base64
    for (qsizetype k = 0; k < raw.size(); k += 4) {
        const quint32 v = rng.generate();
        // The size is a multiple of 4, so the qMin matters only if it is changed to one that is
        // not.
        std::memcpy(raw.data() + k, &v, qMin<qsizetype>(4, raw.size() - k));
    }
    QJsonObject o{{"YCardNo", QString::number(300000 + i)},
                  {"Msg", QStringLiteral("[type=picture]") + QString::fromLatin1(raw.toBase64())},
                  {"DateTime", QStringLiteral("2024/5/6 7:08:09")}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

struct Stream
{
    // The frames back to back, with no separator between them.
    QByteArray bytes;
    // They add up to bytes.size(), so a reader can walk the stream by advancing a pointer by each
    // in turn.
    QList<qsizetype> chunks; // sizes of the reads
    int frames = 0;
};

// With photoEvery = 400 the frames numbered 399, 799 and so on are photos; 0 gives none.
Stream makeStream(int photoEvery)
{
    QRandomGenerator rng(20240506);
    Stream s;
    // The last frame may pass the limit by about 2 MiB at most, so the spare 4 MiB avoids any
    // regrowth.
    s.bytes.reserve(kStreamBytes + 4 * 1024 * 1024);
    int i = 0;
    while (s.bytes.size() < kStreamBytes) {
        // Mostly small messages, with a photo now and then carrying most of the bytes.
        if (photoEvery > 0 && i % photoEvery == photoEvery - 1)
            s.bytes += photoFrame(rng, i);
        else
            s.bytes += smallFrame(rng, i);
        ++s.frames;
        ++i;
    }
    for (qsizetype at = 0; at < s.bytes.size();) {
        // Reads of 1 to 65536 bytes, the last one clipped to what is left. Their ends fall
        // anywhere, even inside a string, an escape or a UTF-8 character.
        const qsizetype n = qMin<qsizetype>(1 + rng.bounded(64 * 1024), s.bytes.size() - at);
        s.chunks.append(n);
        at += n;
    }
    return s;
}

// Returns the fastest round rather than the mean, since other work on the machine can only add
// time.
template <typename Fn> double bestSeconds(int rounds, Fn fn)
{
    double best = 1e9;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        fn();
        best = qMin(best, double(t.nsecsElapsed()) / 1e9);
    }
    return best;
}

} // namespace

void run(const char *title, const Stream &s)
{
    const double mb = double(s.bytes.size()) / (1024.0 * 1024.0);
    const int rounds = 7;

    // The volatile write keeps the compiler from dropping the memchr calls as unused.
    volatile qsizetype sink = 0;
    const double memchrSeconds = bestSeconds(rounds, [&] {
        const char *p = s.bytes.constData();
        qsizetype found = 0;
        for (qsizetype n : s.chunks) {
            // A byte that never occurs: memchr reads the whole chunk.
            if (std::memchr(p, '\x01', size_t(n)))
                ++found;
            p += n;
        }
        sink = sink + found;
    });

    int frames = 0;
    const double splitSeconds = bestSeconds(rounds, [&] {
        JsonFrameSplitter splitter;
        // Reset in each round, like the splitter itself, so that the count left at the end is that
        // of one pass.
        frames = 0;
        const char *p = s.bytes.constData();
        for (qsizetype n : s.chunks) {
            splitter.feed(QByteArrayView(p, n), [&](QByteArrayView) {
                ++frames;
                return true;
            });
            p += n;
        }
    });
    // A wrong count is reported, but the figures below are still printed.
    if (frames != s.frames)
        std::printf("  ERROR: the splitter found %d frames of %d\n", frames, s.frames);

    int parsed = 0;
    const double parseSeconds = bestSeconds(3, [&] {
        JsonFrameSplitter splitter;
        parsed = 0;
        const char *p = s.bytes.constData();
        for (qsizetype n : s.chunks) {
            // Without a callback, feed() returns the parsed objects of this chunk, so this pass
            // includes the cost of JSON parsing.
            parsed += int(splitter.feed(QByteArrayView(p, n)).size());
            p += n;
        }
    });

    std::printf("%s: %.0f MiB, %d frames, %lld reads of 1..65536 bytes\n", title, mb, s.frames,
                static_cast<long long>(s.chunks.size()));
    std::printf("  memchr scan            %8.0f MB/s\n", mb / memchrSeconds);
    // The ratio divides the times: 0.01 s for memchr and 0.05 s for the splitter give 0.20, a
    // fifth of memchr's speed.
    std::printf("  splitter               %8.0f MB/s  (%.2f of memchr; goal >= 500 MB/s)\n",
                mb / splitSeconds, memchrSeconds / splitSeconds);
    std::printf("  splitter + JSON parse  %8.0f MB/s  (%d objects)\n", mb / parseSeconds, parsed);
}

// Junk costs a bounded stretch: a stray unterminated opening swallows up to the cap, and the
// splitter goes back over it once; a hostile stream of openings is skipped in linear time.
void runJunk(const char *title, const QByteArray &bytes, int expectedFrames)
{
    const double mb = double(bytes.size()) / (1024.0 * 1024.0);
    int frames = 0;
    int skipped = 0;
    const double seconds = bestSeconds(3, [&] {
        JsonFrameSplitter splitter;
        frames = 0;
        // Fixed reads of 64 KiB, the last one shorter.
        for (qsizetype at = 0; at < bytes.size(); at += 64 * 1024) {
            splitter.feed(QByteArrayView(bytes).sliced(at, qMin<qsizetype>(64 * 1024, bytes.size() - at)),
                          [&](QByteArrayView) {
                              ++frames;
                              return true;
                          });
        }
        // Read before the round's splitter goes out of scope.
        skipped = splitter.skippedStretches();
    });
    std::printf("%s: %.0f MiB\n", title, mb);
    std::printf("  splitter               %8.0f MB/s  (%d frames of %d, %d stretches skipped)\n",
                mb / seconds, frames, expectedFrames, skipped);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    run("small texts with a 2 MB Base64 photo every 400 frames", makeStream(400));
    run("small texts only", makeStream(0));

    Stream clean = makeStream(400);
    QByteArray junky;
    // The stride is 1 MiB more than the frame cap, so each opening can run into the cap before the
    // next one comes.
    const qsizetype every = JsonFrameSplitter::kDefaultMaxFrameSize + 1024 * 1024;
    // The first opening stands at the very start of the stream; mid() shortens the last piece to
    // what remains.
    for (qsizetype at = 0; at < clean.bytes.size(); at += every)
        junky += "junk{\"unterminated" + clean.bytes.mid(at, every);
    // The frames that the junk cuts in two are lost; every other frame arrives.
    runJunk("the same with a stray unterminated opening every 17 MiB", junky, clean.frames);
    // Two bytes repeated 16 Mi times make 32 MiB in which no object ever closes, hence the 0
    // expected frames.
    runJunk("hostile: nothing but openings", QByteArray("{\"").repeated(16 * 1024 * 1024), 0);
    return 0;
}
