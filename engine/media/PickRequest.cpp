/*
 * Lets one outcome through per request: the terminal reports pass through finish(), which answers
 * true the first time only, so later ones are dropped.
 */
#include "engine/media/PickRequest.h"

namespace engine::media {

bool PickRequest::finish()
{
    if (m_done)
        return false;
    m_done = true;
    // Deletion waits for the event loop, so the request still exists while the caller emits the
    // outcome.
    deleteLater();
    return true;
}

void PickRequest::reportLoading()
{
    if (!m_done)
        emit loading();
}

void PickRequest::reportPicked(const QByteArray &bytes, const QString &fileName)
{
    if (finish())
        emit picked(bytes, fileName);
}

void PickRequest::reportFailed()
{
    if (finish())
        emit failed();
}

void PickRequest::reportCancelled()
{
    if (finish())
        emit cancelled();
}

void PickRequest::reportError(const QString &reason)
{
    if (finish())
        emit error(reason);
}

} // namespace engine::media
