#pragma once

#include "Answer.h"

#include "Request.h"
#include <QFuture>

#include <QAbstractHttpServer>
#include <QHash>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QHttpServerResponder;

namespace devserver {

// One HTTP server on loopback: decodes each request into a Request, asks the dispatcher for
// the answer and sends it, or keeps it back until released.
class HttpFrontend : public QAbstractHttpServer
{
    Q_OBJECT
public:
    struct Outcome
    {
        Answer answer;
        std::optional<QFuture<Answer>> later; // set: the answer comes from here, when it is ready
        int holdId = 0;                       // non-zero: keep the answer back under this id
    };
    using Dispatcher = std::function<Outcome(const Request &)>;

    HttpFrontend(Server server, Dispatcher dispatcher, QObject *parent = nullptr);
    ~HttpFrontend() override;

    // Listens on loopback (0 picks a free port); returns the port, or 0 with the reason in *error.
    quint16 listen(quint16 port, QString *error);

    // What a client may send towards one answer; a connection that sends more is closed. The HTTP
    // module gathers a whole request in memory, so without this a client could fill it.
    static constexpr qint64 kMaxRequestBytes = 32 * 1024 * 1024;

    // Sends a kept-back answer; false when nothing is kept under the id.
    bool release(int holdId);
    bool isHolding(int holdId) const { return m_held.contains(holdId); }

    static Request decode(Server server, const QHttpServerRequest &request);

signals:
    // An answer is now kept back under the id.
    void held(int holdId);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    struct Held
    {
        std::unique_ptr<QHttpServerResponder> responder;
        QPointer<QTcpSocket> socket;
        Answer answer;
    };
    void finish(const std::shared_ptr<Held> &held, int holdId);
    static void send(QHttpServerResponder &responder, const Answer &answer);

    Server m_server;
    Dispatcher m_dispatcher;
    QHash<int, std::shared_ptr<Held>> m_held;
};

} // namespace devserver
