#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUrlQuery>

#include <functional>

class QTcpSocket;

namespace qxtest {

// An HTTP server on loopback inside the test process. Routes by path, answers as scripted, can hold
// answers back until released and can reset connections; logs every request with its decoded `value`
// (read as a form-decoding server reads it: "+" is a space, then percent escapes).
class HttpServerFixture : public QAbstractHttpServer
{
    Q_OBJECT
public:
    struct Answer
    {
        enum class Mode
        {
            Normal,
            Hold,         // kept until release()
            Reset,        // the connection is dropped before any answer
            ResetMidBody, // half the body goes out, then the connection is dropped
            NoLength,     // no Content-Length: the body ends when the connection closes
        };
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/plain; charset=utf-8";
        Mode mode = Mode::Normal;

        static Answer text(const QString &text, int status = 200)
        {
            return {status, text.toUtf8(), "text/plain; charset=utf-8", Mode::Normal};
        }
        static Answer bytes(const QByteArray &data)
        {
            return {200, data, "application/octet-stream", Mode::Normal};
        }
        static Answer reset() { return {200, {}, {}, Mode::Reset}; }
        Answer held() const
        {
            Answer a = *this;
            a.mode = Mode::Hold;
            return a;
        }
        Answer withMode(Mode m) const
        {
            Answer a = *this;
            a.mode = m;
            return a;
        }
    };

    struct Logged
    {
        QByteArray method; // "GET", "POST"
        QString path;      // without the leading "/"
        QByteArray rawQuery;
        QByteArray body;
        bool hasValue = false;
        QString value;                         // from the query (GET) or the form body (POST)
        QList<QPair<QString, QString>> fields; // every decoded query or form field
    };

    explicit HttpServerFixture(QObject *parent = nullptr);
    ~HttpServerFixture() override;

    // Listens on 127.0.0.1, a free port.
    bool start();
    void stop();
    quint16 port() const { return m_port; }
    // "http://127.0.0.1:PORT/"
    QString baseUrl() const;

    void route(const QString &path, const Answer &answer);
    void route(const QString &path, std::function<Answer(const Logged &)> answer);

    const QList<Logged> &log() const { return m_log; }
    bool waitForRequests(int count, int timeoutMs = 10000);

    int heldCount() const { return m_held.size(); }
    void releaseAll();

    // Form decoding as a server does it: "+" is a space, then percent escapes, then UTF-8.
    static QString formDecode(const QByteArray &text);
    static QList<QPair<QString, QString>> decodeFields(const QByteArray &encoded);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    void answer(QTcpSocket *socket, const Answer &answer);

    struct Held
    {
        QPointer<QTcpSocket> socket;
        Answer answer;
    };
    quint16 m_port = 0;
    QHash<QString, std::function<Answer(const Logged &)>> m_routes;
    QList<Logged> m_log;
    QList<Held> m_held;
};

} // namespace qxtest
