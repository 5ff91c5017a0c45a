/*
 * Takes the field `value` out of a raw query or form body, parses record texts into JSON objects,
 * and makes the masked copy of a record for logs. Both parsers give nothing unless the JSON is one
 * object. Masking recurses through maskedRecord(), maskedValue() and maskedArray(), so it also
 * reaches keys deep inside a record.
 */
#include "RequestDecoding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringDecoder>

namespace devserver {

namespace {

const QString kNoSession = QStringLiteral("00000000-0000-0000-0000-000000000000");

// Declared ahead because maskedArray() and maskedValue() call each other.
QJsonValue maskedValue(const QString &key, const QJsonValue &value);

QJsonArray maskedArray(const QJsonArray &array)
{
    QJsonArray out;
    // Elements have no key of their own, so only objects inside the array can still match a secret
    // key.
    for (const QJsonValue &v : array)
        out.append(maskedValue(QString(), v));
    return out;
}

QJsonValue maskedValue(const QString &key, const QJsonValue &value)
{
    // Tested before the kind of the value, so that an object or array under a secret key is
    // replaced as a whole.
    if (!key.isEmpty() && isSecretKey(key)) {
        // Emptiness and the well-known "no session" value say nothing secret but help tests.
        if (value.isString() && (value.toString().isEmpty() || value.toString() == kNoSession))
            return value;
        return QStringLiteral("***");
    }
    // Chat messages are the pupils' own: only their size is logged.
    if (value.isString() && (key == QLatin1String("LSContent") || key == QLatin1String("Msg")))
        return QStringLiteral("(%1 characters)").arg(value.toString().size());
    if (value.isObject())
        return maskedRecord(value.toObject());
    if (value.isArray())
        return maskedArray(value.toArray());
    return value;
}

} // namespace

FieldResult readValueField(const QByteArray &encodedPairs)
{
    FieldResult result;
    for (const QByteArray &pair : encodedPairs.split('&')) {
        // Only the first "=" separates: "value=a=b" gives "a=b", and "value" alone is present with
        // an empty text.
        const qsizetype eq = pair.indexOf('=');
        const QByteArray name = QByteArray::fromPercentEncoding(eq < 0 ? pair : pair.left(eq));
        if (name != "value")
            continue;
        const QByteArray raw = QByteArray::fromPercentEncoding(eq < 0 ? QByteArray() : pair.mid(eq + 1));
        QStringDecoder decoder(QStringDecoder::Utf8);
        result.present = true;
        result.text = decoder(raw);
        // Asked after the assignment, because the decoding runs when the result is turned into a
        // QString.
        result.validUtf8 = !decoder.hasError();
        return result; // the first field wins
    }
    return result;
}

std::optional<QJsonObject> parseRecord(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

std::optional<QJsonObject> parseBase64Record(const QString &text)
{
    // Strict decoding refuses a character outside the Base64 alphabet instead of skipping it.
    const auto json =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!json || text.isEmpty())
        return std::nullopt;
    return parseRecord(QString::fromUtf8(*json));
}

bool isSecretKey(const QString &key)
{
    return key.compare(QLatin1String("PassWord"), Qt::CaseInsensitive) == 0 ||
           key.compare(QLatin1String("pwd"), Qt::CaseInsensitive) == 0 ||
           key.compare(QLatin1String("SessionId"), Qt::CaseInsensitive) == 0;
}

QJsonObject maskedRecord(const QJsonObject &record)
{
    QJsonObject out;
    for (auto it = record.begin(); it != record.end(); ++it)
        out.insert(it.key(), maskedValue(it.key(), it.value()));
    return out;
}

} // namespace devserver
