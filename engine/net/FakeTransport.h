#pragma once

#include "engine/net/Transport.h"

#include <QList>
#include <QPointer>

#include <functional>

namespace engine::net {

// Scriptable transport for tests: records every request, answers from a script by address
// (on the next turn of the event loop) or leaves it pending for the test to answer.
class FakeTransport : public Transport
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
        int code = kIoError;

        static Answer text(const QString &t) { return {Kind::Text, t.toUtf8(), 0}; }
        static Answer bytes(const QByteArray &b) { return {Kind::Bytes, b, 0}; }
        static Answer failure(int code = kIoError) { return {Kind::Failure, {}, code}; }
    };

    struct Sent
    {
        HttpRequest request;
        bool streamed = false;
        QPointer<Request> handle;
        QByteArray *buffer = nullptr;
    };

    using Transport::Transport;

    Request *fetchText(const HttpRequest &request) override;
    Request *download(const HttpRequest &request, QByteArray *buffer = nullptr) override;

    // Every later request whose address contains `addressPart` gets this answer (the latest script
    // that matches wins). Unscripted requests stay pending.
    void script(const QString &addressPart, const Answer &answer);
    void script(const QString &addressPart, std::function<Answer(const HttpRequest &)> answer);
    void clearScripts() { m_scripts.clear(); }

    const QList<Sent> &sent() const { return m_sent; }
    // Answers request number i (in sending order) now.
    void answer(int i, const Answer &answer);
    void progress(int i, qint64 loaded, qint64 total);

private:
    Request *record(const HttpRequest &request, bool streamed, QByteArray *buffer);
    void apply(const Sent &sent, const Answer &answer);

    struct Script
    {
        QString addressPart;
        std::function<Answer(const HttpRequest &)> answer;
    };
    QList<Script> m_scripts;
    QList<Sent> m_sent;
};

} // namespace engine::net
