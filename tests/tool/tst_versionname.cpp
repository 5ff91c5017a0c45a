/*
 * Checks the tables that translate edition names between a server form and a display form, in both
 * directions, and the Global look-ups for subjects and editions. The helpers take a Table value
 * and pick the matching function, so one data-driven test can run over all three tables. Global
 * keeps its pupil record between calls, so the test that fills it also resets it before and after.
 */
#include "tst_versionname.h"

#include "Global.h"
#include "tool/VersionName.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

namespace {
enum class Table
{
    Ch,
    Mh,
    En
};
// Hands on a reference, so it relies on the lists outliving the call.
const QList<VersionName::Row> &rowsOf(Table t)
{
    return t == Table::Ch   ? VersionName::chXml()
           : t == Table::Mh ? VersionName::mhXml()
                            : VersionName::enXml();
}
// The replace functions rewrite a list of records in place, so the name is wrapped in a one-record
// array and read back out of it.
QString toDisplay(Table t, const QString &server)
{
    QJsonArray arr{QJsonObject{{"name", server}}};
    if (t == Table::Ch)
        VersionName::replaceChName(arr);
    else if (t == Table::Mh)
        VersionName::replaceMhName(arr);
    else
        VersionName::replaceEnName(arr);
    return arr.at(0).toObject().value("name").toString();
}
// The way back works on a plain string, so no record is needed here.
QString toServer(Table t, const QString &display)
{
    return t == Table::Ch   ? VersionName::changeChOldName(display)
           : t == Table::Mh ? VersionName::changeMhOldName(display)
                            : VersionName::changeEnOldName(display);
}
} // namespace
// Makes Table a meta type, which QTest needs for the column made by addColumn<Table>() and read by
// QFETCH. The macro must stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Table)

void TestVersionName::tableSizes()
{
    // A row added to or dropped from a table fails here until the number is changed with it.
    QCOMPARE(VersionName::chXml().size(), 4);
    QCOMPARE(VersionName::mhXml().size(), 19);
    QCOMPARE(VersionName::enXml().size(), 47);
}

// The rows come from the tables themselves, so a new edition is tested without a change here.
void TestVersionName::roundTripOfEveryRow_data()
{
    QTest::addColumn<Table>("table");
    QTest::addColumn<int>("row");
    for (Table t : {Table::Ch, Table::Mh, Table::En}) {
        const char *name = t == Table::Ch ? "ch" : t == Table::Mh ? "mh" : "en";
        // The label counts from 1 while the stored index counts from 0; the table prefix keeps
        // equal numbers apart.
        for (int i = 0; i < rowsOf(t).size(); ++i)
            QTest::addRow("%s %d %s", name, i + 1, qPrintable(rowsOf(t).at(i).oldName)) << t << i;
    }
}

void TestVersionName::roundTripOfEveryRow()
{
    QFETCH(Table, table);
    QFETCH(int, row);
    const VersionName::Row &r = rowsOf(table).at(row);
    const QString display = toDisplay(table, r.oldName);
    // What is shown must be the beginning of newName with no remark left in it.
    QVERIFY(!display.contains(VersionName::REMARK_MARKER));
    QVERIFY(!display.contains(QStringLiteral("备注")));
    QVERIFY(r.newName.startsWith(display));
    // Two rows of one table with different server names but the same display would fail here, as
    // the way back can give only one of them.
    QCOMPARE(toServer(table, display), r.oldName);
}

// The "back" column is what the display name turns into again, which is not always the server name
// the row began with.
void TestVersionName::names_data()
{
    QTest::addColumn<Table>("table");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("back");
    QTest::newRow("join in") << Table::En << "外语教学与研究出版社-英语join in"
                             << "外语教学与研究出版社（join in）（三年级起点）"
                             << "外语教学与研究出版社-英语join in";
    QTest::newRow("join in revised") << Table::En << "外语教学与研究出版社-join in改编版"
                                     << "外语教学与研究出版社（join in改编版）"
                                     << "外语教学与研究出版社-join in改编版";
    QTest::newRow("remark cut") << Table::Mh << "沪教版"
                                << "上海教育出版社"
                                << "沪教版";
    QTest::newRow("same both ways") << Table::En << "香港朗文版"
                                    << "香港朗文版"
                                    << "香港朗文版";
    // The name stays as it is on display, yet the way back turns it into 上海牛津版.
    QTest::newRow("unknown english prefix") << Table::En << "上海教育出版社"
                                            << "上海教育出版社"
                                            << "上海牛津版";
    QTest::newRow("unknown stays") << Table::Ch << "某某版"
                                   << "某某版"
                                   << "某某版";
    // An empty name stays empty on display, but the way back still yields an edition, a different
    // one in each table.
    QTest::newRow("empty ch") << Table::Ch << ""
                              << ""
                              << "人教版";
    QTest::newRow("empty mh") << Table::Mh << ""
                              << ""
                              << "北京版";
    QTest::newRow("empty en") << Table::En << ""
                              << ""
                              << "新派英语";
    // One server name has a different display in each of these two tables, so the table must fit
    // the subject.
    QTest::newRow("same name, ch") << Table::Ch << "人教版"
                                   << "人民教育出版社（旧版）"
                                   << "人教版";
    QTest::newRow("same name, en") << Table::En << "人教版"
                                   << "人民教育出版社（新起点）（一年级起点）（旧版）"
                                   << "人教版";
}

void TestVersionName::names()
{
    QFETCH(Table, table);
    QFETCH(QString, server);
    QFETCH(QString, display);
    QFETCH(QString, back);
    QCOMPARE(toDisplay(table, server), display);
    QCOMPARE(toServer(table, display), back);
}

void TestVersionName::replaceChangesListsInPlace()
{
    // Two known names, an unknown one, a value that is no object, and a record without a name.
    QJsonArray arr{QJsonObject{{"name", "人教版"}, {"id", "1"}}, QJsonObject{{"name", "苏教版"}},
                   QJsonObject{{"name", "未知"}}, QJsonValue(5), QJsonObject{{"id", "9"}}};
    QJsonArray &result = VersionName::replaceChName(arr);
    // Comparing addresses shows that the returned reference is the argument itself, not a copy.
    QCOMPARE(&result, &arr);
    QCOMPARE(arr.at(0).toObject().value("name").toString(), QStringLiteral("人民教育出版社（旧版）"));
    QCOMPARE(arr.at(0).toObject().value("id").toString(), QStringLiteral("1"));
    QCOMPARE(arr.at(1).toObject().value("name").toString(), QStringLiteral("江苏教育出版社（旧版）"));
    QCOMPARE(arr.at(2).toObject().value("name").toString(), QStringLiteral("未知"));
    // Entries without a name to translate pass through, and no "name" key is added to them.
    QCOMPARE(arr.at(3), QJsonValue(5));
    QVERIFY(!arr.at(4).toObject().contains("name"));
}

void TestVersionName::subjectLookups()
{
    QCOMPARE(Global::getSubjectName("语文"), std::optional<QString>("chinese"));
    QCOMPARE(Global::getSubjectName("chinese"), std::optional<QString>("语文"));
    QCOMPARE(Global::getSubjectName("数学"), std::optional<QString>("math"));
    QCOMPARE(Global::getSubjectName("english"), std::optional<QString>("英语"));
    QVERIFY(!Global::getSubjectName("物理"));
}

// IDs sit under the capitalised English subject, names under the same word plus "Name"; callers
// may ask with the Chinese or the lower-case English word.
void TestVersionName::versionLookupsNeedAPupil()
{
    Global::reset();
    QVERIFY(!Global::getVersionID("chinese"));
    QVERIFY(!Global::getVersionName("语文"));
    Global::userinfo = QJsonObject{{"Chinese", "c-id"},
                                   {"Mathematics", 12},
                                   {"English", "e-id"},
                                   {"ChineseName", "人民教育出版社（旧版）"},
                                   {"MathematicsName", "上海教育出版社"},
                                   {"EnglishName", "人民教育出版社（新起点）（一年级起点）（旧版）"}};
    QCOMPARE(Global::getVersionID("语文"), std::optional<QString>("c-id"));
    // The record holds the number 12, and the look-up gives it back as text.
    QCOMPARE(Global::getVersionID("math"), std::optional<QString>("12"));
    // The record holds display names, and the look-up returns server names: two different
    // displays, for Chinese and for English, both give 人教版.
    QCOMPARE(Global::getVersionName("chinese"), std::optional<QString>("人教版"));
    QCOMPARE(Global::getVersionName("数学"), std::optional<QString>("沪教版"));
    QCOMPARE(Global::getVersionName("英语"), std::optional<QString>("人教版"));
    QVERIFY(!Global::getVersionName("物理"));
    Global::reset();
}
