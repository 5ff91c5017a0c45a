#include "OverlayFixture.h"

#include "overlay/Button.h"
#include "overlay/OverlayLibrary.h"
#include "tool/MusicBox.h"

#include "support/FakeSoundSystem.h"
#include "support/Fakes.h"

#include "engine/anim/Tween.h"
#include "engine/display/ColorMatrixFilter.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/movie/MovieLibrary.h"
#include "engine/movie/MovieRuntime.h"
#include "engine/movie/Timeline.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace engine::display;

namespace {

// A sprite of 200 x 100 at (300, 200) on the overlay.
Sprite *spriteArt(OverlayFixture &f)
{
    auto *art = new Sprite;
    art->addChild(new Quad(200, 100, Qt::red));
    art->setPosition(300, 200);
    f.stage.overlay()->addChild(art);
    return art;
}

// The notice's sure button: a clip with an enabled frame 1 and a grey frame 2.
engine::movie::Timeline *clipArt(OverlayFixture &f)
{
    auto *notice = qobject_cast<Sprite *>(OverlayLibrary::get()->create(QStringLiteral("Notice")));
    f.stage.overlay()->addChild(notice);
    return notice->child<engine::movie::Timeline>(QStringLiteral("fl_sureBtn"));
}

} // namespace

// The press-effect button of the overlay.
class TestButton : public QObject
{
    Q_OBJECT
private slots:
    // "Triggered" comes once, 200 ms after the press ends, whether the pointer is lifted on the
    // art or slides off it first; a release without a press raises nothing.
    void triggeredAfterTheRelease_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<int>("triggers");
        QTest::newRow("press and release") << "tap" << 1;
        QTest::newRow("press and slide off") << "slide off" << 1;
        QTest::newRow("press, slide within, release") << "slide within" << 1;
        QTest::newRow("release alone") << "release" << 0;
    }
    void triggeredAfterTheRelease()
    {
        QFETCH(QString, gesture);
        QFETCH(int, triggers);
        OverlayFixture f;
        Sprite *art = spriteArt(f);
        Button button(art);
        QSignalSpy triggered(&button, &Button::triggered);
        const QPointF centre = f.stage.centreOf(art);
        if (gesture == "release") {
            f.stage.release(centre);
        } else {
            f.stage.press(centre);
            f.advance(0.5); // held down: nothing yet
            QCOMPARE(triggered.count(), 0);
            if (gesture == "slide off")
                f.stage.move(centre + QPointF(400, 0));
            if (gesture == "slide within")
                f.stage.move(centre + QPointF(20, 10));
            f.stage.release(centre + QPointF(gesture == "slide off" ? 400 : 0, 0));
        }
        f.advance(Button::TRIGGER_DELAY - 0.01);
        QCOMPARE(triggered.count(), 0);
        f.advance(0.02);
        QCOMPARE(triggered.count(), triggers);
        f.advance(1);
        QCOMPARE(triggered.count(), triggers);
    }

    // The art shrinks to 0.9 about its middle and springs back to its rest position, which a
    // write of x or y moves, also while the art is down.
    void pressEffect()
    {
        OverlayFixture f;
        Sprite *art = spriteArt(f);
        Button button(art);
        f.stage.press(f.stage.centreOf(art));
        f.advance(Button::PRESS_SECONDS);
        QCOMPARE(art->scaleX(), Button::PRESSED_SCALE);
        QCOMPARE(art->x(), 300 + 0.05 * 200);
        QCOMPARE(art->y(), 200 + 0.05 * 100);
        button.setX(50);
        f.stage.release(QPointF(400, 250));
        f.advance(Button::PRESS_SECONDS);
        QCOMPARE(art->scaleX(), 1.0);
        QCOMPARE(art->x(), 50.0);
        QCOMPARE(art->y(), 200.0);
    }

    // A press plays the button sound and stops every running tween of the app where it stands.
    void pressPlaysTheSoundAndStopsEveryTween()
    {
        OverlayFixture f;
        Sprite *art = spriteArt(f);
        Button button(art);
        Quad other(10, 10);
        engine::anim::Tweener::to(&other, 1.0, {{"x", 100}});
        f.advance(0.5);
        qxtest::fakeSound().clearPlayed();
        f.stage.press(f.stage.centreOf(art));
        f.advance(1);
        QCOMPARE(other.x(), 50.0);
        QCOMPARE(qxtest::fakeSound().played().size(), 1);
        QVERIFY(qxtest::fakeSound().played().first().source.endsWith(MusicBox::BTN_SOUND));
        QCOMPARE(qxtest::fakeSound().played().first().volume, MusicBox::MAX_VOLUME);
    }

    // Disabled, a sprite greys and a clip past frame 1 shows frame 2; neither takes touches.
    void enabledForms_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<int>("frameBefore");
        QTest::addColumn<bool>("greyWhenDisabled");
        QTest::addColumn<int>("frameWhenDisabled");
        QTest::addColumn<int>("frameWhenEnabled");
        QTest::newRow("sprite") << "sprite" << 0 << true << 0 << 0;
        QTest::newRow("clip on frame 1") << "clip" << 1 << true << 1 << 1;
        QTest::newRow("clip on frame 2") << "clip" << 2 << false << 2 << 1;
    }
    void enabledForms()
    {
        QFETCH(QString, art);
        QFETCH(int, frameBefore);
        QFETCH(bool, greyWhenDisabled);
        QFETCH(int, frameWhenDisabled);
        QFETCH(int, frameWhenEnabled);
        OverlayFixture f;
        engine::movie::Timeline *clip = art == "clip" ? clipArt(f) : nullptr;
        DisplayObject *assets = clip ? static_cast<DisplayObject *>(clip) : spriteArt(f);
        Button button(assets);
        if (clip) {
            QCOMPARE(clip->currentFrame(), 1);
            clip->gotoAndStop(frameBefore);
        }
        QVERIFY(button.enabled());
        button.setEnabled(false);
        QVERIFY(!button.enabled());
        QCOMPARE(bool(qobject_cast<ColorMatrixFilter *>(assets->filter())), greyWhenDisabled);
        if (clip)
            QCOMPARE(clip->currentFrame(), frameWhenDisabled);
        QSignalSpy triggered(&button, &Button::triggered);
        f.click(assets);
        QCOMPARE(triggered.count(), 0);

        button.setEnabled(true);
        QVERIFY(button.enabled());
        QVERIFY(!assets->filter());
        if (clip)
            QCOMPARE(clip->currentFrame(), frameWhenEnabled);
        f.click(assets);
        QCOMPARE(triggered.count(), 1);
    }

    // The grey is the art's luminance in each colour row, its alpha kept.
    void greyIsLuminance()
    {
        std::unique_ptr<ColorMatrixFilter> grey(Button::makeGreyFilter(nullptr));
        const QRgb out = ColorMatrixFilter::transform(grey->matrix(), qRgba(255, 0, 0, 128));
        QCOMPARE(qRed(out), qRound(0.3 * 255));
        QCOMPARE(qGreen(out), qRound(0.3 * 255));
        QCOMPARE(qBlue(out), qRound(0.3 * 255));
        QCOMPARE(qAlpha(out), 128);
    }

    // The pending "Triggered" belongs to the button: destroyed in between, nothing comes.
    void destroyCancelsThePendingTrigger()
    {
        OverlayFixture f;
        Sprite *art = spriteArt(f);
        auto *button = new Button(art);
        button->setEnabled(false);
        button->setEnabled(true);
        int triggered = 0;
        QObject::connect(button, &Button::triggered, [&] { ++triggered; });
        f.stage.tap(art);
        button->destroy();
        QVERIFY(art->filters().isEmpty());
        f.advance(1);
        f.stage.tap(art);
        f.advance(1);
        QCOMPARE(triggered, 0);
        QCOMPARE(art->parentSprite(), f.stage.overlay()); // the art stays where it is
        delete button;
    }
};

std::unique_ptr<QObject> makeTestButton()
{
    return std::make_unique<TestButton>();
}

#include "tst_button.moc"
