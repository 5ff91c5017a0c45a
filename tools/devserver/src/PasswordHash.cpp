/*
 * Turns a password into a JSON record of algorithm, iteration count, salt and derived key, and
 * checks a password by deriving again with the stored salt and count. Since the count travels with
 * the record, kIterations can change while older records still verify.
 */
#include "PasswordHash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace devserver::PasswordHash {

namespace {

constexpr int kIterations = 60000;
// In bytes. Records with a hash of another length count as malformed, so changing this turns away
// all earlier ones.
constexpr int kKeyLength = 32;
// Bounds the work that a stored record can ask of verify().
constexpr int kMaxIterations = 10'000'000;
const QLatin1String kAlgorithm("pbkdf2-sha256");

QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              kKeyLength);
}

// Bad Base64 and a value that is no string both give an empty array, which isWellFormed() refuses.
QByteArray decodeBase64(const QJsonValue &value)
{
    const auto result =
        QByteArray::fromBase64Encoding(value.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return result ? *result : QByteArray();
}

// Compares in time independent of where the digests differ.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

QJsonObject make(const QString &password)
{
    QByteArray salt(16, Qt::Uninitialized);
    // Filled in 32-bit words, 16 / 4 = 4 of them; a size that is no multiple of 4 would leave the
    // last bytes unset.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), salt.size() / 4);
    return QJsonObject{{"algorithm", kAlgorithm},
                       {"iterations", kIterations},
                       {"salt", QString::fromLatin1(salt.toBase64())},
                       {"hash", QString::fromLatin1(derive(password, salt, kIterations).toBase64())}};
}

bool isWellFormed(const QJsonObject &stored)
{
    // A missing or non-numeric count reads as 0 and fails the test below.
    const int iterations = stored.value("iterations").toInt();
    return stored.value("algorithm").toString() == kAlgorithm && iterations > 0 &&
           iterations <= kMaxIterations && !decodeBase64(stored.value("salt")).isEmpty() &&
           decodeBase64(stored.value("hash")).size() == kKeyLength;
}

bool verify(const QJsonObject &stored, const QString &password)
{
    // Must come first: it limits the iterations before any are run.
    if (!isWellFormed(stored))
        return false;
    const QByteArray salt = decodeBase64(stored.value("salt"));
    const QByteArray hash = decodeBase64(stored.value("hash"));
    return sameBytes(derive(password, salt, stored.value("iterations").toInt()), hash);
}

} // namespace devserver::PasswordHash
