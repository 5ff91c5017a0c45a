/*
 * Checks the farm's data conversions by tables of cases, without a stage or a server. Qt Test runs
 * each slot once per row that the slot of the same name with _data filled in, and QFETCH picks up
 * the row's columns by name. The cases cover reading plot records, deriving a growth stage,
 * building requests and wording the notice of gains; the id lookups in turnID loop over their own
 * lists instead. Results are mostly compared as text, which lets one column serve numbers and
 * texts alike.
 */
#include "game/farm/UI/UserInfoUI.h"
#include "game/farm/UI/controls/LandSprite.h"
#include "game/farm/UI/tools/FarmRequest.h"
#include "game/farm/UI/tools/TurnID.h"
#include "game/farm/UI/vo/UserLandVO.h"
#include "game/farm/UI/vo/UserSeedVO.h"

#include <QJsonDocument>
#include <QTest>

#include <memory>

// The farm's records, tables and request records, each by a table of cases.
class TestFarmRecords : public QObject
{
    Q_OBJECT
private slots:
    void setVO_data();
    void setVO();
    void growthStage_data();
    void growthStage();
    void turnID();
    void requests_data();
    void requests();
    void gainsNotice_data();
    void gainsNotice();
};

void TestFarmRecords::setVO_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");
    // Of the Remova rows just the text "0" gives 0. An absent key, null, an empty text and even
    // the number 0 all count as 1.
    QTest::newRow("Remova absent") << R"({})"
                                   << "remova"
                                   << "1";
    QTest::newRow("Remova text 0") << R"({"Remova":"0"})"
                                   << "remova"
                                   << "0";
    QTest::newRow("Remova number 0") << R"({"Remova":0})"
                                     << "remova"
                                     << "1";
    QTest::newRow("Remova text 1") << R"({"Remova":"1"})"
                                   << "remova"
                                   << "1";
    QTest::newRow("Remova empty") << R"({"Remova":""})"
                                  << "remova"
                                  << "1";
    QTest::newRow("Remova null") << R"({"Remova":null})"
                                 << "remova"
                                 << "1";
    // The fraction is cut off and not rounded, which would give 2. The growthStage test relies on
    // this.
    QTest::newRow("ripeTime 1.5") << R"({"ripeTime":"1.5"})"
                                  << "ripeTime"
                                  << "1";
    QTest::newRow("ripeTime number") << R"({"ripeTime":4})"
                                     << "ripeTime"
                                     << "4";
    QTest::newRow("missing number") << R"({})"
                                    << "grassNum"
                                    << "0";
    QTest::newRow("number as text") << R"({"grassNum":"3"})"
                                    << "grassNum"
                                    << "3";
    // A text without a number reads as 0 instead of failing the record.
    QTest::newRow("no number in a text") << R"({"insectNum":"many"})"
                                         << "insectNum"
                                         << "0";
    // 4294967299 is 2^32 + 3, so 3 is left in 32 bits.
    QTest::newRow("wraps at 32 bits") << R"({"landNum":4294967299})"
                                      << "landNum"
                                      << "3";
    // -1 in an unsigned 32-bit field becomes 2^32 - 1.
    QTest::newRow("negative unsigned wraps") << R"({"grassNum":-1})"
                                             << "grassNum"
                                             << "4294967295";
    // The record's "difference" is stored under another name, restTime.
    QTest::newRow("difference is the rest") << R"({"difference":"135"})"
                                            << "restTime"
                                            << "135";
    QTest::newRow("missing text") << R"({})"
                                  << "seedID"
                                  << "";
    QTest::newRow("number as a text field") << R"({"seedID":7})"
                                            << "seedID"
                                            << "7";
    QTest::newRow("owner") << R"({"UserID":"Ab-1"})"
                           << "UserID"
                           << "Ab-1";
}

void TestFarmRecords::setVO()
{
    QFETCH(QString, record);
    QFETCH(QString, field);
    QFETCH(QString, expected);
    UserLandVO vo;
    vo.setVO(QJsonDocument::fromJson(record.toUtf8()).object());
    // A field named in the table needs an entry here; for an unknown name value() returns an empty
    // text, which would match a row that expects one.
    const QHash<QString, QString> fields = {
        {"remova", QString::number(vo.remova)},
        {"ripeTime", QString::number(vo.ripeTime)},
        {"grassNum", QString::number(vo.grassNum)},
        {"insectNum", QString::number(vo.insectNum)},
        {"landNum", QString::number(vo.landNum)},
        {"restTime", QString::number(vo.restTime)},
        {"seedID", vo.seedID},
        {"UserID", vo.UserID},
    };
    QCOMPARE(fields.value(field), expected);
}

// The stages change at quarters of R, that is at 45, 30 and 15 minutes left. Each bound belongs to
// the earlier stage: 45 is still the first and 44 the second.
void TestFarmRecords::growthStage_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("rest");
    QTest::addColumn<QString>("stage");
    // One hour of growing: R = 60 minutes.
    QTest::newRow("just sown (60)") << "1" << 60 << "种子";
    QTest::newRow("45") << "1" << 45 << "种子";
    QTest::newRow("44") << "1" << 44 << "小叶子";
    QTest::newRow("30") << "1" << 30 << "小叶子";
    QTest::newRow("29") << "1" << 29 << "中叶子";
    QTest::newRow("15") << "1" << 15 << "中叶子";
    QTest::newRow("14") << "1" << 14 << "大叶子";
    QTest::newRow("1") << "1" << 1 << "大叶子";
    // Ripe means exactly 0 left. The next row shows that a negative rest falls back to the last
    // stage before ripeness.
    QTest::newRow("0 is ripe") << "1" << 0 << "成熟";
    QTest::newRow("-5 is big leaves") << "1" << -5 << "大叶子";
    // More time left than R is accepted and counts as just sown.
    QTest::newRow("more than R") << "1" << 90 << "种子";
    // State "2" outweighs the time left, so neither 0 nor 30 minutes changes the result.
    QTest::newRow("withered at 0") << "2" << 0 << "枯萎";
    QTest::newRow("withered growing") << "2" << 30 << "枯萎";
}

void TestFarmRecords::growthStage()
{
    QFETCH(QString, state);
    QFETCH(int, rest);
    QFETCH(QString, stage);
    LandSprite land(1);
    UserLandVO vo;
    // ripeTime "1.5" is read as 1 hour, hence the table's R of 60. Kept as 1.5 it would make R 90,
    // and 60 minutes left would fall below three quarters of it, 67.5, and out of the first stage.
    vo.setVO({{"state", state}, {"ripeTime", "1.5"}, {"difference", rest}, {"seedID", "1"}});
    land.vo = vo;
    QCOMPARE(land.getState(), stage);
}

void TestFarmRecords::turnID()
{
    // value_or turns a missing name into an empty text, so an unknown id fails the comparison
    // instead of reading an empty optional.
    QCOMPARE(TurnID::turnToName("1").value_or(""), QString("方块萝卜"));
    QCOMPARE(TurnID::turnToPlantUI("5").value_or(""), QString("mc_lizi"));
    QCOMPARE(TurnID::turnToSeedListICO("10").value_or(""), QString("img_chocolatesICO"));
    // Ids are matched as exact texts: " 1" and "01" are unknown although "1" is known, and all
    // three lookups must agree on that.
    for (const QString id : {"0", "11", "", " 1", "01"}) {
        QVERIFY2(!TurnID::turnToName(id) && !TurnID::turnToPlantUI(id) && !TurnID::turnToSeedListICO(id),
                 qPrintable(id));
    }
    // An id without a frame of its own gives 0, as "9", "0" and the empty text do here.
    const QList<QPair<QString, int>> frames = {{"1", 1}, {"2", 2}, {"3", 2}, {"4", 1}, {"5", 1},
                                               {"6", 1}, {"7", 1}, {"9", 0}, {"0", 0}, {"", 0}};
    for (const auto &[id, frame] : frames)
        QCOMPARE(TurnID::turnToDecorateFrame(id), frame);
}

// QJsonObject keeps its keys sorted with capitals before small letters, so the expected texts must
// list them that way: "Friend", "Fun", "landNum", "userID". The spelling of a key counts too.
void TestFarmRecords::requests_data()
{
    QTest::addColumn<QJsonObject>("built");
    QTest::addColumn<QString>("expected");
    const QString own = "own-1", other = "friend-2";
    QTest::newRow("list own") << FarmRequest::landList(own, own) << R"({"Fun":"List","userID":"own-1"})";
    // "Friend" appears only when the plot's owner differs from the pupil; the rows that pass `own`
    // twice expect no such key.
    QTest::newRow("list friend") << FarmRequest::landList(own, other)
                                 << R"({"Friend":"friend-2","Fun":"List","userID":"own-1"})";
    // Each need sends a key of its own beside landNum: grassNum or insectNum with "1", isDrought
    // with "True". The plot number goes out as text.
    QTest::newRow("weed") << FarmRequest::landTend(own, 3, FarmRequest::Need::Weeds, own)
                          << R"({"Fun":"Del","grassNum":"1","landNum":"3","userID":"own-1"})";
    QTest::newRow("insects on a friend's")
        << FarmRequest::landTend(own, 12, FarmRequest::Need::Insects, other)
        << R"({"Friend":"friend-2","Fun":"Del","insectNum":"1","landNum":"12","userID":"own-1"})";
    QTest::newRow("water") << FarmRequest::landTend(own, 4, FarmRequest::Need::Water, own)
                           << R"({"Fun":"Del","isDrought":"True","landNum":"4","userID":"own-1"})";
    QTest::newRow("harvest") << FarmRequest::landHarvest(own, 1, own)
                             << R"({"Fun":"Har","landNum":"1","userID":"own-1"})";
    QTest::newRow("pick at a friend's")
        << FarmRequest::landHarvest(own, 2, other)
        << R"({"Friend":"friend-2","Fun":"Har","landNum":"2","userID":"own-1"})";
    QTest::newRow("clear") << FarmRequest::landClear(own, 7)
                           << R"({"Fun":"Era","landNum":"7","userID":"own-1"})";
    // Buying spells the key "LandNum", unlike the other plot requests.
    QTest::newRow("buy") << FarmRequest::landBuy(own, 11)
                         << R"({"Fun":"Buy","LandNum":"11","userID":"own-1"})";
    // Sowing carries its plots in an array, where landNum is a number and not a text.
    QTest::newRow("sow") << FarmRequest::sow(own, 4, "2")
                         << R"({"UserID":"own-1","data":[{"landNum":4,"seedID":"2"}]})";
    QTest::newRow("decorations") << FarmRequest::decorations(other)
                                 << R"({"Fun":"DecList","UserID":"friend-2"})";
    QTest::newRow("user record") << FarmRequest::userRecord("10001") << R"({"CardNo":"10001","Fun":"sel"})";
}

void TestFarmRecords::requests()
{
    QFETCH(QJsonObject, built);
    QFETCH(QString, expected);
    // Compact JSON with sorted keys: texts and numbers stay apart.
    QCOMPARE(QString::fromUtf8(QJsonDocument(built).toJson(QJsonDocument::Compact)), expected);
}

void TestFarmRecords::gainsNotice_data()
{
    QTest::addColumn<QJsonObject>("before");
    QTest::addColumn<QJsonObject>("after");
    QTest::addColumn<QString>("text");
    const QJsonObject base{{"levels", 2}, {"golds", 100}, {"experience", 40}};
    // `golds` is a QJsonValue so that a row can pass a text such as "110" as well as a number.
    auto with = [&](int levels, QJsonValue golds, int experience) {
        return QJsonObject{{"levels", levels}, {"golds", golds}, {"experience", experience}};
    };
    // The notice names differences, not totals: 150 - 100 is 50 gold and 60 - 40 is 20 experience.
    QTest::newRow("gold and experience")
        << base << with(2, 150, 60) << "恭喜你获得50个金币。\n获得20点经验。";
    QTest::newRow("gold alone") << base << with(2, 130, 40) << "恭喜你获得30个金币。";
    // The line break belongs to the experience part and stays even with no gold line before it.
    QTest::newRow("experience alone starts with a break") << base << with(2, 100, 42) << "\n获得2点经验。";
    QTest::newRow("nothing gained") << base << with(2, 100, 40) << "";
    // A loss is not reported; both differences are -10 here and the text stays empty.
    QTest::newRow("less of both") << base << with(2, 90, 30) << "";
    // A new level changes the wording and leaves experience out, which here drops from 40 to 0.
    // The gold is still a difference, 120 - 100.
    QTest::newRow("level up with gold")
        << base << with(3, 120, 0) << "恭喜你！等级已升级到3级。\n获得20个金币。";
    // At a new level the whole notice hangs on the gold: with none gained, the level is not
    // announced either.
    QTest::newRow("level up without gold") << base << with(3, 100, 0) << "";
    // A lower level silences the notice, although gold rose by 400 and experience by 50.
    QTest::newRow("level down") << base << with(1, 500, 90) << "";
    // Texts are turned into numbers before subtracting, so "110" against "100" gives 10.
    QTest::newRow("numbers as texts") << QJsonObject{{"levels", "2"}, {"golds", "100"}, {"experience", "40"}}
                                      << with(2, "110", 40) << "恭喜你获得10个金币。";
    QTest::newRow("missing counts as 0") << QJsonObject{} << with(0, 5, 0) << "恭喜你获得5个金币。";
}

void TestFarmRecords::gainsNotice()
{
    QFETCH(QJsonObject, before);
    QFETCH(QJsonObject, after);
    QFETCH(QString, text);
    // gainsText is called on the class, so the wording is checked without building the user panel.
    QCOMPARE(UserInfoUI::gainsText(before, after), text);
}

// main.cpp knows the suite by this function alone, so the class can stay local to this file.
std::unique_ptr<QObject> makeFarmRecordTests()
{
    return std::make_unique<TestFarmRecords>();
}

#include "tst_farm_records.moc"
