/*
 * Serves scripted answers over real loopback sockets, so client code can be tested against whole,
 * cut or delayed replies. handleRequest() logs and decodes a request, picks the reply by path, and
 * either parks it with its socket or passes it to answer() on a later turn of the event loop.
 * answer() writes the HTTP text itself and carries out the reply's mode. Sockets are kept in
 * guarded pointers, because a client may hang up before its reply is sent.
 */
#include "HttpServerFixture.h"

#include <QHttpServerRequest>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

namespace qxtest {

namespace {

QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Post:
        return "POST";
    default:
        return "OTHER";
    }
}

} // namespace

HttpServerFixture::HttpServerFixture(QObject *parent) : QAbstractHttpServer(parent) {}

HttpServerFixture::~HttpServerFixture()
{
    stop();
}

bool HttpServerFixture::start()
{
    // Port 0 lets the system choose a free one; listen() returns the chosen port, or 0 on failure.
    m_port = listen(QHostAddress::LocalHost, 0);
    return m_port != 0;
}

void HttpServerFixture::stop()
{
    // Closing a server only ends listening, so its open connections, which are its children, are
    // aborted one by one.
    for (QTcpServer *server : servers()) {
        server->close();
        for (QTcpSocket *socket : server->findChildren<QTcpSocket *>())
            socket->abort();
    }
    for (Held &held : m_held) {
        if (held.socket)
            held.socket->abort();
    }
    m_held.clear();
}

QString HttpServerFixture::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_port);
}

void HttpServerFixture::route(const QString &path, const Answer &answer)
{
    route(path, [answer](const Logged &) { return answer; });
}

void HttpServerFixture::route(const QString &path, std::function<Answer(const Logged &)> answer)
{
    QString key = path;
    // "/a" and "a" name the same route, since handleRequest() strips the slash as well. Routing a
    // path again replaces its answer.
    if (key.startsWith(QLatin1Char('/')))
        key.remove(0, 1);
    m_routes.insert(key, std::move(answer));
}

bool HttpServerFixture::waitForRequests(int count, int timeoutMs)
{
    // Counts all requests logged so far, not just new ones, and keeps the event loop running while
    // it waits.
    return QTest::qWaitFor([&] { return m_log.size() >= count; }, timeoutMs);
}

void HttpServerFixture::releaseAll()
{
    // The list is emptied before answering, so a request held from now on waits for the next
    // release.
    const QList<Held> held = std::exchange(m_held, {});
    for (const Held &h : held) {
        // The mode is reset to Normal, so a held reply goes out whole with its length.
        if (h.socket)
            answer(h.socket, h.answer.withMode(Answer::Mode::Normal));
    }
}

QString HttpServerFixture::formDecode(const QByteArray &text)
{
    QByteArray plus = text;
    // Must come before the percent decoding: "a+b%2Bc" becomes "a b+c", whereas the other order
    // would turn the escaped plus into a space.
    plus.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(plus));
}

QList<QPair<QString, QString>> HttpServerFixture::decodeFields(const QByteArray &encoded)
{
    QList<QPair<QString, QString>> fields;
    for (const QByteArray &part : encoded.split('&')) {
        if (part.isEmpty())
            continue;
        // Split at the first "=" and before decoding: "a=b=c" gives "a" and "b=c", and an escaped
        // "&" or "=" stays inside its field.
        const qsizetype eq = part.indexOf('=');
        if (eq < 0)
            fields.append({formDecode(part), QString()});
        else
            fields.append({formDecode(part.left(eq)), formDecode(part.mid(eq + 1))});
    }
    return fields;
}

bool HttpServerFixture::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    Logged logged;
    logged.method = methodName(request.method());
    logged.path = request.url().path();
    if (logged.path.startsWith(QLatin1Char('/')))
        logged.path.remove(0, 1);
    // Kept fully encoded so that formDecode() undoes the escapes exactly once.
    logged.rawQuery = request.url().query(QUrl::FullyEncoded).toUtf8();
    logged.body = request.body();
    logged.fields =
        decodeFields(request.method() == QHttpServerRequest::Method::Post ? logged.body : logged.rawQuery);
    // The first field called "value" wins; later ones are found only in fields.
    for (const auto &field : logged.fields) {
        if (field.first == QLatin1String("value")) {
            logged.hasValue = true;
            logged.value = field.second;
            break;
        }
    }
    // Logged before the route is looked up, so unrouted requests count too, and waitForRequests()
    // can return before the reply is sent.
    m_log.append(logged);

    const auto route = m_routes.constFind(logged.path);
    const Answer reply =
        route == m_routes.cend() ? Answer::text(QStringLiteral("no route"), 404) : (*route)(logged);
    QPointer<QTcpSocket> guard(socket);
    if (reply.mode == Answer::Mode::Hold) {
        m_held.append({guard, reply});
        return true;
    }
    // Answer after the server has finished with this request.
    QTimer::singleShot(0, this, [this, guard, reply] {
        if (guard)
            answer(guard, reply);
    });
    // True tells the base class that the request is taken, even when its answer comes later or is
    // held.
    return true;
}

void HttpServerFixture::missingHandler(const QHttpServerRequest &, QTcpSocket *socket)
{
    answer(socket, Answer::text(QStringLiteral("no route"), 404));
}

void HttpServerFixture::answer(QTcpSocket *socket, const Answer &answer)
{
    if (answer.mode == Answer::Mode::Reset) {
        socket->abort();
        return;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reason(answer.status) + "\r\n";
    head += "Content-Type: " + answer.contentType + "\r\n";
    // Without a length the client reads until the connection closes, which the end of this method
    // brings about.
    if (answer.mode == Answer::Mode::NoLength)
        head += "Connection: close\r\n";
    else
        head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    head += "\r\n";
    socket->write(head);
    if (answer.mode == Answer::Mode::ResetMidBody) {
        // The header has already promised the full size: of a 5-byte body, 2 bytes are sent.
        socket->write(answer.body.left(answer.body.size() / 2));
        // abort() discards unsent data, so the half is pushed out first and the drop follows a
        // little later.
        socket->flush();
        QPointer<QTcpSocket> guard(socket);
        QTimer::singleShot(50, this, [guard] {
            if (guard)
                guard->abort();
        });
        return;
    }
    socket->write(answer.body);
    // Closes only after the pending data is written, unlike abort().
    if (answer.mode == Answer::Mode::NoLength)
        socket->disconnectFromHost();
}

} // namespace qxtest
