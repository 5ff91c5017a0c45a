/*
 * Runs one GET at a time and turns its text into a JSON record for the caller. `m_pending` decides
 * whose result counts: fetch() replaces it, and both handlers compare their own request with it
 * before they act.
 */
#include "comm/FarmLoader.h"

#include "comm/COMM_URL.h"

#include "engine/net/Request.h"
#include "engine/net/Transport.h"
#include "engine/services/Services.h"

#include <QJsonDocument>

FarmLoader::FarmLoader(QObject *parent) : QObject(parent) {}

FarmLoader::~FarmLoader()
{
    abandon();
}

void FarmLoader::fetch(const QString &page, const QJsonObject &record, OnAnswer onAnswer, OnFailure onFailure)
{
    abandon();
    const QString address = COMM_URL::FARM_URL() + page + QStringLiteral("?value=");
    engine::net::Request *r = engine::services::Services::transport().fetchText(
        engine::net::HttpRequest::get(address, COMM_URL::jsonText(record)));
    m_pending = r;
    connect(r, &engine::net::Request::text, this,
            [this, r, onAnswer = std::move(onAnswer)](const QString &text) {
                if (m_pending != r)
                    return;
                // Cleared before the callback runs, so that onAnswer may call fetch() again;
                // clearing afterwards would drop the new request.
                m_pending.clear();
                QJsonParseError error;
                const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
                // Text that does not parse ends the request with neither callback called.
                if (error.error == QJsonParseError::NoError && !doc.isNull() && onAnswer)
                    onAnswer(doc.object());
            });
    connect(r, &engine::net::Request::failed, this, [this, r, onFailure = std::move(onFailure)](int) {
        if (m_pending != r)
            return;
        m_pending.clear();
        if (onFailure)
            onFailure();
    });
}

void FarmLoader::abandon()
{
    if (m_pending)
        m_pending->abandon();
    m_pending.clear();
}
