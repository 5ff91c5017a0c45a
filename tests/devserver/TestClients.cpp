/*
 * Drives the development server from tests as a real client would, over HTTP and over the chat
 * socket. The blocking HTTP calls build an encoded URL or form body and hand the reply to
 * finish(), which waits for its end and copies out status and body. The chat client collects
 * parsed frames in m_frames as bytes arrive, and waitFor() takes them out in arrival order while
 * it keeps the event loop running.
 */
#include "TestClients.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

namespace devtest {

QJsonObject HttpAnswer::json() const
{
    return QJsonDocument::fromJson(body).object();
}

// A plus sign becomes %2B, since a form decoder would read a bare one as a space: "a+b" is sent as
// a%2Bb.
QByteArray HttpClient::encode(const QString &value)
{
    return QUrl::toPercentEncoding(value);
}

// No value means no query at all, while an empty string still sends "?value=", so a test can ask
// for either case.
HttpAnswer HttpClient::get(const QUrl &base, const QString &page, const std::optional<QString> &value)
{
    QByteArray target = page.toUtf8();
    if (value)
        target += "?value=" + encode(*value);
    return getEncoded(base, target);
}

HttpAnswer HttpClient::getEncoded(const QUrl &base, const QByteArray &pathAndQuery)
{
    const QUrl url = QUrl::fromEncoded(base.toEncoded() + pathAndQuery, QUrl::StrictMode);
    return finish(m_manager.get(QNetworkRequest(url)));
}

HttpAnswer HttpClient::custom(const QUrl &base, const QString &page, const QByteArray &verb)
{
    const QUrl url = QUrl::fromEncoded(base.toEncoded() + page.toUtf8() + "?value=%7B%7D", QUrl::StrictMode);
    return finish(m_manager.sendCustomRequest(QNetworkRequest(url), verb));
}

HttpAnswer HttpClient::post(const QUrl &base, const QString &page, const QString &value)
{
    return finish(startPost(base, page, value));
}

// Returns at once, without waiting. The caller passes the reply to finish(), which also schedules
// its deletion.
QNetworkReply *HttpClient::startPost(const QUrl &base, const QString &page, const QString &value)
{
    QNetworkRequest request(QUrl::fromEncoded(base.toEncoded() + page.toUtf8() + "?", QUrl::StrictMode));
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    return m_manager.post(request, "value=" + encode(value));
}

HttpAnswer HttpClient::postBody(const QUrl &base, const QString &page, const QByteArray &body)
{
    QNetworkRequest request(QUrl::fromEncoded(base.toEncoded() + page.toUtf8() + "?", QUrl::StrictMode));
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    return finish(m_manager.post(request, body));
}

HttpAnswer HttpClient::finish(QNetworkReply *reply, int timeoutMs)
{
    HttpAnswer answer;
    // A reply that has already ended will not emit finished again, so waiting on it would use up
    // the whole timeout. After a timeout the answer has finished = false, and status 0 if no
    // response header came.
    if (!reply->isFinished()) {
        QSignalSpy spy(reply, &QNetworkReply::finished);
        spy.wait(timeoutMs);
    }
    answer.finished = reply->isFinished();
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = reply->readAll();
    reply->deleteLater();
    return answer;
}

bool ChatClient::connectTo(quint16 port)
{
    QObject::connect(&m_socket, &QTcpSocket::readyRead, &m_socket, [this] { readAvailable(); });
    m_socket.connectToHost(QHostAddress::LocalHost, port);
    return m_socket.waitForConnected(20000);
}

void ChatClient::send(const QJsonObject &frame)
{
    sendRaw(QJsonDocument(frame).toJson(QJsonDocument::Compact));
}

void ChatClient::sendRaw(const QByteArray &bytes)
{
    m_socket.write(bytes);
    m_socket.flush();
}

void ChatClient::readAvailable()
{
    for (const QByteArray &frame : m_splitter.feed(m_socket.readAll()))
        m_frames.append(QJsonDocument::fromJson(frame).object());
}

// Looks through the frames already received, then polls until the deadline. The match and
// everything before it leave m_frames: of list, message, list, asking for the message keeps just
// the last list.
std::optional<QJsonObject> ChatClient::waitFor(const std::function<bool(const QJsonObject &)> &test,
                                               int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (true) {
        for (qsizetype i = 0; i < m_frames.size(); ++i) {
            if (test(m_frames[i])) {
                const QJsonObject found = m_frames[i];
                m_frames.remove(0, i + 1);
                return found;
            }
        }
        // Tested after the scan, so that a timeout of 0 still finds a frame that is already here.
        if (deadline.hasExpired())
            return std::nullopt;
        QTest::qWait(10);
    }
}

std::optional<QJsonObject> ChatClient::waitForList(const QStringList &cardNos)
{
    return waitFor(
        [&](const QJsonObject &frame) { return frame.contains("List") && cardsOf(frame) == cardNos; });
}

// Handles what has arrived without waiting for more, and leaves the frames in place for a later
// waitFor().
QList<QJsonObject> ChatClient::pending()
{
    QCoreApplication::processEvents();
    return m_frames;
}

QStringList cardsOf(const QJsonObject &listFrame)
{
    QStringList cards;
    for (const QJsonValue &entry : listFrame.value("List").toArray())
        cards.append(entry.toObject().value("cardNo").toString());
    return cards;
}

} // namespace devtest
