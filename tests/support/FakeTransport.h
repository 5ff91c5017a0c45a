#pragma once

#include "engine/net/HttpRequest.h"
#include "engine/net/Request.h"
#include "engine/net/Transport.h"

#include <QList>
#include <QPointer>

#include <functional>

namespace qxtest {

// Scriptable transport for tests: records every request, answers from a script by address
// (on the next turn of the event loop) or leaves it pending for the test to answer.
class FakeTransport : public engine::net::Transport
{
    Q_OBJECT
public:
    struct Answer
    {
        enum class Kind
        {
            Text,
            Bytes,
            Failure
        };
        Kind kind = Kind::Text;
        QByteArray body;
        int code = engine::net::kIoError;

        static Answer text(const QString &t) { return {Kind::Text, t.toUtf8(), 0}; }
        static Answer bytes(const QByteArray &b) { return {Kind::Bytes, b, 0}; }
        static Answer failure(int code = engine::net::kIoError) { return {Kind::Failure, {}, code}; }
    };

    struct Sent
    {
        engine::net::HttpRequest request;
        bool streamed = false;
        QPointer<engine::net::Request> handle;
        QByteArray *buffer = nullptr;
    };

    using engine::net::Transport::Transport;

    engine::net::Request *fetchText(const engine::net::HttpRequest &request) override;
    engine::net::Request *download(const engine::net::HttpRequest &request,
                                   QByteArray *buffer = nullptr) override;

    // Every later request whose address contains `addressPart` gets this answer (the latest script
    // that matches wins). Unscripted requests stay pending.
    void script(const QString &addressPart, const Answer &answer);
    void script(const QString &addressPart, std::function<Answer(const engine::net::HttpRequest &)> answer);
    void clearScripts() { m_scripts.clear(); }

    const QList<Sent> &sent() const { return m_sent; }
    // Answers request number i (in sending order) now.
    void answer(int i, const Answer &answer);
    void progress(int i, qint64 loaded, qint64 total);

private:
    engine::net::Request *record(const engine::net::HttpRequest &request, bool streamed, QByteArray *buffer);
    void apply(const Sent &sent, const Answer &answer);

    struct Script
    {
        QString addressPart;
        std::function<Answer(const engine::net::HttpRequest &)> answer;
    };
    QList<Script> m_scripts;
    QList<Sent> m_sent;
};

} // namespace qxtest
