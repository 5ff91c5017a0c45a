/*
 * Opens the language templates through the catalogue, as a pupil would, and plays them by tapping
 * their named children. Each test ties the fake sound to the stage's clock, signs in, enters and
 * browses to a list, then takes the template from shownTemplate() once its files are in. Templates
 * are held by QPointer, because the checks after a step or on leaving depend on the pointer
 * turning null when the old root is deleted. The number of playing sounds is checked along the
 * way, to show that nothing of a former lesson is left.
 */
#include "tst_classroomlanguage.h"

#include "ClassroomRoad.h"
#include "ClassroomSteps.h"

#include "overlay/Button.h"
#include "templates/TemplateClasses.h"
#include "templates/balloon/SQQ_Main.h"
#include "templates/characters/SZMB_Main.h"
#include "templates/characters/wordTree.h"
#include "templates/pinyin/YWHYPY_Main.h"

#include "engine/display/TextField.h"

using namespace classroom;

namespace {

// Searches the whole log since the server started, so it tells that a path was requested at some
// time, not that it was the last one.
bool asked(ClassroomRoad &r, const QString &path)
{
    for (const devserver::LoggedRequest &q : r.server->requestLog())
        if (q.record.value("path").toString() == path)
            return true;
    return false;
}

// Home, then the next subject `times` times.
void home(ClassroomRoad &r, int backs)
{
    tapBar(r, QStringLiteral("fl_listBtn"));
    // Each press climbs one level and must be answered before the next: one press leads from a
    // section's lessons to the chapter's sections.
    for (int i = 0; i < backs; ++i) {
        r.tapButton(r.catalog()->backButton());
        QVERIFY(r.settle());
    }
}

} // namespace

void TestClassroomLanguage::initTestCase()
{
    // Qt Test calls this once before the test functions, so the classes are registered before the
    // first lesson is loaded.
    registerTemplateClasses();
}

void TestClassroomLanguage::pinyinAndCharacters()
{
    ClassroomRoad r;
    // Puts the sounds on the stage's juggler, so that run() moves them along with the frames and
    // the counts of playing sounds follow the test's clock.
    qxtest::fakeSound().driveWith(r.f.stage->juggler());
    r.signIn(QStringLiteral("10001"));
    r.enter();

    // 汉语拼音: the tablet variant of the lesson; the board, its third sector, a tap clip.
    browse(r, {"同步学习", "第一单元 美丽的大自然", "1 小蝌蚪找妈妈", "汉语拼音"});
    QCOMPARE(r.rows(), (QStringList{"汉语拼音复习b p m f(二)", "学习a o e"}));
    r.tapRow("汉语拼音复习b p m f(二)");
    QPointer<YWHYPY_Main> pinyin = shownTemplate<YWHYPY_Main>(r);
    QVERIFY(pinyin && pinyin->lesson());
    QVERIFY(asked(r, QStringLiteral("语文/一年级/汉语拼音/bpmf ios.swf")));
    QVERIFY(!pinyin->inputBlocked());
    tapChild(r, pinyin, QStringLiteral("Pronoun_bt"));
    run(r, 0.5);
    QCOMPARE(playingSounds(), 1); // the finals read aloud
    tapChild(r, pinyin, QStringLiteral("Spell_bt"));
    QCOMPARE(pinyin->title(), QStringLiteral("b p m f"));
    QCOMPARE(pinyin->sectors(), (QStringList{"T_table1", "T_table2", "T_table3", "T_table4"}));
    tapChild(r, pinyin, QStringLiteral("zhuanpan.T_table3"));
    QCOMPARE(pinyin->board()->currentLabel(), QStringLiteral("Pdu3"));
    QCOMPARE(pinyin->tapClips().size(), 3);
    tapChild(r, pinyin, QStringLiteral("pingdu.m2"));
    // The three clips are counted from 0, so the child "m2" is the one at index 2.
    QVERIFY(pinyin->tapClips().at(2)->isPlaying());

    // Stepping on with the bar: the lesson of one frame, nothing of the board playing on.
    const QPointer<engine::movie::Timeline> board = pinyin.data();
    tapBar(r, QStringLiteral("fl_rightBtn"));
    QPointer<YWHYPY_Main> next = shownTemplate<YWHYPY_Main>(r);
    QVERIFY(next && next != board);
    QVERIFY(goneBefore(board));
    // goneBefore() allows one sound for a new template's narration; this lesson has none, so the
    // count must be exactly 0.
    QCOMPARE(playingSounds(), 0);
    QVERIFY(next->getChildByName(QStringLiteral("Tone_bt")) &&
            !next->getChildByName(QStringLiteral("Spell_bt")));

    // 学生字: the chapter's characters; page 2 shows the seventh, its strokes and words.
    QPointer<engine::movie::Timeline> before = next.data();
    home(r, 1);
    browse(r, {"学生字"});
    r.tapRow(QStringLiteral("池"));
    QPointer<SZMB_Main> chars = shownTemplate<SZMB_Main>(r);
    QVERIFY(chars);
    QVERIFY(goneBefore(before));
    QCOMPARE(chars->wordsArr(), (QStringList{"蝌", "蚪", "池", "塘", "哪", "迎", "捕"}));
    QVERIFY(r.f.waitFor([&] { return chars->movie() != nullptr; }, 0.02));
    // swfId() is an index into wordsArr(). The row tapped was 池, at index 2, yet the template
    // starts with index 0, 蝌.
    QCOMPARE(chars->swfId(), 0u);
    QVERIFY(chars->musicPlaying());
    tapChild(r, chars, QStringLiteral("wordTree.page_btn"));
    run(r, 2.2);
    QCOMPARE(chars->picker()->pageId(), 2u);
    // A page holds six characters: indexes 0 to 5 are on page 1, so page 2 starts with index 6, 捕,
    // the last of the seven.
    QCOMPARE(chars->swfId(), 6u);
    // Turning the page starts a new load, so the test waits for a movie and for the end of all
    // pending loads before it taps into the new character.
    QVERIFY(r.f.waitFor([&] { return chars->movie() && !loadsPending(chars); }, 0.02));
    tapChild(r, chars, QStringLiteral("stroke"));
    QCOMPARE(chars->text(), QStringLiteral("10笔"));
    QVERIFY(SZMB_Main::strokeClip(chars->movie())->isPlaying());
    tapChild(r, chars, QStringLiteral("zuci"));
    QCOMPARE(chars->text(), QStringLiteral("捕捉、捕鱼捕食、追捕"));
    QVERIFY(chars->activeClip() && chars->activeClip()->isPlaying());
    QCOMPARE(playingSounds(), 2); // the music and the words

    // A character without its movie: the texts show, nothing plays but the music.
    tapChild(r, chars, QStringLiteral("wordTree.page_btn"));
    run(r, 2.2);
    tapChild(r, chars, QStringLiteral("wordTree.an5"));
    // Only the loads are waited for here: movie() stays null for this character, and waiting for
    // it would run to the time limit.
    QVERIFY(r.f.waitFor([&] { return !loadsPending(chars); }, 0.02));
    QCOMPARE(chars->swfId(), 5u);
    QVERIFY(!chars->movie());
    tapChild(r, chars, QStringLiteral("jiegou"));
    QCOMPARE(chars->text(), QStringLiteral("半包围结构"));
    run(r, 1);
    QCOMPARE(playingSounds(), 1);

    const QPointer<engine::movie::Timeline> last = chars.data();
    // The background music has to stop here as well, since leave() accepts no playing sound at
    // all.
    QVERIFY(leave(r, last));
}

void TestClassroomLanguage::wordGame()
{
    ClassroomRoad r;
    qxtest::fakeSound().driveWith(r.f.stage->juggler());
    r.signIn(QStringLiteral("10001"));
    r.enter();
    r.catalog()->nextSubject();
    QVERIFY(r.settle());
    r.catalog()->nextSubject();
    // Two steps lead from Chinese over math to English, each settled so that its list is in before
    // the next.
    QVERIFY(r.settle());
    browse(r, {"同步学习", "Unit 1 Hello!", "Lesson 1 Good morning", "单词游戏"});
    r.tapRow(QStringLiteral("单词游戏：小动物"));
    QPointer<SQQ_Main> game = shownTemplate<SQQ_Main>(r);
    QVERIFY(game && game->board());
    QCOMPARE(game->strs().size(), 8);
    QCOMPARE(game->strs().first(), (GameRun::Pair{"cat", "猫"}));
    QCOMPARE(game->addFs(), 13u);
    tapChild(r, game, QStringLiteral("bt_start"));
    run(r, 0.6);

    // Every word once, each balloon paired with the arrow of its meaning.
    GameRun *g = game->board();
    // One round for each of the eight pairs. Balloon and arrow are looked up anew every time,
    // because a hit changes what is in play and visible.
    for (int round = 0; round < 8; ++round) {
        int b = -1;
        for (int i = 0; i < GameRun::kBalloons && b < 0; ++i)
            if (g->inPlay(i) && g->balloon(i)->visible())
                b = i;
        QVERIFY(b >= 0);
        int a = -1;
        for (int i = 0; i < GameRun::kBalloons && a < 0; ++i)
            if (g->arrow(i)->visible() && g->isPair(g->balloonWord(b), g->arrowMeaning(i)))
                a = i;
        QVERIFY(a >= 0);
        // The balloon is tapped first and then the arrow, which completes the pair.
        tapChild(r, game, QStringLiteral("gameRun.balloon%1").arg(b));
        tapChild(r, game, QStringLiteral("gameRun.arrow%1").arg(a));
    }
    run(r, 0.3);
    QVERIFY(game->getChildByName("mc_gameover")->visible());
    QCOMPARE(game->getChildByName("mc_gameover.txt")->property("text").toString(), SQQ_Main::FULL_SCORE);

    // Stepping on: the next word list in a fresh game, nothing of the old one left.
    const QPointer<engine::movie::Timeline> first = game.data();
    // The message has to be announced before the tap that tears the game down; Qt Test also fails
    // the test if it never comes, so this proves that the old game was destroyed.
    QTest::ignoreMessage(QtDebugMsg, "射气球模板销毁");
    tapBar(r, QStringLiteral("fl_rightBtn"));
    QPointer<SQQ_Main> fruit = shownTemplate<SQQ_Main>(r);
    QVERIFY(fruit && fruit != first);
    QVERIFY(goneBefore(first));
    QCOMPARE(playingSounds(), 0);
    QCOMPARE(fruit->strs().size(), 4);
    QCOMPARE(fruit->strs().at(3), (GameRun::Pair{"pear", "梨"}));
    tapChild(r, fruit, QStringLiteral("bt_start"));
    run(r, 0.6);
    int shown = 0;
    // visible() adds 0 or 1, so the sum is the number of balloons in sight: a list of four words
    // shows four, and the other places stay hidden.
    for (int i = 0; i < GameRun::kBalloons; ++i)
        shown += fruit->board()->balloon(i)->visible();
    QCOMPARE(shown, 4);
    QVERIFY(leave(r, QPointer<engine::movie::Timeline>(fruit.data())));
}
