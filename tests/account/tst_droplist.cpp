/*
 * Drives a DropList on the fixture's stage with simulated touches and checks what it shows,
 * reports and takes away. QTest calls init() before each test and each data row, so every case
 * starts with a new fixture and an empty `chosen`. open() puts a list on the stage, collects its
 * GET_DATA payloads in `chosen` and moves time past the opening slide. Closing has two stages:
 * isOpen() turns false at once, but the list leaves its parent only when the slide ends, so the
 * tests advance time before they check the parent or delete the list.
 */
#include "AccountFixture.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "MEvent/ObjEvent.h"
#include "display/DropList.h"

#include "support/SuiteRunner.h"

#include "engine/display/Button.h"
#include "engine/display/Quad.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using engine::display::Sprite;
using engine::display::TextField;

// The pick list: its sheet, its rows and its tap rule.
class TestDropList : public QObject
{
    Q_OBJECT

    std::unique_ptr<AccountFixture> f;
    QStringList chosen;

    // Names count from 1 while rows count from 0: entries(3) yields 第1项 to 第3项, and row 1 shows
    // 第2项. Zero gives an empty array.
    static QJsonArray entries(int n)
    {
        QJsonArray out;
        for (int i = 0; i < n; ++i)
            out.append(QJsonObject{{"name", QStringLiteral("第%1项").arg(i + 1)}});
        return out;
    }
    DropList *open(int n)
    {
        auto *list = new DropList;
        // The listener is added before initList() so that no choice is missed. A failing QVERIFY
        // returns from the lambda only, so the test itself runs on with the failure recorded.
        list->addEventListener(Mode::GET_DATA, [this](engine::display::Event &e) {
            chosen << ObjEvent::from(e)->obj.toString();
            QVERIFY(!e.bubbles());
        });
        f->stage.gpu()->addChild(list);
        list->initList(entries(n));
        f->advance(DropList::SLIDE_SECONDS);
        return list;
    }
    static TextField *text(Sprite *row) { return row->child<TextField>("item_text"); }

private slots:
    void init()
    {
        f = std::make_unique<AccountFixture>();
        chosen.clear();
    }
    void cleanup() { f.reset(); }

    void theSheetSpansTheStageAndHoldsEightRows_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<double>("panel");
        // The panel grows with its rows up to eight: three rows of 50 make 150, while twenty would
        // need 1000 and are held at 8 × 50 = 400.
        QTest::newRow("3 entries") << 3 << 150.0;
        QTest::newRow("20 entries scroll") << 20 << 400.0;
    }
    void theSheetSpansTheStageAndHoldsEightRows()
    {
        QFETCH(int, entries);
        QFETCH(double, panel);
        DropList *list = open(entries);
        QVERIFY(list->isOpen());
        QCOMPARE(list->rows().size(), entries);
        QCOMPARE(list->panel()->viewportSize().height(), panel);
        QCOMPARE(list->dropBg()->height(), panel + list->dropBar()->height());
        const double stageWidth = Global::stage->gpuSize().width();
        // The sheet is drawn at 0.8, so its content must be wider than the stage to span it: 1000
        // units inside show as 800 outside.
        QCOMPARE(list->panel()->viewportSize().width(), stageWidth / 0.8);
        QCOMPARE(list->sheet()->scaleX(), 0.8);
        // The sheet stands on the stage's bottom edge; the catcher covers the stage beneath it.
        QCOMPARE(list->sheet()->y() + list->sheet()->height(), Global::stage->gpuSize().height());
        QCOMPARE(list->catcher()->width(), stageWidth);
        for (int i = 0; i < entries; ++i) {
            QCOMPARE(list->rows().at(i)->y(), i * DropList::ITEM_HEIGHT);
            QCOMPARE(list->rows().at(i)->name(), QString::number(i));
            QCOMPARE(text(list->rows().at(i))->text(), QStringLiteral("第%1项").arg(i + 1));
        }
        // Opening again starts at the top.
        list->panel()->scrollTo(0, list->panel()->maxVerticalScrollPosition());
        // The local `entries` hides the member function, hence `this->`. After twenty rows, twelve
        // follow, which still overflow the panel, so the zero position comes from the reopening
        // and not from a list too short to scroll.
        list->initList(entries > 8 ? this->entries(12) : this->entries(2));
        QCOMPARE(list->panel()->verticalScrollPosition(), 0.0);
    }

    void aTapCountsOnlyWhereTheTouchBegan_data()
    {
        QTest::addColumn<QPointF>("moved");
        QTest::addColumn<QStringList>("data");
        QTest::newRow("in place") << QPointF(0, 0) << QStringList{"第2项"};
        // The offset is added to the press point, with y growing downwards. Two units down still
        // count, while one unit sideways or two up cancel the tap.
        QTest::newRow("ending a little lower") << QPointF(0, 2) << QStringList{"第2项"};
        QTest::newRow("one unit aside") << QPointF(1, 0) << QStringList{};
        QTest::newRow("ending higher") << QPointF(0, -2) << QStringList{};
    }
    void aTapCountsOnlyWhereTheTouchBegan()
    {
        QFETCH(QPointF, moved);
        QFETCH(QStringList, data);
        DropList *list = open(3);
        Sprite *row = list->rows().at(1);
        const QPointF at = f->stage.centreOf(text(row));
        f->stage.press(at);
        QVERIFY(row->getChildByName("itembg1")->visible());
        f->stage.move(at + moved);
        f->stage.release(at + moved);
        QCOMPARE(chosen, data);
        // The pressed background goes away on release whether or not the tap counted.
        QVERIFY(!row->getChildByName("itembg1")->visible());
        QCOMPARE(list->isOpen(), data.isEmpty());
        if (!data.isEmpty()) {
            f->advance(DropList::SLIDE_SECONDS);
            QVERIFY(!list->parentSprite());
            delete list;
        }
    }

    void theBarAndTheOutsideClose_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("closes");
        QTest::newRow("the bar beside the hide button") << "bar" << false;
        QTest::newRow("the hide button") << "hide" << true;
        QTest::newRow("outside the sheet") << "outside" << true;
    }
    void theBarAndTheOutsideClose()
    {
        QFETCH(QString, where);
        QFETCH(bool, closes);
        DropList *list = open(3);
        // x = 20 lies on the bar but away from the hide button, at the height of the bar's centre.
        if (where == "bar")
            f->stage.tap(QPointF(20, f->stage.centreOf(list->dropBar()).y()));
        else if (where == "hide")
            f->tap(list->hideBtn());
        else
            f->stage.tap(QPointF(40, 40));
        QVERIFY(chosen.isEmpty());
        QCOMPARE(list->isOpen(), !closes);
        if (closes) {
            // The catcher is off the stage before the slide has run; the list itself follows at
            // its end.
            QVERIFY(!list->catcher()->parentSprite());
            f->advance(DropList::SLIDE_SECONDS);
            QVERIFY(!list->parentSprite());
            QVERIFY(list->rows().isEmpty());
            delete list;
        }
    }

    void openingAgainWhileItSlidesDown()
    {
        DropList *list = open(3);
        list->hideList();
        // The list is reopened halfway down. The full slide time that follows also covers the
        // moment when the first slide would have ended, so a leftover end handler would show up as
        // a missing parent.
        f->advance(DropList::SLIDE_SECONDS / 2);
        list->initList(entries(5));
        f->advance(DropList::SLIDE_SECONDS);
        QVERIFY(list->isOpen());
        QCOMPARE(list->parentSprite(), f->stage.gpu());
        QCOMPARE(list->rows().size(), 5);
    }

    void anEmptyListOpensNothingAndDestroyIsSafe()
    {
        auto *list = new DropList;
        list->destroy(); // never on a stage: nothing to release
        delete list;
        list = new DropList;
        f->stage.gpu()->addChild(list);
        list->initList({});
        QVERIFY(!list->isOpen());
        QVERIFY(!list->sheet());
        list->initList(entries(3));
        // destroy() comes while the closing slide is still due to finish.
        list->hideList();
        list->destroy();
        f->advance(DropList::SLIDE_SECONDS);
        // The end of the slide does nothing after destroy: the list stays on its parent.
        QCOMPARE(list->parentSprite(), f->stage.gpu());
        QVERIFY(!list->sheet() || list->sheet()->isDisposed());
    }
};

std::unique_ptr<QObject> makeDropListTests()
{
    return std::make_unique<TestDropList>();
}

#include "tst_droplist.moc"
