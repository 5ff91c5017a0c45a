/*
 * Drives a SceneBoxUI through the farm fixture and checks what it shows, what it asks the shop
 * page for and which events it raises. Each test calls build() for a fresh fixture, layer and
 * scene, and cleanup() takes them down again. The tests move time with advance() and give the
 * replies with answer(), so they can look at the scene between the user change, the delayed
 * request and the reply. The events named in listen() are read back with raised().
 */
#include "FarmFixture.h"

#include "Global.h"
#include "game/farm/FarmGlobal.h"
#include "game/farm/UI/LandManageUI.h"
#include "game/farm/UI/SceneBoxUI.h"
#include "game/farm/UI/icos/ICOID.h"
#include "game/farm/events/UIEvent.h"

#include "engine/display/MovieClip.h"

#include <QTest>

#include <memory>

using namespace farmtest;

namespace {
const QString kOwn = QStringLiteral("own-1");
const QString kShop = QStringLiteral("ShopInfo.aspx");
} // namespace

// The farmyard: its fit, its buildings dressed by "DecList", and its doors.
class TestScene : public QObject
{
    Q_OBJECT

    std::unique_ptr<FarmFixture> f;
    engine::display::Sprite *layer = nullptr;
    SceneBoxUI *scene = nullptr;

    void build()
    {
        f = std::make_unique<FarmFixture>();
        QVERIFY(f->loadPack());
        FarmGlobal::currentUser = kOwn;
        // Starting from zero makes the comparison in coversTheStage() mean something: a scale left
        // by an earlier test cannot pass for the one this scene works out.
        FarmGlobal::scale = 0;
        layer = new engine::display::Sprite;
        f->stage().gpu()->addChild(layer);
        scene = new SceneBoxUI(layer);
        f->listen({UIEvent::UPDATE_FRIENDLIST, UIEvent::DATA});
    }
    // The current frame of each building in the order of SceneBoxUI::kBuildings. The expected
    // lists below rely on that order, so changing it there shifts every column here.
    QList<int> frames() const
    {
        QList<int> out;
        for (const QString &name : SceneBoxUI::kBuildings)
            out << scene->building(name)->currentFrame();
        return out;
    }

private slots:
    // Qt Test calls this after each test and each data row, also after a failed one. The scene
    // goes first because its layer hangs on the fixture's stage; it is null when the test
    // destroyed it itself.
    void cleanup()
    {
        if (scene)
            scene->destroy();
        scene = nullptr;
        f.reset();
    }

    void coversTheStage()
    {
        build();
        engine::display::Sprite *bg = scene->background();
        QCOMPARE(FarmGlobal::scale, bg->scaleX());
        const QRectF shown = bg->bounds(nullptr);
        // Overshoot is allowed and a gap is not: the background may start left of or above zero,
        // but must reach 1920 by 960.
        QVERIFY(shown.left() <= 0 && shown.top() <= 0);
        QVERIFY(shown.right() >= 1920 && shown.bottom() >= 960);
        QCOMPARE(scene->lanManage()->parentSprite(), bg);
        QCOMPARE(scene->lanManage()->name(), QStringLiteral("lanManage"));
        QCOMPARE(QPointF(scene->lanManage()->x(), scene->lanManage()->y()), QPointF(800, 414));
        for (const QString &name : SceneBoxUI::kBuildings)
            QVERIFY2(scene->building(name), qPrintable(name));
        QCOMPARE(frames(), (QList<int>{0, 0, 0, 0, 0}));
    }

    // Frames of fence, parterre, Warehouse, home and shop after each answer.
    void decorations_data()
    {
        // In these rows decoType "1" to "5" picks the building in list order and Id picks its
        // frame. So Id 2 with decoType 1 puts the fence on frame 2, and Id 5 with decoType 3 puts
        // the Warehouse on frame 1, which gives 2, 0, 1, 0, 0.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("2 and 5 in use")
            << R"([{"Id":"2","decoType":"1","Status":"1"},{"Id":"5","decoType":"3","Status":"1"}])"
            << QList<int>{2, 0, 1, 0, 0};
        QTest::newRow("Status 0") << R"([{"Id":"6","decoType":"4","Status":"0"}])"
                                  << QList<int>{0, 0, 0, 0, 0};
        QTest::newRow("id 9") << R"([{"Id":"9","decoType":"5","Status":"1"}])" << QList<int>{0, 0, 0, 0, 0};
        QTest::newRow("two for one building: the later")
            << R"([{"Id":"3","decoType":"2","Status":"1"},{"Id":"4","decoType":"2","Status":"1"}])"
            << QList<int>{0, 1, 0, 0, 0};
        // The three numeric rows differ on purpose: a number works like a string for Status and
        // Id, but a numeric decoType matches no building and home stays on frame 0.
        QTest::newRow("numeric Status")
            << R"([{"Id":"7","decoType":"5","Status":1}])" << QList<int>{0, 0, 0, 0, 1};
        QTest::newRow("numeric decoType")
            << R"([{"Id":"6","decoType":4,"Status":"1"}])" << QList<int>{0, 0, 0, 0, 0};
        QTest::newRow("numeric id") << R"([{"Id":6,"decoType":"4","Status":"1"}])"
                                    << QList<int>{0, 0, 0, 1, 0};
        // The fence's second look on the two-look warehouse: a frame it does not have.
        QTest::newRow("a frame the building lacks")
            << R"([{"Id":"2","decoType":"3","Status":"1"}])" << QList<int>{0, 0, 0, 0, 0};
        QTest::newRow("no list") << "" << QList<int>{0, 0, 0, 0, 0};
    }
    void decorations()
    {
        QFETCH(QString, answer);
        QFETCH(QList<int>, expected);
        build();
        scene->building("home")->gotoAndStop(1); // from the farm shown before
        Global::dispatchEvent(UIEvent::SCENE_BOX_USER_CHANGE, kOwn);
        // The request waits about 0.2 s: nothing is sent at 0.19 s, and one request is out at 0.21
        // s. Until then the old look of home stays.
        f->advance(0.19);
        QCOMPARE(f->records(kShop).size(), 0);
        QCOMPARE(scene->building("home")->currentFrame(), 1);
        f->advance(0.02);
        QCOMPARE(f->records(kShop).size(), 1);
        QCOMPARE(f->records(kShop).first(), (QJsonObject{{"Fun", "DecList"}, {"UserID", kOwn}}));
        // Sending the request already puts the buildings back to frame 0, so a reply that names
        // none of them leaves the plain farm and not the one shown before.
        QCOMPARE(frames(), (QList<int>{0, 0, 0, 0, 0}));
        // An empty row becomes an object without "DecorateList", which still raises
        // UPDATE_FRIENDLIST once. A reply with no body at all is the case of
        // emptyAnswerEndsTheChain().
        QVERIFY(f->answer(kShop, answer.isEmpty() ? QStringLiteral("{}")
                                                  : QStringLiteral(R"({"DecorateList":%1})").arg(answer)));
        QCOMPARE(frames(), expected);
        QCOMPARE(f->raised(UIEvent::UPDATE_FRIENDLIST).size(), 1);
    }

    void emptyAnswerEndsTheChain()
    {
        build();
        Global::dispatchEvent(UIEvent::SCENE_BOX_USER_CHANGE, kOwn);
        f->advance(0.3);
        QVERIFY(f->answer(kShop, QString()));
        QVERIFY(f->raised(UIEvent::UPDATE_FRIENDLIST).isEmpty());
    }

    void destroyCancelsTheWaitingLoad()
    {
        build();
        Global::dispatchEvent(UIEvent::SCENE_BOX_USER_CHANGE, kOwn);
        f->advance(0.1);
        scene->destroy();
        // Keeps cleanup() from destroying the scene a second time.
        scene = nullptr;
        f->advance(1);
        QCOMPARE(f->records(kShop).size(), 0);
        QVERIFY(!Global::gevent().hasEventListener(UIEvent::SCENE_BOX_USER_CHANGE));
    }

    // The warehouse and the shop are doors; the background's own art closes the info box.
    void taps()
    {
        build();
        Global::dispatchEvent(UIEvent::LAND_USER_CHANGE, kOwn);
        QVERIFY(f->answer("LandInfo.aspx", list({crop(1, kOwn, "2", 4, 100)})));
        LandManageUI *lands = scene->lanManage();
        f->tapPlot(lands->lands().first());
        QVERIFY(lands->infoBox()->visible());
        // Points are given in the building's own coordinates and converted, so they still hit when
        // the background's scale or position changes.
        f->tapAt(scene->building("fence")->localToGlobal(QPointF(12, 190))); // a post of the fence
        QVERIFY(lands->infoBox()->visible());
        f->tapAt(scene->building("Warehouse")->localToGlobal(QPointF(150, 200)));
        QCOMPARE(f->raised(UIEvent::DATA).last().obj.toString(), ICOID::WARE_HOUSE);
        QVERIFY(lands->infoBox()->visible());
        f->tapAt(scene->building("shop")->localToGlobal(QPointF(145, 200)));
        QCOMPARE(f->raised(UIEvent::DATA).last().obj.toString(), ICOID::STORE);
        // Two in all, one for each door, so the tap on the fence raised nothing.
        QCOMPARE(f->raised(UIEvent::DATA).size(), 2);
        // The info box's own art closes it too.
        f->tapAt(lands->infoBox()->localToGlobal(QPointF(60, 30)));
        QVERIFY(!lands->infoBox()->visible());
        f->tapPlot(lands->lands().first());
        QVERIFY(lands->infoBox()->visible());
        f->tapAt(QPointF(1800, 900)); // the meadow
        QVERIFY(!lands->infoBox()->visible());
        // Still two: the taps that close the box and the one that opens it again raise no DATA.
        QCOMPARE(f->raised(UIEvent::DATA).size(), 2);
    }
};

std::unique_ptr<QObject> makeSceneTests()
{
    return std::make_unique<TestScene>();
}

#include "tst_scene.moc"
