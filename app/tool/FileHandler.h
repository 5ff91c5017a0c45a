#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// The app's small persistent store: one file per key in "assest/" of the private storage
// folder, holding a 2-byte big-endian byte length and that many UTF-8 bytes. The password
// and the session id are credentials: they go to the protected storage, never to a file.
struct FileHandler
{
    static inline const QString FOLDER = QStringLiteral("assest");
    static constexpr int MAX_BYTES = 0xFFFF;

    // Replaces the protected storage of the services (tests). With empty functions, secrets are
    // simply not kept.
    struct Secrets
    {
        std::function<QString(const QString &key)> read;
        std::function<void(const QString &key, const QString &value)> write;
    };
    static void setSecrets(Secrets secrets);
    static void useServiceSecrets() { setSecrets({}); }
    static bool isSecretKey(const QString &fileName);
    // Starts reading the secrets from the protected storage, so that `load` has them when asked:
    // `load` never waits for the platform. The app calls it at start.
    static void preloadSecrets();

    // The private storage folder (the folder that holds "assest/").
    static void setStorageFolder(const QString &folder);
    static QString storageFolder();
    static QString folderPath();

    static void save(const QString &fileName, const QString &value);
    // The stored text, or the empty text; a secret that the protected storage has not answered yet
    // also loads as the empty text.
    static QString load(const QString &fileName);
    // The file name of a key: the Base64 of its UTF-8 bytes, "/" written as "_" so that it
    // never names a sub-folder (standard Base64 has no "_", so names stay distinct).
    static QString getFileName(const QString &fileName);

    // The file content for a value: cut at a character boundary when it exceeds 65,535 bytes.
    static QByteArray encode(const QString &value);
    // The value of a file content; a damaged one (shorter than its length) gives the empty text.
    static QString decode(const QByteArray &bytes);

    static void reset();
};
