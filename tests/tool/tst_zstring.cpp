/*
 * Pins down the helpers for time and number text, pattern replacement, blank removal, shuffling
 * and JSON records, mostly by tables of input and expected result. The shuffle draws from a random
 * source shared by the whole process, so the test that sets a fixed one clears it again at its
 * end. Tests that run without a fixed source may check only what holds for any order.
 */
#include "tst_zstring.h"

#include "tool/SeeArray.h"
#include "tool/ZObject.h"
#include "tool/ZString.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

void TestZString::switchDate_data()
{
    QTest::addColumn<double>("second");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "00:00:00";
    QTest::newRow("59") << 59.0 << "00:00:59";
    QTest::newRow("61") << 61.0 << "00:01:01";
    QTest::newRow("hour") << 3600.0 << "01:00:00";
    // Hours do not wrap into days and may grow past two digits.
    QTest::newRow("25 hours") << 25.0 * 3600 << "25:00:00";
    QTest::newRow("100 hours") << 100.0 * 3600 << "100:00:00";
    // Cut, not rounded: 12.9 gives 12 seconds.
    QTest::newRow("fraction cut") << 12.9 << "00:00:12";
    // Negative input and NaN both read as zero time.
    QTest::newRow("negative") << -5.0 << "00:00:00";
    QTest::newRow("not a number") << qQNaN() << "00:00:00";
}

void TestZString::switchDate()
{
    QFETCH(double, second);
    QFETCH(QString, text);
    QCOMPARE(ZString::switchDate(second), text);
}

// Two digits are the least, not the most: 7 becomes 07, while 123 stays whole.
void TestZString::fillZero_data()
{
    QTest::addColumn<quint64>("n");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << quint64(0) << "00";
    QTest::newRow("7") << quint64(7) << "07";
    QTest::newRow("10") << quint64(10) << "10";
    QTest::newRow("123") << quint64(123) << "123";
}

void TestZString::fillZero()
{
    QFETCH(quint64, n);
    QFETCH(QString, text);
    QCOMPARE(ZString::fillZero(n), text);
}

// "expr" is a regular expression, so a literal bar has to be escaped; the C++ text "\\|" is the
// pattern \|.
void TestZString::replaceStr_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expr");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("result");
    QTest::newRow("bars") << "1|2|3"
                          << "\\|"
                          << "或"
                          << "1或2或3";
    QTest::newRow("no bar") << "123"
                            << "\\|"
                            << "或"
                            << "123";
    // An invalid pattern leaves the value unchanged.
    QTest::newRow("broken expression") << "a(b"
                                       << "("
                                       << "x"
                                       << "a(b";
    // In a regular-expression replacement Qt reads \1 as a reference to a captured group; here
    // both characters must arrive in the result as they are.
    QTest::newRow("replacement taken as text") << "a|b"
                                               << "\\|"
                                               << "\\1"
                                               << "a\\1b";
}

void TestZString::replaceStr()
{
    QFETCH(QString, value);
    QFETCH(QString, expr);
    QFETCH(QString, key);
    QFETCH(QString, result);
    QCOMPARE(ZString::replaceStr(value, expr, key), result);
}

void TestZString::removeAllBlack_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("result");
    // The escape ends after \f, so the last f is a letter: six letters with five different blanks
    // between them.
    QTest::newRow("ascii blanks") << "a b\tc\nd\re\ff"
                                  << "abcdef";
    // QChar::isSpace() is true for U+3000, so a version built on it would fail this row.
    QTest::newRow("full-width space stays")
        << QString("a") + QChar(0x3000) + "b" << QString("a") + QChar(0x3000) + "b";
    QTest::newRow("empty") << ""
                           << "";
}

void TestZString::removeAllBlack()
{
    QFETCH(QString, value);
    QFETCH(QString, result);
    QCOMPARE(ZString::removeAllBlack(value), result);
}

void TestZString::isRandomLeavesInputAndFollowsTheSource()
{
    // With a source that always gives 0, every step swaps element i-1 with element 0.
    SeeArray::setRandomSource([] { return 0.0; });
    const QList<int> input = {1, 2, 3, 4};
    const QList<int> out = SeeArray::isRandom(input);
    // The shuffle works on a copy.
    QCOMPARE(input, (QList<int>{1, 2, 3, 4}));
    // i=4: swap 3,0 -> 4 2 3 1; i=3: swap 2,0 -> 3 2 4 1; i=2: swap 1,0 -> 2 3 4 1; i=1: j=0 = i-1, no swap
    QCOMPARE(out, (QList<int>{2, 3, 4, 1}));
    // The JSON overload takes the same steps: 1 2 3, swap 2,0 -> 3 2 1, swap 1,0 -> 2 3 1.
    const QJsonArray records{QJsonObject{{"id", 1}}, QJsonObject{{"id", 2}}, QJsonObject{{"id", 3}}};
    QCOMPARE(SeeArray::isRandom(records),
             (QJsonArray{QJsonObject{{"id", 2}}, QJsonObject{{"id", 3}}, QJsonObject{{"id", 1}}}));

    // A source at the top of its range never indexes past the end.
    SeeArray::setRandomSource([] { return 1.0; });
    // With 1.0 the index 1.0 * i would be one past the last candidate; held at i-1, each element
    // swaps with itself and the order stays.
    QCOMPARE(SeeArray::isRandom(input), input);
    // Without this the fixed source would stay in force for the tests that follow.
    SeeArray::setRandomSource({});
}

void TestZString::isRandomOfShortLists()
{
    QList<int> empty;
    QVERIFY(SeeArray::isRandom(empty).isEmpty());
    QCOMPARE(SeeArray::isRandom(QList<int>{7}), QList<int>{7});
}

void TestZString::isRandomKeepsEveryElement()
{
    QList<int> input;
    for (int i = 0; i < 50; ++i)
        input << i;
    // The order is left to chance, so sorting brings back 0 to 49 and shows that nothing was lost
    // or doubled.
    QList<int> out = SeeArray::isRandom(input);
    std::sort(out.begin(), out.end());
    QCOMPARE(out, input);
}

// Null, undefined and an invalid QVariant count as 0; objects and maps count their keys, arrays
// their elements.
void TestZString::keyLength()
{
    QCOMPARE(ZObject::keyLength(QJsonValue()), 0u);
    QCOMPARE(ZObject::keyLength(QJsonValue(QJsonValue::Undefined)), 0u);
    QCOMPARE(ZObject::keyLength(QJsonValue(QJsonObject{{"a", 1}, {"b", 2}})), 2u);
    QCOMPARE(ZObject::keyLength(QJsonValue(QJsonArray{1, 2, 3})), 3u);
    QCOMPARE(ZObject::keyLength(QVariant()), 0u);
    QCOMPARE(ZObject::keyLength(QVariant(QVariantMap{{"a", 1}})), 1u);
}

void TestZString::deleteKeyLeavesNoTraceInJson()
{
    QJsonObject record{{"Msg", "x"}, {"LSContent", "y"}};
    ZObject::deleteKey(record, "LSContent");
    // The key must be gone, not set to null, which would still show in the written JSON.
    QCOMPARE(QJsonDocument(record).toJson(QJsonDocument::Compact), QByteArray(R"({"Msg":"x"})"));
    ZObject::deleteKey(record, "absent");
    QCOMPARE(record.size(), 1);
}
