#include "FrameFixture.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "comp/Menu.h"
#include "game/farm/FarmMain.h"
#include "game/farm/UI/icos/ICOID.h"
#include "game/farm/events/UIEvent.h"
#include "overlay/Button.h"
#include "overlay/MediaClass.h"
#include "tool/MusicBox.h"

#include "support/FakeSoundSystem.h"
#include "support/Fakes.h"

#include "engine/assets/AssetBuilder.h"
#include "engine/display/Stage.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QPointer>
#include <QTest>

#include <memory>

namespace {

int clicks()
{
    int n = 0;
    for (const auto &p : qxtest::fakeSound().played())
        n += p.source.endsWith(MusicBox::BTN_SOUND) ? 1 : 0;
    return n;
}

// Lets deleteLater() happen, as the event loop does between frames.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// The app's own screens through the mode switch, on the build's packs: the farm from its pack on
// the GPU layer, the media classroom on top of the overlay; each one's exit leads back to the
// menu, and nothing of it is left.
class TestAppScreens : public QObject
{
    Q_OBJECT
private slots:
    void farm()
    {
        FrameFixture f;
        f.useAppScreens();
        // A configuration already held, as at a later showing of the login screen: it fetches
        // nothing from a server that is not there.
        Global::config = QJsonObject{{"tipContent", "请登陆！"}};
        f.start();
        f.switchTo(Mode::FARM);
        QPointer<FarmMain> farm = qobject_cast<FarmMain *>(f.loading()->screen());
        QVERIFY(farm);
        QCOMPARE(farm->parentSprite(), f.loading());
        QVERIFY(Global::FARM_SWF);
        QCOMPARE(Global::FARM_SWF->packName(), QStringLiteral("farm"));
        QVERIFY(farm->scene());
        QVERIFY(farm->scene()->numChildren() > 0);
        QVERIFY(f.stage.gpu()->touchable());
        f.advance(2); // the opening zoom

        QPointer<engine::assets::AssetBuilder> pack = Global::FARM_SWF;
        Global::dispatchEvent(UIEvent::DATA, ICOID::EXIT); // the exit icon
        QCOMPARE(Global::currModel, Mode::MENU);
        QVERIFY(!Global::FARM_SWF); // the farm disposed its own pack
        QVERIFY(!pack || pack->isDisposed());
        f.waitForPacks();
        f.advance(AppLoading::BUILD_DELAY);
        flushDeletes();
        QVERIFY(!farm);
        QVERIFY(!pack);
        QVERIFY(qobject_cast<Menu *>(f.loading()->screen()));
    }

    void mediaClass()
    {
        FrameFixture f;
        f.useAppScreens();
        // A configuration already held, as at a later showing of the login screen: it fetches
        // nothing from a server that is not there.
        Global::config = QJsonObject{{"tipContent", "请登陆！"}};
        f.start();
        f.switchTo(Mode::MEDIACLASS);
        QPointer<MediaClass> room = qobject_cast<MediaClass *>(f.loading()->screen());
        QVERIFY(room);
        QCOMPARE(room->parentSprite(), f.stage.overlay());
        QCOMPARE(f.stage.overlay()->getChildAt(f.stage.overlay()->numChildren() - 1), room.data());
        QVERIFY(!f.stage.gpu()->touchable());
        f.advance(1.5); // the entry tween, then the catalogue
        QCOMPARE(room->catalog()->parentSprite(), room.data());
        room->closePanel(room->catalog());

        const int before = clicks();
        f.stage.tap(room->exitButton()->assets());
        QCOMPARE(clicks(), before + 1);
        QCOMPARE(Global::currModel, Mode::MEDIACLASS);
        f.advance(Button::TRIGGER_DELAY);
        QCOMPARE(Global::currModel, Mode::MENU);
        f.waitForPacks();
        f.advance(AppLoading::BUILD_DELAY);
        flushDeletes();
        QVERIFY(!room);
        QVERIFY(qobject_cast<Menu *>(f.loading()->screen()));
        QVERIFY(f.stage.gpu()->touchable());
        for (engine::display::DisplayObject *child : f.stage.overlay()->children())
            QVERIFY(!qobject_cast<MediaClass *>(child));
    }
};

std::unique_ptr<QObject> makeTestAppScreens()
{
    return std::make_unique<TestAppScreens>();
}

#include "tst_appscreens.moc"
