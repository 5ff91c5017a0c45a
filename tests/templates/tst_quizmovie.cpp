/*
 * Drives the lesson movie side of the quiz template from load to teardown. A lesson is described
 * as JSON, turned into a movie by templatetest::movie, served under one path and opened in a
 * TemplateFixture, which gives the tests a stage and a clock. The tests then tap, drag and advance
 * time, and read the outcome from SwfMoive, its clip and the objects under moviePlan. Serve, open,
 * settle and advance must come in that order, since there is no clip to look at before the load is
 * done.
 */
#include "TemplateTests.h"

#include "support/FakeSoundSystem.h"
#include "support/app/TemplateFixture.h"

#include "templates/quiz/QuizMain.h"
#include "templates/quiz/SwfMoive.h"

#include "engine/movie/Timeline.h"

#include <QJsonArray>
#include <QTest>

using engine::display::DisplayObject;
using qxtest::TemplateFixture;

namespace {

// Used both to serve the movie and in the quiz data. The two must be the same string or the lesson
// does not arrive, which is what failedLoad brings about with another path.
const QString kLesson = QStringLiteral("数学/测试/找规律.swf");

// What a test can vary about the lesson. The defaults give a 100 frame movie that the panel can
// control and that starts playing by itself.
struct LessonShape
{
    int frames = 100;
    double stageW = 960, stageH = 480; // declared
    double artW = 960, artH = 480;     // what the root draws
    // When false the panel hands out no clip (swf() is null): SXSWXL still shows the movie, YWFLFD
    // does not show it at all.
    bool scriptable = true;
    bool timelineFirst = true;
};

// A lesson movie: the clip "mc" (a backdrop, a narration track over its frames) first under the
// root, or a plain picture first when the shape says so.
QByteArray lessonMovie(const LessonShape &s)
{
    const QJsonObject art{
        {"name", "art"},
        {"shape", QJsonArray{QJsonObject{{"rect", QJsonArray{0, 0, s.artW, s.artH}}, {"fill", "#88aacc"}}}}};
    const QJsonObject voice{{"name", "voice"}, {"sound", "voice.wav"}};
    // The narration spans frame 1 to the last, so one sound is playing while the clip runs;
    // disMeStopsEverything counts on exactly 1.
    const QJsonObject clip{
        {"name", "clip"},
        {"frames", s.frames},
        {"children", QJsonArray{QJsonObject{{"symbol", "art"}}}},
        {"sounds", QJsonArray{QJsonObject{{"sound", "voice"}, {"from", 1}, {"to", s.frames}}}}};
    QJsonArray rootChildren{QJsonObject{{"symbol", "clip"}, {"name", "mc"}}};
    // Prepending makes the picture child 0 and moves mc to child 1. The timeline is still in the
    // movie, so a null swf() then shows that the panel looks at the first child only.
    if (!s.timelineFirst)
        rootChildren.prepend(QJsonObject{{"symbol", "art"}});
    const QJsonObject root{{"name", "root"}, {"frames", 1}, {"children", rootChildren}};
    // No frame rate is given here; the waits in the tests count on 24 frames a second.
    return templatetest::movie({{"stage", QJsonArray{s.stageW, s.stageH}},
                                {"scriptable", s.scriptable},
                                {"root", "root"},
                                {"symbols", QJsonArray{art, voice, clip, root}}});
}

// Gives null when the open template is not a QuizMain, so callers wrap it in QVERIFY before they
// use the panel. The 0.05 s after the load is about one frame (0.05 * 24 = 1.2), so tests start
// close to frame 1.
QuizMain *openQuiz(TemplateFixture &f, const QString &code, const LessonShape &shape = {})
{
    f.serve(kLesson, lessonMovie(shape));
    f.open(code, TemplateFixture::quizData(kLesson, {}, QStringLiteral("找规律")));
    f.settle();
    f.advance(0.05);
    return f.as<QuizMain>();
}

SwfMoive *panelOf(TemplateFixture &f)
{
    auto *t = f.as<QuizMain>();
    return t ? t->moviePanel() : nullptr;
}

// A tap at x along the bar (its own space).
void tapBar(TemplateFixture &f, double x)
{
    // Going through localToGlobal keeps x in bar units wherever the template has put the panel, so
    // the same x can be compared with ctX() and put through frameFor.
    f.stage().tap(f.find("moviePlan.timeLine")->localToGlobal(QPointF(x, 0)));
}

// Counts the volume steps s1 to s5 that are fully opaque. One that is still fading stays under
// 0.99 and is not counted, so callers advance 0.6 s first.
int lit(TemplateFixture &f)
{
    int n = 0;
    for (int i = 1; i <= 5; ++i)
        n += f.find(QStringLiteral("moviePlan.sc.s%1").arg(i))->alpha() > 0.99;
    return n;
}

bool visible(TemplateFixture &f, const QString &child)
{
    return f.find("moviePlan." + child)->visible();
}

} // namespace

// Qt Test runs each private slot as a test, and a slot with the _data suffix fills the table for
// the slot of the same name.
class TestQuizMovie : public QObject
{
    Q_OBJECT
private slots:
    // The bar is 307 wide, so the frame is x / 307 * total: 153.5 gives 50, and 0.5 gives 0.16,
    // which is raised to 1 because frames count from 1. At 310 the result is 100.98 and must still
    // be frame 100.
    void frameForBarPosition_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("frame");
        QTest::newRow("middle") << 153.5 << 100 << 50;
        QTest::newRow("start: at least frame 1") << 0.5 << 100 << 1;
        QTest::newRow("left of the bar") << -20.0 << 100 << 1;
        QTest::newRow("end") << 307.0 << 100 << 100;
        QTest::newRow("right of the bar: the last frame") << 310.0 << 100 << 100;
    }
    void frameForBarPosition()
    {
        QFETCH(double, x);
        QFETCH(int, total);
        QFETCH(int, frame);
        QCOMPARE(SwfMoive::frameFor(x, total), frame);
    }

    // How each template takes the lesson in (mask 640 x 340 at (30, 10) of the panel).
    void fitting_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("stageW");
        QTest::addColumn<double>("stageH");
        QTest::addColumn<bool>("scriptable");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QRectF>("place"); // x, y, scaleX, scaleY
        QTest::addColumn<bool>("masked");
        QTest::addColumn<bool>("controlled");
        // Scale 340 / 480 = 0.708 makes the movie 566.7 wide, which fits in 640; the 73.3 left
        // over is halved, so x is 66.7.
        QTest::newRow("math: by height, centred")
            << "SXSWXL" << 800.0 << 480.0 << true << true
            << QRectF(30 + (640 - 800 * 340 / 480.0) / 2, 10, 340 / 480.0, 340 / 480.0) << true << true;
        // By height this one would be 960 * 0.708 = 680 wide, more than 640. The width 646 decides
        // instead: scale 0.673, height 323, and y = 10 + 8.5 + 6 = 24.5.
        QTest::newRow("math: too wide, by width")
            << "SXSWXL" << 960.0 << 480.0 << true << true
            << QRectF(32, 10 + (340 - 323) / 2.0 + 6, 646 / 960.0, 646 / 960.0) << true << true;
        // Scale 335 / 400 = 0.8375 gives a width of 460.6 and x = 119.7. There is no clip to
        // control, but the movie is still masked.
        QTest::newRow("math: older movie, 335 high, uncontrolled")
            << "SXSWXL" << 550.0 << 400.0 << false << true
            << QRectF(30 + (640 - 550 * 335 / 400.0) / 2, 10, 335 / 400.0, 335 / 400.0) << true << false;
        // The scale is fixed, not worked out from the stage: 711 * 0.9 = 639.9 and 378 * 0.9 =
        // 340.2, nearly the mask size, which is why no mask is needed.
        QTest::newRow("tutoring: the corner at 0.9")
            << "YWFLFD" << 711.0 << 378.0 << true << true << QRectF(30, 10, 0.9, 0.9) << false << true;
        QTest::newRow("tutoring: older movie not shown")
            << "YWFLFD" << 550.0 << 400.0 << false << false << QRectF() << false << false;
    }
    void fitting()
    {
        QFETCH(QString, code);
        QFETCH(double, stageW);
        QFETCH(double, stageH);
        QFETCH(bool, scriptable);
        QFETCH(bool, shown);
        QFETCH(QRectF, place);
        QFETCH(bool, masked);
        QFETCH(bool, controlled);
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        LessonShape shape;
        // The drawn size follows the declared one, so the expected place is the same whichever of
        // the two the panel measures.
        shape.stageW = shape.artW = stageW;
        shape.stageH = shape.artH = stageH;
        shape.scriptable = scriptable;
        QVERIFY(openQuiz(f, code, shape));
        SwfMoive *m = panelOf(f);
        QCOMPARE(m->shown() != nullptr, shown);
        QCOMPARE(m->swf() != nullptr, controlled);
        // A movie that is not shown must not be heard either.
        if (!shown) {
            QCOMPARE(f.playingSounds(), 0);
            return;
        }
        DisplayObject *root = m->shown();
        QCOMPARE(root->parent(), m->panel());
        QCOMPARE(root->x(), place.x());
        QCOMPARE(root->y(), place.y());
        QCOMPARE(root->scaleX(), place.width());
        QCOMPARE(root->scaleY(), place.height());
        QCOMPARE(root->mask() == f.find("moviePlan.maskShape"), masked);
        // For an older movie the mask itself takes the lower height, not just the picture behind
        // it.
        if (!scriptable)
            QCOMPARE(f.find("moviePlan.maskShape")->height(), SwfMoive::kOldMovieHeight);
        if (controlled) {
            QVERIFY(m->swf()->isPlaying());
            QCOMPARE(m->totalFrame(), 100);
        }
    }

    // A root that leads with a picture gives the controls nothing: the movie shows as it runs.
    void firstChildNoTimeline()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        LessonShape shape;
        shape.timelineFirst = false;
        QVERIFY(openQuiz(f, "SXSWXL", shape));
        SwfMoive *m = panelOf(f);
        QVERIFY(m->shown() && !m->swf());
        f.tap("moviePlan.tzBtn");
        f.tap("moviePlan.sc.s5");
        // Without a clip the volume step stays at 0 even after a tap on s5, and the rewind button
        // does not start the progress display.
        QCOMPARE(m->ctSound(), 0);
        QVERIFY(!m->isProgressOn());
    }

    void afterLoadStepThree()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        QVERIFY(openQuiz(f, "SXSWXL"));
        SwfMoive *m = panelOf(f);
        // The step is set at once on load, while the lights need time to reach full alpha; hence
        // the wait before lit().
        QCOMPARE(m->ctSound(), 3);
        f.advance(0.6);
        QCOMPARE(lit(f), 3);
        QCOMPARE(m->swf()->soundVolume(), 0.6);
        QVERIFY(m->swf()->isPlaying());
    }

    // Step n stands for a volume of n * 0.2, and each row starts from step 3. Tapping s1 while at
    // step 1 mutes, but from mute it does not switch back, so a third tap stays at 0. From any
    // other step s1 simply sets 0.2.
    void volumeSteps_data()
    {
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<double>("volume");
        QTest::addColumn<int>("lit");
        QTest::newRow("s1") << QStringList{"s1"} << 0.2 << 1;
        QTest::newRow("s1 twice mutes") << QStringList{"s1", "s1"} << 0.0 << 0;
        QTest::newRow("s1 three times stays muted") << QStringList{"s1", "s1", "s1"} << 0.0 << 0;
        QTest::newRow("muted, then s2") << QStringList{"s1", "s1", "s2"} << 0.4 << 2;
        QTest::newRow("s5") << QStringList{"s5"} << 1.0 << 5;
        QTest::newRow("s4, then s1") << QStringList{"s4", "s1"} << 0.2 << 1;
    }
    void volumeSteps()
    {
        QFETCH(QStringList, taps);
        QFETCH(double, volume);
        QFETCH(int, lit);
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        QVERIFY(openQuiz(f, "SXSWXL"));
        SwfMoive *m = panelOf(f);
        for (const QString &s : taps) {
            f.tap("moviePlan.sc." + s);
            f.advance(0.1);
        }
        f.advance(0.6);
        QCOMPARE(m->volume(), volume);
        QCOMPARE(m->swf()->soundVolume(), volume);
        // The fetched variable lit hides the helper of the same name, so the helper needs the ::
        // in front.
        QCOMPARE(::lit(f), lit);
    }

    void seekByTap()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        QVERIFY(openQuiz(f, "SXSWXL"));
        SwfMoive *m = panelOf(f);
        // Paused first, so that the isPlaying check below proves that the tap on the bar itself
        // starts the clip.
        f.tap("moviePlan.stopBtn");
        QVERIFY(!m->swf()->isPlaying());
        tapBar(f, 153.5);
        QCOMPARE(m->swf()->currentFrame(), 50);
        QVERIFY(m->swf()->isPlaying());
        QCOMPARE(m->ctX(), std::optional<double>(153.5));
        QVERIFY(!visible(f, "playBtn") && visible(f, "stopBtn"));
        QVERIFY(m->isProgressOn());
        tapBar(f, 0.5);
        QCOMPARE(m->swf()->currentFrame(), 1);
    }

    // Dragging moves the fill and the frame with the pointer, the clip held; released on the last
    // frame the clip stays stopped with play shown.
    void dragToTheEnd()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        QVERIFY(openQuiz(f, "SXSWXL"));
        SwfMoive *m = panelOf(f);
        DisplayObject *bar = f.find("moviePlan.timeLine");
        const QPointF from = bar->localToGlobal(QPointF(100, 0));
        f.stage().press(from);
        QVERIFY(!m->isProgressOn());
        f.stage().move(bar->localToGlobal(QPointF(200, 0)));
        // 200 / 307 * 100 = 65.1, so frame 65. No time is advanced between the moves: each pointer
        // event has to take effect at once.
        QCOMPARE(m->swf()->currentFrame(), 65);
        QVERIFY(!m->swf()->isPlaying());
        // The fill is as long as the bar and is slid in from the left: x = -307 is empty, 0 is
        // full, and -107 puts its right end under the pointer.
        QCOMPARE(m->line()->x(), 200 - 307.0);
        f.stage().move(bar->localToGlobal(QPointF(310, 0)));
        f.stage().release(bar->localToGlobal(QPointF(310, 0)));
        f.advance(0.2);
        QCOMPARE(m->swf()->currentFrame(), 100);
        QVERIFY(!m->swf()->isPlaying());
        QVERIFY(visible(f, "playBtn"));
    }

    // The first release after the load plays the clip wherever it happens, once; a first tap on
    // pause still ends paused, since its own step comes after.
    void firstReleasePlays()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        QVERIFY(openQuiz(f, "YWFLFD"));
        SwfMoive *m = panelOf(f);
        // Stopped on the clip directly, not through the pause button, so no release has reached
        // the stage yet.
        m->swf()->stop();
        f.stage().tap(QPointF(950, 530)); // outside the template
        QVERIFY(m->swf()->isPlaying());
        QVERIFY(visible(f, "stopBtn") && !visible(f, "playBtn"));
        // The same stop and tap again: this time the release must leave the clip alone.
        m->swf()->stop();
        f.stage().tap(QPointF(950, 530));
        QVERIFY(!m->swf()->isPlaying());
    }
    // (The lesson is larger than the window here: shown unmasked, it stays below the controls.)
    void firstTapOnPauseEndsPaused()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        QVERIFY(openQuiz(f, "YWFLFD"));
        SwfMoive *m = panelOf(f);
        // With the clip already stopped, it could only be playing at the end if the play from the
        // first release came after the pause.
        m->swf()->stop();
        f.tap("moviePlan.stopBtn");
        QVERIFY(!m->swf()->isPlaying());
        QVERIFY(visible(f, "playBtn") && !visible(f, "stopBtn"));
    }

    void rewind()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        QVERIFY(openQuiz(f, "SXSWXL"));
        SwfMoive *m = panelOf(f);
        f.advance(1);
        // Makes sure there is something to rewind; one second is about 24 frames.
        QVERIFY(m->swf()->currentFrame() > 10);
        f.tap("moviePlan.tzBtn");
        QCOMPARE(m->swf()->currentFrame(), 1);
        QVERIFY(!m->swf()->isPlaying());
        QCOMPARE(m->line()->x(), -307.0);
        QVERIFY(visible(f, "playBtn") && !visible(f, "stopBtn"));
        // Time goes on after the rewind to show that the fill is not moved again while the clip is
        // stopped.
        f.advance(0.5);
        QCOMPARE(m->line()->x(), -307.0);
    }

    // The lesson stops on its last frame with play shown; play starts it again from frame 1.
    void endThenPlayAgain()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        QVERIFY(openQuiz(f, "SXSWXL"));
        SwfMoive *m = panelOf(f);
        f.advance(5); // 100 frames at 24 a second
        QCOMPARE(m->swf()->currentFrame(), 100);
        QVERIFY(!m->swf()->isPlaying());
        QVERIFY(visible(f, "playBtn"));
        QCOMPARE(m->line()->x(), 0.0);
        f.tap("moviePlan.playBtn");
        f.advance(0.2);
        QVERIFY(m->swf()->isPlaying());
        // 0.2 s is about 5 frames, so the fill stands near 5 * 3.07 - 307 = -292. The bounds leave
        // room for a few frames more, but not for a clip that went on from frame 100.
        QVERIFY(m->swf()->currentFrame() < 10);
        QVERIFY(m->line()->x() < -250);
    }

    // A lesson that does not arrive leaves the panel empty and its controls inert.
    void failedLoad()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        // Nothing is served under this path, so settle returns with no movie; the panel object
        // must exist all the same.
        f.open("SXSWXL", TemplateFixture::quizData(QStringLiteral("数学/没有这一课.swf"), {}));
        f.settle();
        f.advance(0.2);
        SwfMoive *m = panelOf(f);
        QVERIFY(m && !m->shown());
        f.tap("moviePlan.sc.s5");
        f.tap("moviePlan.playBtn");
        QCOMPARE(m->ctSound(), 0);
    }

    void disMeStopsEverything()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        QVERIFY(openQuiz(f, "SXSWXL"));
        QCOMPARE(f.playingSounds(), 1);
        // A QPointer, because disMe may delete the clip: it turns null then, and either outcome
        // passes below.
        QPointer<engine::movie::Timeline> clip = panelOf(f)->swf();
        f.as<QuizMain>()->disMe();
        f.advance(0.5);
        QCOMPARE(f.playingSounds(), 0);
        QVERIFY(!clip || !clip->isPlaying());
        // No release has come since the load, so a step waiting for the first one could still be
        // listening on the stage. The tap and the close must get through without touching what
        // disMe took down.
        f.stage().tap(QPointF(950, 530));
        f.close();
    }
};

// The .moc include below is needed because a class with Q_OBJECT is defined in this .cpp and not
// in a header.
TEMPLATE_TEST(TestQuizMovie)
#include "tst_quizmovie.moc"
