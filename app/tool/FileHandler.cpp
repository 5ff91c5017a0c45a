#include "tool/FileHandler.h"

#include "engine/core/Services.h"
#include "engine/device/SecretStore.h"
#include "engine/device/Storage.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcStore, "qx.store")

namespace {

FileHandler::Secrets &secrets()
{
    static FileHandler::Secrets s;
    return s;
}

// The protected storage of the services. A read waits for the keychain (bounded); a write does
// not wait, so no event loop runs inside a caller's answer handler. What the keychain confirmed
// in this run is answered from memory.
QHash<QString, QString> &secretCache()
{
    static QHash<QString, QString> cache;
    return cache;
}

QString readProtected(const QString &key)
{
    const auto it = secretCache().constFind(key);
    if (it != secretCache().constEnd())
        return *it;
    const auto result = engine::core::Services::secrets().readNow(key);
    const QString value = result.status == engine::device::SecretStore::Status::Ok ? result.value : QString();
    if (result.status != engine::device::SecretStore::Status::NotAvailable)
        secretCache().insert(key, value);
    return value;
}

void writeProtected(const QString &key, const QString &value)
{
    secretCache().remove(key);
    auto &store = engine::core::Services::secrets();
    // Not kept by the platform: then not remembered at all, and never kept elsewhere.
    store.write(key, value, &store, [key, value](engine::device::SecretStore::Status status) {
        if (status == engine::device::SecretStore::Status::Ok)
            secretCache().insert(key, value);
    });
}

QString &storageOverride()
{
    static QString folder;
    return folder;
}

// Bytes of a UTF-8 text cut to at most `max` bytes without splitting a character.
QByteArray cutUtf8(const QByteArray &utf8, int max)
{
    if (utf8.size() <= max)
        return utf8;
    qsizetype end = max;
    // Step back over continuation bytes (10xxxxxx) to the start of the character that would be split.
    while (end > 0 && (static_cast<unsigned char>(utf8.at(end)) & 0xC0) == 0x80)
        --end;
    return utf8.left(end);
}

} // namespace

void FileHandler::setSecrets(Secrets s)
{
    secrets() = std::move(s);
}

bool FileHandler::isSecretKey(const QString &fileName)
{
    return fileName == QLatin1String("passWord") || fileName == QLatin1String("sessionId");
}

void FileHandler::setStorageFolder(const QString &folder)
{
    storageOverride() = folder;
}

QString FileHandler::storageFolder()
{
    if (!storageOverride().isEmpty())
        return storageOverride();
    return engine::core::Services::storage().privateDir();
}

QString FileHandler::folderPath()
{
    return storageFolder() + QLatin1Char('/') + FOLDER;
}

QString FileHandler::getFileName(const QString &fileName)
{
    QString name = QString::fromLatin1(fileName.toUtf8().toBase64());
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return name;
}

QByteArray FileHandler::encode(const QString &value)
{
    const QByteArray utf8 = cutUtf8(value.toUtf8(), MAX_BYTES);
    QByteArray out;
    out.reserve(utf8.size() + 2);
    out.append(char((utf8.size() >> 8) & 0xFF));
    out.append(char(utf8.size() & 0xFF));
    out.append(utf8);
    return out;
}

QString FileHandler::decode(const QByteArray &bytes)
{
    if (bytes.size() < 2)
        return {};
    const int n = (static_cast<unsigned char>(bytes.at(0)) << 8) | static_cast<unsigned char>(bytes.at(1));
    if (bytes.size() < 2 + n)
        return {};
    return QString::fromUtf8(bytes.constData() + 2, n);
}

void FileHandler::save(const QString &fileName, const QString &value)
{
    if (isSecretKey(fileName)) {
        if (secrets().write)
            secrets().write(fileName, value);
        else
            writeProtected(fileName, value);
        return;
    }
    if (!QDir().mkpath(folderPath())) {
        qCWarning(lcStore) << "cannot create the store folder";
        return;
    }
    // Written beside and renamed over, so a failed write never leaves half a value.
    QSaveFile file(folderPath() + QLatin1Char('/') + getFileName(fileName));
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcStore) << "cannot write a store file";
        return;
    }
    file.write(encode(value));
    if (!file.commit())
        qCWarning(lcStore) << "cannot write a store file";
}

QString FileHandler::load(const QString &fileName)
{
    if (isSecretKey(fileName))
        return secrets().read ? secrets().read(fileName) : readProtected(fileName);
    QFile file(folderPath() + QLatin1Char('/') + getFileName(fileName));
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return {};
    // The length prefix allows at most 65,535 bytes; anything after them is ignored.
    return decode(file.read(2 + MAX_BYTES));
}

void FileHandler::reset()
{
    secrets() = {};
    secretCache().clear();
    storageOverride().clear();
}
