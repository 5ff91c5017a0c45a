/*
 * Cuts byte streams into pieces, feeds them to a JsonFrameSplitter and checks which JSON objects
 * come out, in what order, and how much the splitter still holds afterwards. A splitter carries
 * its unfinished tail from one feed() to the next, so the pieces of one stream go to one splitter
 * in order, and a new case starts with a new one. Slots ending in _data supply the rows for the
 * slot of the same name.
 */
#include "engine/net/JsonFrameSplitter.h"

#include <QJsonDocument>
#include <QTest>

#include <memory>

using engine::net::JsonFrameSplitter;

namespace {

// QJsonObject keeps its keys sorted, so two objects with the same content give the same bytes,
// whatever key order or spacing their source text had.
QByteArray compact(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// A frame with everything that can fool a splitter: braces and quotes inside strings, escapes,
// backslashes at the end of strings, nested objects and arrays, and multi-byte UTF-8.
const QByteArray kTricky = QByteArrayLiteral(
    "{\"Msg\":\"a{b}c \\\"q\\\" "
    "\\\\\",\"YCardNo\":\"1001\",\"n\":{\"x\":[1,{\"y\":\"}\"}]},\"t\":\"学习圈\\\\\\\"}\\\\\"}");

} // namespace

class TestFrameSplitter : public QObject
{
    Q_OBJECT
private slots:
    void trickyFrameIsValidJson()
    {
        // Guards the constant itself: were it invalid, fromJson() would yield an empty object
        // elsewhere and the other tests would fail for a reason unrelated to splitting.
        QJsonParseError error;
        QJsonDocument::fromJson(kTricky, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
    }

    void splitsStreams_data()
    {
        // One entry of "reads" is one feed() call, so the commas in the rows below are the places
        // where the stream is cut.
        QTest::addColumn<QList<QByteArray>>("reads");
        QTest::addColumn<QList<QByteArray>>("expected");
        const QByteArray a = "{\"List\":[{\"cardNo\":\"1\"}]}";
        const QByteArray b = "{\"YCardNo\":\"2\",\"Msg\":\"aGk=\",\"DateTime\":\"2024/1/2 3:04:05\"}";
        QTest::newRow("two frames in one read") << QList<QByteArray>{a + b} << QList<QByteArray>{a, b};
        // The first 10 bytes of b are {"YCardNo" and so the cut falls between a key and its colon.
        QTest::newRow("frame then part of the next")
            << QList<QByteArray>{a + b.left(10), b.mid(10)} << QList<QByteArray>{a, b};
        QTest::newRow("junk between frames")
            << QList<QByteArray>{"\r\n  xx" + a + " \n\t junk 12 " + b + "  "} << QList<QByteArray>{a, b};
        // The first 8 bytes of a are {"List": and whitespace is legal after a colon, so the tail
        // with the blanks in it still parses to the same object.
        QTest::newRow("whitespace-only read keeps the tail")
            << QList<QByteArray>{a.left(8), "   \r\n", a.mid(8)} << QList<QByteArray>{a};
        QTest::newRow("non-object values skipped")
            << QList<QByteArray>{"null true 3.5 [1,2] " + a} << QList<QByteArray>{a};
        // The braces of {"a":} balance, so its end can be found although it does not parse; only
        // that stretch may be lost.
        QTest::newRow("unparsable frame dropped, next taken")
            << QList<QByteArray>{"{\"a\":}" + b} << QList<QByteArray>{b};
        // The bytes FF and FE never occur in UTF-8, while the quotes and braces around them are
        // intact.
        QTest::newRow("invalid UTF-8 frame dropped")
            << QList<QByteArray>{QByteArray("{\"a\":\"\xff\xfe\"}") + a} << QList<QByteArray>{a};
        QTest::newRow("strings with braces, escapes and backslashes")
            << QList<QByteArray>{kTricky + a} << QList<QByteArray>{kTricky, a};
        // The first read ends on a backslash, so the quote that opens the second one is escaped
        // and the brace after it is still text. The value is x"} and comes out right only if the
        // escape state outlives the read.
        QTest::newRow("escape split across reads")
            << QList<QByteArray>{"{\"m\":\"x\\", "\"}\"}", a} << QList<QByteArray>{"{\"m\":\"x\\\"}\"}", a};
        // The character is the three bytes E5 AD A6, cut after the second. Decoding each read by
        // itself would spoil it.
        QTest::newRow("Chinese character split across reads")
            << QList<QByteArray>{QByteArray("{\"t\":\"\xe5\xad"), QByteArray("\xa6\"}")}
            << QList<QByteArray>{QByteArray("{\"t\":\"\xe5\xad\xa6\"}")};
    }
    void splitsStreams()
    {
        QFETCH(QList<QByteArray>, reads);
        QFETCH(QList<QByteArray>, expected);
        JsonFrameSplitter splitter;
        QList<QByteArray> got;
        for (const QByteArray &read : reads) {
            for (const QJsonObject &o : splitter.feed(read))
                got.append(compact(o));
        }
        QList<QByteArray> want;
        // The expected text takes the same way through parser and writer as the result, so only
        // the content is compared.
        for (const QByteArray &e : expected)
            want.append(compact(QJsonDocument::fromJson(e).object()));
        QCOMPARE(got, want);
        // Trailing blanks are not held either: the junk row ends in two spaces and must still
        // leave nothing pending.
        QCOMPARE(splitter.pendingSize(), 0);
    }

    void oneFrameSplitAtEveryByte()
    {
        const QByteArray stream = "  " + kTricky + kTricky;
        const QByteArray want = compact(QJsonDocument::fromJson(kTricky).object());
        // Both ends are included, so at cut 0 and at the full size one of the two feeds is empty;
        // it must neither yield a frame nor disturb the state.
        for (qsizetype cut = 0; cut <= stream.size(); ++cut) {
            JsonFrameSplitter splitter;
            QList<QJsonObject> got = splitter.feed(QByteArrayView(stream).first(cut));
            got += splitter.feed(QByteArrayView(stream).sliced(cut));
            QCOMPARE(got.size(), 2);
            QCOMPARE(compact(got.at(0)), want);
            QCOMPARE(compact(got.at(1)), want);
        }
    }

    void byteByByte()
    {
        JsonFrameSplitter splitter;
        QList<QJsonObject> got;
        const QByteArray stream = kTricky + "junk" + kTricky;
        // The view points at the loop variable, which changes with the next byte, so the splitter
        // has to copy whatever it keeps.
        for (char c : stream)
            got += splitter.feed(QByteArrayView(&c, 1));
        QCOMPARE(got.size(), 2);
        // The text ends in an escaped backslash followed by the real closing quote. Taking that
        // quote for an escaped one would run the string on past the frame.
        QCOMPARE(got.at(1).value(QLatin1String("t")).toString(), QStringLiteral("学习圈\\\"}\\"));
    }

    void oversizeFrameDroppedHoldingAtMostTheCap_data()
    {
        QTest::addColumn<int>("pieceSize");
        // The stream is 444 bytes long, so a piece size of 100000 gives one read, while 7 gives 64
        // reads, the last of 3 bytes.
        QTest::newRow("in one read") << 100000;
        QTest::newRow("in small reads") << 7;
    }
    void oversizeFrameDroppedHoldingAtMostTheCap()
    {
        QFETCH(int, pieceSize);
        JsonFrameSplitter splitter(64);
        // This is 214 bytes against a cap of 64. The brace, escaped quote and brace behind the
        // filler lie far past the cap, so string state must still be tracked there to find the
        // true end.
        const QByteArray big = "{\"Msg\":\"" + QByteArray(200, 'A') + "{\\\"}\"}";
        const QByteArray small = "{\"ok\":1}";
        const QByteArray stream = big + small + big + small;
        QList<QJsonObject> got;
        qsizetype mostPending = 0;
        for (qsizetype i = 0; i < stream.size(); i += pieceSize) {
            got += splitter.feed(
                QByteArrayView(stream).sliced(i, qMin<qsizetype>(pieceSize, stream.size() - i)));
            // Sampled after each feed, so this is what is held between reads, not a peak inside a
            // call.
            mostPending = qMax(mostPending, splitter.pendingSize());
        }
        QCOMPARE(got.size(), 2);
        QCOMPARE(got.at(0).value(QLatin1String("ok")).toInt(), 1);
        QCOMPARE(splitter.droppedOversize(), 2);
        QVERIFY(mostPending <= 64);
    }

    void frameAtTheCapIsKept()
    {
        // 6 + 50 + 2 = 58 bytes with a cap of 58: the limit is inclusive.
        const QByteArray frame = "{\"a\":\"" + QByteArray(50, 'x') + "\"}";
        JsonFrameSplitter splitter(frame.size());
        QCOMPARE(splitter.feed(frame.left(10)).size(), 0);
        QCOMPARE(splitter.feed(frame.mid(10)).size(), 1);
    }

    // Junk costs a bounded stretch: the frames behind it arrive, whatever the reads look like.
    void junkCostsABoundedStretch_data()
    {
        QTest::addColumn<QByteArray>("junk");
        QTest::addColumn<int>("frames");
        QTest::addColumn<qsizetype>("cap");
        // 4000 frames come to 86,890 bytes, far past the cap of 1024, whereas 50 come to 990 and
        // fit under it together with the junk.
        QTest::newRow("lone brace before many frames") << QByteArray("{") << 4000 << qsizetype(1024);
        QTest::newRow("lone brace, spaces, then frames") << QByteArray("{ \r\n\t") << 50 << qsizetype(1024);
        QTest::newRow("brace before a number") << QByteArray("x{1,") << 50 << qsizetype(1024);
        QTest::newRow("unterminated string") << QByteArray("junk{\"unterminated") << 4000 << qsizetype(1024);
        QTest::newRow("unterminated object in an object")
            << QByteArray("{\"a\":{\"b\":") << 4000 << qsizetype(1024);
        QTest::newRow("brace that begins nothing inside a frame")
            << QByteArray("{\"a\":{{{{") << 50 << JsonFrameSplitter::kDefaultMaxFrameSize;
        QTest::newRow("frame that fails to parse around frames")
            << QByteArray("{\"a\":1,") << 50 << JsonFrameSplitter::kDefaultMaxFrameSize;
    }
    void junkCostsABoundedStretch()
    {
        QFETCH(QByteArray, junk);
        QFETCH(int, frames);
        QFETCH(qsizetype, cap);
        QByteArray stream = junk;
        // Behind an unterminated string the quotes pair up the other way round, so a scan that
        // began in the junk sees the braces of {x} as structure instead of text.
        for (int i = 0; i < frames; ++i)
            stream += "{\"n\":" + QByteArray::number(i) + ",\"Msg\":\"{x}\"}";
        // Whatever swallowed the frames is closed at the end, so that it can also fail to parse.
        stream += "}";
        for (const int pieceSize : {int(stream.size()), 7, 1}) {
            JsonFrameSplitter splitter(cap);
            QList<int> got;
            for (qsizetype i = 0; i < stream.size(); i += pieceSize) {
                const QByteArrayView piece =
                    QByteArrayView(stream).sliced(i, qMin<qsizetype>(pieceSize, stream.size() - i));
                for (const QJsonObject &o : splitter.feed(piece))
                    got.append(o.value(QLatin1String("n")).toInt());
            }
            QCOMPARE(got.size(), frames);
            for (int i = 0; i < frames; ++i)
                QCOMPARE(got.at(i), i);
            // Recovery must work by itself here; giving up a whole stretch would lose good frames
            // with it.
            QCOMPARE(splitter.skippedStretches(), 0);
            QVERIFY(!splitter.isInsideObject());
        }
    }

    // A stream built to send every scan back over the cap again: the budget skips the stretch, so
    // the cost stays linear and the frames after it still arrive.
    void hostileJunkIsSkippedWhole()
    {
        JsonFrameSplitter splitter(4096);
        // 131,072 bytes, 32 times the cap, in which no brace is ever closed.
        const QByteArray hostile = QByteArray("{\"").repeated(64 * 1024);
        const QByteArray good = "{\"ok\":1}";
        QList<QJsonObject> got;
        for (qsizetype i = 0; i < hostile.size(); i += 1000)
            got +=
                splitter.feed(QByteArrayView(hostile).sliced(i, qMin<qsizetype>(1000, hostile.size() - i)));
        QVERIFY(got.isEmpty());
        QVERIFY(splitter.skippedStretches() > 0);
        // At most a cap's worth of the hostile stretch is still held; it is dropped in its turn.
        QVERIFY(splitter.pendingSize() <= 4096);
        // The spaces alone fill a cap, so a held byte in front of them takes the open stretch over
        // 4096 and it cannot reach into the two frames.
        got += splitter.feed(QByteArray(4096, ' ') + good + good);
        QCOMPARE(got.size(), 2);
    }

    void resetForgetsTheTail()
    {
        JsonFrameSplitter splitter;
        // The tail stops inside a string. If reset() kept that state, the next frame would be read
        // as the middle of this one.
        QVERIFY(splitter.feed("{\"old\":\"unfinished {").isEmpty());
        QVERIFY(splitter.isInsideObject());
        splitter.reset();
        QCOMPARE(splitter.pendingSize(), 0);
        const QList<QJsonObject> got = splitter.feed("{\"new\":1}");
        QCOMPARE(got.size(), 1);
        QVERIFY(got.at(0).contains(QLatin1String("new")));
    }
};

// The class is local to this source file, so the runner gets it as a plain QObject, which it then
// owns.
std::unique_ptr<QObject> makeSplitterTests()
{
    return std::make_unique<TestFrameSplitter>();
}

#include "tst_splitter.moc"
