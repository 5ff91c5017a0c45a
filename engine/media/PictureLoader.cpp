#include "engine/media/PictureLoader.h"

#include "engine/core/Services.h"
#include "engine/net/Request.h"
#include "engine/net/Transport.h"

#include <QBuffer>
#include <QImageReader>
#include <QUrl>

namespace engine::media {

namespace {

bool isPictureFormat(const QByteArray &format)
{
    return format == "png" || format == "jpeg" || format == "jpg" || format == "gif";
}

} // namespace

PictureLoader::PictureLoader(QObject *parent) : QObject(parent) {}

PictureLoader::~PictureLoader()
{
    abandon();
}

QImage PictureLoader::decode(const QByteArray &bytes, const Limits &limits, QString *reason)
{
    auto refuse = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return QImage();
    };
    if (bytes.isEmpty())
        return refuse(QStringLiteral("no picture data"));
    if (bytes.size() > limits.maxBytes)
        return refuse(QStringLiteral("picture data over %1 bytes").arg(limits.maxBytes));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    if (!isPictureFormat(reader.format()))
        return refuse(QStringLiteral("not a PNG, JPEG or GIF picture"));
    // The header names the size: a picture too large is refused before a pixel is decoded.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return refuse(QStringLiteral("the picture has no size"));
    if (size.width() > limits.maxSide || size.height() > limits.maxSide ||
        qint64(size.width()) * size.height() > limits.maxPixels)
        return refuse(
            QStringLiteral("picture of %1 x %2 pixels over the limit").arg(size.width()).arg(size.height()));
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return refuse(QStringLiteral("damaged picture: %1").arg(reader.errorString()));
    return image;
}

void PictureLoader::loadBytes(const QByteArray &bytes)
{
    abandon();
    m_picture = {};
    finish(bytes);
}

void PictureLoader::load(const QString &address)
{
    abandon();
    m_picture = {};
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        fail(QStringLiteral("not a server address"));
        return;
    }
    net::Request *request = core::Services::transport().download(net::HttpRequest::get(address), &m_buffer);
    m_request = request;
    connect(request, &net::Request::progress, this, [this, request](qint64 loaded, qint64 total) {
        if (request != m_request)
            return;
        if (loaded > m_limits.maxBytes || total > m_limits.maxBytes) {
            abandon();
            fail(QStringLiteral("picture data over %1 bytes").arg(m_limits.maxBytes));
        }
    });
    connect(request, &net::Request::bytes, this, [this, request](const QByteArray &bytes) {
        if (request != m_request)
            return;
        m_request.clear();
        const QByteArray copy = bytes;
        m_buffer.clear();
        finish(copy);
    });
    connect(request, &net::Request::failed, this, [this, request](int code) {
        if (request != m_request)
            return;
        m_request.clear();
        fail(QStringLiteral("the picture could not be loaded (%1)").arg(code));
    });
}

bool PictureLoader::isLoading() const
{
    return !m_request.isNull();
}

void PictureLoader::unload()
{
    abandon();
    m_picture = {};
}

void PictureLoader::abandon()
{
    if (m_request) {
        disconnect(m_request, nullptr, this, nullptr);
        m_request->abandon();
    }
    m_request.clear();
}

void PictureLoader::finish(const QByteArray &bytes)
{
    QString reason;
    const QImage image = decode(bytes, m_limits, &reason);
    if (image.isNull()) {
        fail(reason);
        return;
    }
    m_picture = image;
    emit complete(image);
}

void PictureLoader::fail(const QString &reason)
{
    emit error(reason);
}

} // namespace engine::media
