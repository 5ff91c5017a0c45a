#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

// The text that carries one chat message (the `Msg` of a record): the Base64 of a typed text's
// UTF-8 bytes; a marker followed by the Base64 of a voice recording (zlib-compressed WAV), a
// JPEG picture or a GIF file; or the address of a text file under the farm server's File/ that
// holds a voice, picture or GIF form.
class ChatMsgContent
{
public:
    static inline const QString VOICE = QStringLiteral("[type=voice]");
    static inline const QString PICTURE = QStringLiteral("[type=picture]");
    static inline const QString GIF = QStringLiteral("[type=gif]");
    // What a bubble shows for a picture that cannot be shown.
    static inline const QString PICTURE_FAILED = QStringLiteral("图片加载失败");

    enum class Kind
    {
        Text,
        Voice,
        Picture, // JPEG, PNG or GIF
        StoredFile
    };

    // Bounds of what a message from someone else may make this app decode.
    struct Limits
    {
        // A 10 s recording is 882,044 bytes.
        qsizetype maxVoiceBytes = 2 * 1024 * 1024;
        qsizetype maxPictureBytes = 16 * 1024 * 1024;
        int maxPictureSide = 4096;
    };
    static Limits &limits();

    // Writing. A typed text that is empty gives nothing (nothing is sent); blank text is sent.
    static std::optional<QString> fromText(const QString &typed);
    static QString fromVoice(const QByteArray &wav);
    // The picture as JPEG with the encoder's default options, at its full size.
    static QString fromPicture(const QImage &picture);
    static QString fromGif(const QByteArray &fileBytes);

    // Reading, in this order: a voice marker anywhere; a picture or GIF marker anywhere; the address
    // of a stored file (the farm server's File/, with ".txt"); else a text.
    static Kind kindOf(const QString &msg);
    static Kind kindOf(const QString &msg, const QString &farmBase);
    // The form of a stored file's body: Voice, Picture, or Text (which no bubble shows).
    static Kind kindOfBody(const QString &body);

    // The typed text, or nothing when the Base64 is damaged.
    static std::optional<QString> text(const QString &msg);
    // The WAV file of a voice form, inflated to at most the voice limit.
    static std::optional<QByteArray> voice(const QString &msg);
    // The image file of a picture or GIF form, at most the picture byte limit.
    static std::optional<QByteArray> pictureBytes(const QString &msg);
    // The decoded picture (a GIF's first frame); nothing for what is not a JPEG, PNG or GIF within
    // the limits, which the bubble shows as PICTURE_FAILED.
    static std::optional<QImage> picture(const QString &msg);
    static std::optional<QImage> decodePicture(const QByteArray &fileBytes);
    // The same picture decoded at most `maxWidth` wide (its proportions kept), as a thumbnail is
    // shown: the decoder reads no more pixels than that.
    static std::optional<QImage> thumbnail(const QString &msg, int maxWidth);
    static std::optional<QImage> decodeThumbnail(const QByteArray &fileBytes, int maxWidth);

    // A picture of the pupil's own to send (from the album or a file): JPEG, PNG, GIF or BMP, brought
    // down to the largest side that every receiver shows when it is larger.
    static std::optional<QImage> pictureToSend(const QByteArray &fileBytes);

    // Whether a stored file's address is one this app fetches: the farm server's File/, then only
    // letters, digits, "_", "-" and "/", then ".txt" at the end.
    static bool isSafeStoredFile(const QString &msg, const QString &farmBase);

private:
    static std::optional<QByteArray> base64(const QString &text);
    static std::optional<QImage> decode(const QByteArray &fileBytes, int maxWidth);
};
