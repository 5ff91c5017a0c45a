#pragma once

#include <QByteArray>
#include <QString>

namespace qxtest {

// The whole file, or nothing when it cannot be read.
QByteArray readFile(const QString &path);
// Writes the whole file, making its folder first; false when it cannot be written.
bool writeFile(const QString &path, const QByteArray &bytes);

} // namespace qxtest
