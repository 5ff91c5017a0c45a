#include "tst_classroomtemplates.h"

#include "ClassroomRoad.h"

#include "overlay/Button.h"
#include "overlay/Catalog.h"
#include "overlay/MenuBar.h"
#include "templates/CZYWTY/YWMain.h"
#include "templates/KWLDMB/KWLD_Main.h"
#include "templates/KWXS/ChTextAppreciation.h"
#include "templates/KWXS/ChTextAppreciation1.h"
#include "templates/LessonLoads.h"
#include "templates/TemplateClasses.h"

#include "support/FakeSoundSystem.h"
#include "support/Fakes.h"

#include "engine/display/Stage.h"
#include "engine/movie/Timeline.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>

namespace {

int playingSounds()
{
    return int(qxtest::fakeSound().playing().size());
}

// Runs the clock in small steps, letting the stand-in's answers in between.
void run(ClassroomRoad &r, double seconds)
{
    for (double done = 0; done < seconds - 1e-9; done += 0.1) {
        QCoreApplication::processEvents();
        r.f.stage->advance(std::min(0.1, seconds - done));
    }
    QCoreApplication::processEvents();
}

bool loadsPending(const engine::movie::Timeline *root)
{
    for (const LessonLoad *load : root->findChildren<LessonLoad *>())
        if (load->isPending())
            return true;
    return false;
}

// The template the classroom shows once the catalogue has opened it, with every lesson file
// it asked for in; null when another (or none) is shown.
template <typename T> T *shownTemplate(ClassroomRoad &r)
{
    if (!r.waitForEvent(Catalog::SHOWMOVIE))
        return nullptr;
    T *shown = nullptr;
    r.f.waitFor(
        [&] {
            shown = qobject_cast<T *>(r.player->movie());
            return shown && !loadsPending(shown);
        },
        0.02);
    r.events.clear();
    return shown;
}

// Taps rows of the catalogue, each list's answer in before the next tap.
void browse(ClassroomRoad &r, const QStringList &labels)
{
    for (const QString &label : labels) {
        r.tapRow(label);
        QVERIFY2(r.settle(), qPrintable(label));
    }
}

// A tap on a button of the playback bar; the bar is slid back into sight first when a template
// has slid it out.
void tapBar(ClassroomRoad &r, const QString &button)
{
    if (!r.player->isOpen()) {
        r.tapButton(r.player->showButton());
        run(r, 0.5);
    }
    engine::display::DisplayObject *art = r.player->menu()->getChildByName("skin." + button);
    QVERIFY2(art, qPrintable(button));
    r.tapArt(art);
}

void tapChild(ClassroomRoad &r, engine::movie::Timeline *root, const QString &name)
{
    engine::display::DisplayObject *child = root->getChildByName(name);
    QVERIFY2(child, qPrintable(name));
    r.f.stage->tap(child);
    run(r, 0.1);
}

// What was shown before is gone with all it played: its root is deleted and at most the new
// template's narration plays.
bool goneBefore(const QPointer<engine::movie::Timeline> &before)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return !before && playingSounds() <= 1;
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
    tapBar(r, QStringLiteral("fl_listBtn"));
    for (int i = 0; i < 4; ++i) { // resources, sections, chapters, units: home
        r.tapButton(r.catalog()->backButton());
        QVERIFY(r.settle());
    }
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
    r.tapButton(r.player->exitButton());
    r.player->destroy();
    run(r, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!last);
    QCOMPARE(playingSounds(), 0);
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

    r.tapButton(r.player->exitButton());
    r.player->destroy();
    run(r, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!shown);
    QCOMPARE(playingSounds(), 0);
}
