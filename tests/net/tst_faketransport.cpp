#include "support/FakeTransport.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using engine::net::HttpRequest;
using engine::net::Request;
using qxtest::FakeTransport;

// Other suites drive the app through this fake, so it must keep the transport's promises.
class TestFakeTransport : public QObject
{
    Q_OBJECT
private slots:
    void scriptedAnswersComeLaterAndLatestScriptWins()
    {
        FakeTransport transport;
        transport.script(QStringLiteral("Login.aspx"), FakeTransport::Answer::text(QStringLiteral("old")));
        // Same key as the line above, so this answer replaces "old" instead of queueing behind it.
        transport.script(QStringLiteral("Login.aspx"),
                         FakeTransport::Answer::text(QStringLiteral("{\"SID\":101}")));
        Request *r = transport.fetchText(
            HttpRequest::get(QStringLiteral("http://h/Login.aspx?value="), QStringLiteral("{}")));
        QSignalSpy text(r, &Request::text);
        // The spy is attached after fetchText() returned, so an answer given inside that call
        // would be lost; none may have come yet.
        QCOMPARE(text.size(), 0);
        QVERIFY(text.wait(1000));
        QCOMPARE(text.first().first().toString(), QStringLiteral("{\"SID\":101}"));
        QCOMPARE(transport.sent().size(), 1);
        QCOMPARE(transport.sent().first().request.value, std::optional<QString>(QStringLiteral("{}")));
    }

    void abandonedPendingRequestGetsNothing()
    {
        FakeTransport transport;
        QByteArray buffer;
        // QPointer turns null when the request is destroyed, which lets the last check observe the
        // deletion without touching a dead object.
        QPointer<Request> old =
            transport.download(HttpRequest::get(QStringLiteral("http://h/GetResource.aspx")), &buffer);
        QSignalSpy oldBytes(old.data(), &Request::bytes);
        QSignalSpy oldProgress(old.data(), &Request::progress);
        old->abandon();
        Request *fresh =
            transport.download(HttpRequest::get(QStringLiteral("http://h/GetResource.aspx")), &buffer);
        QSignalSpy freshBytes(fresh, &Request::bytes);
        // Indexes follow the order of the download() calls: 0 is the abandoned request, which
        // keeps its place, and 1 is the fresh one.
        transport.progress(0, 5, 10);
        transport.answer(0, FakeTransport::Answer::bytes("stale"));
        transport.answer(1, FakeTransport::Answer::bytes("movie"));
        QCOMPARE(oldBytes.size(), 0);
        QCOMPARE(oldProgress.size(), 0);
        // There is no wait before this check, so answer() has to deliver during the call, unlike a
        // scripted answer.
        QCOMPARE(freshBytes.size(), 1);
        // Both requests share the buffer; had the stale bytes been appended as well, it would hold
        // "stalemovie".
        QCOMPARE(buffer, QByteArray("movie"));
        // The abandoned request may go away later, so this spins the event loop until the pointer
        // clears.
        QTRY_VERIFY(old.isNull());
    }

    void failures()
    {
        FakeTransport transport;
        transport.script(QStringLiteral("x"), FakeTransport::Answer::failure());
        Request *r =
            transport.fetchText(HttpRequest::postForm(QStringLiteral("http://h/x?"), QStringLiteral("v")));
        QSignalSpy failed(r, &Request::failed);
        QVERIFY(failed.wait(1000));
        // failure() was given no code, so 2032 is what it reports by default, as the signal's
        // first argument.
        QCOMPARE(failed.first().first().toInt(), 2032);
    }
};

std::unique_ptr<QObject> makeFakeTransportTests()
{
    return std::make_unique<TestFakeTransport>();
}

#include "tst_faketransport.moc"
