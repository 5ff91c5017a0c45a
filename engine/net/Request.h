#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace engine::net {

// The failure number of every transfer that could not reach the server or did not complete.
inline constexpr int kIoError = 2032;

// One transfer as its caller sees it. The transport owns it and deletes it (deleteLater) after its
// last signal; hold it in a QPointer. After abandon() nothing of it reaches the caller any more,
// while the transfer itself goes on to its end unheeded.
class Request : public QObject
{
    Q_OBJECT
public:
    explicit Request(QObject *parent = nullptr) : QObject(parent) {}

    void abandon();
    bool isAbandoned() const { return m_abandoned; }
    // True once the transfer has ended, delivered or not.
    bool isFinished() const { return m_finished; }
    // The HTTP status of the answer, 0 before it is known or when there is none (local files).
    int httpStatus() const { return m_httpStatus; }

    // Called by the transports only.
    void deliverText(const QString &text);
    void deliverBytes(const QByteArray &bytes);
    void deliverProgress(qint64 loaded, qint64 total);
    void deliverFailure(int code);
    void setHttpStatus(int status) { m_httpStatus = status; }

signals:
    // A text request completed: the answer decoded as UTF-8.
    void text(const QString &answer);
    // A download completed: every byte of the answer (the download buffer).
    void bytes(const QByteArray &data);
    // Bytes loaded so far; total is -1 when the server gave no size.
    void progress(qint64 loaded, qint64 total);
    // The transfer failed: kIoError, or the HTTP status when the caller asked for it.
    void failed(int code);

private:
    void finish();

    bool m_abandoned = false;
    bool m_finished = false;
    int m_httpStatus = 0;
};

} // namespace engine::net
