#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

namespace engine::net {
class Request;
}

namespace engine::media {

// Turns the bytes of a picture from outside (PNG, JPEG or GIF) into a bitmap, from bytes in hand or
// from an address on a server. Pictures are untrusted: the bytes and the decoded size are capped,
// and what is over a cap, or not a picture, fails instead of being decoded.
//
// loadBytes() decodes at once and reports before it returns; load() fetches through the app's
// transport and reports later. A new load, unload() or the loader's end abandons a pending one,
// which then reports nothing.
class PictureLoader : public QObject
{
    Q_OBJECT
public:
    struct Limits
    {
        qint64 maxBytes = 8 * 1024 * 1024;
        qint64 maxPixels = 4096 * 4096;
        int maxSide = 8192;
    };

    explicit PictureLoader(QObject *parent = nullptr);
    ~PictureLoader() override;

    Limits limits() const { return m_limits; }
    void setLimits(const Limits &limits) { m_limits = limits; }

    void loadBytes(const QByteArray &bytes);
    // An absolute http(s) address; anything else fails (a server never names a local file).
    void load(const QString &address);
    // Abandons a pending load and forgets the picture.
    void unload();

    bool isLoading() const;
    QImage picture() const { return m_picture; }

    // The picture in `bytes` within `limits`, or a null image with the reason.
    static QImage decode(const QByteArray &bytes, const Limits &limits, QString *reason = nullptr);

signals:
    void complete(const QImage &picture);
    void error(const QString &reason);

private:
    void abandon();
    void finish(const QByteArray &bytes);
    void fail(const QString &reason);

    Limits m_limits;
    QPointer<net::Request> m_request;
    QByteArray m_buffer;
    QImage m_picture;
};

} // namespace engine::media
