#include "tst_classroomtemplates.h"

#include "ClassroomRoad.h"
#include "ClassroomSteps.h"

#include "overlay/Button.h"
#include "overlay/Catalog.h"
#include "overlay/MenuBar.h"
#include "templates/CZYWTY/YWMain.h"
#include "templates/KWLDMB/KWLD_Main.h"
#include "templates/KWXS/ChTextAppreciation.h"
#include "templates/KWXS/ChTextAppreciation1.h"
#include "templates/LessonLoads.h"
#include "templates/TemplateClasses.h"
#include "templates/quiz/QuizLook.h"
#include "templates/quiz/QuizMain.h"

#include "overlay/topic/Components.h"

#include "support/FakeSoundSystem.h"
#include "support/Fakes.h"

#include "engine/display/Stage.h"
#include "engine/movie/Timeline.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>

using namespace classroom;

namespace {

// From a lesson back to the catalogue's home list: resources, sections, chapters, units.
void backHome(ClassroomRoad &r)
{
    tapBar(r, QStringLiteral("fl_listBtn"));
    for (int i = 0; i < 4; ++i) {
        r.tapButton(r.catalog()->backButton());
        QVERIFY(r.settle());
    }
}

} // namespace

void TestClassroomTemplates::initTestCase()
{
    registerTemplateClasses();
}

void TestClassroomTemplates::lowerGrade()
{
    ClassroomRoad r;
    qxtest::fakeSound().driveWith(r.f.stage->juggler());
    r.signIn(QStringLiteral("10001")); // 三年级, 人教版
    r.enter();

    // 课文朗读 for the third grade: the lower text template, narration and text clip running.
    browse(r, {"同步学习", "第一单元 美丽的大自然", "3 小河与山村", "课文朗读"});
    QCOMPARE(r.rows(), (QStringList{"小河的歌", "山村的早晨"}));
    r.tapRow("小河的歌");
    QPointer<engine::movie::Timeline> shown = shownTemplate<ChTextAppreciation>(r);
    QVERIFY(shown);
    const QPointer<engine::movie::Timeline> first = shown;
    auto *lower = static_cast<ChTextAppreciation *>(shown.data());
    QVERIFY(lower->textClip() && lower->pictureClip());
    run(r, 4);
    QVERIFY(lower->textClip()->isPlaying());
    QCOMPARE(playingSounds(), 1);

    // Stepping on with the bar: the next lesson of the list in the same template.
    tapBar(r, QStringLiteral("fl_rightBtn"));
    shown = shownTemplate<ChTextAppreciation>(r);
    QVERIFY(shown && shown != first);
    QVERIFY(goneBefore(first));
    QCOMPARE(r.catalog()->pathIndex(), 1);

    // 课文分析: the long text page, scrolled with its knob.
    tapBar(r, QStringLiteral("fl_listBtn"));
    r.tapButton(r.catalog()->backButton());
    QVERIFY(r.settle());
    QPointer<engine::movie::Timeline> before = shown;
    browse(r, {"课文分析"});
    r.tapRow("《小河的歌》课文分析");
    QPointer<YWMain> page = shownTemplate<YWMain>(r);
    QVERIFY(page && page->page());
    QVERIFY(goneBefore(before));
    const double top = page->page()->y();
    engine::display::DisplayObject *knob = page->getChildByName(QStringLiteral("huakuai"));
    QVERIFY(knob);
    r.f.stage->drag(r.f.stage->centreOf(knob), QPointF(0, 200));
    run(r, 0.2);
    QVERIFY(page->page()->y() < top - 100);
    QVERIFY(!page->isDragging());

    // English 课文朗读: reading aloud, two page turns with the narration.
    before = page.data();
    backHome(r);
    r.catalog()->nextSubject();
    QVERIFY(r.settle());
    r.catalog()->nextSubject();
    QVERIFY(r.settle());
    QCOMPARE(r.catalog()->currSubject(), QStringLiteral("english"));
    browse(r, {"同步学习", "Unit 1 Hello!", "Lesson 2 Tom's garden", "课文朗读"});
    r.tapRow("Tom's Garden");
    QPointer<KWLD_Main> reading = shownTemplate<KWLD_Main>(r);
    QVERIFY(reading);
    QVERIFY(goneBefore(before));
    QVERIFY(r.f.waitFor([&] { return reading->pictureCount() == 4 && reading->isPlaying(); }, 0.02));
    const int firstPage = reading->pngIndex();
    run(r, 23); // the turns at 11 s and 22 s
    QCOMPARE(reading->pngIndex(), firstPage + 2);
    QCOMPARE(playingSounds(), 1);

    // Stepping on at the end of the list opens nothing; leaving the classroom stops it all.
    r.events.clear();
    tapBar(r, QStringLiteral("fl_rightBtn"));
    QVERIFY(r.events.isEmpty());
    const QPointer<engine::movie::Timeline> last = reading.data();
    QVERIFY(leave(r, last));
}

void TestClassroomTemplates::upperGrade()
{
    ClassroomRoad r;
    qxtest::fakeSound().driveWith(r.f.stage->juggler());
    r.signIn(QStringLiteral("10003")); // 五年级, 人教版
    r.enter();

    // 课文朗读 for the fifth grade: the upper text template, its new words and back.
    browse(r, {"同步学习", "第一单元 美丽的大自然", "3 小河与山村", "课文朗读"});
    r.tapRow("山村的早晨");
    QPointer<engine::movie::Timeline> shown = shownTemplate<ChTextAppreciation1>(r);
    QVERIFY(shown);
    const QPointer<engine::movie::Timeline> first = shown;
    auto *upper = static_cast<ChTextAppreciation1 *>(shown.data());
    run(r, 3);
    QCOMPARE(playingSounds(), 1);
    tapChild(r, upper, QStringLiteral("wordBtn"));
    QVERIFY(upper->showsWords());
    QCOMPARE(playingSounds(), 0); // paused for the new words
    tapChild(r, upper, QStringLiteral("textBtn"));
    QVERIFY(!upper->showsWords());
    tapChild(r, upper, QStringLiteral("playBtn"));
    run(r, 1);
    QVERIFY(upper->textClip()->isPlaying());
    QCOMPARE(playingSounds(), 1);

    // Stepping back with the bar: the first lesson of the list, in the same template.
    tapBar(r, QStringLiteral("fl_leftBtn"));
    shown = shownTemplate<ChTextAppreciation1>(r);
    QVERIFY(shown && shown != first);
    QVERIFY(goneBefore(first));
    QCOMPARE(r.catalog()->pathIndex(), 0);

    QVERIFY(leave(r, shown));
}

namespace {

// The quiz's shown question, its component and the panel's submit button.
struct Quiz
{
    QuizMain *root;
    Topics *topics() const { return root->practicePanel(); }
    template <typename T> T *shown() const { return qobject_cast<T *>(topics()->ctTopic()); }
    engine::display::DisplayObject *child(const QString &name) const { return root->getChildByName(name); }
};

void tapIn(ClassroomRoad &r, engine::display::DisplayObject *o)
{
    QVERIFY(o);
    r.f.stage->tap(o);
    run(r, 0.1);
}

// The shown question's picture is in (inline at once, a server path once it has arrived).
bool pictureIn(ClassroomRoad &r, const Quiz &q)
{
    return r.f.waitFor([&] { return q.topics()->holder()->numChildren() == 1; }, 0.02);
}

void submit(ClassroomRoad &r, const Quiz &q, bool right)
{
    tapIn(r, q.child("practicePlan.submitBtn"));
    run(r, 1);
    QCOMPARE(q.child("practicePlan.right")->visible(), right);
    QCOMPARE(q.child("practicePlan.wrong")->visible(), !right);
    QVERIFY(!QuizLook::isOn(q.child("practicePlan.submitBtn")));
}

} // namespace

void TestClassroomTemplates::quizLessons()
{
    ClassroomRoad r;
    qxtest::fakeSound().driveWith(r.f.stage->juggler());
    r.signIn(QStringLiteral("10001")); // 三年级
    r.enter();

    // 思维训练 of math: the questions come one by one, then the template with the lesson.
    r.catalog()->nextSubject();
    QVERIFY(r.settle());
    browse(r, {"同步学习", "第一单元 时、分、秒", "1 认识钟表", "思维训练"});
    QCOMPARE(r.rows().value(0), QStringLiteral("找规律 思维训练"));
    const int before = int(r.server->requestLog().size());
    r.tapRow("找规律 思维训练");
    QPointer<QuizMain> math = shownTemplate<QuizMain>(r);
    QVERIFY(math);
    QCOMPARE(math->variant(), QuizMain::Variant::MathTraining);
    int fetched = 0;
    for (const auto &l : r.server->requestLog().mid(before))
        fetched += l.selector == QLatin1String("GetQuestions");
    QCOMPARE(fetched, 5);
    QCOMPARE(math->topicMenu()->count(), 5);
    const Quiz q{math};

    // The lesson plays with its narration, fitted into the window by its width.
    run(r, 3);
    SwfMoive *movie = math->moviePanel();
    QVERIFY(movie->swf() && movie->swf()->isPlaying());
    QCOMPARE(movie->shown()->mask(), q.child("moviePlan.maskShape"));
    QCOMPARE(playingSounds(), 1);

    // Swapping to the questions pauses it.
    tapIn(r, q.child("moviePlan.upBtn"));
    run(r, 1.1);
    QVERIFY(!math->isMovieState());
    QVERIFY(!movie->swf()->isPlaying());
    QCOMPARE(playingSounds(), 0);

    // 1, choice: B is right.
    QVERIFY(pictureIn(r, q));
    tapIn(r, q.shown<overlay::topic::Choice>()->radioArr().at(0).at(1)->btn());
    submit(r, q, true);
    // 2, one blank: 12 is wrong.
    tapIn(r, q.child("nextBtn"));
    QVERIFY(pictureIn(r, q));
    q.shown<overlay::topic::Completion>()->blanks().at(0)->setText("12");
    submit(r, q, false);
    // 3, the ordered pair, its picture from the server's Upload folder: 4 and 3.
    tapIn(r, q.child("nextBtn"));
    QVERIFY(pictureIn(r, q));
    q.shown<overlay::topic::Completion>()->blanks().at(0)->setText("4");
    q.shown<overlay::topic::Completion>()->blanks().at(1)->setText("3");
    submit(r, q, true);
    // 4, signs: ＜ then ＝.
    tapIn(r, q.child("nextBtn"));
    tapIn(r, q.shown<overlay::topic::Choice>()->radioArr().at(0).at(1)->btn());
    tapIn(r, q.shown<overlay::topic::Choice>()->radioArr().at(1).at(2)->btn());
    submit(r, q, true);
    // 5, true or false: 对, then 错 after two taps.
    tapIn(r, q.child("nextBtn"));
    QVERIFY(pictureIn(r, q));
    auto *tf = q.shown<overlay::topic::TFNG>();
    tapIn(r, tf->toggles().at(0));
    tapIn(r, tf->toggles().at(1));
    tapIn(r, tf->toggles().at(1));
    submit(r, q, true);
    QVERIFY(!QuizLook::isOn(q.child("nextBtn")));
    bool pathPictures = false;
    for (const auto &l : r.server->requestLog().mid(before))
        pathPictures |= l.page == QLatin1String("Upload/sxswxl/q-sx-5.png");
    QVERIFY(pathPictures);

    // Coming back: each answer locked as it was given, the answer to be seen.
    tapIn(r, q.child("menu.btnCase.topicBtn2"));
    run(r, 0.5);
    QCOMPARE(q.shown<overlay::topic::Completion>()->blanks().at(0)->text(), QStringLiteral("12"));
    QVERIFY(q.shown<overlay::topic::Completion>()->disabled());
    QVERIFY(!QuizLook::isOn(q.child("practicePlan.submitBtn")));
    QVERIFY(QuizLook::isOn(q.child("questionBtn")));
    tapIn(r, q.child("questionBtn"));
    QVERIFY(q.child("practicePlan.answer")->visible());
    tapIn(r, q.child("menu.btnCase.topicBtn1"));
    QCOMPARE(q.shown<overlay::topic::Choice>()->value(), QStringLiteral("B"));
    QVERIFY(q.shown<overlay::topic::Choice>()->disabled());
    QVERIFY(!q.child("practicePlan.answer")->visible());

    // Stepping on: the next 思维训练 of the list in a new template; nothing of this one plays on.
    const QPointer<engine::movie::Timeline> first = math.data();
    tapBar(r, QStringLiteral("fl_rightBtn"));
    QPointer<QuizMain> next = shownTemplate<QuizMain>(r);
    QVERIFY(next && next != first);
    QVERIFY(goneBefore(first));
    run(r, 2);
    QCOMPARE(playingSounds(), 1);

    // 分类辅导 of Chinese: the lesson at the window's corner at 0.9, running by itself.
    backHome(r);
    r.catalog()->previousSubject();
    QVERIFY(r.settle());
    QCOMPARE(r.catalog()->currSubject(), QStringLiteral("chinese"));
    const QPointer<engine::movie::Timeline> second = next.data();
    browse(r, {"同步学习", "第一单元 美丽的大自然", "1 小蝌蚪找妈妈", "分类辅导"});
    r.tapRow("词语分类 分类辅导");
    QPointer<QuizMain> chinese = shownTemplate<QuizMain>(r);
    QVERIFY(chinese);
    QVERIFY(goneBefore(second));
    QCOMPARE(chinese->variant(), QuizMain::Variant::ClassifiedTutoring);
    QCOMPARE(chinese->topicMenu()->count(), 5);
    run(r, 1);
    engine::display::DisplayObject *lesson = chinese->moviePanel()->shown();
    engine::display::DisplayObject *window = chinese->getChildByName(QStringLiteral("moviePlan.maskShape"));
    QVERIFY(lesson && !lesson->mask());
    QCOMPARE(lesson->scaleX(), 0.9);
    QCOMPARE(QPointF(lesson->x(), lesson->y()), QPointF(window->x(), window->y()));
    QVERIFY(chinese->moviePanel()->swf()->isPlaying());

    const QPointer<engine::movie::Timeline> last = chinese.data();
    QVERIFY(leave(r, last));
}
