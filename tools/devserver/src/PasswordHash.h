#pragma once

#include <QJsonObject>
#include <QString>

namespace devserver {

// Salted PBKDF2-SHA256 digests: the server keeps these, never a password itself.
namespace PasswordHash {

QJsonObject make(const QString &password);
bool verify(const QJsonObject &stored, const QString &password);
// Whether a stored digest has the fields verify() needs.
bool isWellFormed(const QJsonObject &stored);

} // namespace PasswordHash

} // namespace devserver
