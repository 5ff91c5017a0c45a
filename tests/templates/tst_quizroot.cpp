/*
 * Checks how the quiz template ties its parts together: the number grid, the previous and next
 * buttons, and the swap between the movie panel and the practice panel. A lesson and a number of
 * simple questions are served, the template is opened, and taps on the real buttons drive it.
 * QuizMain holds which side is in front, Topics holds the current question, and the tests compare
 * both with the position and look of the controls. A swap is animated, so its end positions are
 * checked only after about 1.1 s.
 */
#include "TemplateTests.h"

#include "support/FakeSoundSystem.h"
#include "support/app/TemplateFixture.h"

#include "templates/quiz/QuizLook.h"
#include "templates/quiz/QuizMain.h"
#include "templates/quiz/SwfMoive.h"
#include "templates/quiz/TopicMenu.h"
#include "templates/quiz/Topics.h"

#include "engine/movie/Timeline.h"

#include <QJsonArray>
#include <QTest>

using engine::display::DisplayObject;
using qxtest::TemplateFixture;

namespace {

const QString kLesson = QStringLiteral("数学/测试/找规律.swf");

// At 24 frames a second the 240 frames last 10 s, longer than any test here runs, so a clip found
// stopped was paused and did not just reach its end.
QByteArray lessonMovie()
{
    const QJsonObject art{
        {"name", "art"},
        {"shape", QJsonArray{QJsonObject{{"rect", QJsonArray{0, 0, 960, 480}}, {"fill", "#88aacc"}}}}};
    const QJsonObject clip{
        {"name", "clip"}, {"frames", 240}, {"children", QJsonArray{QJsonObject{{"symbol", "art"}}}}};
    const QJsonObject root{{"name", "root"},
                           {"frames", 1},
                           {"children", QJsonArray{QJsonObject{{"symbol", "clip"}, {"name", "mc"}}}}};
    return templatetest::movie(
        {{"scriptable", true}, {"root", "root"}, {"symbols", QJsonArray{art, clip, root}}});
}

// Every question has the same inline picture, so nothing has to be fetched; n = 0 gives an empty
// list.
QJsonArray questions(int n)
{
    QJsonArray list;
    for (int i = 0; i < n; ++i)
        list.append(QJsonObject{{"Question", QString::fromLatin1(templatetest::png(40, 30).toBase64())},
                                {"type", "fill"},
                                {"key", QString::number(i)}});
    return list;
}

// With holdMovie the reply for the lesson is kept back and settle is left out; the test must call
// releaseHeld and settle itself.
QuizMain *openQuiz(TemplateFixture &f, int n, bool holdMovie = false)
{
    f.serve(kLesson, lessonMovie());
    if (holdMovie)
        f.hold(kLesson);
    f.open("SXSWXL", TemplateFixture::quizData(kLesson, questions(n)));
    if (!holdMovie)
        f.settle();
    f.advance(0.05);
    return f.as<QuizMain>();
}

QPointF pos(const DisplayObject *o)
{
    return {o->x(), o->y()};
}

bool on(TemplateFixture &f, const QString &button)
{
    return QuizLook::isOn(f.find(button));
}

// "tap3" presses the button named topicBtn3, which shows question id 2. Any step that is neither a
// tap nor "next" goes back. The wait covers the swap that a tap on a number may start.
void act(TemplateFixture &f, const QString &step)
{
    if (step.startsWith("tap"))
        f.tap("menu.btnCase.topicBtn" + step.mid(3));
    else
        f.tap(step == "next" ? "nextBtn" : "prevBtn");
    f.advance(1.1);
}

} // namespace

class TestQuizRoot : public QObject
{
    Q_OBJECT
private slots:
    void gridOfNumbers()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        QuizMain *t = openQuiz(f, 5);
        QVERIFY(t);
        TopicMenu *menu = t->topicMenu();
        QCOMPARE(menu->count(), 5);
        QCOMPARE(pos(menu->btnCase()), QPointF(14.5, 13));
        const DisplayObject *first = menu->button(0);
        const double w = first->width(), h = first->height();
        for (int i = 0; i < 5; ++i) {
            const DisplayObject *b = menu->button(i);
            // Four to a row, with gaps of 2.5 across and 2 down: button 4 has column 4 % 4 = 0 and
            // row 4 / 4 = 1, so it sits at (0, h + 2).
            QCOMPARE(pos(b), QPointF((i % 4) * (w + 2.5), (i / 4) * (h + 2)));
            // The mark counts from 0 like the question ids, while the object names and the printed
            // labels count from 1.
            QCOMPARE(b->property("mark").toInt(), i);
            QCOMPARE(
                f.find(QStringLiteral("menu.btnCase.topicBtn%1.txt").arg(i + 1))->property("text").toString(),
                QString::number(i + 1));
        }
        QVERIFY(menu->button(4)->y() > menu->button(3)->y()); // 5 alone on the second row
        // The cover shown while loading must be gone once the template is open.
        QVERIFY(!f.find("loadMask"));
    }

    // Steps name buttons from 1, shown is an id from 0. Previous is off on the first question and
    // next on the last, so with one question or none both are off.
    void previousAndNext_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("prevOn");
        QTest::addColumn<bool>("nextOn");
        QTest::newRow("one question") << 1 << QStringList{} << 0 << false << false;
        QTest::newRow("one question, its number") << 1 << QStringList{"tap1"} << 0 << false << false;
        QTest::newRow("five: at the start") << 5 << QStringList{} << 0 << false << true;
        QTest::newRow("the last number") << 5 << QStringList{"tap5"} << 4 << true << false;
        QTest::newRow("then number 1") << 5 << QStringList{"tap5", "tap1"} << 0 << false << true;
        // tap4 shows id 3, next shows id 4, the last of five, and next has to switch itself off
        // there.
        QTest::newRow("next on the second-to-last") << 5 << QStringList{"tap4", "next"} << 4 << true << false;
        QTest::newRow("previous on question 2") << 5 << QStringList{"tap2", "prev"} << 0 << false << true;
        QTest::newRow("next from the start") << 5 << QStringList{"next", "next"} << 2 << true << true;
        QTest::newRow("no questions") << 0 << QStringList{} << 0 << false << false;
    }
    void previousAndNext()
    {
        QFETCH(int, count);
        QFETCH(QStringList, steps);
        QFETCH(int, shown);
        QFETCH(bool, prevOn);
        QFETCH(bool, nextOn);
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        QuizMain *t = openQuiz(f, count);
        for (const QString &s : steps)
            act(f, s);
        QCOMPARE(t->practicePanel()->ctId(), shown);
        QCOMPARE(on(f, "prevBtn"), prevOn);
        QCOMPARE(on(f, "nextBtn"), nextOn);
        // Every other row with steps starts with a tap on a number, which brings the practice side
        // up. In the row that starts with next the movie side stays in front, so this comparison
        // would not hold.
        if (steps.isEmpty() || steps.first() != "next") // stepping does not swap
            QCOMPARE(t->isMovieState(), steps.isEmpty());
    }

    // A number swaps to the practice side only from the movie side.
    void numberSwapsFromTheMovieSide()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        QuizMain *t = openQuiz(f, 5);
        DisplayObject *movie = f.find("moviePlan"), *practice = f.find("practicePlan");
        f.tap("menu.btnCase.topicBtn3");
        f.advance(1.1);
        QVERIFY(!t->isMovieState());
        QCOMPARE(movie->y(), QuizMain::kMovieAwayY);
        QCOMPARE(practice->y(), QuizMain::kFrontY);
        QCOMPARE(t->practicePanel()->ctId(), 2);
        // From the practice side a number only changes the question; a second swap here would
        // bring the movie back.
        f.tap("menu.btnCase.topicBtn2");
        f.advance(1.1);
        QVERIFY(!t->isMovieState());
        QCOMPARE(practice->y(), QuizMain::kFrontY);
        QCOMPARE(t->practicePanel()->ctId(), 1);
    }

    // Each swap pauses the movie, both ways; the movie plays again only from its own controls.
    // Two swaps in quick succession bring both panels back.
    void swapsPauseTheMovie()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        QuizMain *t = openQuiz(f, 5);
        SwfMoive *m = t->moviePanel();
        QVERIFY(m->swf()->isPlaying());
        f.tap("moviePlan.upBtn");
        // Checked before any time passes: the pause comes with the tap, not at the end of the
        // swap.
        QVERIFY(!m->swf()->isPlaying());
        f.advance(1.1);
        QCOMPARE(f.find("practicePlan")->y(), QuizMain::kFrontY);
        // Started by hand, so that the swap back has a running clip to pause.
        m->swf()->play();
        f.tap("practicePlan.menu_topic");
        QVERIFY(!m->swf()->isPlaying());
        f.advance(1.1);
        QVERIFY(t->isMovieState());
        QCOMPARE(f.find("moviePlan")->y(), QuizMain::kFrontY);
        QCOMPARE(f.find("practicePlan")->y(), QuizMain::kPracticeAwayY);
        QVERIFY(!m->swf()->isPlaying());

        f.tap("moviePlan.upBtn");
        // The second swap begins 0.3 s into the first, with both panels still moving. It must win
        // over the first, or a panel would end up in the wrong place.
        f.advance(0.3);
        f.tap("practicePlan.menu_topic");
        f.advance(1.1);
        QVERIFY(t->isMovieState());
        QCOMPARE(f.find("moviePlan")->y(), QuizMain::kFrontY);
        QCOMPARE(f.find("practicePlan")->y(), QuizMain::kPracticeAwayY);
    }

    // A swap before the lesson has arrived pauses nothing: it starts when it comes, also behind
    // the practice panel.
    void swapBeforeTheMovie()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        QuizMain *t = openQuiz(f, 2, true);
        f.tap("moviePlan.upBtn");
        f.advance(1.1);
        QVERIFY(!t->isMovieState());
        // The lesson arrives only now, with the practice panel in front; the clip must start even
        // though its panel is away.
        f.releaseHeld(kLesson);
        f.settle();
        f.advance(0.1);
        QVERIFY(t->moviePanel()->swf() && t->moviePanel()->swf()->isPlaying());
    }

    void disMeDestroysBothPanels()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        QuizMain *t = openQuiz(f, 3);
        // Makes sure a picture is there, so that disMe has something to take down on this side as
        // well.
        QVERIFY(t->practicePanel()->holder()->numChildren() == 1);
        t->disMe();
        QVERIFY(!t->moviePanel()->shown());
        QVERIFY(!t->practicePanel()->holder());
        // Lets time run after the teardown, so that an animation or timer left behind would act on
        // the destroyed panels before the fixture closes.
        f.advance(1);
        f.close();
    }
};

TEMPLATE_TEST(TestQuizRoot)
#include "tst_quizroot.moc"
