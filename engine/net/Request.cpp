/*
 * Turns what a transport reports into signals for the caller. Text, bytes and failure each end the
 * request through finish(), even when abandoned, while progress leaves it running.
 */
#include "engine/net/Request.h"

#include <QPointer>

namespace engine::net {

void Request::abandon()
{
    m_abandoned = true;
}

void Request::deliverText(const QString &answer)
{
    // A slot may delete this request during the signal, so finish() runs only if the guard still
    // holds it.
    QPointer<Request> self(this);
    if (!m_abandoned && !m_finished)
        emit text(answer);
    if (self)
        finish();
}

void Request::deliverBytes(const QByteArray &data)
{
    QPointer<Request> self(this);
    if (!m_abandoned && !m_finished)
        emit bytes(data);
    if (self)
        finish();
}

void Request::deliverProgress(qint64 loaded, qint64 total)
{
    if (!m_abandoned && !m_finished)
        emit progress(loaded, total);
}

void Request::deliverFailure(int code)
{
    QPointer<Request> self(this);
    if (!m_abandoned && !m_finished)
        emit failed(code);
    if (self)
        finish();
}

void Request::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    deleteLater();
}

} // namespace engine::net
