/*
 * Checks the contract of a secret store in two implementations: the keychain one on a machine
 * without a secret service, and the in-memory fake. The keychain must report NotAvailable for
 * every operation and leave no trace of the secret on disk. The asynchronous tests settle when a
 * callback may run: after the call has returned, once, and not at all when its context object is
 * gone.
 */
#include "support/BlockingSecrets.h"
#include "support/FakeSecretStore.h"

#include "engine/device/SecretStore.h"

#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using engine::device::KeychainSecretStore;
using engine::device::SecretStore;
using qxtest::FakeSecretStore;
using qxtest::readNow;
using qxtest::removeNow;
using qxtest::writeNow;
using Status = SecretStore::Status;

// Long enough for a keychain that answers, short enough that no test waits on one that does not.
constexpr int kKeychainTimeoutMs = 500;

namespace {

// The characters outside Latin-1 make a round trip fail if the text is narrowed on the way.
const QString kSecret = QStringLiteral("pw-7f3a9c-不要保存");

// True when any file under the folder holds the text (plain or UTF-16).
bool anyFileHolds(const QString &folder, const QString &text)
{
    // Hidden entries are included because settings folders often start with a dot. Links are left
    // out, so the walk stays inside the folder and cannot loop.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = f.readAll();
        // A UTF-16 unit takes two bytes, hence size() * 2. The units are searched in the machine's
        // own byte order.
        if (bytes.contains(text.toUtf8()) ||
            bytes.contains(QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2)))
            return true;
    }
    return false;
}

} // namespace

class TestSecretStore : public QObject
{
    Q_OBJECT
private slots:
    void keychainWithoutAServiceIsNotAvailableAndKeepsNothing()
    {
        // This machine has no secret service: every operation must end, promptly, as "not available".
        KeychainSecretStore store(QStringLiteral("qxapp-test"));
        store.setTimeout(kKeychainTimeoutMs);
        QCOMPARE(writeNow(store, QStringLiteral("passWord"), kSecret), Status::NotAvailable);
        // The read must say NotAvailable and not NotFound, so that a caller can tell a missing
        // service from a secret that was never stored.
        const SecretStore::ReadResult read = readNow(store, QStringLiteral("passWord"));
        QCOMPARE(read.status, Status::NotAvailable);
        QVERIFY(read.value.isEmpty());
        QCOMPARE(removeNow(store, QStringLiteral("passWord")), Status::NotAvailable);

        // Nothing fell back to a file: not in the home folder nor in the app's folders.
        for (const QString &folder :
             {QDir::homePath(), QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
              QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)}) {
            QVERIFY2(!anyFileHolds(folder, kSecret), qPrintable(folder));
        }
    }

    void asynchronousFormsAnswerOnce()
    {
        KeychainSecretStore store(QStringLiteral("qxapp-test"));
        store.setTimeout(kKeychainTimeoutMs);
        int calls = 0;
        // Starts as Ok so that the final NotAvailable can come only from the callback.
        Status status = Status::Ok;
        // The lambda refers to locals of this function, so the test has to wait for the answer
        // before it returns.
        store.write(QStringLiteral("k"), kSecret, this, [&](Status s) {
            ++calls;
            status = s;
        });
        QCOMPARE(calls, 0); // never inside the call
        QTRY_COMPARE_WITH_TIMEOUT(calls, 1, 10000);
        QCOMPARE(status, Status::NotAvailable);
    }

    void answerToAGoneContextIsDropped()
    {
        FakeSecretStore store;
        int calls = 0;
        {
            QObject context;
            // The context dies at the closing brace, before the event loop runs again. The wait
            // below gives a late answer the chance to arrive, and the count must still be zero.
            store.read(QStringLiteral("k"), &context, [&](const SecretStore::ReadResult &) { ++calls; });
        }
        QTest::qWait(10);
        QCOMPARE(calls, 0);
    }

    void fakeRoundTrip()
    {
        FakeSecretStore store;
        QCOMPARE(readNow(store, QStringLiteral("passWord")).status, Status::NotFound);
        QCOMPARE(writeNow(store, QStringLiteral("passWord"), kSecret), Status::Ok);
        const SecretStore::ReadResult read = readNow(store, QStringLiteral("passWord"));
        QCOMPARE(read.status, Status::Ok);
        QCOMPARE(read.value, kSecret);
        QCOMPARE(removeNow(store, QStringLiteral("passWord")), Status::Ok);
        QCOMPARE(readNow(store, QStringLiteral("passWord")).status, Status::NotFound);
    }

    void fakeNotAvailableKeepsNothing()
    {
        // Switching the store back on shows that the refused write was dropped, not held back for
        // later: the key is then NotFound.
        FakeSecretStore store;
        store.setAvailable(false);
        QCOMPARE(writeNow(store, QStringLiteral("passWord"), kSecret), Status::NotAvailable);
        QVERIFY(store.contents().isEmpty());
        store.setAvailable(true);
        QCOMPARE(readNow(store, QStringLiteral("passWord")).status, Status::NotFound);
    }
};

std::unique_ptr<QObject> makeSecretStoreTests()
{
    return std::make_unique<TestSecretStore>();
}

#include "tst_secretstore.moc"
