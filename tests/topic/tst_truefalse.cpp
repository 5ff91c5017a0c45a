#include "TopicFixture.h"

#include "display/topic/TFNG.h"
#include "display/topic/TFNGItem.h"

#include "engine/display/TextField.h"

#include <QTest>

using namespace topic;

// True/false questions on real toggles, tapped.
class TestTrueFalse : public QObject
{
    Q_OBJECT
private slots:
    void togglesAlternate_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QList<int>>("taps"); // touches per statement
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("codes");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<bool>("right");
        QTest::newRow("one statement, one touch: 对") << "1" << QList<int>{1} << "对"
                                                      << "1" << true << true;
        QTest::newRow("two touches: 错") << "1" << QList<int>{2} << "错"
                                         << "0" << true << false;
        QTest::newRow("three touches: 对 again") << "1" << QList<int>{3} << "对"
                                                 << "1" << true << true;
        QTest::newRow("1 and 0: one touch, then two") << "1|qxanswer|0" << QList<int>{1, 2} << "对,错"
                                                      << "1,0" << true << true;
        QTest::newRow("three statements, the second untouched")
            << "1|qxanswer|0|qxanswer|1" << QList<int>{1, 0, 1} << "对,该题没有作答,对"
            << "1,2,1" << false << false;
        QTest::newRow("a part other than 0 or 1 is never matched") << "T" << QList<int>{1} << "对"
                                                                   << "1" << true << false;
    }
    void togglesAlternate()
    {
        QFETCH(QString, key);
        QFETCH(QList<int>, taps);
        QFETCH(QString, value);
        QFETCH(QString, codes);
        QFETCH(bool, answered);
        QFETCH(bool, right);
        TopicFixture f;
        auto *tfng = qobject_cast<TFNG *>(f.show("tfng", key));
        QVERIFY(tfng);
        QCOMPARE(tfng->itemArr().size(), taps.size());
        for (int i = 0; i < taps.size(); ++i) {
            TFNGItem *item = tfng->itemArr().at(i);
            QVERIFY(!item->right()->visible() && !item->wrong()->visible());
            for (int n = 0; n < taps.at(i); ++n)
                f.stage->tap(item);
            if (taps.at(i) > 0) {
                QCOMPARE(item->right()->visible(), item->TOF());
                QCOMPARE(item->wrong()->visible(), !item->TOF());
            }
        }
        QCOMPARE(tfng->value(), value);
        QCOMPARE(tfng->codeText(), codes);
        QCOMPARE(tfng->isAnswer(), answered);
        QCOMPARE(tfng->isRight(), right);
    }

    void layoutAndReadableKey()
    {
        TopicFixture f;
        auto *tfng = qobject_cast<TFNG *>(f.show("tfng", "1|qxanswer|0|qxanswer|1"));
        QCOMPARE(tfng->key(), QStringLiteral("1.对    2.错    3.对    "));
        const QList<TFNGItem *> items = tfng->itemArr();
        QCOMPARE(items.at(0)->idTxt()->text(), QStringLiteral("1、"));
        // Two to a row.
        QCOMPARE(items.at(1)->y(), items.at(0)->y());
        QCOMPARE(items.at(1)->x(), items.at(0)->width() + 20);
        QCOMPARE(items.at(2)->x(), 0.0);
        QCOMPARE(items.at(2)->y(), items.at(0)->height() + 10);
    }

    void restoreStops_data()
    {
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("value");
        QTest::newRow("对 and 错") << "对,错,对"
                                   << "对,错,对";
        QTest::newRow("a first unanswered entry changes nothing") << "该题没有作答,错,对"
                                                                  << "该题没有作答,该题没有作答,该题没有作答";
        QTest::newRow("restoring stops at an unanswered entry") << "错,该题没有作答,对"
                                                                << "错,该题没有作答,该题没有作答";
        QTest::newRow("an empty entry is skipped") << "对,,错"
                                                   << "对,该题没有作答,错";
        QTest::newRow("any other entry is false") << "yes"
                                                  << "错,该题没有作答,该题没有作答";
    }
    void restoreStops()
    {
        QFETCH(QString, kept);
        QFETCH(QString, value);
        TopicFixture f;
        auto *tfng = qobject_cast<TFNG *>(f.show("tfng", "1|qxanswer|0|qxanswer|1"));
        tfng->setValue(kept);
        QCOMPARE(tfng->value(), value);
    }

    void lockedTogglesIgnoreTouches()
    {
        TopicFixture f;
        auto *tfng = qobject_cast<TFNG *>(f.show("tfng", "1|qxanswer|0"));
        tfng->setValue("对");
        tfng->setDisabled(true);
        for (TFNGItem *item : tfng->itemArr())
            f.stage->tap(item);
        QCOMPARE(tfng->value(), QStringLiteral("对,该题没有作答"));
        QCOMPARE(tfng->filter(), tfng->grayscaleFilter);
        tfng->destroy();
        QVERIFY(tfng->itemArr().isEmpty());
    }
};

std::unique_ptr<QObject> makeTrueFalseTests()
{
    return std::make_unique<TestTrueFalse>();
}

#include "tst_truefalse.moc"
