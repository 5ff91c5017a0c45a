#pragma once

#include "engine/net/HttpRequest.h"
#include "engine/net/Request.h"

#include <QByteArray>
#include <QObject>
#include <QUrl>

namespace engine::net {

// The app's only way to the HTTP servers and to the files of its installation folder.
// Each call starts one transfer and returns its Request (owned by the transport).
class Transport : public QObject
{
    Q_OBJECT
public:
    explicit Transport(QObject *parent = nullptr) : QObject(parent) {}

    // A text answer: Request::text, or Request::failed.
    virtual Request *fetchText(const HttpRequest &request) = 0;
    // A streamed byte answer: Request::progress as bytes arrive, then Request::bytes, or Request::failed.
    // The bytes are gathered in *buffer (emptied first, its capacity kept, so one buffer serves every
    // download); with no buffer the request keeps its own. An abandoned request no longer touches the
    // buffer, so it may be handed to the next download at once.
    virtual Request *download(const HttpRequest &request, QByteArray *buffer = nullptr) = 0;

    // Seconds without any progress after which a transfer fails with kIoError. Default 30.
    void setInactivityTimeout(double seconds) { m_timeoutSeconds = seconds; }
    double inactivityTimeout() const { return m_timeoutSeconds; }

    // The largest answer a transfer takes: a longer one fails with kIoError, so that a server
    // sending without end cannot exhaust memory. Default 256 MiB (a lesson movie is a few MB).
    void setMaxAnswerBytes(qint64 bytes) { m_maxAnswerBytes = bytes; }
    qint64 maxAnswerBytes() const { return m_maxAnswerBytes; }

    // The installation folder that relative addresses are read from.
    void setLocalRoot(const QString &folder) { m_localRoot = folder; }
    QString localRoot() const { return m_localRoot; }

    // The address as it goes on the wire: value percent-encoded and placed as HttpRequest describes.
    static QUrl wireUrl(const HttpRequest &request);
    // The URL-encoded form body of a POST: "value=" and the percent-encoded value.
    static QByteArray formBody(const HttpRequest &request);
    // True for addresses that name a file of the installation folder.
    static bool isLocal(const QString &address);
    // The file a relative address names inside root, or an empty text when it would leave root.
    static QString localFile(const QString &root, const QString &address);

private:
    double m_timeoutSeconds = 30.0;
    qint64 m_maxAnswerBytes = qint64(256) * 1024 * 1024;
    QString m_localRoot;
};

} // namespace engine::net
