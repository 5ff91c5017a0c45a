/*
 * Opens the two overlay panels on a simulated 1920 by 960 stage and checks their geometry, their
 * events and what they leave behind. The camera tests steer a fake camera and gather what the
 * panel reports in a shared list, where an invalid value means that no picture was taken. The
 * viewer tests hand over plain pictures of chosen sizes and measure the box in its parent's
 * coordinates. Each test builds its own panel and has to destroy it before the fixture goes.
 */
#include "StudyCircleFixture.h"

#include "MEvent/Mode.h"
#include "MEvent/ObjEvent.h"
#include "overlay/PicturePanel.h"
#include "overlay/VideoPanel.h"

#include "support/FakeMediaDevices.h"

#include "engine/device/Device.h"
#include "engine/device/Lifecycle.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/services/Services.h"

#include <QTest>

#include <numbers>

using engine::media::Permission;

namespace {

QImage picture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    return image;
}

} // namespace

// The camera panel and the picture viewer on the overlay.
class TestPanels : public QObject
{
    Q_OBJECT

    std::unique_ptr<StudyCircleFixture> f;
    // Holds the data of each SENDPHOTO event in order of arrival; the size counts the events and
    // isValid() tells whether one carried a picture.
    QList<QVariant> photos;

    // The listener is attached before the panel is shown, so an event sent during opening would be
    // counted too. The caller ends the panel with destroy().
    VideoPanel *video()
    {
        auto *panel = new VideoPanel;
        panel->addEventListener(VideoPanel::SENDPHOTO,
                                [this](engine::display::Event &e) { photos << e.data(); });
        panel->showOn(f->stage.overlay());
        return panel;
    }
    PicturePanel *viewer(const QImage &source)
    {
        auto *panel = new PicturePanel;
        panel->showOn(f->stage.overlay());
        panel->setSource(source);
        return panel;
    }
    // Bounds taken in the parent's space include the box's scale and rotation, so a quarter turn
    // swaps the measured width and height.
    static QSizeF shown(const PicturePanel *p)
    {
        return p->picBox()->bounds(p->picBox()->parentSprite()).size();
    }

private slots:
    // Qt Test runs this before each test and each data row on the same object, so the list must be
    // emptied or counts would carry over.
    void init()
    {
        f = std::make_unique<StudyCircleFixture>();
        photos.clear();
    }
    void cleanup() { f.reset(); }

    void cameraPanelLayout()
    {
        // The frame has to be in place before the panel opens, because showing the panel already
        // starts the camera.
        qxtest::fakeCamera().frameOnStart = picture(640, 480);
        VideoPanel *p = video();
        QCOMPARE(p->bg()->width(), 1920.0);
        QCOMPARE(p->bg()->height(), 960.0);
        QCOMPARE(p->closeBtn()->x() + p->closeBtn()->width(), 1920.0);
        QCOMPARE(p->closeBtn()->y(), 0.0);
        QCOMPARE(p->cutBtn()->x(), 960.0);
        QCOMPARE(p->cutBtn()->y(), 960.0 - p->cutBtn()->height() / 2);
        QVERIFY(!p->bar()->visible());
        QCOMPARE(p->bar()->y() + p->bar()->height(), 960.0);
        // The live view: 0.7 of the background, the holder centred, the camera asked for that size at 60.
        const QRectF holder = p->videoHolder()->bounds(p->videoHolder()->parentSprite());
        // 1920 * 0.7 = 1344 and 960 * 0.7 = 672; the 640 by 480 frame has no influence on it.
        QCOMPARE(holder.size(), QSizeF(1344, 672));
        QCOMPARE(holder.center(), QPointF(960, 480));
        QCOMPARE(qxtest::fakeCamera().startedSize, QSize(1344, 672));
        QCOMPARE(qxtest::fakeCamera().startedFps, 60);
        p->destroy();
    }

    // The picture is two pixels narrower than the holder; again goes back to the live view.
    void shutterAgainAndSend()
    {
        qxtest::fakeCamera().frameOnStart = picture(640, 480);
        VideoPanel *p = video();
        const double holderWidth = p->videoHolder()->width();
        p->cut();
        // The captured picture takes its size from the holder and not from the camera's frame: a
        // holder 1344 wide gives 1342.
        QCOMPARE(p->captured().width(), int(holderWidth) - 2);
        QCOMPARE(p->captured().height(), int(p->videoHolder()->height()));
        QVERIFY(p->bar()->visible());
        QVERIFY(!p->cutBtn()->visible());
        QVERIFY(!p->videoView());
        QVERIFY(!qxtest::fakeCamera().isActive());
        p->again();
        QVERIFY(!p->bar()->visible());
        QVERIFY(p->cutBtn()->visible());
        QVERIFY(p->videoView());
        // One start came from opening the panel, the second from again(); cut() had stopped the
        // camera in between.
        QCOMPARE(qxtest::fakeCamera().starts, 2);
        p->cut();
        p->send();
        QCOMPARE(photos.size(), 1);
        QCOMPARE(photos.first().value<QImage>().width(), int(holderWidth) - 2);
        p->destroy();
    }

    // close() reports an empty result but does not take the panel down: it still listens to the
    // lifecycle, so going to the background adds a second empty event.
    void closeAndBackgroundSendNothing()
    {
        VideoPanel *p = video();
        p->close();
        engine::services::Services::device().lifecycle()->raiseDeactivate();
        QCOMPARE(photos.size(), 2);
        QVERIFY(!photos.at(0).isValid());
        QVERIFY(!photos.at(1).isValid());
        p->destroy();
    }

    // Undetermined permission makes the panel ask, and the scripted refusal arrives with the pump.
    // The notice then appears and the camera is never started, yet close() still reports its one
    // empty result.
    void refusedOrMissingCamera()
    {
        auto &camera = qxtest::fakeCamera();
        camera.setPermission(Permission::Undetermined);
        camera.answer = Permission::Refused;
        VideoPanel *p = video();
        f->pump();
        QCOMPARE(f->overlay.noticeTexts(), QStringList{"相机不可用！"});
        QCOMPARE(camera.starts, 0);
        p->close();
        QCOMPARE(photos.size(), 1);
        p->destroy();

        camera.available = false;
        VideoPanel *none = video();
        // The single request is the first panel's. Opening one with no camera present asks for
        // nothing more, but it still has its view and can be closed normally.
        QCOMPARE(camera.permissionRequests, 1);
        QVERIFY(none->videoView());
        none->close();
        QCOMPARE(photos.size(), 2);
        none->destroy();
    }

    void viewerFits_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSizeF>("fitted");
        QTest::newRow("smaller: its own size") << QSize(400, 300) << QSizeF(400, 300);
        QTest::newRow("taller: the height") << QSize(480, 1920) << QSizeF(240, 960);
        QTest::newRow("wider: the width") << QSize(3840, 960) << QSizeF(1920, 480);
        // The height rule scales by 960 / 1500 = 0.64 to 2560 by 960; that is still too wide, so
        // 1920 / 2560 = 0.75 brings it to 1920 by 720. Small pictures are not enlarged.
        QTest::newRow("both: height first, then width") << QSize(4000, 1500) << QSizeF(1920, 720);
    }
    void viewerFits()
    {
        QFETCH(QSize, size);
        QFETCH(QSizeF, fitted);
        PicturePanel *p = viewer(picture(size.width(), size.height()));
        const QRectF box = p->picBox()->bounds(p->picBox()->parentSprite());
        QCOMPARE(box.size(), fitted);
        QCOMPARE(box.center(), QPointF(960, 480));
        QCOMPARE(p->bg()->width(), 1920.0);
        QCOMPARE(p->closeBtn()->x() + p->closeBtn()->width(), 1920.0);
        QCOMPARE(p->rotateBtn()->x(), 960.0);
        p->destroy();
    }

    // Upright, 3000 by 800 is limited by the width: a scale of 0.64 gives 1920 by 512. After one
    // turn it stands 3000 high, so the scale becomes 0.32 and the box 256 by 960.
    void fourTurnsComeBackUpright()
    {
        PicturePanel *p = viewer(picture(3000, 800));
        const QSizeF first = shown(p);
        p->rotate();
        // Turned, the tall picture is fitted to the height.
        QCOMPARE(shown(p).height(), 960.0);
        for (int i = 0; i < 3; ++i)
            p->rotate();
        QCOMPARE(shown(p), first);
        // A full round has to end near 0 and not at 360 degrees; the tolerance takes up rounding.
        QVERIFY(qAbs(p->picBox()->rotation()) < 1e-9);
        p->destroy();
    }

    // The larger of the two factors is applied to both axes and multiplies the current scale: 1.5,
    // then 1.5 * 2.0 = 3.0, then 3.0 * 0.5 = 1.5.
    void pinchTakesTheLargerFactor()
    {
        PicturePanel *p = viewer(picture(400, 300));
        p->zoom(1.2, 1.5);
        QCOMPARE(p->picBox()->scaleY(), 1.5);
        QCOMPARE(p->picBox()->scaleX(), 1.5);
        p->zoom(2.0, 1.1);
        QCOMPARE(p->picBox()->scaleX(), 3.0);
        QCOMPARE(p->picBox()->scaleY(), 3.0);
        // A pinch on the stage in gesture mode reaches it; turning loses the zoom.
        QVERIFY(f->stage.stage()->gestureMode());
        f->stage.stage()->injectZoom(QPointF(960, 480), 0.5, 0.5);
        QCOMPARE(p->picBox()->scaleX(), 1.5);
        p->rotate();
        QCOMPARE(p->picBox()->scaleX(), 1.0);
        p->destroy();
    }

    void dragMovesTheBox()
    {
        PicturePanel *p = viewer(picture(400, 300));
        // The press hits the box at its own position, the stage's centre, so the box's coordinates
        // equal the pointer's during the drag. After the release a move must no longer shift it.
        f->stage.press(QPointF(960, 480));
        f->stage.move(QPointF(1000, 500));
        QCOMPARE(QPointF(p->picBox()->x(), p->picBox()->y()), QPointF(1000, 500));
        f->stage.release(QPointF(1000, 500));
        f->stage.move(QPointF(1100, 600));
        QCOMPARE(QPointF(p->picBox()->x(), p->picBox()->y()), QPointF(1000, 500));
        p->destroy();
    }

    // "close" is heard while the viewer is whole; afterwards the stage is as it was and the screens
    // under it take their touches.
    void closeComesFirstAndTouchesGoOn()
    {
        // The quad lies at the origin, so a tap at (100, 100) falls inside it once nothing covers
        // it.
        auto *below = new engine::display::Quad(200, 200);
        f->stage.gpu()->addChild(below);
        int touches = 0;
        below->addEventListener(engine::display::TouchEvent::Touch,
                                [&](engine::display::Event &) { ++touches; });
        QPointer<PicturePanel> p = viewer(picture(400, 300));
        bool wholeWhenClosed = false;
        // Looks at the viewer from inside the event, when its picture and its parent must both
        // still be there.
        p->addEventListener(Mode::CLOSE, [&](engine::display::Event &) {
            wholeWhenClosed = p->picture() && p->parentSprite();
        });
        f->stage.tap(QPointF(100, 100));
        QCOMPARE(touches, 0); // the viewer covers the stage
        p->destroy();
        QVERIFY(wholeWhenClosed);
        QVERIFY(!f->stage.stage()->gestureMode());
        // Deletion is deferred, and no event loop runs here to carry it out, so it is flushed by
        // hand before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(p.isNull());
        f->stage.tap(QPointF(100, 100));
        // One tap counts twice, for the press and the release.
        QCOMPARE(touches, 2);
    }
};

// Lets the suite runner create the tests without seeing the class, which is declared in this
// source file; that is also why the moc output is included at the end.
std::unique_ptr<QObject> makePanelTests()
{
    return std::make_unique<TestPanels>();
}
#include "tst_panels.moc"
