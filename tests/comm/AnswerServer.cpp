/*
 * Answers requests from the event loop of the thread that runs the test, so a test has to keep
 * that loop turning while it waits.
 */
#include "AnswerServer.h"

#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QUrlQuery>

namespace {
QString valueOf(const QString &encodedQuery)
{
    for (const QString &pair : encodedQuery.split(QLatin1Char('&'))) {
        // "+" becomes a space before percent-decoding, so an encoded plus survives:
        // "value=a+b%2Bc" gives "a b+c".
        if (pair.startsWith(QLatin1String("value=")))
            return QUrl::fromPercentEncoding(pair.mid(6).toUtf8().replace('+', ' '));
    }
    return {};
}
} // namespace

AnswerServer::AnswerServer()
{
    // No routes are registered, so every request ends up in the missing handler.
    m_server.setMissingHandler([this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
        Received r;
        r.method = request.method() == QHttpServerRequest::Method::Post ? QStringLiteral("POST")
                                                                        : QStringLiteral("GET");
        r.path = request.url().path();
        r.value = r.method == QLatin1String("POST") ? valueOf(QString::fromUtf8(request.body()))
                                                    : valueOf(request.url().query(QUrl::FullyEncoded));
        received.append(r);
        responder.write(answer, "text/plain; charset=utf-8");
    });
}

bool AnswerServer::start()
{
    // Without a port argument the system picks a free one; 0 means that listening failed.
    m_port = m_server.listen(QHostAddress::LocalHost);
    return m_port != 0;
}

QString AnswerServer::base() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_port);
}
