#pragma once

#include "FrameSplitter.h"

#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QTcpSocket>
#include <QUrl>

#include <functional>
#include <optional>

class QNetworkReply;

namespace devtest {

struct HttpAnswer
{
    bool finished = false;
    int status = 0;
    QByteArray body;

    QString text() const { return QString::fromUtf8(body); }
    QJsonObject json() const;
};

// An HTTP client that sends `value` exactly as the app's transport does: the raw text
// percent-encoded with every reserved character, "+" included; GET in the query, POST as a
// URL-encoded form body.
class HttpClient
{
public:
    static QByteArray encode(const QString &value);

    HttpAnswer get(const QUrl &base, const QString &page, const std::optional<QString> &value = std::nullopt);
    HttpAnswer post(const QUrl &base, const QString &page, const QString &value);
    HttpAnswer postBody(const QUrl &base, const QString &page, const QByteArray &body);
    HttpAnswer getEncoded(const QUrl &base, const QByteArray &pathAndQuery);
    HttpAnswer custom(const QUrl &base, const QString &page, const QByteArray &verb);

    QNetworkReply *startPost(const QUrl &base, const QString &page, const QString &value);
    static HttpAnswer finish(QNetworkReply *reply, int timeoutMs = 20000);

    // Drops kept-alive connections, so that a server can stop without waiting on them.
    void forget() { m_manager.clearConnectionCache(); }

private:
    QNetworkAccessManager m_manager;
};

// A chat client speaking the chat server's stream of bare JSON objects.
class ChatClient
{
public:
    bool connectTo(quint16 port);
    void send(const QJsonObject &frame);
    void sendRaw(const QByteArray &bytes);
    // Waits for the next frame that satisfies the test; frames before it are kept in skipped().
    std::optional<QJsonObject> waitFor(const std::function<bool(const QJsonObject &)> &test,
                                       int timeoutMs = 20000);
    std::optional<QJsonObject> waitForList(const QStringList &cardNos);
    // Frames that arrived and were not asked for yet.
    QList<QJsonObject> pending();
    QTcpSocket &socket() { return m_socket; }

private:
    void readAvailable();

    QTcpSocket m_socket;
    devserver::FrameSplitter m_splitter{1 << 24};
    QList<QJsonObject> m_frames;
};

QStringList cardsOf(const QJsonObject &listFrame);

} // namespace devtest
