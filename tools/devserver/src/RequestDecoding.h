#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace devserver {

// Reads the field `value` of a query or of a URL-encoded form body. The app's transport
// percent-encodes every reserved character, "+" included, so a literal "+" is kept as "+"
// and never read as a space. Returns nothing when the field is absent.
struct FieldResult
{
    bool present = false;
    bool validUtf8 = true;
    QString text;
};
FieldResult readValueField(const QByteArray &encodedPairs);

// Parses a request record: the JSON text must be one object.
std::optional<QJsonObject> parseRecord(const QString &text);
// The record of a resource request, whose value is the Base64 of the JSON text.
std::optional<QJsonObject> parseBase64Record(const QString &text);

// The record with every secret replaced (password, session id) and chat messages by their size, for
// logs.
QJsonObject maskedRecord(const QJsonObject &record);
bool isSecretKey(const QString &key);

} // namespace devserver
