#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

#include "engine/net/Request.h"

// A web loader of the caller's own for the farm server's pages, beside the request channel: a GET
// of `<farm>PAGE?value=` and the record's JSON text, one request at a time. A new fetch abandons
// the pending one, so each answer reaches only the step that asked for it; the abandoned transfer
// still goes on to the server. The answer reaches the caller as JSON: an answer that is not JSON
// ends there, and JSON that is no object reads as an empty record. Nothing reaches the caller once
// the loader is gone.
class FarmLoader : public QObject
{
    Q_OBJECT
public:
    using OnAnswer = std::function<void(const QJsonObject &answer)>;
    using OnFailure = std::function<void()>;

    explicit FarmLoader(QObject *parent = nullptr);
    ~FarmLoader() override;

    void fetch(const QString &page, const QJsonObject &record, OnAnswer onAnswer, OnFailure onFailure = {});
    // The pending request, if any, reports nothing.
    void abandon();
    bool isPending() const { return m_pending != nullptr; }

private:
    QPointer<engine::net::Request> m_pending;
};
