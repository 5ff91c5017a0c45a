/*
 * Forms the addresses and bodies that requests are sent with, and tells server addresses from
 * local ones. GET and POST share one value encoding.
 */
#include "engine/net/Transport.h"

#include "engine/device/Storage.h"

namespace engine::net {

namespace {

QByteArray encodedValue(const HttpRequest &request)
{
    // Every reserved character is encoded, "+" included, so that the server reads back the exact text.
    return QUrl::toPercentEncoding(request.value.value_or(QString()));
}

} // namespace

QUrl Transport::wireUrl(const HttpRequest &request)
{
    QByteArray address = request.address.toUtf8();
    if (request.method == HttpRequest::Method::Get && request.value) {
        // With value "a b", "p?value=" gives "p?value=a%20b", "p" gives the same, and "p?x=1"
        // gives "p?x=1&value=a%20b".
        if (address.endsWith("value=")) {
            // The caller's address already ends with the key.
        } else if (!address.contains('?')) {
            address += "?value=";
        } else if (address.endsWith('?') || address.endsWith('&')) {
            address += "value=";
        } else {
            address += "&value=";
        }
        address += encodedValue(request);
    }
    // The bytes are already percent-encoded, so they are parsed as such.
    return QUrl::fromEncoded(address, QUrl::TolerantMode);
}

QByteArray Transport::formBody(const HttpRequest &request)
{
    return "value=" + encodedValue(request);
}

// An address without a scheme counts as local, and so does one with any scheme but http or https.
bool Transport::isLocal(const QString &address)
{
    const QString scheme = QUrl(address).scheme().toLower();
    return scheme != QLatin1String("http") && scheme != QLatin1String("https");
}

QString Transport::localFile(const QString &root, const QString &address)
{
    QString path = address;
    // The query is no part of the file name: "a/b.png?v=2" is looked up as "a/b.png".
    const qsizetype query = path.indexOf(QLatin1Char('?'));
    if (query >= 0)
        path.truncate(query);
    return device::Storage::resolveInside(root, path);
}

} // namespace engine::net
