#include "tool/FileHandler.h"

#include "engine/device/SecretStore.h"
#include "engine/device/Storage.h"
#include "engine/services/Services.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QSet>

Q_LOGGING_CATEGORY(lcStore, "qx.store")

namespace {

FileHandler::Secrets &secrets()
{
    static FileHandler::Secrets s;
    return s;
}

// The protected storage of the services, never waited for: a caller may be inside an answer
// handler or a bus dispatch, and a local event loop there would let other answers and frames run
// in the middle of it. The secrets are read ahead (preloadSecrets), and what this run saved is
// answered from memory; a value the platform refused is dropped again, so it is not remembered.
struct SecretCache
{
    QHash<QString, QString> values; // what is known of each key in this run
    QSet<QString> asked;            // keys whose read has started
    QHash<QString, int> saves;      // saves per key: a read begun before a save must not undo it
    int generation = 0;             // bumped by reset, so answers meant for an earlier run are dropped
};

SecretCache &cache()
{
    static SecretCache c;
    return c;
}

const QStringList &secretKeys()
{
    static const QStringList keys = {QStringLiteral("passWord"), QStringLiteral("sessionId")};
    return keys;
}

void startRead(const QString &key)
{
    SecretCache &c = cache();
    if (c.asked.contains(key) || c.values.contains(key))
        return;
    c.asked.insert(key);
    auto &store = engine::services::Services::secrets();
    const int generation = c.generation;
    const int saves = c.saves.value(key);
    store.read(key, &store, [key, generation, saves](const engine::device::SecretStore::ReadResult &r) {
        SecretCache &c = cache();
        if (c.generation != generation || c.saves.value(key) != saves)
            return;
        using Status = engine::device::SecretStore::Status;
        if (r.status == Status::Ok)
            c.values.insert(key, r.value);
        else if (r.status == Status::NotFound)
            c.values.insert(key, QString());
    });
}

QString readProtected(const QString &key)
{
    const auto it = cache().values.constFind(key);
    if (it != cache().values.constEnd())
        return *it;
    startRead(key);
    return {};
}

void writeProtected(const QString &key, const QString &value)
{
    SecretCache &c = cache();
    const int saves = ++c.saves[key];
    const int generation = c.generation;
    c.values.insert(key, value);
    auto &store = engine::services::Services::secrets();
    store.write(key, value, &store, [key, generation, saves](engine::device::SecretStore::Status status) {
        SecretCache &c = cache();
        // Not kept by the platform: then not remembered at all, and never kept elsewhere.
        if (c.generation == generation && c.saves.value(key) == saves &&
            status != engine::device::SecretStore::Status::Ok)
            c.values.remove(key);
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
    return secretKeys().contains(fileName);
}

void FileHandler::preloadSecrets()
{
    if (secrets().read)
        return;
    for (const QString &key : secretKeys())
        startRead(key);
}

void FileHandler::setStorageFolder(const QString &folder)
{
    storageOverride() = folder;
}

QString FileHandler::storageFolder()
{
    if (!storageOverride().isEmpty())
        return storageOverride();
    return engine::services::Services::storage().privateDir();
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
    SecretCache &c = cache();
    c.values.clear();
    c.asked.clear();
    c.saves.clear();
    ++c.generation;
    storageOverride().clear();
}
