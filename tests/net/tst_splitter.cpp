#include "engine/net/JsonFrameSplitter.h"

#include <QJsonDocument>
#include <QTest>

#include <memory>

using engine::net::JsonFrameSplitter;

namespace {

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
        QJsonParseError error;
        QJsonDocument::fromJson(kTricky, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
    }

    void splitsStreams_data()
    {
        QTest::addColumn<QList<QByteArray>>("reads");
        QTest::addColumn<QList<QByteArray>>("expected");
        const QByteArray a = "{\"List\":[{\"cardNo\":\"1\"}]}";
        const QByteArray b = "{\"YCardNo\":\"2\",\"Msg\":\"aGk=\",\"DateTime\":\"2024/1/2 3:04:05\"}";
        QTest::newRow("two frames in one read") << QList<QByteArray>{a + b} << QList<QByteArray>{a, b};
        QTest::newRow("frame then part of the next")
            << QList<QByteArray>{a + b.left(10), b.mid(10)} << QList<QByteArray>{a, b};
        QTest::newRow("junk between frames")
            << QList<QByteArray>{"\r\n  xx" + a + " \n\t junk 12 " + b + "  "} << QList<QByteArray>{a, b};
        QTest::newRow("whitespace-only read keeps the tail")
            << QList<QByteArray>{a.left(8), "   \r\n", a.mid(8)} << QList<QByteArray>{a};
        QTest::newRow("non-object values skipped")
            << QList<QByteArray>{"null true 3.5 [1,2] " + a} << QList<QByteArray>{a};
        QTest::newRow("unparsable frame dropped, next taken")
            << QList<QByteArray>{"{\"a\":}" + b} << QList<QByteArray>{b};
        QTest::newRow("invalid UTF-8 frame dropped")
            << QList<QByteArray>{QByteArray("{\"a\":\"\xff\xfe\"}") + a} << QList<QByteArray>{a};
        QTest::newRow("strings with braces, escapes and backslashes")
            << QList<QByteArray>{kTricky + a} << QList<QByteArray>{kTricky, a};
        QTest::newRow("escape split across reads")
            << QList<QByteArray>{"{\"m\":\"x\\", "\"}\"}", a} << QList<QByteArray>{"{\"m\":\"x\\\"}\"}", a};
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
        for (const QByteArray &e : expected)
            want.append(compact(QJsonDocument::fromJson(e).object()));
        QCOMPARE(got, want);
        QCOMPARE(splitter.pendingSize(), 0);
    }

    void oneFrameSplitAtEveryByte()
    {
        const QByteArray stream = "  " + kTricky + kTricky;
        const QByteArray want = compact(QJsonDocument::fromJson(kTricky).object());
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
        for (char c : stream)
            got += splitter.feed(QByteArrayView(&c, 1));
        QCOMPARE(got.size(), 2);
        QCOMPARE(got.at(1).value(QLatin1String("t")).toString(), QStringLiteral("学习圈\\\"}\\"));
    }

    void oversizeFrameDroppedWithoutBuffering_data()
    {
        QTest::addColumn<int>("pieceSize");
        QTest::newRow("in one read") << 100000;
        QTest::newRow("in small reads") << 7;
    }
    void oversizeFrameDroppedWithoutBuffering()
    {
        QFETCH(int, pieceSize);
        JsonFrameSplitter splitter(64);
        const QByteArray big = "{\"Msg\":\"" + QByteArray(200, 'A') + "{\\\"}\"}";
        const QByteArray small = "{\"ok\":1}";
        const QByteArray stream = big + small + big + small;
        QList<QJsonObject> got;
        qsizetype mostPending = 0;
        for (qsizetype i = 0; i < stream.size(); i += pieceSize) {
            got += splitter.feed(
                QByteArrayView(stream).sliced(i, qMin<qsizetype>(pieceSize, stream.size() - i)));
            mostPending = qMax(mostPending, splitter.pendingSize());
        }
        QCOMPARE(got.size(), 2);
        QCOMPARE(got.at(0).value(QLatin1String("ok")).toInt(), 1);
        QCOMPARE(splitter.droppedOversize(), 2);
        QVERIFY(mostPending <= 64);
    }

    void frameAtTheCapIsKept()
    {
        const QByteArray frame = "{\"a\":\"" + QByteArray(50, 'x') + "\"}";
        JsonFrameSplitter splitter(frame.size());
        QCOMPARE(splitter.feed(frame.left(10)).size(), 0);
        QCOMPARE(splitter.feed(frame.mid(10)).size(), 1);
    }

    void resetForgetsTheTail()
    {
        JsonFrameSplitter splitter;
        QVERIFY(splitter.feed("{\"old\":\"unfinished {").isEmpty());
        QVERIFY(splitter.isInsideObject());
        splitter.reset();
        QCOMPARE(splitter.pendingSize(), 0);
        const QList<QJsonObject> got = splitter.feed("{\"new\":1}");
        QCOMPARE(got.size(), 1);
        QVERIFY(got.at(0).contains(QLatin1String("new")));
    }
};

std::unique_ptr<QObject> makeSplitterTests()
{
    return std::make_unique<TestFrameSplitter>();
}

#include "tst_splitter.moc"
