/*
 * Decodes pictures within limits, from bytes in hand or from a download. Both ways end in
 * finish(), which decodes and emits complete() or error(). Each load first calls abandon(), which
 * raises the serial number; the callbacks of a download carry the number they were started with
 * and do nothing once it is out of date.
 */
#include "engine/media/PictureLoader.h"

#include <QBuffer>
#include <QImageReader>
#include <QPointer>
#include <QUrl>

#include <utility>

namespace engine::media {

namespace {

bool isPictureFormat(const QByteArray &format)
{
    return format == "png" || format == "jpeg" || format == "jpg" || format == "gif";
}

} // namespace

PictureLoader::PictureLoader(Fetch fetch, QObject *parent) : QObject(parent), m_fetch(std::move(fetch)) {}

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
    // The format is found from the bytes themselves, so the check below judges the real content.
    reader.setDecideFormatFromContent(true);
    if (!isPictureFormat(reader.format()))
        return refuse(QStringLiteral("not a PNG, JPEG or GIF picture"));
    // The header names the size: a picture too large is refused before a pixel is decoded.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return refuse(QStringLiteral("the picture has no size"));
    // The product is taken in 64 bits, as two large sides could overflow an int. With the default
    // limits 8192 x 2048 just passes (16777216 pixels) and 8192 x 2049 is refused.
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
    // The old picture is dropped first, so after a failure picture() is null rather than stale.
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
    if (!m_fetch) {
        fail(QStringLiteral("this loader fetches no pictures"));
        return;
    }
    // Read after abandon() has raised it, so this number belongs to this load alone.
    const quint64 serial = m_serial;
    const QPointer<PictureLoader> self(this);
    Transfer transfer;
    transfer.progress = [self, serial](qint64 loaded, qint64 total) {
        if (!self || !self->isCurrent(serial))
            return;
        const qint64 cap = self->m_limits.maxBytes;
        // An unknown total of -1 never trips the cap; the loaded count then does the work as bytes
        // arrive.
        if (loaded > cap || total > cap) {
            self->abandon();
            self->fail(QStringLiteral("picture data over %1 bytes").arg(cap));
        }
    };
    transfer.done = [self, serial](const QByteArray &bytes) {
        if (!self || !self->isCurrent(serial))
            return;
        // The load is closed before finish() emits, because a slot may start the next load, whose
        // state must not be cleared afterwards.
        self->m_loading = false;
        self->m_abandonDownload = {};
        self->finish(bytes);
    };
    transfer.failed = [self, serial](int code) {
        if (!self || !self->isCurrent(serial))
            return;
        self->m_loading = false;
        self->m_abandonDownload = {};
        self->fail(QStringLiteral("the picture could not be loaded (%1)").arg(code));
    };
    m_loading = true;
    std::function<void()> abandonDownload = m_fetch(address, std::move(transfer));
    // An early report may already have led a slot to start another load, whose abandon function
    // must not be overwritten here.
    if (isCurrent(serial))
        m_abandonDownload = std::move(abandonDownload);
    else if (abandonDownload) // it reported before it returned
        abandonDownload();
}

bool PictureLoader::isLoading() const
{
    return m_loading;
}

void PictureLoader::unload()
{
    abandon();
    m_picture = {};
}

void PictureLoader::abandon()
{
    m_loading = false;
    ++m_serial;
    // The member is emptied before the call, so abandoning again from inside it does not run the
    // function twice.
    if (const std::function<void()> abandonDownload = std::exchange(m_abandonDownload, {}))
        abandonDownload();
}

void PictureLoader::finish(const QByteArray &bytes)
{
    QString reason;
    const QImage image = decode(bytes, m_limits, &reason);
    if (image.isNull()) {
        fail(reason);
        return;
    }
    // Stored before the signal, so a slot that asks for picture() gets the new one.
    m_picture = image;
    emit complete(image);
}

void PictureLoader::fail(const QString &reason)
{
    emit error(reason);
}

} // namespace engine::media
