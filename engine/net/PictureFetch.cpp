/*
 * Adapts a transport to the function a picture loader calls: it starts a download, passes the
 * loader's callbacks on to the request's signals and returns a function that abandons it. Both the
 * transport and the request are held weakly, since either may go first.
 */
#include "engine/net/PictureFetch.h"

#include "engine/net/HttpRequest.h"
#include "engine/net/Request.h"
#include "engine/net/Transport.h"

#include <QPointer>
#include <QTimer>

namespace engine::net {

media::PictureLoader::Fetch pictureFetch(Transport &transport)
{
    const QPointer<Transport> weak(&transport);
    return [weak](const QString &address, media::PictureLoader::Transfer transfer) -> std::function<void()> {
        if (!weak) {
            // Reported later, as a transfer would be.
            QTimer::singleShot(0, [failed = std::move(transfer.failed)] { failed(kIoError); });
            // There is nothing to cancel, and calling this empty function would throw, so a caller
            // must test it.
            return {};
        }
        const QPointer<Request> request = weak->download(HttpRequest::get(address));
        QObject::connect(request, &Request::progress, request, std::move(transfer.progress));
        QObject::connect(request, &Request::bytes, request, std::move(transfer.done));
        QObject::connect(request, &Request::failed, request, std::move(transfer.failed));
        return [request] {
            if (request)
                request->abandon();
        };
    };
}

} // namespace engine::net
