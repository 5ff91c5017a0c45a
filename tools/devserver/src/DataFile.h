#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace devserver {

// Finds a data file of the --data folder (made when missing) and reads it: `*path` names the file,
// `*content` is the value of `key` in it, undefined while there is no file yet. False, with the
// reason, for a file that cannot be read or whose `key` is not of `type`: starting over it would
// lose what it holds.
bool readDataFile(const QString &dataFolder, const QString &name, const QString &key, QJsonValue::Type type,
                  QString *path, QJsonValue *content, QString *error);

// Writes a data file of the --data folder as one JSON object, atomically and readable by its owner
// only: the file is either the new one whole or the old one untouched.
bool writeDataFile(const QString &path, const QJsonObject &content, QString *error);

} // namespace devserver
