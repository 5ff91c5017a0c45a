#include "Global.h"
#include "MEvent/Mode.h"

#include <QTest>

// The hub's bus: one listener per name, synchronous and nested dispatch.
class TestBus : public QObject
{
    Q_OBJECT
private slots:
    void init() { Global::reset(); }
    void cleanup() { Global::reset(); }

    void secondListenerIsRefusedWithADebugLine()
    {
        QObject first, second;
        QStringList heard;
        QVERIFY(Global::addEventListener("focusOut", &first,
                                         [&](const ObjEvent &e) { heard << "first:" + e.obj.toString(); }));
        QTest::ignoreMessage(QtDebugMsg, "已经拥有该侦听:focusOut");
        QVERIFY(!Global::addEventListener("focusOut", &second, [&](const ObjEvent &) { heard << "second"; }));
        Global::dispatchEvent("focusOut", QStringLiteral("abc"));
        QCOMPARE(heard, QStringList{"first:abc"});

        // The second screen hears nothing until the first removes itself; then it registers anew.
        Global::removeEventListener("focusOut", &second);
        Global::dispatchEvent("focusOut", QStringLiteral("x"));
        QCOMPARE(heard.size(), 2);
        Global::removeEventListener("focusOut", &first);
        QVERIFY(Global::addEventListener("focusOut", &second, [&](const ObjEvent &) { heard << "second"; }));
        Global::dispatchEvent("focusOut");
        QCOMPARE(heard.last(), QStringLiteral("second"));
    }

    void dispatchWithoutListenerDoesNothing()
    {
        Global::dispatchEvent("nobody", 5);
        QVERIFY(!Global::gevent().hasEventListener("nobody"));
    }

    void constantAndTextReachTheSameListener()
    {
        QObject owner;
        int count = 0;
        Global::addEventListener(Mode::CHANGE_MODE, &owner, [&](const ObjEvent &e) {
            QCOMPARE(e.type, QStringLiteral("changeMode"));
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
            Global::removeEventListener("once", &a);
            Global::addEventListener("once", &b, [&](const ObjEvent &) { heard << "b"; });
        });
        Global::dispatchEvent("once", 1);
        Global::dispatchEvent("once", 2);
        QCOMPARE(heard, (QStringList{"a 1", "b"}));
    }

    void destroyedOwnerFreesTheName()
    {
        int heard = 0;
        {
            QObject screen;
            Global::addEventListener("getFriends", &screen, [&](const ObjEvent &) { ++heard; });
        }
        Global::dispatchEvent("getFriends");
        QCOMPARE(heard, 0);
        QObject next;
        QVERIFY(Global::addEventListener("getFriends", &next, [&](const ObjEvent &) { ++heard; }));
        Global::dispatchEvent("getFriends");
        QCOMPARE(heard, 1);
    }

    void resetGivesStartValues()
    {
        Global::currModel = "menu";
        Global::is_init = true;
        Global::userinfo = QJsonObject{{"a", 1}};
        QObject o;
        Global::addEventListener("x", &o, [](const ObjEvent &) {});
        Global::reset();
        QVERIFY(Global::currModel.isEmpty());
        QVERIFY(!Global::is_init);
        QVERIFY(!Global::userinfo);
        QVERIFY(!Global::gevent().hasEventListener("x"));
        QVERIFY(qIsNaN(Global::UI_SCALE));
        QCOMPARE(Global::TS_GAP, 1.0);
        QCOMPARE(Global::fontName, QStringLiteral("黑体"));
        QCOMPARE(Global::andVersionNum, QStringLiteral("0.0.4.8"));
        QCOMPARE(Global::iosAppID, QStringLiteral("38"));
        QVERIFY(Global::isActivte);
        QVERIFY(!Global::isIOS);
    }
};

QTEST_GUILESS_MAIN(TestBus)
#include "tst_bus.moc"
