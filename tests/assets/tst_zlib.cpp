/*
 * Checks the zlib helpers in both directions, table driven. One test deflates samples and inflates
 * them back, first under a size cap and then with an exact size; the other feeds damaged or
 * wrongly sized streams and expects a failure that names its cause.
 */
#include "tst_zlib.h"

#include "engine/base/Zlib.h"

#include <QRandomGenerator>
#include <QTest>

using namespace engine::base;

namespace {

// The fixed seed yields the same bytes on every run, so a failing row can be repeated.
QByteArray noise(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator rng(11);
    for (char &c : bytes)
        c = char(rng.bounded(256));
    return bytes;
}

} // namespace

void TestZlib::roundTrip_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("level");
    QTest::newRow("empty") << QByteArray() << 6;
    QTest::newRow("text, stored") << QByteArray("学习圈 {\"a\":1}") << 0;
    QTest::newRow("noise, best") << noise(300 * 1024) << 9;
    // These 8,388,608 zeros shrink to roughly 8 KB, so the output is about a thousand times the
    // stream's length.
    QTest::newRow("zeros far over the first guess") << QByteArray(8 * 1024 * 1024, '\0') << 6;
}

void TestZlib::roundTrip()
{
    QFETCH(QByteArray, data);
    QFETCH(int, level);
    const QByteArray stream = zlibDeflate(data, level);
    QVERIFY(!stream.isEmpty());
    QByteArray out;
    QString error;
    QVERIFY2(zlibInflate(stream, data.size(), out, error), qPrintable(error));
    QCOMPARE(out, data);
    // out still holds the first result here, so this call has to replace it, not append to it.
    QVERIFY2(zlibInflateExact(stream, data.size(), out, error), qPrintable(error));
    QCOMPARE(out, data);
}

void TestZlib::badStreamsFail_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<QString>("error");
    const QByteArray data = noise(5000) + QByteArray(100000, 'x');
    const QByteArray good = zlibDeflate(data);
    QByteArray flipped = good;
    // A zlib stream ends in a four-byte checksum. Flipping a bit there leaves the compressed data
    // intact, so just the checksum test can notice.
    flipped[good.size() - 2] = char(flipped[good.size() - 2] ^ 1);
    QTest::newRow("not zlib") << QByteArray("{\"symbols\":{}}") << data.size() << false << "corrupt";
    QTest::newRow("checksum damaged") << flipped << data.size() << false << "corrupt";
    QTest::newRow("cut") << good.left(good.size() / 2) << data.size() << false << "truncated";
    QTest::newRow("empty") << QByteArray() << data.size() << false << "truncated";
    QTest::newRow("bytes after the stream") << good + "x" << data.size() << false << "after";
    // The data is 105,000 bytes long, so the cap here is 104,999.
    QTest::newRow("one byte over the cap") << good << data.size() - 1 << false << "larger";
    QTest::newRow("a bomb over the cap")
        << zlibDeflate(QByteArray(64 * 1024 * 1024, '\0'), 9) << qsizetype(1000) << false << "larger";
    QTest::newRow("exact: more than declared") << good << data.size() - 1 << true << "larger";
    QTest::newRow("exact: less than declared") << good << data.size() + 1 << true << "smaller";
}

void TestZlib::badStreamsFail()
{
    QFETCH(QByteArray, stream);
    QFETCH(qsizetype, size);
    QFETCH(bool, exact);
    QFETCH(QString, error);
    // Filled beforehand so that the emptiness check below proves a failed call clears its output.
    QByteArray out("left over");
    QString message;
    const bool ok =
        exact ? zlibInflateExact(stream, size, out, message) : zlibInflate(stream, size, out, message);
    QVERIFY(!ok);
    QVERIFY(out.isEmpty());
    QVERIFY2(message.contains(error), qPrintable(message));
}
