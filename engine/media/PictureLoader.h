#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>

#include <functional>

namespace engine::media {

// Turns the bytes of a picture from outside (PNG, JPEG or GIF) into a bitmap, from bytes in hand or
// from an address on a server. Pictures are untrusted: the bytes and the decoded size are capped,
// and what is over a cap, or not a picture, fails instead of being decoded.
//
// loadBytes() decodes at once and reports before it returns; load() fetches through the fetch it
// was given and reports later. A new load, unload() or the loader's end abandons a pending one,
// which then reports nothing. The loader knows no network: the app gives it a fetch over its
// transport (net::pictureFetch), a test one of its own.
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

    // One download of a picture's bytes, as a fetch reports it back.
    struct Transfer
    {
        std::function<void(qint64 loaded, qint64 total)> progress; // total -1: not known
        std::function<void(const QByteArray &bytes)> done;
        std::function<void(int code)> failed;
    };
    // Starts downloading `address`, reports through `transfer` (never before it returns) and returns
    // what abandons the download, after which it reports nothing.
    using Fetch = std::function<std::function<void()>(const QString &address, Transfer transfer)>;

    // Without a fetch the loader takes bytes in hand only; load() fails.
    explicit PictureLoader(Fetch fetch = {}, QObject *parent = nullptr);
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
    bool isCurrent(quint64 serial) const { return m_loading && serial == m_serial; }
    void finish(const QByteArray &bytes);
    void fail(const QString &reason);

    Fetch m_fetch;
    Limits m_limits;
    // The pending load: its number (reports of an older one are dropped) and what abandons it.
    bool m_loading = false;
    quint64 m_serial = 0;
    std::function<void()> m_abandonDownload;
    QImage m_picture;
};

} // namespace engine::media
