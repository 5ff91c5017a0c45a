#pragma once

#include <QJsonObject>
#include <QString>

namespace devserver {

// Writes a data file of the --data folder as one JSON object, atomically and readable by its owner
// only: the file is either the new one whole or the old one untouched.
bool writeDataFile(const QString &path, const QJsonObject &content, QString *error);

} // namespace devserver
