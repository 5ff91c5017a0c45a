/*
 * Plays the balloon and arrow word game through a simulated stage and checks its rules: pairing,
 * score, redraws, game over and replay. openGame() loads a word list, replaces the board's chances
 * with a fixed cycle and starts the game; tryOnce() then taps a balloon and an arrow as a player
 * would. Time moves only when a test advances the fixture, so delays and animations are checked at
 * exact moments. Tests that play build a fixture of their own and share no state.
 */
#include "TemplateTests.h"

#include "support/StageFixture.h"
#include "support/app/TemplateFixture.h"

#include "templates/balloon/GameRun.h"
#include "templates/balloon/SQQ_Main.h"

#include "engine/display/GlowFilter.h"
#include "engine/display/TextField.h"
#include "engine/movie/Timeline.h"

#include <QTest>

using engine::movie::Timeline;
using qxtest::TemplateFixture;

namespace {

// The two lists run in parallel: entry i of kMeanings is the meaning of entry i of kWords. A word
// added to one needs its partner at the same place in the other.
const QStringList kWords = {"cat", "dog", "pig", "duck", "bird", "fish", "cow", "hen", "ant", "bee", "fox"};
const QStringList kMeanings = {"猫", "狗", "猪", "鸭子", "鸟", "鱼", "牛", "母鸡", "蚂蚁", "蜜蜂", "狐狸"};

// Texts go into the attributes unescaped, so they must not contain quotes, & or <. Passing both to
// one arg() call fills the two places in a single pass, so a % sign inside a name is not taken for
// a placeholder.
QString wordList(const QList<QPair<QString, QString>> &pairs)
{
    QString xml = QStringLiteral("<root>");
    for (const auto &[name, fy] : pairs)
        xml += QStringLiteral("<words name=\"%1\" fy=\"%2\"/>").arg(name, fy);
    return xml + QStringLiteral("</root>");
}

// `n` is not checked and must not exceed the 11 entries of the lists above.
QString firstWords(int n)
{
    QList<QPair<QString, QString>> pairs;
    for (int i = 0; i < n; ++i)
        pairs.append({kWords[i], kMeanings[i]});
    return wordList(pairs);
}

// Chances that walk through a fixed cycle, so that draws differ from try to try.
GameRun::Random cycle()
{
    // The position is held by a shared pointer, so copies of the returned function continue one
    // sequence instead of starting again at 0.1. The values lie in [0, 1), as a random chance
    // would.
    auto i = std::make_shared<int>(0);
    return [i] {
        static const double values[] = {0.1, 0.7, 0.35, 0.9, 0.5, 0.05, 0.6};
        return values[(*i)++ % 7];
    };
}

// With `start` false the game is left on its start screen. The returned pointer belongs to the
// template opened in `f`, so it is not to be used once the fixture is closed.
SQQ_Main *openGame(TemplateFixture &f, const QString &data, bool start = true)
{
    f.open("YYYXSQQ", data);
    auto *t = f.as<SQQ_Main>();
    // The chances are replaced before time advances and before the start tap, so the draws that
    // follow are repeatable.
    if (t->board())
        t->board()->setRandom(cycle());
    f.advance(0.05);
    if (start) {
        f.tap("bt_start");
        f.advance(0.6); // the balloons rise into place
    }
    return t;
}

// Returns the lowest index that is in play, visible and has a word, or -1. The three checks are
// separate because with fewer than six words some balloons take no part, and a tried balloon is
// hidden yet keeps its word.
int balloonInPlay(GameRun *g)
{
    for (int i = 0; i < GameRun::kBalloons; ++i)
        if (g->inPlay(i) && g->balloon(i)->visible() && !g->balloonWord(i).isEmpty())
            return i;
    return -1;
}

// isPair() compares by meaning, so for a word that shares its meaning either arrow will do. With
// `right` false, the first visible arrow of another meaning is returned.
int arrowFor(GameRun *g, const QString &word, bool right)
{
    for (int i = 0; i < GameRun::kBalloons; ++i)
        if (g->arrow(i)->visible() && g->isPair(word, g->arrowMeaning(i)) == right)
            return i;
    return -1;
}

// One try: a balloon in play and an arrow that is (or is not) its pair. The word tried.
QString tryOnce(TemplateFixture &f, GameRun *g, bool right)
{
    // Both indices are settled before the first tap. When there is no balloon or no fitting arrow,
    // an empty string comes back and the game is untouched, which lets callers check that a try
    // really took place.
    const int b = balloonInPlay(g);
    if (b < 0)
        return {};
    // The word is read before the taps because the arrow tap can draw a new set of words, after
    // which the balloon may show another one.
    const QString word = g->balloonWord(b);
    const int a = arrowFor(g, word, right);
    if (a < 0)
        return {};
    f.tap(QStringLiteral("gameRun.balloon%1").arg(b));
    f.tap(QStringLiteral("gameRun.arrow%1").arg(a));
    f.advance(0.05);
    return word;
}

QString panelText(TemplateFixture &f)
{
    return f.find("mc_gameover.txt")->property("text").toString();
}

} // namespace

// Qt Test runs the private slots as tests and calls a slot once for each row that the slot of the
// same name plus _data provides.
class TestBalloon : public QObject
{
    Q_OBJECT
private slots:
    void readWords_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QStringList>("flat");
        // The second pair shows that the space left behind by the digit goes too: "2 pears"
        // becomes "pears".
        QTest::newRow("digits out of both sides")
            << "<r><words name=\"apple1\" fy=\"苹果2\"/><words name=\"2 pears\" fy=\"梨\"/></r>"
            << QStringList{"apple", "苹果", "pears", "梨"};
        QTest::newRow("a side missing")
            << "<r><words name=\"kite\"/><words fy=\"风筝\"/></r>" << QStringList{"kite", "", "", "风筝"};
        QTest::newRow("only the root's words")
            << "<r><x><words name=\"a\" fy=\"b\"/></x><words name=\"c\" fy=\"d\"/></r>"
            << QStringList{"c", "d"};
        // The first words element is never closed. The pair read before the error is not kept: the
        // result is an empty list, not a partial one.
        QTest::newRow("not well-formed") << "<r><words name=\"a\" fy=\"b\"></r>" << QStringList{};
    }
    void readWords()
    {
        QFETCH(QString, xml);
        QFETCH(QStringList, flat);
        QStringList got;
        for (const auto &[en, zh] : SQQ_Main::readWords(xml))
            got << en << zh;
        QCOMPARE(got, flat);
    }

    // Fisher-Yates from the end with the injected chances.
    void shuffle_data()
    {
        QTest::addColumn<double>("chance");
        QTest::addColumn<QStringList>("shuffled");
        // Chance 0 picks index 0 at both steps: a b c becomes c b a, then b c a.
        QTest::newRow("always 0") << 0.0 << QStringList{"b", "c", "a"};
        QTest::newRow("always the last") << 0.99 << QStringList{"a", "b", "c"};
        // Chance 0.5 picks index 1 of three, giving a c b, then index 1 of two, which swaps c with
        // itself.
        QTest::newRow("the middle") << 0.5 << QStringList{"a", "c", "b"};
    }
    void shuffle()
    {
        QFETCH(double, chance);
        QFETCH(QStringList, shuffled);
        Timeline view;
        GameRun board(&view);
        board.setRandom([chance] { return chance; });
        QCOMPARE(board.isRandom({"a", "b", "c"}), shuffled);
    }

    void scores_data()
    {
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("wrong");
        QTest::addColumn<unsigned>("points");
        QTest::addColumn<QString>("text");
        // The points for a word are 100 divided by the number of words, rounded up: 100 / 8 = 12.5
        // gives 13. Eight right answers make 104, which still shows the full-score text; ten at 10
        // points make exactly 100.
        QTest::newRow("8 right of 8") << 8 << 0 << 13u << SQQ_Main::FULL_SCORE;
        QTest::newRow("10 right of 11") << 11 << 1 << 10u << SQQ_Main::FULL_SCORE;
        // 100 / 7 rounds up to 15, and six right answers give the 90 in the text.
        QTest::newRow("6 right of 7")
            << 7 << 1 << 15u << QStringLiteral("继续努力哦!你的分数是：90,争取更好的成绩哦！");
    }
    // Each word has one try; the panel comes 0.2 s after the last with the score, which then
    // goes back to 0.
    void scores()
    {
        QFETCH(int, words);
        QFETCH(int, wrong);
        QFETCH(unsigned, points);
        QFETCH(QString, text);
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        auto *t = openGame(f, firstWords(words));
        QCOMPARE(t->addFs(), points);
        // The first `wrong` tries are the wrong ones, the rest are right. A try that could not be
        // made returns an empty word and fails here.
        for (int i = 0; i < words; ++i)
            QVERIFY(!tryOnce(f, t->board(), i >= wrong).isEmpty());
        QVERIFY(t->gameOverPending());
        // The delay is checked from both sides: the panel is still hidden at 0.1 s and shown at
        // 0.2 s.
        f.advance(0.1);
        QVERIFY(!f.find("mc_gameover")->visible());
        f.advance(0.1);
        QVERIFY(f.find("mc_gameover")->visible() && f.find("bt_playagain")->visible());
        QCOMPARE(panelText(f), text);
        QCOMPARE(t->fs(), 0u);
        QVERIFY(!t->board()->visible());
        // No words gives 0 points, so the division by the number of words must not be reached in
        // that case.
        QCOMPARE(SQQ_Main::pointsFor(0), 0u);
    }

    // With 8 words the first two tries draw a new six; from the third on the tried balloon goes
    // with its label and the others keep their words.
    void redraws()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        auto *t = openGame(f, firstWords(8));
        GameRun *g = t->board();
        for (int i = 0; i < GameRun::kBalloons; ++i) {
            QVERIFY(g->topicArr.contains(g->balloonWord(i)));
            QVERIFY(arrowFor(g, g->balloonWord(i), true) >= 0);
        }
        // The first two rounds leave 7 and 6 words, enough to fill six balloons again; the third
        // leaves 5. Rounds 3 and 6 are wrong pairs, so removal is checked for both outcomes.
        for (int round = 1; round <= 8; ++round) {
            QStringList before;
            for (int i = 0; i < GameRun::kBalloons; ++i)
                before << g->balloonWord(i);
            const int b = balloonInPlay(g);
            const QString word = tryOnce(f, g, round % 3 != 0);
            QVERIFY(!g->topicArr.contains(word));
            if (round <= 2) {
                QSet<QString> shown;
                for (int i = 0; i < GameRun::kBalloons; ++i) {
                    QVERIFY(g->inPlay(i) && g->balloon(i)->visible());
                    shown << g->balloonWord(i);
                }
                // The set drops duplicates, so a size of 6 proves that no word was drawn twice.
                QCOMPARE(shown.size(), 6);
                QVERIFY(!shown.contains(word));
            } else {
                QVERIFY(!g->inPlay(b) && !g->balloon(b)->visible());
                QVERIFY(!f.find(QStringLiteral("gameRun.mc%1").arg(b))->visible());
                // The tried balloon is compared as well: it is hidden but its text is not cleared.
                for (int i = 0; i < GameRun::kBalloons; ++i)
                    QCOMPARE(g->balloonWord(i), before[i]);
            }
            if (round < 8)
                QVERIFY(!t->gameOverPending());
        }
        QCOMPARE(balloonInPlay(g), -1);
        f.advance(0.2);
        QVERIFY(f.find("mc_gameover")->visible());
        // the board was reset by the game over
        for (int i = 0; i < GameRun::kBalloons; ++i)
            QVERIFY(g->inPlay(i));
    }

    // A wrong pair takes the balloon's word out as a right one does; the arrow's meaning stays.
    void wrongPair()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        auto *t = openGame(f, firstWords(7));
        GameRun *g = t->board();
        // With 7 words a right pair is worth 15 points, the score still expected after the wrong
        // pair below.
        tryOnce(f, g, true); // 6 left: a new draw; from now on the board keeps its texts
        const int b = balloonInPlay(g);
        const QString word = g->balloonWord(b);
        // The arrow is chosen and its meaning noted before the taps, for comparison afterwards.
        const int a = arrowFor(g, word, false);
        const QString meaning = g->arrowMeaning(a);
        f.tap(QStringLiteral("gameRun.balloon%1").arg(b));
        f.tap(QStringLiteral("gameRun.arrow%1").arg(a));
        QVERIFY(!g->topicArr.contains(word));
        QCOMPARE(g->topicArr.size(), 5);
        QCOMPARE(g->arrowMeaning(a), meaning);
        QCOMPARE(g->balloon(b)->currentLabel(), QStringLiteral("cuo"));
        QCOMPARE(t->fs(), 15u);
        // the balloon ends its reaction on frame 64, out of play
        f.advance(2);
        QCOMPARE(g->balloon(b)->currentFrame(), 64);
        // a balloon still in play comes back to rest after its reaction
        tryOnce(f, g, true);
        f.advance(2);
        // Balloons out of play are skipped, since they stay on the last frame of their reaction
        // instead of returning to 9.
        for (int i = 0; i < GameRun::kBalloons; ++i)
            if (g->inPlay(i))
                QCOMPARE(g->balloon(i)->currentFrame(), 9);
    }

    // A second click unpicks; a click on another moves the pick and its glow; arrows lift when
    // pointed at and come down when left.
    void pickAndUnpick()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        auto *t = openGame(f, firstWords(8));
        GameRun *g = t->board();
        f.tap("gameRun.balloon0");
        QCOMPARE(g->balloonPick(), g->balloon(0));
        // The glow fades in over time, so its final values can be read only after the animation
        // has run. The same wait follows an unpick before the glow is expected to be gone.
        f.advance(0.6);
        auto *glow = GameRun::glowOf(g->balloon(0));
        QVERIFY(glow);
        QCOMPARE(glow->color(), QColor(0xEB3269));
        QCOMPARE(glow->alpha(), 1.0);
        QCOMPARE(glow->blur(), 10.0);
        f.tap("gameRun.balloon0");
        QVERIFY(!g->balloonPick());
        f.advance(0.6);
        QVERIFY(!GameRun::glowOf(g->balloon(0)));
        f.tap("gameRun.balloon1");
        f.advance(0.6);
        f.tap("gameRun.balloon2");
        QCOMPARE(g->balloonPick(), g->balloon(2));
        f.advance(0.6);
        QVERIFY(!GameRun::glowOf(g->balloon(1)));
        QVERIFY(GameRun::glowOf(g->balloon(2)));
        // Picking and unpicking use up no word; all 8 are still to be played.
        QCOMPARE(g->topicArr.size(), 8);

        f.hover("gameRun.arrow3");
        QCOMPARE(g->arrow(3)->currentLabel(), QStringLiteral("pb"));
        QVERIFY(g->arrow(3)->isPlaying());
        // Pointing at a spot near the stage corner, away from the arrow, is what makes the pointer
        // leave it.
        f.stage().hover(QPointF(5, 5));
        QCOMPARE(g->arrow(3)->currentLabel(), QStringLiteral("pa"));
        QVERIFY(!g->arrow(3)->isPlaying());
    }

    // Two words that share a meaning: each pairs with either arrow of that meaning.
    void sharedMeaning()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        const QString data = wordList({{"rabbit", "兔子"},
                                       {"bunny", "兔子"},
                                       {"cat", "猫"},
                                       {"dog", "狗"},
                                       {"pig", "猪"},
                                       {"duck", "鸭子"},
                                       {"bird", "鸟"},
                                       {"fish", "鱼"}});
        auto *t = openGame(f, data);
        GameRun *g = t->board();
        QVERIFY(g->isPair("bunny", "兔子") && g->isPair("rabbit", "兔子") && !g->isPair("bunny", "猫"));
        // play until bunny is on the board, then pair it with a 兔子 arrow
        for (int guard = 0; guard < 8; ++guard) {
            int b = -1;
            for (int i = 0; i < GameRun::kBalloons; ++i)
                if (g->inPlay(i) && g->balloonWord(i) == QLatin1String("bunny"))
                    b = i;
            if (b < 0) {
                tryOnce(f, g, true);
                continue;
            }
            int a = -1;
            for (int i = 0; i < GameRun::kBalloons; ++i)
                if (g->arrowMeaning(i) == QStringLiteral("兔子"))
                    a = i;
            QVERIFY(a >= 0);
            const unsigned before = t->fs();
            f.tap(QStringLiteral("gameRun.balloon%1").arg(b));
            f.tap(QStringLiteral("gameRun.arrow%1").arg(a));
            // 13 is one word's worth out of eight, so the pair counted as right.
            QCOMPARE(t->fs(), before + 13);
            return;
        }
        QFAIL("bunny never came");
    }

    // Play again: the whole list, a score of 0, no start screen.
    void playAgain()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        auto *t = openGame(f, firstWords(6));
        // Tries 0, 2 and 4 are right: three times 17 points make the 51 in the panel text.
        for (int i = 0; i < 6; ++i)
            tryOnce(f, t->board(), i % 2 == 0);
        f.advance(0.2);
        QCOMPARE(panelText(f), QStringLiteral("继续努力哦!你的分数是：51,争取更好的成绩哦！"));
        f.tap("bt_playagain");
        QVERIFY(t->board()->visible());
        QVERIFY(!f.find("mc_gameover")->visible() && !f.find("bt_playagain")->visible());
        QVERIFY(!f.find("startIMG") && !f.find("bt_start"));
        QCOMPARE(t->board()->topicArr.size(), 6);
        f.advance(0.6);
        // A score of 17 after one right pair shows that the new game started from 0 and not from
        // 51.
        tryOnce(f, t->board(), true);
        QCOMPARE(t->fs(), 17u);
    }

    // Fewer than six words fill the balloons they can; the rest stay out of the game.
    void fewWords()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        auto *t = openGame(f, firstWords(4));
        GameRun *g = t->board();
        int balloons = 0, arrows = 0;
        for (int i = 0; i < GameRun::kBalloons; ++i) {
            // The conditions are bools added as 0 or 1, which counts the balloons that are both in
            // play and visible.
            balloons += g->inPlay(i) && g->balloon(i)->visible();
            arrows += g->arrow(i)->visible();
        }
        QCOMPARE(balloons, 4);
        QCOMPARE(arrows, 4);
        // Index 5 is beyond the four words, so its balloon must not react to a tap.
        f.tap("gameRun.balloon5");
        QVERIFY(!g->balloonPick());
        for (int i = 0; i < 4; ++i)
            QVERIFY(!tryOnce(f, g, true).isEmpty());
        f.advance(0.2);
        QCOMPARE(panelText(f), SQQ_Main::FULL_SCORE);
    }

    // Not a word list: the board has no words and the game does nothing.
    void noWords()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        // The text breaks off inside an attribute, so no word can be read. openGame() still taps
        // the start button, and the loading clip has to be gone even so.
        auto *t = openGame(f, QStringLiteral("<root><words name="));
        QVERIFY(!f.find("MC_loading"));
        QCOMPARE(t->addFs(), 0u);
        f.tap("gameRun.balloon0");
        f.tap("gameRun.arrow0");
        f.advance(1);
        QVERIFY(!f.find("mc_gameover")->visible());
    }

    // disMe with the game over pending: the step never comes.
    void disMeWithGameOverPending()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        auto *t = openGame(f, firstWords(6));
        for (int i = 0; i < 6; ++i)
            tryOnce(f, t->board(), true);
        QVERIFY(t->gameOverPending());
        // The message has to be announced before disMe() prints it. Qt Test also fails the test if
        // an announced message does not come, so this checks that the line is written.
        QTest::ignoreMessage(QtDebugMsg, "射气球模板销毁");
        t->disMe();
        // One second is well past the 0.2 s after which the panel would have come.
        f.advance(1);
        QVERIFY(!f.find("mc_gameover")->visible());
        QVERIFY(!t->board());
        f.close();
    }
};

// Creates a static registrar that adds the suite to the list main() runs. The moc include after it
// is needed because a Q_OBJECT class is declared in a source file.
TEMPLATE_TEST(TestBalloon)
#include "tst_balloon.moc"
