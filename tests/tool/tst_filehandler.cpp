/*
 * Checks how FileHandler keeps key and value pairs: ordinary keys each as a small file in the
 * "assest" folder, passWord and sessionId through a secret store instead. init() gives every test
 * an empty temporary folder and a plain map for the secrets. The later tests replace that map with
 * the fake platform store, whose answers arrive through the event loop, so they process events
 * before expecting a value and tear the services down at the end.
 */
#include "tst_filehandler.h"

#include "tool/FileHandler.h"

#include "support/FakeSecretStore.h"
#include "support/Fakes.h"
#include "support/Files.h"

#include "engine/services/Services.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

using qxtest::readFile;
using qxtest::writeFile;

// Qt Test calls this before each test function and data row, so no file or secret carries over
// from one to the next.
void TestFileHandler::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    FileHandler::setStorageFolder(m_dir->path());
    m_secrets.clear();
    // The callbacks capture this and write to m_secrets, which lets a test look at what was handed
    // over as secret.
    FileHandler::setSecrets({[this](const QString &k) { return m_secrets.value(k); },
                             [this](const QString &k, const QString &v) { m_secrets.insert(k, v); }});
}

void TestFileHandler::cleanup()
{
    // Comes before the folder is deleted, so FileHandler lets go of its state while the path it
    // was given still exists.
    FileHandler::reset();
    m_dir.reset();
}

void TestFileHandler::fileNames_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("file");
    QTest::newRow("ISTIP") << "ISTIP"
                           << "SVNUSVA=";
    QTest::newRow("sessionId") << "sessionId"
                               << "c2Vzc2lvbklk";
    QTest::newRow("UPDATECONTENT") << "UPDATECONTENT"
                                   << "VVBEQVRFQ09OVEVOVA==";
    QTest::newRow("userName") << "userName"
                              << "dXNlck5hbWU=";
    QTest::newRow("Chinese key, UTF-8 bytes") << "男"
                                              << "55S3";
    // The plain Base64 is "5a626ZW/"; the slash becomes an underscore in the file name.
    QTest::newRow("slash in the Base64") << "家长"
                                         << "5a626ZW_";
}

void TestFileHandler::fileNames()
{
    QFETCH(QString, key);
    QFETCH(QString, file);
    QCOMPARE(FileHandler::getFileName(key), file);
}

void TestFileHandler::bytesOnDisk_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("bytes");
    // A file is a two-byte length, high byte first, then the UTF-8 text. The size is passed to
    // QByteArray because the literal begins with a zero byte, which would otherwise end it.
    QTest::newRow("ISTIP 1") << "ISTIP"
                             << "1" << QByteArray("\x00\x01\x31", 3);
    // The length counts bytes, not characters: one character here, three bytes.
    QTest::newRow("male") << "ParentGender"
                          << "男" << QByteArray("\x00\x03\xE7\x94\xB7", 5);
    // An empty value still makes a file of two zero bytes, unlike a key that was never saved,
    // though both load as empty.
    QTest::newRow("empty") << "userName"
                           << "" << QByteArray("\x00\x00", 2);
    // 256 is 0x0100, the first length that needs the high byte, so this row would show a swapped
    // byte order.
    QTest::newRow("256 bytes") << "UPDATECONTENT" << QString(256, QLatin1Char('a'))
                               << QByteArray("\x01\x00", 2) + QByteArray(256, 'a');
}

void TestFileHandler::bytesOnDisk()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, bytes);
    FileHandler::save(key, value);
    const QString path = m_dir->path() + "/assest/" + FileHandler::getFileName(key);
    QCOMPARE(readFile(path), bytes);
    QCOMPARE(FileHandler::load(key), value);
    // The value's own file is the only one left in the folder.
    QCOMPARE(QDir(m_dir->path() + "/assest").entryList(QDir::Files),
             QStringList{FileHandler::getFileName(key)});
}

void TestFileHandler::neverSavedKeyLoadsEmptyAndCreatesNothing()
{
    QCOMPARE(FileHandler::load("ISTIP"), QString());
    // Loading must not create the folder as a side effect.
    QVERIFY(!QDir(m_dir->path() + "/assest").exists());
}

void TestFileHandler::keysAreCaseSensitive()
{
    FileHandler::save("ISTIP", "1");
    QCOMPARE(FileHandler::load("istip"), QString());
    QCOMPARE(FileHandler::load("ISTIP"), QStringLiteral("1"));
}

void TestFileHandler::secondSaveReplacesTheFirst()
{
    FileHandler::save("userName", "a-much-longer-first-value");
    FileHandler::save("userName", "b");
    QCOMPARE(FileHandler::load("userName"), QStringLiteral("b"));
    // The literal is split because a hex escape takes in all the hex digits that follow, and b is
    // one: "\x01b" would be read as a single escape.
    QCOMPARE(readFile(m_dir->path() + "/assest/dXNlck5hbWU="), QByteArray("\x00\x01"
                                                                          "b",
                                                                          3));
}

void TestFileHandler::slashInBase64IsNoFolder()
{
    // Three question marks encode as "Pz8/": the slash must not open a folder.
    const QString key = QStringLiteral("???");
    QCOMPARE(QString::fromLatin1(key.toUtf8().toBase64()), QStringLiteral("Pz8/"));
    QVERIFY(!FileHandler::getFileName(key).contains('/'));
    FileHandler::save(key, "v");
    QCOMPARE(FileHandler::load(key), QStringLiteral("v"));
    const QStringList entries =
        QDir(m_dir->path() + "/assest").entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // One entry, and a plain file: had the slash been kept, the entry would be a folder named Pz8.
    QCOMPARE(entries.size(), 1);
    QVERIFY(QFileInfo(m_dir->path() + "/assest/" + entries.first()).isFile());
    // Distinct from a key whose Base64 has "+" or letters in that place.
    QVERIFY(FileHandler::getFileName(QStringLiteral("?\x3F>")) != FileHandler::getFileName(key));
}

void TestFileHandler::longValueIsCutAtACharacterBoundary()
{
    // 21,845 three-byte characters = 65,535 bytes exactly; one more does not fit.
    const QString fits(21845, QChar(0x7537));
    FileHandler::save("k", fits);
    QCOMPARE(FileHandler::load("k"), fits);

    const QString tooLong = fits + QChar(0x7537) + QStringLiteral("abc");
    FileHandler::save("k", tooLong);
    const QByteArray bytes = readFile(m_dir->path() + "/assest/" + FileHandler::getFileName("k"));
    // The length field and a completely full text; the extra character and "abc" are dropped.
    QCOMPARE(bytes.size(), 2 + 65535);
    QCOMPARE(FileHandler::load("k"), fits);

    // 65,534 ASCII bytes + one three-byte character: the character goes whole, not in part.
    const QString mixed = QString(65534, QLatin1Char('x')) + QChar(0x7537);
    FileHandler::save("k", mixed);
    QCOMPARE(FileHandler::load("k"), QString(65534, QLatin1Char('x')));

    // A character outside the basic plane (4 bytes) is not split either.
    const QString wide = QString(65533, QLatin1Char('x')) + QString::fromUcs4(U"\U0001F600");
    FileHandler::save("k", wide);
    QCOMPARE(FileHandler::load("k"), QString(65533, QLatin1Char('x')));
}

void TestFileHandler::damagedFilesLoadEmpty_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("no bytes") << QByteArray();
    QTest::newRow("one byte") << QByteArray("\x00", 1);
    // Announces five bytes and holds three. The literal is split here too, as a, b and c are hex
    // digits.
    QTest::newRow("shorter than its length") << QByteArray("\x00\x05"
                                                           "abc",
                                                           5);
    // Announces 65,535 bytes with none following.
    QTest::newRow("length without text") << QByteArray("\xff\xff", 2);
}

void TestFileHandler::damagedFilesLoadEmpty()
{
    QFETCH(QByteArray, bytes);
    // Written past FileHandler, since save() would produce a well-formed file. The folder does not
    // exist yet, so writeFile() has to create it.
    QVERIFY(writeFile(m_dir->path() + "/assest/" + FileHandler::getFileName("userName"), bytes));
    QCOMPARE(FileHandler::load("userName"), QString());
}

void TestFileHandler::trailingBytesAreIgnored()
{
    // Two bytes of length, then more text than they announce.
    const QByteArray bytes = QByteArray::fromHex("0002") + "abXYZ";
    QVERIFY(writeFile(m_dir->path() + "/assest/" + FileHandler::getFileName("userName"), bytes));
    QCOMPARE(FileHandler::load("userName"), QStringLiteral("ab"));
}

void TestFileHandler::secretsNeverReachTheFolder_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("password") << "passWord";
    QTest::newRow("session id") << "sessionId";
}

void TestFileHandler::secretsNeverReachTheFolder()
{
    QFETCH(QString, key);
    FileHandler::save(key, "s3cret");
    QVERIFY(!QFile::exists(m_dir->path() + "/assest/" + FileHandler::getFileName(key)));
    // The secret went to the callback set in init(), and load() gets it back the same way.
    QCOMPARE(m_secrets.value(key), QStringLiteral("s3cret"));
    QCOMPARE(FileHandler::load(key), QStringLiteral("s3cret"));
}

void TestFileHandler::serviceSecretsKeepThePassword()
{
    qxtest::installFakes(m_dir->path());
    // Replaces the map callbacks from init() with the store of the installed services.
    FileHandler::useServiceSecrets();
    FileHandler::save("passWord", "s3cret");
    QCOMPARE(FileHandler::load("passWord"), QStringLiteral("s3cret"));
    auto &store = qxtest::fakeSecrets();
    QCOMPARE(store.contents().value("passWord"), QStringLiteral("s3cret"));
    QVERIFY(!QDir(m_dir->path() + "/assest").exists());

    // The next run reads it back from the protected storage.
    QCoreApplication::processEvents();
    // Stands for a restart: after the reset the value can only come from the store. The answer
    // arrives through the event loop, hence the retrying compare.
    FileHandler::reset();
    FileHandler::preloadSecrets();
    QTRY_COMPARE(FileHandler::load("passWord"), QStringLiteral("s3cret"));
    engine::services::Services::tearDown();
}

void TestFileHandler::secretLoadNeverWaits()
{
    // A caller may be inside an answer handler or a bus dispatch: nothing else may run meanwhile.
    qxtest::installFakes(m_dir->path());
    FileHandler::useServiceSecrets();
    auto &store = qxtest::fakeSecrets();
    store.write("passWord", "kept", nullptr, [](auto) {});
    store.write("sessionId", "id-1", nullptr, [](auto) {});
    QCoreApplication::processEvents();

    // As the context of the timers it also cancels them if the test returns early, before they
    // could touch othersRan after its end.
    QObject scope; // what was posted here goes with the test
    bool othersRan = false;
    // A zero timer fires as soon as events are processed, so othersRan would reveal an event loop
    // run inside load().
    QTimer::singleShot(0, &scope, [&] { othersRan = true; });
    // The first load only starts the read and returns empty at once; the retrying compare below
    // lets the answer in.
    QCOMPARE(FileHandler::load("passWord"), QString()); // not answered yet
    QVERIFY(!othersRan);
    QTRY_COMPARE(FileHandler::load("passWord"), QStringLiteral("kept"));

    // Read ahead at start, the secrets are there when first asked for.
    FileHandler::reset();
    FileHandler::preloadSecrets();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    // The first timer has fired by now, so the flag is cleared and a new timer armed to watch the
    // next two loads.
    othersRan = false;
    QTimer::singleShot(0, &scope, [&] { othersRan = true; });
    QCOMPARE(FileHandler::load("sessionId"), QStringLiteral("id-1"));
    QCOMPARE(FileHandler::load("passWord"), QStringLiteral("kept"));
    QVERIFY(!othersRan);
    engine::services::Services::tearDown();
}

void TestFileHandler::saveDuringTheReadWins()
{
    qxtest::installFakes(m_dir->path());
    FileHandler::useServiceSecrets();
    auto &store = qxtest::fakeSecrets();
    store.write("passWord", "old", nullptr, [](auto) {});
    // The read of "old" is still under way when "new" is saved, since no events are processed in
    // between. Its late answer must not overwrite the newer value, neither in memory nor in the
    // store.
    FileHandler::preloadSecrets();
    FileHandler::save("passWord", "new");
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(FileHandler::load("passWord"), QStringLiteral("new"));
    QCOMPARE(store.contents().value("passWord"), QStringLiteral("new"));
    engine::services::Services::tearDown();
}

void TestFileHandler::secretsWithoutProtectedStorageAreNotKept()
{
    qxtest::installFakes(m_dir->path());
    auto &store = qxtest::fakeSecrets();
    // Set before the saves, so that both writes are refused.
    store.setAvailable(false);
    FileHandler::useServiceSecrets();
    FileHandler::save("passWord", "s3cret");
    FileHandler::save("sessionId", "id");
    // Once the platform has refused them, they are not remembered.
    QTRY_COMPARE(FileHandler::load("passWord"), QString());
    QTRY_COMPARE(FileHandler::load("sessionId"), QString());
    // A refused secret must not fall back to an ordinary file either.
    QVERIFY(!QDir(m_dir->path() + "/assest").exists());
    FileHandler::reset();
    // After a restart there is nothing to read back.
    FileHandler::preloadSecrets();
    QCoreApplication::processEvents();
    QCOMPARE(FileHandler::load("passWord"), QString());
    engine::services::Services::tearDown();
}
