#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantList>

#include <functional>

// What a caller hands to Comm::server_comm with a request. Every member is optional.
struct RequestCallbacks
{
    // The argument depends on the request type: a parsed answer (QJsonObject / QJsonArray in the
    // QVariant), nothing (an invalid QVariant), a small record, the request record, or the movie loader.
    std::function<void(const QVariant &)> onSucc;
    // A caller on the GPU layer: code notices blur and lock the whole GPU layer.
    bool onGpuLayer = false;
    // Failed loads and a refused sign-in show a notice.
    bool onErrorNotice = false;
    // What a notice that does not blur the GPU layer blurs (a container of the overlay).
    QPointer<QObject> onNoticeBlurTarget;
    // Becomes the sure handler of a code or error notice, so that sure repeats the request.
    std::function<void(const QVariantList &)> onErrorNoticeClose;
    QVariantList onErrorNoticeParams;
};
