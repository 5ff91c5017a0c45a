/*
 * Answers requests from local files or over HTTP through one QNetworkAccessManager. Both entry
 * points meet in start(), which returns the Request at once and delivers its outcome later, from
 * the event loop. For HTTP, a shared Transfer links the reply's handlers: readyRead gathers bytes,
 * downloadProgress reports, and finished settles the request. The size cap applies to both routes.
 */
#include "engine/net/QtTransport.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

namespace engine::net {

namespace {

bool isStatusError(QNetworkReply::NetworkError error)
{
    // Qt numbers content errors, protocol errors and server errors in that order, so the range
    // spans all three and the protocol ones are taken out again.
    return error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownServerError &&
           error != QNetworkReply::ProtocolUnknownError &&
           error != QNetworkReply::ProtocolInvalidOperationError && error != QNetworkReply::ProtocolFailure;
}

QString decodeText(const QByteArray &bytes)
{
    QString text = QString::fromUtf8(bytes);
    // A leading byte order mark survives the decoding and would otherwise be the text's first
    // character.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// What one reply gathers; lives as long as the reply.
struct Transfer
{
    // Cleared by Qt when the request is deleted, which may happen while the reply is still
    // running.
    QPointer<Request> request;
    bool streamed = false;
    QByteArray *buffer = nullptr;
    QByteArray own;
    bool wantStatus = false;
    qint64 maxBytes = 0;
    bool tooLong = false;

    // Bytes gather in the caller's buffer if there is one, which must then outlive the transfer,
    // else in own.
    QByteArray *sink() { return buffer ? buffer : &own; }
    bool heeded() const { return request && !request->isAbandoned(); }
};

} // namespace

QtTransport::QtTransport(QObject *parent) : Transport(parent), m_manager(new QNetworkAccessManager(this)) {}

QtTransport::~QtTransport() = default;

Request *QtTransport::fetchText(const HttpRequest &request)
{
    return start(request, false, nullptr);
}

Request *QtTransport::download(const HttpRequest &request, QByteArray *buffer)
{
    return start(request, true, buffer);
}

void QtTransport::clearConnectionCache()
{
    m_manager->clearConnectionCache();
}

Request *QtTransport::start(const HttpRequest &what, bool streamed, QByteArray *buffer)
{
    auto *request = new Request(this);
    // Answers are appended, so old content has to go first; resize(0) keeps the allocation for
    // reuse.
    if (streamed && buffer)
        buffer->resize(0);

    if (isLocal(what.address)) {
        readLocal(request, what, streamed, buffer);
        return request;
    }

    const QUrl url = wireUrl(what);
    if (!url.isValid()) {
        // Deferred so that the caller can connect to the request before it fails. With the request
        // as context, the call is dropped if the request is deleted first.
        QTimer::singleShot(0, request, [request] { request->deliverFailure(kIoError); });
        return request;
    }

    QNetworkRequest wire(url);
    // Converts seconds to milliseconds: 20 becomes 20000. The limit is on time without any data
    // moving, so a long download that keeps flowing is not cut off.
    wire.setTransferTimeout(int(inactivityTimeout() * 1000));
    wire.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply;
    if (what.method == HttpRequest::Method::PostForm) {
        wire.setHeader(QNetworkRequest::ContentTypeHeader,
                       QByteArrayLiteral("application/x-www-form-urlencoded"));
        reply = m_manager->post(wire, formBody(what));
    } else {
        reply = m_manager->get(wire);
    }

    auto transfer = std::make_shared<Transfer>();
    transfer->request = request;
    transfer->streamed = streamed;
    transfer->buffer = buffer;
    transfer->wantStatus = what.wantStatus;
    transfer->maxBytes = maxAnswerBytes();

    // An answer over the cap ends the transfer as a failure, announced or not.
    auto refuseTooLong = [reply, transfer] {
        // Set before abort(), which can run the finished handler before it returns; that handler
        // reads the flag.
        transfer->tooLong = true;
        transfer->sink()->clear();
        reply->abort();
    };
    connect(reply, &QNetworkReply::readyRead, reply, [reply, transfer, refuseTooLong] {
        // Read even when the bytes are then discarded, so that they don't pile up in the reply.
        const QByteArray chunk = reply->readAll();
        // An abandoned download no longer writes to the caller's buffer: it may already serve another.
        if (!transfer->heeded() || transfer->tooLong)
            return;
        if (transfer->sink()->size() + chunk.size() > transfer->maxBytes) {
            refuseTooLong();
            return;
        }
        transfer->sink()->append(chunk);
    });
    connect(reply, &QNetworkReply::downloadProgress, reply,
            [transfer, refuseTooLong](qint64 received, qint64 total) {
                if (!transfer->heeded() || transfer->tooLong)
                    return;
                // An announced length over the cap ends the transfer early. An unknown length
                // arrives as -1 and passes, leaving the cap to the count of gathered bytes.
                if (total > transfer->maxBytes) {
                    refuseTooLong();
                    return;
                }
                transfer->request->deliverProgress(received, total > 0 ? total : -1);
            });
    connect(reply, &QNetworkReply::finished, reply, [reply, transfer] {
        reply->deleteLater();
        // Fetches what readyRead has not taken yet. An aborted reply is already closed and can't
        // be read.
        const QByteArray rest = reply->isOpen() ? reply->readAll() : QByteArray();
        Request *request = transfer->request;
        if (!request)
            return;
        // Without an HTTP answer, such as on a refused connection, the attribute is empty and this
        // is 0.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        request->setHttpStatus(status);
        if (request->isAbandoned()) {
            request->deliverFailure(kIoError); // ends it; nothing is delivered
            return;
        }
        const QNetworkReply::NetworkError error = reply->error();
        if (transfer->tooLong) {
            request->deliverFailure(kIoError);
            return;
        }
        if (error != QNetworkReply::NoError) {
            // With wantStatus a 404 is reported as 404, without it as kIoError. A timeout gives
            // kIoError either way.
            request->deliverFailure(transfer->wantStatus && isStatusError(error) && status > 0 ? status
                                                                                               : kIoError);
            return;
        }
        QByteArray *sink = transfer->sink();
        // The last bytes count too: with a cap of 1000, 900 gathered and 150 left over fail.
        if (sink->size() + rest.size() > transfer->maxBytes) {
            sink->clear();
            request->deliverFailure(kIoError);
            return;
        }
        sink->append(rest);
        if (transfer->streamed)
            request->deliverBytes(*sink);
        else
            request->deliverText(decodeText(*sink));
    });
    return request;
}

void QtTransport::readLocal(Request *request, const HttpRequest &what, bool streamed, QByteArray *buffer)
{
    const QString path = localFile(localRoot(), what.address);
    const qint64 maxBytes = maxAnswerBytes();
    QPointer<Request> guard(request);
    // Reading waits for the event loop, as a network answer would, so the caller can connect
    // first. The values needed are copied in because the caller's HttpRequest may be gone by then.
    QTimer::singleShot(0, request, [guard, path, streamed, buffer, maxBytes] {
        Request *request = guard;
        if (!request)
            return;
        QFile file(path);
        // The size is checked before reading, so an oversized file is never loaded into memory.
        if (path.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > maxBytes) {
            request->deliverFailure(kIoError);
            return;
        }
        const QByteArray data = file.readAll();
        if (request->isAbandoned()) {
            request->deliverFailure(kIoError);
            return;
        }
        if (!streamed) {
            request->deliverText(decodeText(data));
            return;
        }
        // A file arrives in one piece, so there is a single progress report, already complete.
        request->deliverProgress(data.size(), data.size());
        if (buffer) {
            // start() emptied this buffer, so after the append it holds just the file.
            buffer->append(data);
            request->deliverBytes(*buffer);
        } else {
            request->deliverBytes(data);
        }
    });
}

} // namespace engine::net
