/*
 * Runs QtTransport against a local HTTP server and checks what a request delivers to its caller:
 * one text, one byte array or one failure code. A test first sets the server's routes, then starts
 * a request and attaches watch() to it at once, and then waits in a QTRY macro, which keeps the
 * event loop running. The signals gather in a shared Outcome that outlives the request, while the
 * server's log tells what really went over the wire. Server and transport are new for each test,
 * so a cap or timeout set in one does not reach the next.
 */
#include "support/HttpServerFixture.h"

#include "engine/net/QtTransport.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using engine::net::HttpRequest;
using engine::net::QtTransport;
using engine::net::Request;
using engine::net::Transport;
using qxtest::HttpServerFixture;

namespace {

// What one request delivered to its caller.
struct Outcome
{
    QStringList texts;
    QList<QByteArray> bytes;
    QList<int> failures;
    // Pairs of bytes loaded and total, where the total may be -1 while the length is unknown.
    QList<QPair<qint64, qint64>> progress;

    // Progress is left out, so waiting for 1 means waiting for the end of the request, and a
    // request that gave both bytes and a failure would count 2.
    int deliveries() const { return int(texts.size() + bytes.size() + failures.size()); }
};

// Call this right after starting the request, before the event loop runs again, because a signal
// sent earlier would be missed. The lambdas hold the Outcome by shared pointer, so it stays valid
// whichever goes first, the request or the test's own copy. The connections end with the request.
std::shared_ptr<Outcome> watch(Request *request)
{
    auto outcome = std::make_shared<Outcome>();
    QObject::connect(request, &Request::text, [outcome](const QString &t) { outcome->texts.append(t); });
    QObject::connect(request, &Request::bytes, [outcome](const QByteArray &b) { outcome->bytes.append(b); });
    QObject::connect(request, &Request::failed, [outcome](int code) { outcome->failures.append(code); });
    QObject::connect(request, &Request::progress, [outcome](qint64 loaded, qint64 total) {
        outcome->progress.append({loaded, total});
    });
    return outcome;
}

// Full of characters that mean something in a query: unencoded, "&" would start a new field, "#"
// would cut off the rest as a fragment and "+" would be read as a space.
const QString kJson =
    QStringLiteral("{\"PhoneNum\":\"a+b&c=d#e%f g\",\"PassWord\":\"1+1=2\",\"Name\":\"张 三+\"}");
// Holds "+", "/" and the "=" padding, the three characters of Base64 that a careless encoding
// damages.
const QString kBase64 = QStringLiteral("eyJ0eXBlIjoiR2V0TW92aWUiLCJwYXRoIjoi5a2mIn0+/w==");

} // namespace

class TestTransport : public QObject
{
    Q_OBJECT
private:
    HttpServerFixture *m_server = nullptr;
    QtTransport *m_transport = nullptr;

    // Adds no slash of its own, so pages are named without a leading one.
    QString url(const QString &page) const { return m_server->baseUrl() + page; }

private slots:
    // Qt Test calls init() and cleanup() around each row of a data-driven test too, so the request
    // log starts empty for each row.
    void init()
    {
        m_server = new HttpServerFixture(this);
        QVERIFY(m_server->start());
        m_transport = new QtTransport(this);
    }
    void cleanup()
    {
        // Idle keep-alive connections would otherwise hold the server's teardown for seconds.
        m_transport->clearConnectionCache();
        // Their parent is the suite object, which lives through the whole run, so leaving them to
        // it would pile up a server and a transport per row. The client goes before the server it
        // talks to.
        delete m_transport;
        delete m_server;
    }

    void wireUrlPlacesTheValue_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("wire");
        // The value is "a+b" in each row. Its plus must travel as %2B, and an address that already
        // ends in "value=" is completed rather than given a second field.
        QTest::newRow("address ending in value=") << "http://h/Login.aspx?value="
                                                  << "http://h/Login.aspx?value=a%2Bb";
        QTest::newRow("bare page") << "http://h/Login.aspx"
                                   << "http://h/Login.aspx?value=a%2Bb";
        QTest::newRow("bare question mark") << "http://h/Login.aspx?"
                                            << "http://h/Login.aspx?value=a%2Bb";
        // The path is percent-encoded as UTF-8: the first character is E5 AD A6, the space becomes
        // %20 and the last is E4 B9 A0.
        QTest::newRow("non-ASCII path") << "http://h/pic/学 习.png"
                                        << "http://h/pic/%E5%AD%A6%20%E4%B9%A0.png?value=a%2Bb";
        // An existing query is continued with "&"; a second "?" would become part of the value of
        // id.
        QTest::newRow("query already there") << "http://h/x.aspx?id=1"
                                             << "http://h/x.aspx?id=1&value=a%2Bb";
    }
    void wireUrlPlacesTheValue()
    {
        QFETCH(QString, address);
        QFETCH(QString, wire);
        // FullyEncoded is needed because the default form of toString() decodes some escapes for
        // display and would hide what is sent.
        QCOMPARE(
            Transport::wireUrl(HttpRequest::get(address, QStringLiteral("a+b"))).toString(QUrl::FullyEncoded),
            wire);
    }

    void valueArrivesIntact_data()
    {
        QTest::addColumn<bool>("post");
        QTest::addColumn<QString>("value");
        QTest::newRow("GET JSON") << false << kJson;
        QTest::newRow("GET Base64") << false << kBase64;
        QTest::newRow("POST form JSON") << true << kJson;
        QTest::newRow("POST form Base64") << true << kBase64;
        // An empty value still sends its field: hasValue must hold and the field count must be 1,
        // unlike a get() without a value argument.
        QTest::newRow("GET empty") << false << QString();
    }
    void valueArrivesIntact()
    {
        QFETCH(bool, post);
        QFETCH(QString, value);
        m_server->route(QStringLiteral("Login.aspx"),
                        HttpServerFixture::Answer::text(QStringLiteral("{\"SID\":101,\"m\":\"登录成功\"}")));
        // The addresses differ on purpose: the POST one ends in a bare "?" and the GET one in
        // "value=", and the server must see the path Login.aspx and the same single field either
        // way.
        const HttpRequest request = post ? HttpRequest::postForm(url(QStringLiteral("Login.aspx?")), value)
                                         : HttpRequest::get(url(QStringLiteral("Login.aspx?value=")), value);
        auto outcome = watch(m_transport->fetchText(request));
        QTRY_COMPARE_WITH_TIMEOUT(outcome->deliveries(), 1, 10000);
        QCOMPARE(outcome->texts, QStringList{QStringLiteral("{\"SID\":101,\"m\":\"登录成功\"}")});

        // One log entry also proves that the request was not sent twice.
        QCOMPARE(m_server->log().size(), 1);
        const HttpServerFixture::Logged &logged = m_server->log().first();
        QCOMPARE(logged.method, post ? QByteArray("POST") : QByteArray("GET"));
        QCOMPARE(logged.path, QStringLiteral("Login.aspx"));
        QVERIFY(logged.hasValue);
        QCOMPARE(logged.value, value);
        // Exactly one field: nothing of the value leaked into a field of its own ("&", "=").
        QCOMPARE(logged.fields.size(), 1);
    }

    void plainGetOfAFile()
    {
        // The first three bytes are the UTF-8 byte order mark. It must be gone from the text,
        // since a JSON parser would stumble over it.
        m_server->route(QStringLiteral("Config.txt"),
                        HttpServerFixture::Answer::bytes("\xef\xbb\xbf{\"isUpdate\":0}"));
        auto outcome = watch(m_transport->fetchText(HttpRequest::get(url(QStringLiteral("Config.txt")))));
        QTRY_COMPARE_WITH_TIMEOUT(outcome->deliveries(), 1, 10000);
        QCOMPARE(outcome->texts, QStringList{QStringLiteral("{\"isUpdate\":0}")});
        // get() without a value leaves the address alone and adds no empty field.
        QVERIFY(!m_server->log().first().hasValue);
    }

    void failuresAre2032_data()
    {
        // The number selects a branch in the test below; 3 and 4 share the last one, where 3
        // answers with status 500 and 4 with 404.
        QTest::addColumn<int>("kind");
        QTest::newRow("refused") << 0;
        QTest::newRow("reset before the answer") << 1;
        QTest::newRow("reset mid-transfer") << 2;
        QTest::newRow("server error status") << 3;
        QTest::newRow("not found status") << 4;
    }
    void failuresAre2032()
    {
        QFETCH(int, kind);
        QString address = url(QStringLiteral("x.aspx"));
        using Answer = HttpServerFixture::Answer;
        if (kind == 0) {
            // Listening on port 0 lets the system pick a free port. Once closed, nothing listens
            // there and the connection is refused.
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
            address = QStringLiteral("http://127.0.0.1:%1/x.aspx").arg(closed.serverPort());
            closed.close();
        } else if (kind == 1) {
            m_server->route(QStringLiteral("x.aspx"), Answer::reset());
        } else if (kind == 2) {
            // Here the answer has already begun when the connection breaks, so the part that did
            // arrive must not be handed over as a result.
            m_server->route(QStringLiteral("x.aspx"),
                            Answer::bytes(QByteArray(256 * 1024, 'z')).withMode(Answer::Mode::ResetMidBody));
        } else {
            m_server->route(QStringLiteral("x.aspx"),
                            Answer::text(QStringLiteral("oops"), kind == 3 ? 500 : 404));
        }
        // The text and the download path are tried side by side, as both must turn the same
        // trouble into the same code.
        auto text = watch(m_transport->fetchText(HttpRequest::get(address, QStringLiteral("{}"))));
        QByteArray buffer;
        auto stream = watch(m_transport->download(HttpRequest::get(address, QStringLiteral("{}")), &buffer));
        QTRY_COMPARE_WITH_TIMEOUT(text->deliveries() + stream->deliveries(), 2, 20000);
        // The status rows give 2032 as well, because wantStatus is not set on these requests.
        QCOMPARE(text->failures, QList<int>{2032});
        QCOMPARE(stream->failures, QList<int>{2032});
    }

    void answersOverTheCapFail_data()
    {
        QTest::addColumn<bool>("sized");
        QTest::addColumn<bool>("streamed");
        QTest::newRow("announced text") << true << false;
        QTest::newRow("announced download") << true << true;
        QTest::newRow("unannounced text") << false << false;
        QTest::newRow("unannounced download") << false << true;
    }
    void answersOverTheCapFail()
    {
        QFETCH(bool, sized);
        QFETCH(bool, streamed);
        using Answer = HttpServerFixture::Answer;
        // With a length the excess is known from the header; without one it shows only by counting
        // bytes as they arrive. Both must end the same way.
        const auto mode = sized ? Answer::Mode::Normal : Answer::Mode::NoLength;
        m_server->route(QStringLiteral("big.aspx"),
                        Answer::bytes(QByteArray(600 * 1024, 'b')).withMode(mode));
        m_server->route(QStringLiteral("small.aspx"),
                        Answer::bytes(QByteArray(100 * 1024, 's')).withMode(mode));
        // The cap of 512 KiB lies between the two answers of 600 and 100 KiB.
        m_transport->setMaxAnswerBytes(512 * 1024);
        QByteArray buffer;
        // Both downloads use the one buffer. That works because the small one starts only after
        // the big one has delivered its failure.
        auto fetch = [&](const QString &page) {
            const HttpRequest request = HttpRequest::get(url(page));
            return watch(streamed ? m_transport->download(request, &buffer)
                                  : m_transport->fetchText(request));
        };
        auto big = fetch(QStringLiteral("big.aspx"));
        QTRY_COMPARE_WITH_TIMEOUT(big->deliveries(), 1, 20000);
        QCOMPARE(big->failures, QList<int>{2032});
        // The same transport is used again, so this also shows that a failed answer leaves it in
        // working order.
        auto small = fetch(QStringLiteral("small.aspx"));
        QTRY_COMPARE_WITH_TIMEOUT(small->deliveries(), 1, 20000);
        QCOMPARE(small->failures, QList<int>{});
        // The body is plain ASCII, so characters and bytes count alike. value(0) gives an empty
        // item if nothing came, which makes the comparison fail instead of reading outside the
        // list.
        QCOMPARE(streamed ? small->bytes.value(0).size() : small->texts.value(0).size(), 100 * 1024);
    }

    void statusOnRequest()
    {
        m_server->route(QStringLiteral("x.aspx"),
                        HttpServerFixture::Answer::text(QStringLiteral("gone"), 404));
        HttpRequest request = HttpRequest::get(url(QStringLiteral("x.aspx")));
        // With this flag the caller gets the HTTP status, here 404, in place of the general 2032.
        request.wantStatus = true;
        auto outcome = watch(m_transport->fetchText(request));
        QTRY_COMPARE_WITH_TIMEOUT(outcome->deliveries(), 1, 10000);
        QCOMPARE(outcome->failures, QList<int>{404});
    }

    void downloadReportsProgressAndCompletes_data()
    {
        QTest::addColumn<bool>("sized");
        QTest::newRow("with a length") << true;
        QTest::newRow("without a length") << false;
    }
    void downloadReportsProgressAndCompletes()
    {
        QFETCH(bool, sized);
        // 3 MiB and 17 bytes, so that the body does not end on a round block boundary.
        QByteArray body(3 * 1024 * 1024 + 17, Qt::Uninitialized);
        // The pattern repeats every 251 bytes, a prime, so a block of 4096 or 16384 bytes that is
        // lost, doubled or swapped changes the content. For example, index 8 gives 248 and index 9
        // gives 279 % 251 = 28.
        for (qsizetype i = 0; i < body.size(); ++i)
            body[i] = char(i * 31 % 251);
        using Answer = HttpServerFixture::Answer;
        m_server->route(QStringLiteral("GetResource.aspx"),
                        Answer::bytes(body).withMode(sized ? Answer::Mode::Normal : Answer::Mode::NoLength));
        // Old content must be cleared by the download; if new bytes were appended to it, the
        // comparison with the body would fail.
        QByteArray buffer("left over from an earlier download");
        auto outcome = watch(m_transport->download(
            HttpRequest::get(url(QStringLiteral("GetResource.aspx?value=")), kBase64), &buffer));
        QTRY_COMPARE_WITH_TIMEOUT(outcome->deliveries(), 1, 20000);
        QCOMPARE(outcome->failures, QList<int>{});
        QCOMPARE(outcome->bytes.size(), 1);
        QVERIFY(outcome->bytes.first() == body);
        QVERIFY(buffer == body);
        QVERIFY(!outcome->progress.isEmpty());
        qint64 last = 0;
        for (const auto &[loaded, total] : outcome->progress) {
            // Progress may repeat a value but never falls back, and the last report must name the
            // full size.
            QVERIFY(loaded >= last);
            last = loaded;
            if (sized)
                QCOMPARE(total, body.size());
            else
                QVERIFY(total == -1 || total == body.size()); // known only once it is all in
        }
        QCOMPARE(last, body.size());
        QCOMPARE(m_server->log().first().value, kBase64);
    }

    void abandonedRequestNeverReachesItsCaller_data()
    {
        QTest::addColumn<bool>("streamed");
        QTest::newRow("text") << false;
        QTest::newRow("download") << true;
    }
    void abandonedRequestNeverReachesItsCaller()
    {
        QFETCH(bool, streamed);
        using Answer = HttpServerFixture::Answer;
        // A held answer stays in the server until releaseAll(), which lets the test choose when
        // the old transfer goes on.
        m_server->route(QStringLiteral("slow.aspx"), Answer::bytes(QByteArray(200000, 'o')).held());
        m_server->route(QStringLiteral("fast.aspx"), Answer::text(QStringLiteral("new")));
        QByteArray buffer;
        auto start = [&](const QString &page, const QString &value) {
            const HttpRequest r = HttpRequest::postForm(url(page), value);
            return streamed ? m_transport->download(r, &buffer) : m_transport->fetchText(r);
        };
        // The QPointer turns null when the request is deleted, and that is how the test later sees
        // it go away on its own.
        QPointer<Request> first = start(QStringLiteral("slow.aspx"), QStringLiteral("{\"Fun\":\"add\"}"));
        auto old = watch(first);
        // Without this wait the request could be abandoned before it was sent, and the check that
        // it reached the server would depend on timing.
        QVERIFY(m_server->waitForRequests(1));
        first->abandon();
        auto fresh = watch(start(QStringLiteral("fast.aspx"), QStringLiteral("{}")));
        QTRY_COMPARE_WITH_TIMEOUT(fresh->deliveries(), 1, 10000);

        // The old answer flows only after the new one is complete, so a late write into the buffer
        // would show in the last comparison.
        m_server->releaseAll();
        // The old transfer runs to its end unheeded and then goes away.
        QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), 10000);
        QCOMPARE(old->deliveries(), 0);
        QVERIFY(old->progress.isEmpty());
        // The state-changing request did reach the server.
        QCOMPARE(m_server->log().size(), 2);
        QCOMPARE(m_server->log().at(0).value, QStringLiteral("{\"Fun\":\"add\"}"));
        // Only downloads write to the buffer; for a text request it stays empty.
        if (streamed)
            QCOMPARE(buffer, QByteArray("new"));
    }

    // The abandoned download is still receiving while the new one fills the one shared buffer.
    void abandonedDownloadLeavesTheBufferToTheNewOne()
    {
        using Answer = HttpServerFixture::Answer;
        // Different letters and sizes make a mix visible: one "o" in the buffer, or a length other
        // than 1 MiB, means the old transfer wrote to it.
        const QByteArray oldBody(2 * 1024 * 1024, 'o');
        const QByteArray newBody(1024 * 1024, 'n');
        m_server->route(QStringLiteral("old.aspx"), Answer::bytes(oldBody).held());
        m_server->route(QStringLiteral("new.aspx"), Answer::bytes(newBody).held());
        QByteArray buffer;
        QPointer<Request> first =
            m_transport->download(HttpRequest::get(url(QStringLiteral("old.aspx"))), &buffer);
        auto old = watch(first);
        QVERIFY(m_server->waitForRequests(1));
        first->abandon();
        auto fresh = watch(m_transport->download(HttpRequest::get(url(QStringLiteral("new.aspx"))), &buffer));
        // Waiting for both requests makes sure that both answers are ready in the server before
        // they are let go together.
        QVERIFY(m_server->waitForRequests(2));

        m_server->releaseAll(); // both answers flow at once, the old one first
        QTRY_COMPARE_WITH_TIMEOUT(fresh->deliveries(), 1, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), 20000);
        QCOMPARE(fresh->bytes.size(), 1);
        QVERIFY(fresh->bytes.first() == newBody);
        QVERIFY(buffer == newBody);
        QCOMPARE(old->deliveries(), 0);
    }

    void inactivityTimeoutFails()
    {
        m_server->route(QStringLiteral("stuck.aspx"),
                        HttpServerFixture::Answer::text(QStringLiteral("late")).held());
        // In seconds, and set before the request starts. The answer is never released in this
        // test, so only the timeout can end it; the 20 seconds below are just the upper limit of
        // the wait.
        m_transport->setInactivityTimeout(0.3);
        QPointer<Request> request =
            m_transport->fetchText(HttpRequest::get(url(QStringLiteral("stuck.aspx"))));
        auto outcome = watch(request);
        QTRY_COMPARE_WITH_TIMEOUT(outcome->deliveries(), 1, 20000);
        QCOMPARE(outcome->failures, QList<int>{2032});
        // A request that failed deletes itself too, like one that was abandoned.
        QTRY_VERIFY_WITH_TIMEOUT(request.isNull(), 20000);
    }

    // A server that never answers still ends an abandoned transfer, which then goes away unheard.
    void abandonedStuckTransferEndsByTheTimeout()
    {
        m_server->route(QStringLiteral("stuck.aspx"),
                        HttpServerFixture::Answer::text(QStringLiteral("late")).held());
        m_transport->setInactivityTimeout(0.3);
        QByteArray buffer;
        QPointer<Request> request =
            m_transport->download(HttpRequest::get(url(QStringLiteral("stuck.aspx"))), &buffer);
        auto outcome = watch(request);
        // The transfer has to be under way first, so that the timeout strikes a request the server
        // has already taken.
        QVERIFY(m_server->waitForRequests(1));
        request->abandon();
        QTRY_VERIFY_WITH_TIMEOUT(request.isNull(), 20000);
        // The timeout's own failure must stay unheard as well, since the caller gave up the
        // request before it struck.
        QCOMPARE(outcome->deliveries(), 0);
    }

    void localFilesOfTheInstallationFolder()
    {
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("swf/temp")));
        QFile module(root.filePath(QStringLiteral("swf/temp/KWLDMB.swf")));
        QVERIFY(module.open(QIODevice::WriteOnly));
        module.write("module bytes");
        // close() flushes the file, so the content is on disk before the transport reads it.
        module.close();
        QFile agree(root.filePath(QStringLiteral("agree.txt")));
        QVERIFY(agree.open(QIODevice::WriteOnly));
        agree.write("用户协议");
        agree.close();
        // From here on an address without a scheme is looked up below this folder.
        m_transport->setLocalRoot(root.path());

        QByteArray buffer;
        auto bytes =
            watch(m_transport->download(HttpRequest::get(QStringLiteral("swf/temp/KWLDMB.swf")), &buffer));
        auto text = watch(m_transport->fetchText(HttpRequest::get(QStringLiteral("agree.txt"))));
        auto missing = watch(m_transport->fetchText(HttpRequest::get(QStringLiteral("swf/temp/NONE.swf"))));
        // "swf/.." leads back to the root and the second ".." leaves it, so the path points beside
        // the folder and must fail.
        auto outside = watch(m_transport->fetchText(HttpRequest::get(QStringLiteral("swf/../../agree.txt"))));
        // The file exists and lies inside the root, yet its absolute path is refused: only
        // relative addresses are served.
        auto absolute =
            watch(m_transport->fetchText(HttpRequest::get(root.filePath(QStringLiteral("agree.txt")))));
        // Five requests with one delivery each; the comparisons below then check each of them by
        // itself.
        QTRY_COMPARE_WITH_TIMEOUT(bytes->deliveries() + text->deliveries() + missing->deliveries() +
                                      outside->deliveries() + absolute->deliveries(),
                                  5, 10000);
        QCOMPARE(bytes->bytes, QList<QByteArray>{"module bytes"});
        QCOMPARE(buffer, QByteArray("module bytes"));
        QCOMPARE(text->texts, QStringList{QStringLiteral("用户协议")});
        QCOMPARE(missing->failures, QList<int>{2032});
        QCOMPARE(outside->failures, QList<int>{2032});
        QCOMPARE(absolute->failures, QList<int>{2032});
        // None of the five may fall back to HTTP, not even those that failed.
        QVERIFY(m_server->log().isEmpty());
    }
};

// Hands the suite to the runner, which owns it from then on.
std::unique_ptr<QObject> makeTransportTests()
{
    return std::make_unique<TestTransport>();
}

#include "tst_transport.moc"
