#include "HttpFrontend.h"

#include "RequestDecoding.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpSocket>
#include <QUrl>

namespace devserver {

HttpFrontend::HttpFrontend(Server server, Dispatcher dispatcher, QObject *parent)
    : QAbstractHttpServer(parent), m_server(server), m_dispatcher(std::move(dispatcher))
{}

HttpFrontend::~HttpFrontend() = default;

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
    if (field.present && field.validUtf8)
        r.record = parseRecord(field.text);
    return r;
}

bool HttpFrontend::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    Outcome outcome = m_dispatcher(decode(m_server, request));
    auto responder = std::make_unique<QHttpServerResponder>(makeResponder(request, socket));
    if (outcome.holdId == 0) {
        send(*responder, outcome.answer);
        return true;
    }
    auto held = std::make_shared<Held>();
    held->responder = std::move(responder);
    held->socket = socket;
    held->answer = outcome.answer;
    m_held.insert(outcome.holdId, held);
    emit this->held(outcome.holdId);
    return true;
}

void HttpFrontend::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    QHttpServerResponder responder = makeResponder(request, socket);
    send(responder, Answer::error(404, QStringLiteral("no such page")));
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
