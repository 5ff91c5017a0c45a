/*
 * Turns typed text, recordings and pictures into the text that travels as one message, and turns
 * received text back into bytes and images. A reader classifies the text first, then cuts the
 * marker, decodes the Base64 and inflates or decodes the result within the shared limits. Whole
 * pictures and thumbnails end in the same private decode, which checks format and size before it
 * reads pixels. Refused input comes back as nullopt, so callers must test each result.
 */
#include "comp/studyCircle/ChatMsgContent.h"

#include "comm/COMM_URL.h"

#include "engine/base/Zlib.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

ChatMsgContent::Limits &ChatMsgContent::limits()
{
    static Limits l;
    return l;
}

std::optional<QString> ChatMsgContent::fromText(const QString &typed)
{
    if (typed.isEmpty())
        return std::nullopt;
    // UTF-8 comes first so that characters of any script survive: "Hi" becomes "SGk=".
    return QString::fromLatin1(typed.toUtf8().toBase64());
}

QString ChatMsgContent::fromVoice(const QByteArray &wav)
{
    // Deflated before Base64, which adds a third to the size; voice() undoes the two steps in
    // reverse order.
    return VOICE + QString::fromLatin1(engine::base::zlibDeflate(wav).toBase64());
}

QString ChatMsgContent::fromPicture(const QImage &picture)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.write(picture);
    return PICTURE + QString::fromLatin1(jpeg.toBase64());
}

QString ChatMsgContent::fromGif(const QByteArray &fileBytes)
{
    // The file's bytes go out unchanged, which keeps a GIF's animation; a QImage would hold a
    // single frame.
    return GIF + QString::fromLatin1(fileBytes.toBase64());
}

ChatMsgContent::Kind ChatMsgContent::kindOf(const QString &msg)
{
    return kindOf(msg, COMM_URL::FARM_URL());
}

ChatMsgContent::Kind ChatMsgContent::kindOf(const QString &msg, const QString &farmBase)
{
    const Kind body = kindOfBody(msg);
    if (body != Kind::Text)
        return body;
    // Looser than isSafeStoredFile: ".txt" may stand anywhere after the prefix, so StoredFile here
    // does not yet mean that the address may be fetched.
    if (!farmBase.isEmpty() && msg.startsWith(farmBase + QStringLiteral("File/")) &&
        msg.contains(QLatin1String(".txt")))
        return Kind::StoredFile;
    return Kind::Text;
}

ChatMsgContent::Kind ChatMsgContent::kindOfBody(const QString &body)
{
    // A typed text cannot be taken for a marker, even if the pupil types one: it travels as
    // Base64, which has no square brackets.
    if (body.contains(VOICE))
        return Kind::Voice;
    if (body.contains(PICTURE) || body.contains(GIF))
        return Kind::Picture;
    return Kind::Text;
}

std::optional<QByteArray> ChatMsgContent::base64(const QString &text)
{
    // Damaged Base64 is refused, not read with its bad characters skipped.
    auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

std::optional<QString> ChatMsgContent::text(const QString &msg)
{
    const auto bytes = base64(msg);
    if (!bytes)
        return std::nullopt;
    // Only damaged Base64 gives nullopt; bytes that are not valid UTF-8 become replacement
    // characters.
    return QString::fromUtf8(*bytes);
}

std::optional<QByteArray> ChatMsgContent::voice(const QString &msg)
{
    QString payload = msg;
    // Cuts the first marker only. A second one would stay in the payload, and its brackets make
    // the strict Base64 decoding fail.
    if (const qsizetype at = payload.indexOf(VOICE); at >= 0)
        payload.remove(at, VOICE.size());
    const auto compressed = base64(payload);
    if (!compressed)
        return std::nullopt;
    QByteArray wav;
    QString error;
    if (!engine::base::zlibInflate(*compressed, limits().maxVoiceBytes, wav, error))
        return std::nullopt;
    return wav;
}

std::optional<QByteArray> ChatMsgContent::pictureBytes(const QString &msg)
{
    QString payload = msg;
    if (const qsizetype at = payload.indexOf(GIF); at >= 0)
        payload.remove(at, GIF.size());
    if (const qsizetype at = payload.indexOf(PICTURE); at >= 0)
        payload.remove(at, PICTURE.size());
    // Bounds the size before the decoded copy is allocated: four characters carry at most three
    // bytes, so 4,000 characters count as 3,000.
    if (payload.size() / 4 * 3 > limits().maxPictureBytes)
        return std::nullopt;
    return base64(payload);
}

std::optional<QImage> ChatMsgContent::picture(const QString &msg)
{
    const auto bytes = pictureBytes(msg);
    if (!bytes)
        return std::nullopt;
    return decodePicture(*bytes);
}

std::optional<QImage> ChatMsgContent::decodePicture(const QByteArray &fileBytes)
{
    return decode(fileBytes, 0);
}

std::optional<QImage> ChatMsgContent::thumbnail(const QString &msg, int maxWidth)
{
    const auto bytes = pictureBytes(msg);
    if (!bytes)
        return std::nullopt;
    return decodeThumbnail(*bytes, maxWidth);
}

std::optional<QImage> ChatMsgContent::decodeThumbnail(const QByteArray &fileBytes, int maxWidth)
{
    // At least 1, because decode takes 0 as "no scaling" and would read the whole picture.
    return decode(fileBytes, std::max(1, maxWidth));
}

std::optional<QImage> ChatMsgContent::decode(const QByteArray &fileBytes, int maxWidth)
{
    if (fileBytes.size() > limits().maxPictureBytes)
        return std::nullopt;
    QBuffer buffer;
    buffer.setData(fileBytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The format comes from the bytes, not from the message's marker, so a PNG sent under the GIF
    // marker still decodes, while other formats Qt can read stop at the check below.
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format != "jpeg" && format != "png" && format != "gif")
        return std::nullopt;
    // The header tells the size before anything is decoded.
    const QSize size = reader.size();
    // The default of 4096 gives an allocation limit of 64 + 8 = 72 MB below.
    const int side = limits().maxPictureSide;
    if (!size.isValid() || size.width() > side || size.height() > side)
        return std::nullopt;
    // 4 bytes a pixel, with room to spare for the reader's own buffers.
    reader.setAllocationLimit(int(qint64(side) * side * 4 / (1024 * 1024)) + 8);
    // Only shrinks: at a maxWidth of 200, 4000 x 3000 becomes 200 x 150, and a picture 150 wide
    // keeps its size. A very flat one, 4000 x 10, would round to height 0, so the height is held
    // at 1.
    if (maxWidth > 0 && size.width() > maxWidth)
        reader.setScaledSize(
            QSize(maxWidth, std::max(1, int(qint64(size.height()) * maxWidth / size.width()))));
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

std::optional<QImage> ChatMsgContent::pictureToSend(const QByteArray &fileBytes)
{
    if (fileBytes.size() > limits().maxPictureBytes)
        return std::nullopt;
    QBuffer buffer;
    buffer.setData(fileBytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    // BMP is accepted here although decode refuses it; fromPicture writes the resulting image as
    // JPEG.
    if (format != "jpeg" && format != "png" && format != "gif" && format != "bmp")
        return std::nullopt;
    const QSize size = reader.size();
    // A camera's photo may be larger than any side a receiver decodes; the decoder reads it smaller.
    constexpr int kMaxSource = 32768;
    if (!size.isValid() || size.width() > kMaxSource || size.height() > kMaxSource)
        return std::nullopt;
    // The same bound that decode applies on the receiving side: 8000 x 6000 is read as 4096 x
    // 3072.
    const int side = limits().maxPictureSide;
    if (size.width() > side || size.height() > side)
        reader.setScaledSize(size.scaled(side, side, Qt::KeepAspectRatio));
    // Some formats are decoded whole before they are brought down: room for an 8000 x 8000 picture.
    reader.setAllocationLimit(256);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

bool ChatMsgContent::isSafeStoredFile(const QString &msg, const QString &farmBase)
{
    const QString prefix = farmBase + QStringLiteral("File/");
    if (farmBase.isEmpty() || !msg.startsWith(prefix) || !msg.endsWith(QLatin1String(".txt")))
        return false;
    // The 4 is the length of ".txt". The prefix ends in "/", so the two cannot overlap and the
    // length is never negative: "a/b1.txt" after the prefix leaves "a/b1".
    const QStringView path = QStringView(msg).mid(prefix.size(), msg.size() - prefix.size() - 4);
    if (path.isEmpty() || path.startsWith(u'/') || path.contains(QLatin1String("//")))
        return false;
    // With no dot allowed, ".." cannot lead out of File/, and without "%", "?" or "#" no escape or
    // query can change the address.
    for (const QChar c : path) {
        const bool ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                        c == u'_' || c == u'-' || c == u'/';
        if (!ok)
            return false;
    }
    return true;
}
