/*
 * Reads one typed value out of a JSON data file and replaces such a file as a whole. A reader gets
 * the file's path back along with the value, and can pass that path to writeDataFile() later.
 */
#include "DataFile.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

namespace devserver {

bool readDataFile(const QString &dataFolder, const QString &name, const QString &key, QJsonValue::Type type,
                  QString *path, QJsonValue *content, QString *error)
{
    *content = QJsonValue(QJsonValue::Undefined);
    if (!QDir().mkpath(dataFolder)) {
        *error = QStringLiteral("cannot create the data folder %1").arg(dataFolder);
        return false;
    }
    *path = QDir(dataFolder).filePath(name);
    QFile file(*path);
    // No file yet counts as success with undefined content. A file that lacks the key is
    // different: it fails the type test below.
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(*path);
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    // A document that is no object, such as a top-level array, gives an empty object here, so its
    // value is undefined.
    const QJsonValue value = doc.object().value(key);
    if (parseError.error != QJsonParseError::NoError || value.type() != type) {
        *error = QStringLiteral("%1 is damaged (%2); move it away to start afresh")
                     .arg(*path, parseError.errorString());
        return false;
    }
    *content = value;
    return true;
}

bool writeDataFile(const QString &path, const QJsonObject &content, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    // Set before the content is written, so the data is not exposed under wider permissions
    // meanwhile.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(content).toJson());
    // An earlier failed write also makes commit() return false, so this one test covers both.
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace devserver
