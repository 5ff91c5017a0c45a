/*
 * Tests the overlays and filters that Global puts on display objects, plus the fitting of a
 * full-screen image and delayed removal. The usual pattern is to switch an effect on, look at the
 * children, filter and input flags, then switch it off and expect the old state. The last two
 * tests build more around them: a device service and a stage, or a clock and a main juggler.
 */
#include "Global.h"
#include "tool/AdaptiveImg.h"

#include "support/SuiteRunner.h"

#include "engine/anim/Clock.h"
#include "engine/anim/Juggler.h"
#include "engine/device/Device.h"
#include "engine/display/BlurFilter.h"
#include "engine/display/ColorMatrixFilter.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/services/Services.h"

#include <QApplication>
#include <QTest>

#include <memory>

using namespace engine::display;

// The hub's overlay filters.
class TestFilters : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { Global::reset(); }

    void blackFilterPairsUp()
    {
        Sprite parent;
        parent.addChild(new Quad(200, 100));
        Global::set_blackFilter(&parent, true, 0.7);
        QCOMPARE(parent.numChildren(), 2);
        auto *rect = qobject_cast<Quad *>(parent.getChildAt(1));
        QVERIFY(rect);
        QCOMPARE(rect->alpha(), 0.7);
        QCOMPARE(rect->width(), 200.0);
        QCOMPARE(rect->height(), 100.0);
        // Position and pivot are both half of 200 by 100, so the pivot's offset cancels out and
        // the rectangle covers the container's content from (0,0) to (200,100).
        QCOMPARE(QPointF(rect->x(), rect->y()), QPointF(100, 50));
        QCOMPARE(QPointF(rect->pivotX(), rect->pivotY()), QPointF(100, 50));
        QCOMPARE(rect->color(), QColor(Qt::black));

        // A close on a container that does not hold the rectangle changes nothing.
        Sprite other;
        Global::set_blackFilter(&other, false);
        QCOMPARE(parent.numChildren(), 2);

        Global::set_blackFilter(&parent, false);
        QCOMPARE(parent.numChildren(), 1);
        Global::set_blackFilter(&parent, false);
        QCOMPARE(parent.numChildren(), 1);
    }

    void secondPopupOverTheFirstGetsItsOwnRectangle()
    {
        Sprite menu;
        menu.addChild(new Quad(200, 100));
        Global::set_blackFilter(&menu, true);      // the coach popup
        Global::set_blackFilter(&menu, true, 0.7); // the settings popup over it
        QCOMPARE(menu.numChildren(), 3);
        Global::set_blackFilter(&menu, false);
        QCOMPARE(menu.numChildren(), 2);
        // The close took the newer rectangle with 0.7; what is left is the first, opened with the
        // default of 0.5.
        QCOMPARE(menu.getChildAt(1)->alpha(), 0.5);
        Global::set_blackFilter(&menu, false);
        QCOMPARE(menu.numChildren(), 1);

        // Rectangles on different containers pair up with their own closes.
        Sprite analysis;
        Global::set_blackFilter(&menu, true);
        Global::set_blackFilter(&analysis, true);
        // The menu's rectangle goes although the one on analysis was opened later, so the
        // container decides before the order does.
        Global::set_blackFilter(&menu, false);
        QCOMPARE(menu.numChildren(), 1);
        QCOMPARE(analysis.numChildren(), 1);
        Global::set_blackFilter(&analysis, false);
        QCOMPARE(analysis.numChildren(), 0);
    }

    void blurLocksAndUnlocks()
    {
        Sprite root;
        Global::set_blurFilter(&root, true);
        QVERIFY(!root.touchable());
        // The pointer is kept because the filter is taken off below and its blur is still read
        // afterwards, which works only as long as switching off does not delete it.
        auto *blur = qobject_cast<BlurFilter *>(root.filter());
        QVERIFY(blur);
        QCOMPARE(blur->blurX(), 1.0);
        Global::set_blurFilter(&root, false);
        QVERIFY(root.touchable());
        QVERIFY(!root.filter());
        QCOMPARE(blur->blurX(), 0.0);
        // The shared filter outlives the objects it was put on.
        {
            Sprite gone;
            Global::set_blurFilter(&gone, true);
        }
        Global::set_blurFilter(&root, true);
        QVERIFY(root.filter());
        Global::set_blurFilter(&root, false);
    }

    void overlayBlurKeepsChildrenInput()
    {
        Sprite box;
        auto *child = new Quad(50, 50);
        box.addChild(child);
        Global::set_blurFilter1(&box, true);
        QCOMPARE(box.filters().size(), 1);
        QCOMPARE(qobject_cast<BlurFilter *>(box.filters().first())->blurX(), 5.0);
        QVERIFY(!box.mouseEnabled());
        QVERIFY(box.mouseChildren());
        QVERIFY(child->mouseEnabled());
        // The point lies inside the 50 by 50 child, so the child is hit even though the box itself
        // takes no mouse input.
        QCOMPARE(box.hitTest({10, 10}), child);
        Global::set_blurFilter1(&box, false);
        QVERIFY(box.filters().isEmpty());
        QVERIFY(box.mouseEnabled());
    }

    void greyFilter()
    {
        Sprite avatar;
        Global::set_grayFilter(&avatar);
        auto *grey = qobject_cast<ColorMatrixFilter *>(avatar.filter());
        QVERIFY(grey);
        QCOMPARE(grey->saturation(), -1.0);
        Global::set_grayFilter(&avatar, false);
        QVERIFY(!avatar.filter());
    }

    void fullImgOnTheGpuStage()
    {
        const engine::services::Services::Scope services;
        engine::services::Services::setDevice(std::make_unique<engine::device::Device>());
        Stage stage(QSize(1024, 768));
        Global::stage = &stage;
        QCOMPARE(stage.gpuSize(), QSizeF(1024, 768));
        auto *skin = new Quad(1000, 500);
        stage.gpuRoot()->addChild(skin);
        AdaptiveImg::FULL_IMG(skin);
        // The skin fills the stage without distortion: the factors are 1024/1000 = 1.024 and
        // 768/500 = 1.536, and the larger wins, giving 1536 by 768. The 512 of extra width hangs
        // over evenly, 256 on each side.
        QCOMPARE(QSizeF(skin->width(), skin->height()), QSizeF(1536, 768));
        QCOMPARE(QPointF(skin->x(), skin->y()), QPointF(512, 384));
        QCOMPARE(QPointF(skin->pivotX(), skin->pivotY()), QPointF(500, 250));
        QCOMPARE(stage.gpuRoot()->bounds(nullptr).center(), QPointF(512, 384));
        // The stage is a local and cleanup runs only after it is gone, so the global pointer is
        // cleared here.
        Global::stage = nullptr;
    }

    void delayRemoveWaitsOneFrame()
    {
        engine::anim::Clock clock;
        engine::anim::Juggler juggler(&clock);
        engine::anim::Juggler::setMain(&juggler);
        Sprite parent;
        QPointer<Sprite> screen = new Sprite;
        parent.addChild(screen);
        Global::delayRemove(screen);
        QCOMPARE(parent.numChildren(), 1);
        // One frame at 60 per second is enough to trigger the removal; until then the child stays
        // in place.
        clock.advance(1.0 / 60);
        QCOMPARE(parent.numChildren(), 0);
        // Leaving the parent and being destroyed are two steps; flushing deferred deletes
        // completes the second, and the QPointer then turns null by itself.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!screen);
        engine::anim::Juggler::setMain(nullptr);
    }
};

QX_TEST_MAIN(QApplication, TestFilters)
#include "tst_filters.moc"
