/*
 * Drives two text lesson templates, KWXSER for the upper grade and KWXSYI for the lower, through a
 * fixture with fake lessons, and checks what pupils would see and hear. Tests of static helpers
 * pin down the slider arithmetic; the others serve a lesson, open the template on it, then tap,
 * drag and advance time on the stage. Both templates are reached through TextAppreciationBase
 * where a test covers the two at once. Serving or holding a lesson has to come before the open
 * that asks for it, and time moves only when a test advances or settles the fixture.
 */
#include "TemplateTests.h"

#include "support/FakeSoundSystem.h"
#include "support/app/TemplateFixture.h"

#include "templates/KWXS/ChTextAppreciation.h"
#include "templates/KWXS/ChTextAppreciation1.h"

#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/movie/MovieButton.h"
#include "engine/movie/Timeline.h"

#include <QTest>

using engine::display::DisplayObject;
using engine::movie::MovieButton;
using engine::movie::Timeline;
using qxtest::TemplateFixture;

namespace {

// Serve, hold, release and open all have to use this same path, as it is what ties a request to
// its answer.
const QString kLesson = QStringLiteral("语文/测试/课文.swf");

// Serves the lesson first, so that the request made by open finds it. Pass settle as false when
// the lesson is held back and the test wants to act before it arrives; the template is then
// returned without its clips.
template <typename T>
T *openText(TemplateFixture &f, const QString &code, const QByteArray &lesson, bool settle = true)
{
    f.serve(kLesson, lesson);
    f.open(code, TemplateFixture::lessonData(kLesson, QStringLiteral("小河的歌")));
    if (settle)
        f.settle();
    return f.as<T>();
}

// A name that finds nothing, or something other than a MovieButton, counts as not enabled. This
// suits KWXSER, which switches its buttons off, while KWXSYI is checked by visibility.
bool enabled(TemplateFixture &f, const QString &name)
{
    auto *b = qobject_cast<MovieButton *>(f.find(name));
    return b && b->enabled();
}

// Drags a knob to `x` (or `y` for a vertical one) in the template's space and lets go.
void dragKnobTo(TemplateFixture &f, const QString &knob, QPointF to)
{
    DisplayObject *k = f.find(knob);
    // The press lands on the knob's own origin, read before anything moves. Knob and target are
    // both in the template's space, so both go through the root to become stage points.
    f.stage().press(f.root()->localToGlobal(QPointF(k->x(), k->y())));
    f.stage().advance(1.0 / 60);
    f.stage().move(f.root()->localToGlobal(to));
    f.stage().release(f.root()->localToGlobal(to));
}

} // namespace

class TestTextAppreciation : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls the _data function first and then runs the test once for each row. The line's
    // x is its centre, so it runs from -50 to 250 here: a knob at 150 is 200 of 300 along, and 200
    // / 300 * 600 gives frame 400. At -50 the same sum gives 0, which is raised to 1 because
    // frames count from 1.
    void seekFrame_data()
    {
        QTest::addColumn<double>("knobX");
        QTest::addColumn<int>("frame");
        // a line at x 100, 300 wide, over a 600-frame text
        QTest::newRow("50 past the line's x") << 150.0 << 400;
        QTest::newRow("the middle") << 100.0 << 300;
        QTest::newRow("the right end") << 250.0 << 600;
        QTest::newRow("the very start: frame 1") << -50.0 << 1;
    }
    void seekFrame()
    {
        QFETCH(double, knobX);
        QFETCH(int, frame);
        QCOMPARE(TextAppreciationBase::seekFrame(knobX, 100, 300, 600), frame);
    }

    // The line's position is again its centre, so it spans 150 to 250. Horizontal levels grow to
    // the right: (175 - 150) / 100 is 0.25. Vertical ones grow upwards while y grows downwards, so
    // the same knob gives (250 - 175) / 100, or 0.75.
    void sliderLevels_data()
    {
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<double>("knob");
        QTest::addColumn<double>("level");
        // a line at 200, 100 long
        QTest::newRow("left end") << false << 150.0 << 0.0;
        QTest::newRow("right end") << false << 250.0 << 1.0;
        QTest::newRow("a quarter") << false << 175.0 << 0.25;
        QTest::newRow("bottom") << true << 250.0 << 0.0;
        QTest::newRow("top") << true << 150.0 << 1.0;
        QTest::newRow("three quarters up") << true << 175.0 << 0.75;
    }
    void sliderLevels()
    {
        QFETCH(bool, vertical);
        QFETCH(double, knob);
        QFETCH(double, level);
        const double got = vertical ? TextAppreciationBase::verticalLevel(knob, 200, 100)
                                    : TextAppreciationBase::horizontalLevel(knob, 200, 100);
        QCOMPARE(got, level);
    }

    void upperGradeArrives()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        auto *t = openText<ChTextAppreciation1>(f, "KWXSER", templatetest::upperGradeLesson(600));
        QVERIFY(t && t->textClip());
        Timeline *text = t->textClip();
        DisplayObject *mask = f.find("contentMask");
        QCOMPARE(text->parentSprite(), t);
        // The text clip is placed from the mask's own x and y with a fixed offset, unlike the new
        // words, which are placed from the mask's centre.
        QCOMPARE(QPointF(text->x(), text->y()), QPointF(mask->x() - 5, mask->y() - 6));
        QCOMPARE(text->mask(), mask);
        QVERIFY(text->isPlaying());
        QVERIFY(t->frameHandlerOn());
        // Both sliders start at half: the sound level goes to the clip's volume, the light level
        // to the alpha of its child named touming.
        QCOMPARE(text->soundVolume(), 0.5);
        QCOMPARE(text->getChildByName("touming")->alpha(), 0.5);
        QVERIFY(!enabled(f, "playBtn") && enabled(f, "pauseBtn") && enabled(f, "stopBtn"));
        QVERIFY(!enabled(f, "textBtn") && enabled(f, "wordBtn"));
        QVERIFY(!f.find("pictureBox")->visible());
        f.tap("playBtn"); // switched off: nothing
        f.tap("pauseBtn");
        QVERIFY(!text->isPlaying());
        QVERIFY(enabled(f, "playBtn") && !enabled(f, "pauseBtn"));
    }

    void lastFrameGoesBackToTheFirst_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("KWXSER") << "KWXSER";
        QTest::newRow("KWXSYI") << "KWXSYI";
    }
    void lastFrameGoesBackToTheFirst()
    {
        QFETCH(QString, code);
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        const bool upper = code == "KWXSER";
        f.serve(kLesson, upper ? templatetest::upperGradeLesson(120) : templatetest::lowerGradeLesson(120));
        f.open(code, TemplateFixture::lessonData(kLesson));
        f.settle();
        auto *t = qobject_cast<TextAppreciationBase *>(f.root());
        Timeline *text = t->textClip();
        QVERIFY(text && text->isPlaying());
        // From frame 1 to frame 120 is 119 steps, about 4.96 s. The extra 0.05 s is a little more
        // than one frame of 1/24 s, so the return to frame 1 has happened by the time of the
        // checks.
        f.stage().advance(119 / 24.0 + 0.05); // 120 frames at 24 a second
        QCOMPARE(text->currentFrame(), 1);
        QVERIFY(!text->isPlaying());
        QVERIFY(!t->frameHandlerOn());
        // The grades show the same stopped state differently: the upper one enables play and
        // disables pause, the lower one swaps which of the two is visible and also has a picture
        // clip to rewind.
        if (upper) {
            QVERIFY(enabled(f, "playBtn") && !enabled(f, "pauseBtn"));
        } else {
            QVERIFY(f.find("playBtn")->visible() && !f.find("pauseBtn")->visible());
            QCOMPARE(qobject_cast<ChTextAppreciation *>(t)->pictureClip()->currentFrame(), 1);
        }
        // The frame handler went off at the end, so this checks that play still works from that
        // state.
        f.tap("playBtn");
        QVERIFY(text->isPlaying());
    }

    // The knob seeks while it is dragged; a mouse passing over it does not start the text again.
    void knobSeeksOnlyWhileDragged()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        auto *t = openText<ChTextAppreciation1>(f, "KWXSER", templatetest::upperGradeLesson(600));
        f.tap("pauseBtn");
        Timeline *text = t->textClip();
        const int frame = text->currentFrame();
        DisplayObject *knob = f.find("movieBoll");
        // Two hovers, either side of the knob's origin, make the pointer really move across it
        // with no button held.
        f.stage().hover(knob->localToGlobal(QPointF(-2, 0)));
        f.stage().hover(knob->localToGlobal(QPointF(2, 0)));
        QCOMPARE(text->currentFrame(), frame);
        QVERIFY(!text->isPlaying());
        DisplayObject *line = f.find("movieLine");
        const double w = line->width();
        // Starts from the left end, half a width before the line's x, and goes three quarters
        // along: 0.75 * 600 is frame 450.
        dragKnobTo(f, "movieBoll", QPointF(line->x() - w / 2 + w * 0.75, knob->y()));
        QCOMPARE(t->lastSeek(), 450);
        QVERIFY(text->isPlaying()); // plays from there, the buttons as they were
        QVERIFY(enabled(f, "playBtn"));
    }

    void newWordsAndBack()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        auto *t = openText<ChTextAppreciation1>(f, "KWXSER", templatetest::upperGradeLesson(600));
        f.stage().advance(3);
        Timeline *text = t->textClip();
        const int frame = text->currentFrame();
        const double knobX = f.find("movieBoll")->x();
        f.tap("wordBtn");
        QVERIFY(!text->isPlaying());
        // The text clip leaves the display list but is kept by the template, so its frame survives
        // until the text button puts it back.
        QVERIFY(!text->parentSprite());
        QVERIFY(t->showsWords());
        DisplayObject *mask = f.find("contentMask");
        QCOMPARE(QPointF(t->wordsClip()->x(), t->wordsClip()->y()),
                 QPointF(mask->x() + mask->width() / 2 + 0.5, mask->y() + mask->height() / 2 + 20.5));
        QCOMPARE(t->wordsClip()->mask(), mask);
        QVERIFY(!enabled(f, "wordBtn") && enabled(f, "textBtn"));
        QVERIFY(enabled(f, "playBtn") && !enabled(f, "pauseBtn"));
        f.tap("textBtn");
        QVERIFY(!t->showsWords());
        QCOMPARE(text->parentSprite(), t);
        // The handler is on again although the text is paused. The second that follows shows that
        // this alone moves neither the text nor the knob.
        QVERIFY(t->frameHandlerOn());
        f.stage().advance(1);
        QVERIFY(!text->isPlaying()); // still paused until play
        QCOMPARE(text->currentFrame(), frame);
        QCOMPARE(f.find("movieBoll")->x(), knobX);
        QVERIFY(enabled(f, "wordBtn") && !enabled(f, "textBtn"));
        f.tap("playBtn");
        QVERIFY(text->isPlaying());
    }

    // Sliders moved while the lesson loads give their levels to it when it arrives.
    void levelsBeforeTheLesson()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        // The hold has to be in place before open sends the request, or the lesson could arrive
        // before the sliders are moved.
        f.hold(kLesson);
        auto *t = openText<ChTextAppreciation1>(f, "KWXSER", templatetest::upperGradeLesson(600), false);
        DisplayObject *volumeLine = f.find("volumeLine"), *lightLine = f.find("lightLine");
        // A quarter of the width right of the centre is (1/2 + 1/4) of the line, level 0.75. The
        // light knob goes to the left end, level 0.
        dragKnobTo(f, "volumeBoll",
                   QPointF(volumeLine->x() + volumeLine->width() / 4, f.find("volumeBoll")->y()));
        dragKnobTo(f, "lightBoll",
                   QPointF(lightLine->x() - lightLine->width() / 2, f.find("lightBoll")->y()));
        QCOMPARE(t->soundSetting(), 0.75);
        QCOMPARE(t->lightLevel(), 0.0);
        f.releaseHeld(kLesson);
        f.settle();
        QCOMPARE(t->textClip()->soundVolume(), 0.75);
        QCOMPARE(t->textClip()->getChildByName("touming")->alpha(), 0.0);
        // With the lesson there, the slider acts on the clip directly; the centre of the line is
        // 0.5.
        dragKnobTo(f, "volumeBoll", QPointF(volumeLine->x(), f.find("volumeBoll")->y()));
        QCOMPARE(t->textClip()->soundVolume(), 0.5);
    }

    void lowerGradeArrives()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        auto *t = openText<ChTextAppreciation>(f, "KWXSYI", templatetest::lowerGradeLesson(600));
        QVERIFY(t && t->textClip() && t->pictureClip());
        QCOMPARE(f.find("titleTxt")->property("text").toString(), QStringLiteral("小河的歌"));
        DisplayObject *box = f.find("movieBox"), *picMask = f.find("picMask");
        // Here the text is not masked itself: movieBox carries the mask, and its alpha is the
        // backdrop that the contrast slider sets.
        QCOMPARE(QPointF(t->textClip()->x(), t->textClip()->y()), QPointF(box->x(), box->y()));
        QVERIFY(!t->textClip()->mask());
        QCOMPARE(box->mask(), f.find("movieMask"));
        QCOMPARE(box->alpha(), 0.5);
        QCOMPARE(t->textClip()->soundVolume(), 0.5);
        // The picture is placed from the right edge of its mask, 7 to the left, and at half the
        // mask's height.
        QCOMPARE(QPointF(t->pictureClip()->x(), t->pictureClip()->y()),
                 QPointF(picMask->x() + picMask->width() - 7, picMask->y() + picMask->height() / 2));
        QCOMPARE(t->pictureClip()->mask(), picMask);
        QVERIFY(t->textClip()->isPlaying() && t->pictureClip()->isPlaying());
        for (const char *name : {"volumeLine", "volumeBoll", "contrastLine", "contrastBoll"})
            QVERIFY2(!f.find(name)->visible(), name);
        // pause shows play; play shows pause
        f.tap("pauseBtn");
        QVERIFY(!t->textClip()->isPlaying() && !t->pictureClip()->isPlaying());
        QVERIFY(f.find("playBtn")->visible() && !f.find("pauseBtn")->visible());
        f.tap("playBtn");
        QVERIFY(t->textClip()->isPlaying() && f.find("pauseBtn")->visible());
    }

    void lowerGradeSeekThenStop()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        auto *t = openText<ChTextAppreciation>(f, "KWXSYI", templatetest::lowerGradeLesson(600));
        DisplayObject *line = f.find("lineBg");
        // The line's x is its centre, so this asks for half of 600 frames. No time passes after
        // the move in dragKnobTo, so both clips still stand on frame 300 when they are checked.
        dragKnobTo(f, "bollBtn", QPointF(line->x(), f.find("bollBtn")->y()));
        QCOMPARE(t->textClip()->currentFrame(), 300);
        QCOMPARE(t->pictureClip()->currentFrame(), 300);
        f.tap("stopBtn");
        QCOMPARE(t->textClip()->currentFrame(), 1);
        QCOMPARE(t->pictureClip()->currentFrame(), 1);
        f.tap("playBtn");
        f.stage().advance(1);
        // Both clips start again from frame 1, and after a second of playing they have to be on
        // the same frame.
        QCOMPARE(t->pictureClip()->currentFrame(), t->textClip()->currentFrame());
    }

    void lowerGradeSlidersShowOnTheirButtons()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        auto *t = openText<ChTextAppreciation>(f, "KWXSYI", templatetest::lowerGradeLesson(600));
        DisplayObject *line = f.find("volumeLine");
        // This slider is vertical, so its loudest point is the smallest y, half a height above the
        // centre.
        const QPointF top(line->x(), line->y() - line->height() / 2);
        dragKnobTo(f, "volumeBoll", top); // hidden: no effect
        QCOMPARE(t->textClip()->soundVolume(), 0.5);
        f.tap("volumeBtn");
        QVERIFY(f.find("volumeLine")->visible() && f.find("volumeBoll")->visible());
        dragKnobTo(f, "volumeBoll", top);
        QCOMPARE(t->textClip()->soundVolume(), 1.0);
        f.tap("volumeBtn");
        QVERIFY(!f.find("volumeBoll")->visible());
        dragKnobTo(f, "volumeBoll", QPointF(line->x(), line->y() + line->height() / 2));
        QCOMPARE(t->textClip()->soundVolume(), 1.0); // hidden again: inert
        // the contrast slider sets the backdrop at once
        f.tap("contrastBtn");
        DisplayObject *contrast = f.find("contrastLine");
        // A quarter of the height below the centre leaves (1/2 - 1/4) of the line beneath the
        // knob, level 0.25.
        dragKnobTo(f, "contrastBoll", QPointF(contrast->x(), contrast->y() + contrast->height() / 4));
        QCOMPARE(f.find("movieBox")->alpha(), 0.25);
    }

    // A lesson that does not come: the title shows, the controls do nothing.
    void failedLessonLeavesTheLayout()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        // Nothing is served under this path. The title still shows because it comes with the data
        // given to open, not from the lesson.
        f.open("KWXSYI", TemplateFixture::lessonData("语文/没有这一课.swf", QStringLiteral("小河的歌")));
        f.settle();
        auto *t = f.as<ChTextAppreciation>();
        QVERIFY(!t->textClip());
        QCOMPARE(f.find("titleTxt")->property("text").toString(), QStringLiteral("小河的歌"));
        f.tap("pauseBtn");
        f.tap("stopBtn");
        // In a running lesson a tap on pause would have hidden this button and shown play.
        QVERIFY(f.find("pauseBtn")->visible());
    }

    void disMeWhileTheLessonLoads_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("KWXSER") << "KWXSER";
        QTest::newRow("KWXSYI") << "KWXSYI";
    }
    void disMeWhileTheLessonLoads()
    {
        QFETCH(QString, code);
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        f.hold(kLesson);
        f.serve(kLesson,
                code == "KWXSER" ? templatetest::upperGradeLesson(600) : templatetest::lowerGradeLesson(600));
        f.open(code, TemplateFixture::lessonData(kLesson));
        auto *t = qobject_cast<TextAppreciationBase *>(f.root());
        const int children = t->numChildren();
        // Waits until the request is really out, so that disMe meets a load in progress and the
        // answer is released only after it.
        QVERIFY(f.waitUntil([&] { return !f.asked().isEmpty(); }));
        t->disMe();
        f.releaseHeld(kLesson);
        f.advance(2);
        QVERIFY(!t->textClip());
        // The late lesson must not add its clips to the released template, so the child count
        // taken before disMe still holds.
        QCOMPARE(t->numChildren(), children);
        QCOMPARE(f.playingSounds(), 0);
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so the moc output has to be included after
// it.
TEMPLATE_TEST(TestTextAppreciation)
#include "tst_textappreciation.moc"
