/*
 * Builds, reads and rewrites lesson addresses whose query value is a Base64-coded JSON record.
 * readPath and rewriteFirstSwf both decode through decodedValue; the first then parses the JSON,
 * while the second edits the decoded text and encodes it again. Input that cannot be decoded gives
 * nullopt, which iosRewrite turns back into the unchanged address.
 */
#include "templates/LessonAddress.h"

#include "comm/COMM_URL.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The value runs to the end of the address, so a further "&" parameter would make the strict
// decoding fail. `valueAt` is written only once the key was found.
std::optional<QByteArray> decodedValue(const QString &url, qsizetype *valueAt)
{
    const qsizetype at = url.indexOf(LessonAddress::KEY);
    if (at < 0)
        return std::nullopt;
    *valueAt = at + LessonAddress::KEY.size();
    auto decoded =
        QByteArray::fromBase64Encoding(url.mid(*valueAt).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Empty text decodes without an error, so it has to be refused separately.
    if (!decoded || url.mid(*valueAt).isEmpty())
        return std::nullopt;
    return *decoded;
}

} // namespace

QString LessonAddress::encode(const QString &path, const QString &base)
{
    const QJsonObject record{{QStringLiteral("path"), path},
                             {QStringLiteral("type"), QStringLiteral("GetMovie")}};
    const QByteArray json = COMM_URL::jsonText(record).toUtf8();
    // Base and page are joined without a separator, so the base must bring its own closing slash.
    return (base.isEmpty() ? COMM_URL::SERVER_URL() : base) + PAGE + QLatin1Char('?') + KEY +
           QString::fromLatin1(json.toBase64());
}

std::optional<QString> LessonAddress::readPath(const QString &url)
{
    qsizetype at = 0;
    const std::optional<QByteArray> json = decodedValue(url, &at);
    if (!json)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(*json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonValue path = doc.object().value(QStringLiteral("path"));
    // A missing path is refused like one of another type, but an empty string is returned as it
    // is.
    if (!path.isString())
        return std::nullopt;
    return path.toString();
}

QString LessonAddress::replaceFirstSwf(const QString &path, const QString &replacement)
{
    QString out = path;
    const qsizetype at = out.indexOf(QLatin1String(".swf"));
    // The match is case-sensitive and 4 is the length of ".swf": "a/b.swf" with " ios.swf" becomes
    // "a/b ios.swf".
    if (at >= 0)
        out.replace(at, 4, replacement);
    return out;
}

QString LessonAddress::iosRewrite(const QString &url)
{
    return rewriteFirstSwf(url, QStringLiteral(" ios.swf")).value_or(url);
}

std::optional<QString> LessonAddress::rewriteFirstSwf(const QString &url, const QString &replacement)
{
    qsizetype at = 0;
    const std::optional<QByteArray> json = decodedValue(url, &at);
    if (!json)
        return std::nullopt;
    // The replacement goes into the JSON text unescaped, so a quote or backslash in it would break
    // the record.
    const QString text = replaceFirstSwf(QString::fromUtf8(*json), replacement);
    return url.left(at) + QString::fromLatin1(text.toUtf8().toBase64());
}

engine::net::HttpRequest LessonAddress::request(const QString &url)
{
    const qsizetype at = url.indexOf(KEY);
    if (at < 0)
        return engine::net::HttpRequest::get(url);
    const qsizetype end = at + KEY.size();
    return engine::net::HttpRequest::get(url.left(end), url.mid(end));
}
