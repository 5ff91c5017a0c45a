#include "comm/QuestionPicture.h"

#include "comm/COMM_URL.h"

#include "engine/media/PictureLoader.h"

#include <QUrl>

QString QuestionPicture::address(const QString &text)
{
    const QString base = COMM_URL::SERVER_URL();
    const QUrl server(base);
    const QUrl url(base + text.mid(2));
    // The text only names a file of the main API server; it never picks another host or scheme.
    if (!server.isValid() || server.host().isEmpty() || !url.isValid() || url.scheme() != server.scheme() ||
        url.host() != server.host() || url.port() != server.port() || !url.userInfo().isEmpty())
        return QString();
    return url.toString();
}

std::optional<QByteArray> QuestionPicture::inlineBytes(const QString &text)
{
    QString data = text;
    const qsizetype at = data.indexOf(DATA_PREFIX);
    if (at >= 0)
        data.remove(at, DATA_PREFIX.size());
    // Latin-1 maps anything outside it to "?", which is no Base64: it fails like any stray character.
    const auto decoded =
        QByteArray::fromBase64Encoding(data.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return decoded.decoded;
}

void QuestionPicture::load(engine::media::PictureLoader &loader, const QString &text)
{
    if (isPath(text)) {
        loader.load(address(text));
        return;
    }
    loader.loadBytes(inlineBytes(text).value_or(QByteArray()));
}
