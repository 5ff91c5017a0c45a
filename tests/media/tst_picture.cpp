/*
 * Feeds PictureLoader with encoded bytes and with answers scripted on a fake transport, then
 * checks its picture, its loading state and how often complete and error fire. A new transport is
 * made before each test function and data row, so index 0 of its sent list is the first request of
 * that run. Loaders reach the transport through the function that fetch() returns. Bytes in hand
 * are checked straight after the call, while scripted server answers need the event loop, so those
 * tests wait on signal spies.
 */
#include "support/FakeTransport.h"
#include "support/SuiteRunner.h"

#include "engine/media/PictureLoader.h"
#include "engine/net/PictureFetch.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

using engine::media::PictureLoader;
using qxtest::FakeTransport;

namespace {

// QImage::save needs a device, so the bytes are collected through a buffer that writes into the
// returned array. The format name picks the encoder, which lets the same helper make inputs the
// loader accepts and ones it refuses.
QByteArray encoded(QSize size, const char *format = "PNG")
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor(255, 200, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

// Pictures from outside: decoded within caps, from bytes or from a server, and abandonable.
class TestPictureLoader : public QObject
{
    Q_OBJECT

    // The loaders fetch through a transport of their own: they reach for no service.
    std::unique_ptr<FakeTransport> m_transport;

    FakeTransport &transport() { return *m_transport; }
    PictureLoader::Fetch fetch() { return engine::net::pictureFetch(*m_transport); }

private slots:
    void init() { m_transport = std::make_unique<FakeTransport>(); }
    void cleanup() { m_transport.reset(); }

    void decodesWithinLimits_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size"); // invalid: refused
        QTest::newRow("png") << encoded({30, 20}) << QSize(30, 20);
        QTest::newRow("jpeg") << encoded({16, 16}, "JPG") << QSize(16, 16);
        // Qt writes no GIF: the classic one-pixel picture.
        QTest::newRow("gif")
            << QByteArray::fromHex(
                   "47494638396101000100800000ffffff00000021f90401000000002c0000000001000100000202440100"
                   "3b")
            << QSize(1, 1);
        // QSize() is -1 x -1 and so not valid, which is how a row says that it expects one error
        // and no picture.
        QTest::newRow("empty") << QByteArray() << QSize();
        QTest::newRow("not a picture") << QByteArray("<svg xmlns='http://www.w3.org/2000/svg'/>") << QSize();
        // The PNG signature (8 bytes) and its IHDR chunk (25 bytes) end at byte 33, so the 60
        // bytes kept still declare 30 x 20 but stop before the picture data is complete.
        QTest::newRow("cut short") << encoded({30, 20}).left(60) << QSize();
        QTest::newRow("a bitmap format we do not take") << encoded({8, 8}, "BMP") << QSize();
        // 2100 x 2100 is 4,410,000 pixels, over the 4,000,000 set in the test.
        QTest::newRow("too many pixels") << encoded({2100, 2100}) << QSize();
        // Only 9,000 pixels, far below the pixel cap, so this row is refused for another reason
        // than its area. The test sets no other limit and relies on the defaults here.
        QTest::newRow("a side too long") << encoded({9000, 1}) << QSize();
    }
    void decodesWithinLimits()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        PictureLoader loader;
        PictureLoader::Limits limits;
        limits.maxPixels = 2000 * 2000;
        loader.setLimits(limits);
        QSignalSpy complete(&loader, &PictureLoader::complete);
        QSignalSpy error(&loader, &PictureLoader::error);
        loader.loadBytes(bytes);
        // Bytes in hand report before the call returns.
        QCOMPARE(complete.size(), size.isValid() ? 1 : 0);
        QCOMPARE(error.size(), size.isValid() ? 0 : 1);
        // A null image reports 0 x 0, not the -1 x -1 of an invalid QSize, so the refused rows
        // need their own expected value.
        QCOMPARE(loader.picture().size(), size.isValid() ? size : QSize(0, 0));
    }

    void refusesTooManyBytes()
    {
        PictureLoader loader(fetch());
        PictureLoader::Limits limits;
        // Even a plain 300 x 300 picture takes more than 100 bytes as a PNG, so the encoded input
        // exceeds the cap.
        limits.maxBytes = 100;
        loader.setLimits(limits);
        QSignalSpy error(&loader, &PictureLoader::error);
        loader.loadBytes(encoded({300, 300}));
        QCOMPARE(error.size(), 1);
        QVERIFY(loader.picture().isNull());

        // From a server: the transfer is dropped as soon as it passes the cap.
        loader.load("http://api.test/QuestionImg/a.png");
        QVERIFY(loader.isLoading());
        // 150 bytes have come in against a cap of 100, with -1 in place of a total, so the loader
        // has to judge by what has arrived.
        transport().progress(0, 150, -1);
        QVERIFY(!loader.isLoading());
        // The spy has been counting since before loadBytes, so this is one error from the bytes
        // and one from the transfer.
        QCOMPARE(error.size(), 2);
        // Either outcome counts as dropped: the handle is already gone, or it is still there and
        // marked abandoned.
        QVERIFY(transport().sent().at(0).handle.isNull() || transport().sent().at(0).handle->isAbandoned());
    }

    void loadsFromAServer()
    {
        PictureLoader loader(fetch());
        QSignalSpy complete(&loader, &PictureLoader::complete);
        QSignalSpy error(&loader, &PictureLoader::error);
        transport().script("ok.png", FakeTransport::Answer::bytes(encoded({12, 7})));
        transport().script("gone.png", FakeTransport::Answer::failure());
        loader.load("http://api.test/QuestionImg/ok.png");
        QVERIFY(complete.wait(5000));
        QCOMPARE(loader.picture().size(), QSize(12, 7));
        QVERIFY(transport().sent().at(0).streamed);
        loader.load("http://api.test/QuestionImg/gone.png");
        QVERIFY(error.wait(5000));
        // The 12 x 7 picture of the first load must not survive the failed second one.
        QVERIFY(loader.picture().isNull());
    }

    void neverReadsALocalFile_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("relative path") << "res/x2/UI/UI.dat";
        QTest::newRow("file address") << "file:///etc/passwd";
        // The scheme is acceptable here and only the host is empty, so a check of the scheme alone
        // would let this address through.
        QTest::newRow("no host") << "http:///a.png";
        QTest::newRow("empty") << "";
    }
    void neverReadsALocalFile()
    {
        QFETCH(QString, address);
        PictureLoader loader(fetch());
        QSignalSpy error(&loader, &PictureLoader::error);
        loader.load(address);
        // No event loop runs between load and this check, so the refusal must be reported before
        // load returns.
        QCOMPARE(error.size(), 1);
        QVERIFY(transport().sent().isEmpty());
    }

    void abandonedLoadsReportNothing()
    {
        transport().script("late.png", FakeTransport::Answer::bytes(encoded({5, 5})));
        {
            PictureLoader loader(fetch());
            QSignalSpy complete(&loader, &PictureLoader::complete);
            QSignalSpy error(&loader, &PictureLoader::error);
            loader.load("http://api.test/late.png");
            loader.unload();
            // Gives the scripted answer time to arrive; without the wait the zero counts would
            // prove nothing.
            QTest::qWait(50);
            QCOMPARE(complete.size(), 0);
            QCOMPARE(error.size(), 0);
            // A new load replaces a pending one: only the new one reports.
            loader.load("http://api.test/late.png");
            loader.loadBytes(encoded({3, 2}));
            QCOMPARE(complete.size(), 1);
            // The count is already 1 from the bytes. Waiting again shows that the replaced server
            // load adds no second report and does not overwrite the 3 x 2 picture.
            QTest::qWait(50);
            QCOMPARE(complete.size(), 1);
            QCOMPARE(loader.picture().size(), QSize(3, 2));
            loader.load("http://api.test/late.png");
        }
        // The loader went with its load pending: the answer arrives to nobody.
        QTest::qWait(50);
    }

    void failsWithoutAWayToFetch()
    {
        PictureLoader bytesOnly;
        QSignalSpy refused(&bytesOnly, &PictureLoader::error);
        bytesOnly.load("http://api.test/a.png");
        QCOMPARE(refused.size(), 1);
        QVERIFY(!bytesOnly.isLoading());

        // A fetch outliving its transport fails, later, as a transfer does.
        PictureLoader loader(fetch());
        QSignalSpy error(&loader, &PictureLoader::error);
        // The loader already holds its fetch function when the transport goes. The error count
        // must still be 0 right after load and rise only once the event loop runs.
        m_transport.reset();
        loader.load("http://api.test/a.png");
        QCOMPARE(error.size(), 0);
        QVERIFY(error.wait(5000));
        QVERIFY(!loader.isLoading());
    }
};

QX_TEST_MAIN(QCoreApplication, TestPictureLoader)
#include "tst_picture.moc"
