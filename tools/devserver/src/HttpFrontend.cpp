#include "HttpFrontend.h"

#include "RequestDecoding.h"
#include "RequestLog.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace devserver {

namespace {

// Counts what each connection has sent since it was last answered and closes one that sends too much.
class CappedTcpServer : public QTcpServer
{
public:
    CappedTcpServer(Server server, qint64 maxBytes) : m_server(server), m_maxBytes(maxBytes) {}

protected:
    void incomingConnection(qintptr handle) override
    {
        auto *socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(handle)) {
            delete socket;
            return;
        }
        struct Count
        {
            qint64 unanswered = 0;
            bool closing = false;
        };
        auto count = std::make_shared<Count>();
        // Connected before the HTTP module's own handler, so this sees each chunk before it is gathered.
        connect(socket, &QTcpSocket::readyRead, socket,
                [socket, count, max = m_maxBytes, name = serverName(m_server)] {
                    if (count->closing)
                        return;
                    count->unanswered += socket->bytesAvailable();
                    if (count->unanswered <= max)
                        return;
                    count->closing = true;
                    qCInfo(lcDevServer).noquote()
                        << name << "request over" << max / (1024 * 1024) << "MiB: connection closed";
                    // Not inside this signal: the HTTP module's handler of it still runs and must find
                    // the connection as it was.
                    QMetaObject::invokeMethod(socket, &QAbstractSocket::abort, Qt::QueuedConnection);
                });
        // An answer went out: what comes next counts towards the next one.
        connect(socket, &QTcpSocket::bytesWritten, socket, [count] { count->unanswered = 0; });
        addPendingConnection(socket);
    }

private:
    Server m_server;
    qint64 m_maxBytes;
};

} // namespace

HttpFrontend::HttpFrontend(Server server, Dispatcher dispatcher, QObject *parent)
    : QAbstractHttpServer(parent), m_server(server), m_dispatcher(std::move(dispatcher))
{}

HttpFrontend::~HttpFrontend() = default;

quint16 HttpFrontend::listen(quint16 port, QString *error)
{
    auto server = std::make_unique<CappedTcpServer>(m_server, kMaxRequestBytes);
    if (!server->listen(QHostAddress::LocalHost, port)) {
        *error = server->errorString();
        return 0;
    }
    const quint16 chosen = server->serverPort();
    bind(server.release()); // takes ownership
    return chosen;
}

Request HttpFrontend::decode(Server server, const QHttpServerRequest &request)
{
    Request r;
    r.server = server;
    switch (request.method()) {
    case QHttpServerRequest::Method::Get:
        r.method = QStringLiteral("GET");
        break;
    case QHttpServerRequest::Method::Post:
        r.method = QStringLiteral("POST");
        break;
    default:
        r.method = QStringLiteral("OTHER");
        break;
    }
    r.page = request.url().path();
    while (r.page.startsWith(QLatin1Char('/')))
        r.page.remove(0, 1);

    // GET carries `value` in the query, POST in the URL-encoded form body.
    const QByteArray pairs = r.method == QLatin1String("POST")
                                 ? request.body()
                                 : request.url().query(QUrl::FullyEncoded).toLatin1();
    const FieldResult field = readValueField(pairs);
    r.hasValue = field.present;
    r.valueIsUtf8 = field.validUtf8;
    r.value = field.text;
    // The course resources carry the record as the Base64 of its JSON text.
    if (field.present && field.validUtf8)
        r.record = r.page.compare(QLatin1String("GetResource.aspx"), Qt::CaseInsensitive) == 0
                       ? parseBase64Record(field.text)
                       : parseRecord(field.text);
    return r;
}

bool HttpFrontend::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    Outcome outcome = m_dispatcher(decode(m_server, request));
    auto held = std::make_shared<Held>();
    held->responder = std::make_unique<QHttpServerResponder>(makeResponder(request, socket));
    held->socket = socket;
    if (outcome.later) {
        // Meanwhile the server goes on with other requests; the answer goes out when it is ready
        // (never, if this server is gone by then).
        outcome.later->then(this, [this, held, holdId = outcome.holdId](const Answer &answer) {
            held->answer = answer;
            finish(held, holdId);
        });
        return true;
    }
    held->answer = outcome.answer;
    finish(held, outcome.holdId);
    return true;
}

void HttpFrontend::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    QHttpServerResponder responder = makeResponder(request, socket);
    send(responder, Answer::error(404, QStringLiteral("no such page")));
}

void HttpFrontend::finish(const std::shared_ptr<Held> &held, int holdId)
{
    if (holdId != 0) {
        m_held.insert(holdId, held);
        emit this->held(holdId);
        return;
    }
    // The client may have gone meanwhile; then the answer has nowhere to go.
    if (held->socket && held->socket->state() == QAbstractSocket::ConnectedState)
        send(*held->responder, held->answer);
}

bool HttpFrontend::release(int holdId)
{
    const auto held = m_held.take(holdId);
    if (!held)
        return false;
    // The client may have gone meanwhile; then the answer has nowhere to go.
    if (held->socket && held->socket->state() == QAbstractSocket::ConnectedState)
        send(*held->responder, held->answer);
    return true;
}

void HttpFrontend::send(QHttpServerResponder &responder, const Answer &answer)
{
    responder.write(answer.body, answer.contentType,
                    static_cast<QHttpServerResponder::StatusCode>(answer.status));
}

} // namespace devserver
