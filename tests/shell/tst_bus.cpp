/*
 * Tests the event bus and the shared state kept in Global's static members. The first tests
 * register listeners under a name with an owner object, dispatch to that name and compare what was
 * heard, covering refusal, removal, nesting and the death of an owner. Another raises ObjEvent on
 * a display object and on the bus to show that both carry the payload alike. The last one moves
 * the fields off their start values, calls reset and checks them again, which matters because
 * every test here relies on reset for a fresh start.
 */
#include "Global.h"
#include "MEvent/Mode.h"

#include "support/SuiteRunner.h"

#include "engine/assets/AssetBuilder.h"
#include "engine/display/BlurFilter.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/Texture.h"

#include <QApplication>
#include <QImage>
#include <QJsonArray>
#include <QTest>

// The hub's bus: one listener per name, synchronous and nested dispatch.
class TestBus : public QObject
{
    Q_OBJECT
private slots:
    // The state is static and outlives a test, while listeners capture locals of the test by
    // reference, so it is reset on both sides of each test.
    void init() { Global::reset(); }
    void cleanup() { Global::reset(); }

    void secondListenerIsRefusedWithADebugLine()
    {
        QObject first, second;
        QStringList heard;
        QVERIFY(Global::addEventListener("focusOut", &first,
                                         [&](const ObjEvent &e) { heard << "first:" + e.obj.toString(); }));
        // Must be set up before the call that logs; QTest fails the test if this exact message
        // never comes.
        QTest::ignoreMessage(QtDebugMsg, "已经拥有该侦听:focusOut");
        QVERIFY(!Global::addEventListener("focusOut", &second, [&](const ObjEvent &) { heard << "second"; }));
        Global::dispatchEvent("focusOut", QStringLiteral("abc"));
        QCOMPARE(heard, QStringList{"first:abc"});

        // The second screen hears nothing until the first removes itself; then it registers anew.
        Global::removeEventListener("focusOut", &second);
        Global::dispatchEvent("focusOut", QStringLiteral("x"));
        // The entries are "first:abc" and "first:x": naming an owner that does not hold the
        // listener removed nothing.
        QCOMPARE(heard.size(), 2);
        Global::removeEventListener("focusOut", &first);
        QVERIFY(Global::addEventListener("focusOut", &second, [&](const ObjEvent &) { heard << "second"; }));
        Global::dispatchEvent("focusOut");
        QCOMPARE(heard.last(), QStringLiteral("second"));
    }

    // An event nobody listens for is gone: no other name's listener hears it, and a listener
    // registered afterwards does not receive it late.
    void dispatchWithoutListenerDoesNothing()
    {
        QObject other, late;
        QStringList heard;
        Global::addEventListener("somebody", &other, [&](const ObjEvent &e) { heard << e.type(); });
        Global::dispatchEvent("nobody", 5);
        QVERIFY(heard.isEmpty());
        Global::addEventListener("nobody", &late, [&](const ObjEvent &e) { heard << e.obj.toString(); });
        // A bus that queued events would deliver the 5 here, to the listener added after it was
        // sent.
        QCoreApplication::processEvents();
        QVERIFY(heard.isEmpty());
        Global::dispatchEvent("nobody", 6);
        QCOMPARE(heard, QStringList{"6"});
    }

    void constantAndTextReachTheSameListener()
    {
        QObject owner;
        int count = 0;
        Global::addEventListener(Mode::CHANGE_MODE, &owner, [&](const ObjEvent &e) {
            // A failed QCOMPARE leaves only this lambda, before the increment, so the count below
            // would be off too.
            QCOMPARE(e.type(), QStringLiteral("changeMode"));
            ++count;
        });
        Global::dispatchEvent("changeMode");
        Global::dispatchEvent(Mode::CHANGE_MODE);
        QCOMPARE(count, 2);
        // The press-effect buttons' "Triggered" is not the platform's "triggered".
        QVERIFY(Mode::TRIGGERED != QStringLiteral("triggered"));
    }

    void nestedDispatchRunsBeforeTheOuterReturns()
    {
        QObject a, b;
        QStringList order;
        Global::addEventListener("outer", &a, [&](const ObjEvent &) {
            order << "outer begins";
            // Runs the other listener to its end before the next line, so its entry lands between
            // the two outer ones.
            Global::dispatchEvent("inner", 1);
            order << "outer ends";
        });
        Global::addEventListener("inner", &b,
                                 [&](const ObjEvent &e) { order << "inner " + e.obj.toString(); });
        Global::dispatchEvent("outer");
        QCOMPARE(order, (QStringList{"outer begins", "inner 1", "outer ends"}));
    }

    void listenerMayRemoveItselfAndAnotherTakeTheNameWhileRunning()
    {
        QObject a, b;
        QStringList heard;
        Global::addEventListener("once", &a, [&](const ObjEvent &e) {
            heard << "a " + e.obj.toString();
            // From here on the handler is no longer registered yet still reads its captures, so
            // its closure has to stay alive until it returns.
            Global::removeEventListener("once", &a);
            Global::addEventListener("once", &b, [&](const ObjEvent &) { heard << "b"; });
        });
        Global::dispatchEvent("once", 1);
        Global::dispatchEvent("once", 2);
        // The first dispatch reached only a, though b took the name during it; b hears the second
        // one.
        QCOMPARE(heard, (QStringList{"a 1", "b"}));
    }

    void destroyedOwnerFreesTheName()
    {
        int heard = 0;
        {
            QObject screen;
            // The listener is not removed by hand; the owner's destruction at the end of the block
            // is what ends the registration. Without that, the later dispatch would still raise
            // the count.
            Global::addEventListener("getFriends", &screen, [&](const ObjEvent &) { ++heard; });
        }
        Global::dispatchEvent("getFriends");
        QCOMPARE(heard, 0);
        QObject next;
        QVERIFY(Global::addEventListener("getFriends", &next, [&](const ObjEvent &) { ++heard; }));
        Global::dispatchEvent("getFriends");
        QCOMPARE(heard, 1);
    }

    void objEventIsRaisedOnDisplayObjects()
    {
        // Panels raise their events on themselves ("SENDPHOTO", "close"); the payload travels with
        // the display tree's event and the event stays on the object it was raised on.
        engine::display::Sprite parent;
        auto *panel = new engine::display::Sprite;
        parent.addChild(panel);
        QVariant got;
        bool sawObjEvent = false;
        int parentHeard = 0;
        panel->addEventListener("SENDPHOTO", [&](engine::display::Event &e) {
            // The result is checked for null before the payload is read, and sawObjEvent records
            // which case it was.
            const ObjEvent *oe = ObjEvent::from(e);
            sawObjEvent = oe != nullptr;
            got = oe ? oe->obj : QVariant();
            QCOMPARE(e.data(), got);
            QCOMPARE(e.target(), static_cast<engine::display::DisplayObject *>(panel));
        });
        parent.addEventListener("SENDPHOTO", [&](engine::display::Event &) { ++parentHeard; });
        ObjEvent event("SENDPHOTO", QStringLiteral("bitmap"));
        // Not bubbling is why the parent's listener, registered under the same name, stays at
        // zero.
        QVERIFY(!event.bubbles());
        panel->dispatchEvent(event);
        QVERIFY(sawObjEvent);
        QCOMPARE(got.toString(), QStringLiteral("bitmap"));
        QCOMPARE(parentHeard, 0);

        // The bus hands its listeners the same kind of event.
        QObject owner;
        Global::addEventListener("close", &owner, [&](const ObjEvent &e) {
            // Reading through the base reference shows that type and data need no knowledge of
            // ObjEvent.
            const engine::display::Event &base = e;
            QCOMPARE(base.type(), QStringLiteral("close"));
            QCOMPARE(base.data().toInt(), 7);
        });
        Global::dispatchEvent("close", 7);
    }

    void resetGivesEveryFieldItsStartValue()
    {
        // Every field away from its start value ...
        engine::assets::AssetBuilder builder(QJsonObject{}, nullptr);
        // Walks pointers to the static fields so that each can be assigned in turn; the loop after
        // the reset repeats the list, and a new field belongs in both.
        for (auto *field :
             {&Global::UI_SWF, &Global::LOGIN_SWF, &Global::MENU_SWF, &Global::SET_SWF, &Global::FRIEND_SWF,
              &Global::COACH_SWF, &Global::PRACTICE_SWF, &Global::STUDYANALYSIS_SWF, &Global::FARM_SWF})
            *field = &builder;
        QObject box, overlay;
        Global::notice = &box;
        Global::loading = &overlay;
        engine::display::Stage stage(QSize(64, 32));
        Global::stage = &stage;
        Global::UI_SCALE = 0.5;
        Global::TS_GAP = 2;
        Global::fontName = "宋体";
        Global::andVersionNum = Global::iosVersionNum = "9";
        Global::andAppID = Global::iosAppID = "1";
        // The start value is remembered instead of written out; init has just reset Global, so
        // this is the value expected again after the reset below.
        const QString updateUrl = Global::updateUrl;
        Global::updateUrl = "https://elsewhere.test/a.apk?id=1";
        Global::isIOS = true;
        Global::isActivte = false;
        Global::currModel = "menu";
        Global::cardNo = "10001";
        Global::userinfo = QJsonObject{{"a", 1}};
        Global::config = QJsonObject{{"tipContent", "t"}};
        Global::is_init = true;
        Global::pk_parent = "p-1";
        Global::renderTexture = engine::display::Texture::fromImage(QImage(4, 4, QImage::Format_ARGB32));
        Global::isGuidance = true;
        Global::msgArr = QJsonArray{1};
        Global::onlineArr = QJsonArray{2};
        QObject o;
        Global::addEventListener("x", &o, [](const ObjEvent &) {});
        Global::noticeHandlers().sureNoticeHandler = [](const QVariantList &) {};
        Global::noticeHandlers().sureNoticeParams = {1};
        Global::noticeHandlers().closeNoticeHandler = [] {};
        engine::display::Sprite popupParent;
        Global::set_blackFilter(&popupParent, true);
        engine::display::Sprite root;
        Global::set_blurFilter(&root, true);
        // Kept so that the shared filter can still be inspected after the reset, without asking
        // root for it again.
        auto *blur = qobject_cast<engine::display::BlurFilter *>(root.filter());
        QVERIFY(blur);

        // The builder, stage, boxes and sprites are locals still alive at this point, so reset
        // works with valid pointers.
        Global::reset();

        // ... and back.
        for (auto *field :
             {&Global::UI_SWF, &Global::LOGIN_SWF, &Global::MENU_SWF, &Global::SET_SWF, &Global::FRIEND_SWF,
              &Global::COACH_SWF, &Global::PRACTICE_SWF, &Global::STUDYANALYSIS_SWF, &Global::FARM_SWF})
            QVERIFY(field->isNull());
        QVERIFY(!Global::notice);
        QVERIFY(!Global::loading);
        QVERIFY(!Global::stage);
        // The start value is NaN, which is unequal even to itself, so it is tested with qIsNaN
        // instead of ==.
        QVERIFY(qIsNaN(Global::UI_SCALE));
        QCOMPARE(Global::TS_GAP, 1.0);
        QCOMPARE(Global::fontName, QStringLiteral("黑体"));
        QCOMPARE(Global::andVersionNum, QStringLiteral("0.0.4.8"));
        QCOMPARE(Global::iosVersionNum, QStringLiteral("0.0.4.8"));
        QCOMPARE(Global::andAppID, QStringLiteral("38"));
        QCOMPARE(Global::iosAppID, QStringLiteral("38"));
        QCOMPARE(Global::updateUrl, updateUrl);
        QVERIFY(!Global::isIOS);
        QVERIFY(Global::isActivte);
        QVERIFY(Global::currModel.isEmpty());
        QVERIFY(Global::cardNo.isEmpty());
        QVERIFY(!Global::userinfo);
        QVERIFY(!Global::config);
        QVERIFY(!Global::is_init);
        QVERIFY(Global::pk_parent.isEmpty());
        QVERIFY(!Global::renderTexture);
        QVERIFY(!Global::isGuidance);
        QVERIFY(Global::msgArr.isEmpty());
        QVERIFY(Global::onlineArr.isEmpty());
        QVERIFY(!Global::gevent().hasEventListener("x"));
        QVERIFY(!Global::noticeHandlers().sureNoticeHandler);
        QVERIFY(Global::noticeHandlers().sureNoticeParams.isEmpty());
        QVERIFY(!Global::noticeHandlers().closeNoticeHandler);
        QVERIFY(!Global::overlayBackend());
        // The private state: no current black rectangle, the shared blur at rest.
        QCOMPARE(blur->blurX(), 0.0);
        // The test has not gone back to an event loop, so objects waiting for deferred deletion
        // are destroyed by hand before the children are counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(popupParent.numChildren(), 0);
        engine::display::Sprite other;
        // A close with nothing open must change nothing. A current rectangle left over from before
        // the reset could still play a part in this call.
        Global::set_blackFilter(&other, false);
        QCOMPARE(other.numChildren(), 0);
    }
};

QX_TEST_MAIN(QApplication, TestBus)
#include "tst_bus.moc"
