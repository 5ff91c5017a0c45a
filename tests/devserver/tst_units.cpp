/*
 * Calls the server's helpers directly with fixed inputs and compares what they return. Most tests
 * are tables, where a _data() function lists the cases and the test of the same name runs once for
 * each. No state is shared between tests: every splitter, record and digest is made inside the
 * test that uses it. The cases centre on the borders, such as input cut at an awkward byte, empty
 * or missing fields and damaged digests.
 */
#include "FrameSplitter.h"
#include "PasswordHash.h"
#include "RequestDecoding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <memory>

using namespace devserver;

// What the servers do without a socket: frame splitting, field decoding, masking
// of secrets and password digests.
class TestDevServerUnits : public QObject
{
    Q_OBJECT
private slots:
    // Each chunk stands for one read. The frames column lists what all the feeds together must
    // return, in order.
    void splitsFrames_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QList<QByteArray>>("frames");
        using L = QList<QByteArray>;
        QTest::newRow("one") << L{R"({"a":1})"} << L{R"({"a":1})"};
        QTest::newRow("back to back") << L{R"({"a":1}{"b":2})"} << L{R"({"a":1})", R"({"b":2})"};
        // The first read completes nothing, the second completes the first object and opens
        // another, and the third closes that one. The splitter must therefore keep its bytes and
        // its depth between calls.
        QTest::newRow("split over reads")
            << L{R"({"a":)", R"("x"}{"b")", R"(:2})"} << L{R"({"a":"x"})", R"({"b":2})"};
        // Braces inside a string must not count towards the depth.
        QTest::newRow("braces in a string") << L{"{\"a\":\"}{[\"}"} << L{"{\"a\":\"}{[\"}"};
        // An escaped quote does not end the string, so the brace after it is still text.
        QTest::newRow("escaped quote") << L{"{\"a\":\"\\\"}\"}"} << L{"{\"a\":\"\\\"}\"}"};
        // The first read ends on the backslash. The pending escape must be remembered, or the
        // quote that opens the next read would end the string too early.
        QTest::newRow("escape split over reads") << L{"{\"a\":\"\\", "\"}\"}"} << L{"{\"a\":\"\\\"}\"}"};
        // Two backslashes are one escaped backslash, so here the quote that follows does end the
        // string, and the brace after it closes the object.
        QTest::newRow("escaped backslash ends string")
            << L{"{\"a\":\"\\\\\"}{\"b\":1}"} << L{"{\"a\":\"\\\\\"}", "{\"b\":1}"};
        QTest::newRow("nested") << L{R"({"List":[{"c":"1"},{"c":"2"}]})"}
                                << L{R"({"List":[{"c":"1"},{"c":"2"}]})"};
        // Bytes outside an object are dropped, whether line ends or other text.
        QTest::newRow("junk between") << L{" \r\n"
                                           R"({"a":1})"
                                           "xx 12 "
                                           R"({"b":2})"
                                           "\n"}
                                      << L{R"({"a":1})", R"({"b":2})"};
        // The three bytes of 中 arrive as two and one. Frames are put together as bytes, so nothing
        // may be decoded before the object is complete.
        QTest::newRow("utf-8 split inside a character")
            << L{QByteArray("{\"m\":\"\xE4\xB8"), QByteArray("\xAD\"}")}
            << L{QByteArray("{\"m\":\"\xE4\xB8\xAD\"}")};
        // An object still open is neither returned nor counted as an overflow.
        QTest::newRow("unfinished tail kept") << L{R"({"a":1}{"b":)"} << L{R"({"a":1})"};
    }
    void splitsFrames()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QList<QByteArray>, frames);
        FrameSplitter splitter(1024);
        QList<QByteArray> got;
        for (const QByteArray &chunk : chunks)
            got += splitter.feed(chunk);
        QCOMPARE(got, frames);
        QVERIFY(!splitter.overflowed());
    }

    void capsTheFrameSize()
    {
        FrameSplitter splitter(16);
        // The object is 24 bytes long and the limit is 16, so no frame comes out.
        QVERIFY(splitter.feed(R"({"a":"0123456789abcdef"})").isEmpty());
        QVERIFY(splitter.overflowed());
        // An overflow lasts: even an object of 7 bytes is refused until reset() is called.
        QVERIFY(splitter.feed(R"({"b":1})").isEmpty());
        splitter.reset();
        QCOMPARE(splitter.feed(R"({"b":1})"), QList<QByteArray>{R"({"b":1})"});
    }

    // Three results are kept apart: whether the field is there, whether its bytes are valid UTF-8,
    // and its text.
    void readsTheValueField_data()
    {
        QTest::addColumn<QByteArray>("pairs");
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<QString>("text");
        QTest::newRow("encoded plus") << QByteArray("value=a%2Bb") << true << true << QStringLiteral("a+b");
        // Form decoding often reads a bare plus as a space; here it must stay a plus.
        QTest::newRow("literal plus stays plus")
            << QByteArray("value=a+b") << true << true << QStringLiteral("a+b");
        QTest::newRow("encoded ampersand")
            << QByteArray("value=a%26b%3Dc") << true << true << QStringLiteral("a&b=c");
        QTest::newRow("chinese") << QByteArray("value=%E4%B8%AD%E6%96%87") << true << true
                                 << QStringLiteral("中文");
        QTest::newRow("space") << QByteArray("value=a%20b") << true << true << QStringLiteral("a b");
        QTest::newRow("among others") << QByteArray("x=1&value=2&y=3") << true << true << QStringLiteral("2");
        QTest::newRow("first wins") << QByteArray("value=1&value=2") << true << true << QStringLiteral("1");
        QTest::newRow("empty") << QByteArray("value=") << true << true << QString();
        // A bare name counts as a present, empty field, the same as "value=".
        QTest::newRow("no equals sign") << QByteArray("value") << true << true << QString();
        // The name must match as a whole; neither a longer name nor one that ends in "value" will
        // do.
        QTest::newRow("absent") << QByteArray("values=1&xvalue=2") << false << true << QString();
        QTest::newRow("nothing") << QByteArray() << false << true << QString();
        // The field is there but its bytes FF FE are not UTF-8, so the text is left out of the
        // comparison.
        QTest::newRow("not utf-8") << QByteArray("value=%FF%FE") << true << false << QString();
    }
    void readsTheValueField()
    {
        QFETCH(QByteArray, pairs);
        QFETCH(bool, present);
        QFETCH(bool, utf8);
        QFETCH(QString, text);
        const FieldResult field = readValueField(pairs);
        QCOMPARE(field.present, present);
        QCOMPARE(field.validUtf8, utf8);
        if (utf8)
            QCOMPARE(field.text, text);
    }

    // A record must be a complete JSON object: an array, a text that breaks off and an empty text
    // all give no record.
    void parsesOnlyObjects()
    {
        QVERIFY(parseRecord(R"({"Fun":"sel"})"));
        QVERIFY(!parseRecord(R"(["Fun"])"));
        QVERIFY(!parseRecord(R"({"Fun":)"));
        QVERIFY(!parseRecord(QString()));
    }

    // Keys match in several spellings ("PassWord", "password", "sessionId"), and the masking
    // reaches into nested objects and arrays. Other fields, such as PhoneNum, stay readable.
    void masksSecrets()
    {
        const QJsonObject record{{"PhoneNum", "10001"},
                                 {"PassWord", "123456"},
                                 {"SessionId", "00000000-0000-0000-0000-000000000000"},
                                 {"inner", QJsonObject{{"pwd", "abc"}, {"password", ""}}},
                                 {"list", QJsonArray{QJsonObject{{"sessionId", "a5c57858"}}}}};
        const QJsonObject masked = maskedRecord(record);
        QCOMPARE(masked.value("PhoneNum").toString(), QStringLiteral("10001"));
        QCOMPARE(masked.value("PassWord").toString(), QStringLiteral("***"));
        // The well-known "no session" value and an empty text give nothing away.
        QCOMPARE(masked.value("SessionId").toString(),
                 QStringLiteral("00000000-0000-0000-0000-000000000000"));
        QCOMPARE(masked.value("inner").toObject().value("pwd").toString(), QStringLiteral("***"));
        QCOMPARE(masked.value("inner").toObject().value("password").toString(), QString());
        QCOMPARE(masked.value("list").toArray().first().toObject().value("sessionId").toString(),
                 QStringLiteral("***"));
    }

    void digestsPasswords()
    {
        // Two digests of the same password must differ in salt and therefore in hash, so equal
        // passwords cannot be told from the stored records.
        const QJsonObject a = PasswordHash::make(QStringLiteral("abc123"));
        const QJsonObject b = PasswordHash::make(QStringLiteral("abc123"));
        QVERIFY(PasswordHash::verify(a, QStringLiteral("abc123")));
        QVERIFY(!PasswordHash::verify(a, QStringLiteral("abc124")));
        QVERIFY(!PasswordHash::verify(a, QString()));
        QVERIFY(a.value("salt") != b.value("salt"));
        QVERIFY(a.value("hash") != b.value("hash"));
        // The password must not appear in the stored form in plain text.
        QVERIFY(!QJsonDocument(a).toJson().contains("abc123"));
    }

    // Each row replaces one field of an otherwise valid digest, so a refusal can be traced to that
    // field.
    void refusesDamagedDigests_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::newRow("algorithm") << "algorithm" << QJsonValue("md5");
        QTest::newRow("no iterations") << "iterations" << QJsonValue(0);
        // An upper bound is needed as well as a lower one, or a damaged record would keep verify()
        // busy for two billion rounds.
        QTest::newRow("endless iterations") << "iterations" << QJsonValue(2000000000);
        QTest::newRow("salt not base64") << "salt" << QJsonValue("***");
        // Valid base64, but four characters decode to just three bytes, so the length has to be
        // checked too.
        QTest::newRow("short hash") << "hash" << QJsonValue("AAAA");
    }
    void refusesDamagedDigests()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QJsonObject digest = PasswordHash::make(QStringLiteral("abc123"));
        digest.insert(key, value);
        QVERIFY(!PasswordHash::isWellFormed(digest));
        // The password is the right one, so only the damage can make verify() refuse.
        QVERIFY(!PasswordHash::verify(digest, QStringLiteral("abc123")));
    }
};

// The class is local to this source file, so the suite is handed out as a QObject.
std::unique_ptr<QObject> makeUnitTests()
{
    return std::make_unique<TestDevServerUnits>();
}

#include "tst_units.moc"
