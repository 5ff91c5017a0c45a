/*
 * Every request is logged by record() and answered through apply(), whether the answer comes from
 * a script or from the test by its place in the log. A scripted answer is computed at once but
 * delivered from a zero timer, so the caller has the handle and can connect to it first. A request
 * that matches no script waits until answer() is called.
 */
#include "FakeTransport.h"

#include <QTimer>

namespace qxtest {

using engine::net::HttpRequest;
using engine::net::Request;

Request *FakeTransport::fetchText(const HttpRequest &request)
{
    return record(request, false, nullptr);
}

Request *FakeTransport::download(const HttpRequest &request, QByteArray *buffer)
{
    // Emptied up front because apply() appends to the buffer.
    if (buffer)
        buffer->resize(0);
    return record(request, true, buffer);
}

void FakeTransport::script(const QString &addressPart, const Answer &answer)
{
    script(addressPart, [answer](const HttpRequest &) { return answer; });
}

void FakeTransport::script(const QString &addressPart, std::function<Answer(const HttpRequest &)> answer)
{
    m_scripts.append({addressPart, std::move(answer)});
}

Request *FakeTransport::record(const HttpRequest &request, bool streamed, QByteArray *buffer)
{
    auto *handle = new Request(this);
    m_sent.append({request, streamed, handle, buffer});
    // Walks from the newest script back: after scripts for "a" and then "a/b", an address with
    // "a/b" gets the second.
    for (auto it = m_scripts.crbegin(); it != m_scripts.crend(); ++it) {
        if (!request.address.contains(it->addressPart))
            continue;
        const Answer answer = it->answer(request);
        const Sent sent = m_sent.last();
        // The handle is the timer's context, so deleting it cancels the delivery.
        QTimer::singleShot(0, handle, [this, sent, answer] { apply(sent, answer); });
        break;
    }
    return handle;
}

void FakeTransport::answer(int i, const Answer &answer)
{
    // An index outside the log is ignored.
    if (i >= 0 && i < m_sent.size())
        apply(m_sent.at(i), answer);
}

void FakeTransport::progress(int i, qint64 loaded, qint64 total)
{
    if (i >= 0 && i < m_sent.size() && m_sent.at(i).handle)
        m_sent.at(i).handle->deliverProgress(loaded, total);
}

void FakeTransport::apply(const Sent &sent, const Answer &answer)
{
    Request *request = sent.handle;
    // A deleted or finished request is left alone, so a second answer does nothing.
    if (!request || request->isFinished())
        return;
    switch (answer.kind) {
    case Answer::Kind::Failure:
        request->deliverFailure(answer.code);
        break;
    case Answer::Kind::Text:
        if (!sent.streamed) {
            request->deliverText(QString::fromUtf8(answer.body));
            break;
        }
        // Text answering a download goes out as raw bytes.
        [[fallthrough]];
    case Answer::Kind::Bytes:
        // An abandoned request leaves the caller's buffer untouched.
        if (sent.buffer && !request->isAbandoned()) {
            sent.buffer->append(answer.body);
            request->deliverBytes(*sent.buffer);
        } else {
            request->deliverBytes(answer.body);
        }
        break;
    }
}

} // namespace qxtest
