/*
 * Plays clips made of solid textures on the fixture's manual clock, so the expected frame follows
 * from arithmetic: elapsed seconds times 10, then wrapped or held at the end. Each clip hangs in
 * the fixture's GPU root before time is advanced. The last test leaves the clock alone and checks
 * drawing, bounds and touches for a clip that also has a child.
 */
#include "tst_movieclip.h"

#include "Helpers.h"

#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "support/StageFixture.h"

#include <QTest>

using namespace engine::display;

namespace {
// Each texture is one unit wider than the one before (10, 11, 12 and so on), so a clip's width
// alone tells which frame it shows.
QList<TexturePtr> frames(int n)
{
    QList<TexturePtr> out;
    for (int i = 0; i < n; ++i)
        out.append(solidTexture(10 + i, 10, QColor(i * 40, 0, 0)));
    return out;
}
} // namespace

void TestMovieClip::framesAdvance_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<bool>("loop");
    QTest::addColumn<int>("frame");
    // Four frames at 10 per second.
    QTest::newRow("start") << 0.0 << true << 0;
    QTest::newRow("inside frame 0") << 0.05 << true << 0;
    QTest::newRow("frame 2") << 0.25 << true << 2;
    QTest::newRow("last frame") << 0.35 << true << 3;
    // Four frames last 0.4 s, so 0.45 s is 0.05 s into the second round and 0.65 s is 0.25 s into
    // it, which is frame 2.
    QTest::newRow("loops") << 0.45 << true << 0;
    QTest::newRow("second loop") << 0.65 << true << 2;
    QTest::newRow("no loop stays on the last") << 0.65 << false << 3;
}

void TestMovieClip::framesAdvance()
{
    QFETCH(double, seconds);
    QFETCH(bool, loop);
    QFETCH(int, frame);
    qxtest::StageFixture f;
    // Kept here so that the texture the clip shows can be compared with the very one handed in.
    const QList<TexturePtr> textures = frames(4);
    auto *clip = new MovieClip(textures, 10);
    clip->setLoop(loop);
    f.gpu()->addChild(clip);
    QCOMPARE(clip->numFrames(), 4);
    clip->play();
    f.advance(seconds);
    QCOMPARE(clip->currentFrame(), frame);
    QCOMPARE(clip->texture(), textures.at(frame));
    QCOMPARE(clip->width(), 10.0 + frame); // the size follows the frame's texture
}

void TestMovieClip::completeWithoutLoop()
{
    qxtest::StageFixture f;
    auto *clip = new MovieClip(frames(3), 10);
    clip->setLoop(false);
    f.gpu()->addChild(clip);
    int completed = 0;
    clip->addEventListener(MovieClip::Complete, [&](Event &) { ++completed; });
    clip->play();
    // Three frames last 0.3 s: 0.25 s is short of the end, 0.35 s is past it, and the further
    // second must not report completion again.
    f.advance(0.25);
    QCOMPARE(completed, 0);
    f.advance(0.1);
    QCOMPARE(completed, 1);
    QVERIFY(!clip->isPlaying());
    f.advance(1);
    QCOMPARE(completed, 1);
    QCOMPARE(clip->currentFrame(), 2);
}

void TestMovieClip::stoppedClipHoldsItsFrame()
{
    qxtest::StageFixture f;
    auto *clip = new MovieClip(frames(4), 10);
    f.gpu()->addChild(clip);
    clip->setCurrentFrame(3); // as avatars do: frame min(id, 3)
    f.advance(1);
    QCOMPARE(clip->currentFrame(), 3);
    // An index past the end is held at the last frame: 9 becomes 3.
    clip->setCurrentFrame(9);
    QCOMPARE(clip->currentFrame(), 3);
    clip->play();
    f.advance(0.15);
    QCOMPARE(clip->currentFrame(), 0); // 0.3 + 0.15 wraps to frame 0
    clip->stop();
    QCOMPARE(clip->currentFrame(), 0);
    f.advance(1);
    QCOMPARE(clip->currentFrame(), 0);
    // Destroying a playing clip leaves nothing behind on the juggler.
    clip->play();
    // The clip is deleted without stop(), so the next advance would reach a dead object if the
    // clock still knew it.
    delete clip;
    f.advance(1);
}

void TestMovieClip::labelsNameFrames()
{
    qxtest::StageFixture f;
    auto *clip = new MovieClip(frames(6), 10);
    f.gpu()->addChild(clip);
    clip->setLabel("seed", 0);
    clip->setLabel("leaves", 2);
    clip->setLabel("ripe", 4);
    QCOMPARE(clip->labels(), (QStringList{"seed", "leaves", "ripe"}));
    QVERIFY(clip->gotoAndStop(QStringLiteral("ripe")));
    QCOMPARE(clip->currentFrame(), 4);
    QCOMPARE(clip->currentLabel(), QString("ripe"));
    clip->gotoAndStop(3); // between labels: the nearest before it
    QCOMPARE(clip->currentLabel(), QString("leaves"));
    // An unknown label returns false and changes nothing: the clip stays stopped on frame 3.
    QVERIFY(!clip->gotoAndPlay(QStringLiteral("gone")));
    QVERIFY(!clip->isPlaying());
    QCOMPARE(clip->currentFrame(), 3);
    QVERIFY(clip->gotoAndPlay(QStringLiteral("leaves")));
    QVERIFY(clip->isPlaying());
    // Frame 2 starts at 0.2 s; 0.15 s more gives 0.35 s and so frame 3.
    f.advance(0.15);
    QCOMPARE(clip->currentFrame(), 3);
    clip->setLabel("leaves", 5); // a name stands for one frame
    QCOMPARE(clip->frameOfLabel("leaves"), 5);
    QCOMPARE(clip->labels().size(), 3);
}

void TestMovieClip::childrenDrawAboveTheFrame()
{
    qxtest::StageFixture f({200, 200});
    auto *clip = new MovieClip({solidTexture(40, 40, Qt::red), solidTexture(40, 40, Qt::blue)}, 10);
    clip->setFrameOrigin(QPointF(20, 40)); // the art's bottom middle on the clip's place
    clip->setPosition(100, 100);
    auto *mark = new Quad(10, 10, Qt::green);
    // On the stage the mark covers 95..105 by 80..90, inside the frame's 80..120 by 60..100, so
    // the clip's bounds stay those of the frame.
    mark->setPosition(-5, -20);
    clip->addChild(mark);
    f.gpu()->addChild(clip);
    QCOMPARE(clip->bounds(nullptr), QRectF(80, 60, 40, 40));
    QImage shot = f.render();
    QVERIFY(near(pixel(shot, 85, 65), QColor(Qt::red)));
    QVERIFY(near(pixel(shot, 100, 85), QColor(Qt::green)));
    // A touch on the child finds the child, one on the frame the clip.
    QCOMPARE(f.gpu()->hitTest(QPointF(100, 85)), mark);
    QCOMPARE(f.gpu()->hitTest(QPointF(85, 65)), clip);
    clip->gotoAndStop(1);
    shot = f.render();
    QVERIFY(near(pixel(shot, 85, 65), QColor(Qt::blue)));
    QVERIFY(near(pixel(shot, 100, 85), QColor(Qt::green)));
}
