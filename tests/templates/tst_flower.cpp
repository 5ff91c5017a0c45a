/*
 * Plays the YYYXJH word game on a fake stage: words are dragged onto a flower to match the meaning
 * shown. JH_Main reads the word list and owns the start and game-over panels, while Flower runs
 * the turns, score and drag. The Game helper opens the template with a fixed random source and,
 * unless told otherwise, taps start and waits for the first turn. Each later turn needs its
 * waiting time to run out, so the tests advance the clock between drops. Deleted objects are
 * watched through QPointer.
 */
#include "TemplateTests.h"

#include "support/StageFixture.h"
#include "support/app/TemplateFixture.h"

#include "templates/YYYXJH/JH_Main.h"
#include "templates/kit/ToolTip.h"
#include "tool/SeeArray.h"

#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/movie/Timeline.h"

#include <QCoreApplication>
#include <QTest>

using engine::display::DisplayObject;
using qxtest::TemplateFixture;

namespace {

// Eight words, two of which share a meaning, and digits on both sides.
const QString kWords = QStringLiteral(
    "<list><words name=\"apple1\" fy=\"苹果\"/><words name=\"banana2\" fy=\"香蕉\"/>"
    "<words name=\"cat\" fy=\"猫\"/><words name=\"dog\" fy=\"狗\"/><words name=\"bird\" fy=\"小鸟\"/>"
    "<words name=\"fish\" fy=\"鱼\"/><words name=\"hi\" fy=\"你好\"/><words name=\"hello\" "
    "fy=\"你好\"/></list>");

// Builds n distinct words with letters as their varying part, because digits are stripped from a
// word when it is read. words(3) gives wax, wbx and wcx with the meanings 义a, 义b and 义c; the
// letters last up to n = 26.
QString words(int n)
{
    QString xml = QStringLiteral("<list>");
    for (int i = 0; i < n; ++i)
        xml += QStringLiteral("<words name=\"w%1x\" fy=\"义%1\"/>").arg(QChar(u'a' + i));
    return xml + QStringLiteral("</list>");
}

QString text(TemplateFixture &f, const QString &path)
{
    return f.find(path)->property("text").toString();
}

// One game with its fixture. Constructing it with start = false stops at the start panel, for
// tests that need the board's values or a list that cannot be read.
struct Game
{
    TemplateFixture f{TemplateFixture::Lessons::Fake};
    JH_Main *root = nullptr;

    explicit Game(const QString &xml, bool start = true)
    {
        // Set before the template opens, so that every shuffle from the first turn on draws the
        // same number and the run can be repeated.
        SeeArray::setRandomSource([] { return 0.3; });
        f.open(QStringLiteral("YYYXJH"), xml);
        root = f.as<JH_Main>();
        f.advance(0.5);
        if (start) {
            f.tap(QStringLiteral("startGame._play"));
            f.advance(1.7);
        }
    }
    // The random source is shared beyond this object, so it is reset here; otherwise the fixed 0.3
    // would leak into later tests.
    ~Game() { SeeArray::setRandomSource({}); }

    Flower *board() const { return root->flower(); }
    // The item that carries the turn's word (or another one).
    int itemWith(bool right) const
    {
        // Gives the first index whose match with the answer equals right. With the words cat, dog,
        // bird and the answer dog, itemWith(true) is 1 and itemWith(false) is 0; -1 means there is
        // no such item.
        const QStringList q = board()->qestr();
        for (int i = 0; i < q.size(); ++i)
            if ((q[i] == board()->anStr()) == right)
                return i;
        return -1;
    }
    QString item(int i) const { return QStringLiteral("flower.sh%1_mc").arg(i); }
    // Drags item i onto the flower (or beside it) and lets go.
    void drop(int i, bool onFlower = true)
    {
        // drag() takes a distance, not a target, hence the subtraction. The point (450, 300) lies
        // beside the flower and counts as a miss.
        const QPointF from = f.pointOf(item(i));
        const QPointF to = onFlower ? f.pointOf(QStringLiteral("flower.hp_mc")) : QPointF(450, 300);
        f.drag(item(i), to - from);
    }
};

} // namespace

class TestFlower : public QObject
{
    Q_OBJECT
private slots:
    void wordList_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<int>("pairs");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("meaning");
        QTest::newRow("digits leave the word, not the meaning")
            << "<r><words name=\"apple1\" fy=\"3个苹果\" other=\"x\"/></r>" << 1 << "apple"
            << "3个苹果";
        QTest::newRow("nested, in document order")
            << "<r><a><words name=\"2 cats\" fy=\"猫\"/></a><words name=\"dog\" fy=\"狗\"/></r>" << 2
            << "cats"
            << "猫";
        QTest::newRow("no words") << "<r/>" << 0 << ""
                                  << "";
        // Here -1 stands for no result, as opposed to 0 for a valid document without words.
        QTest::newRow("not XML") << "<r><words name=\"a\" fy=\"b\">" << -1 << ""
                                 << "";
    }
    void wordList()
    {
        QFETCH(QString, xml);
        QFETCH(int, pairs);
        QFETCH(QString, first);
        QFETCH(QString, meaning);
        const auto read = JH_Main::readWords(xml);
        // An empty list still has a value; a document that cannot be parsed gives an empty
        // optional.
        QCOMPARE(read.has_value(), pairs >= 0);
        if (!read)
            return;
        QCOMPARE(read->size(), pairs);
        if (pairs > 0) {
            QCOMPARE(read->first().en, first);
            QCOMPARE(read->first().ch, meaning);
        }
    }

    // A word is worth 100 divided by the number of words, rounded up, so that answering every word
    // right reaches at least 100: 100 / 7 is 14.29 and gives 15, 100 / 3 is 33.33 and gives 34.
    void pointsPerWord_data()
    {
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("points");
        QTest::newRow("8 words: 13") << 8 << 13;
        QTest::newRow("7 words: 15") << 7 << 15;
        QTest::newRow("3 words: 34") << 3 << 34;
        QTest::newRow("none: 0, not a division by zero") << 0 << 0;
    }
    void pointsPerWord()
    {
        QFETCH(int, words);
        QFETCH(int, points);
        // The local int words hides the function of that name, so the call needs the leading ::.
        Game g(::words(words), false);
        QVERIFY(g.board());
        QCOMPARE(int(g.board()->addScore()), points);
    }

    // A turn shows a meaning and its word among four others; none of them shares the meaning.
    void aTurnAsksForOneMeaning()
    {
        Game g(kWords);
        Flower *b = g.board();
        QVERIFY(b);
        QCOMPARE(b->view()->parentSprite(), g.root);
        // Eight entries minus the one being asked; the two words for 你好 count separately.
        QCOMPARE(b->meaningsLeft(), 7);
        QCOMPARE(text(g.f, "flower.txt"), b->meaning());
        QCOMPARE(b->qestr().size(), 5);
        QVERIFY(b->qestr().contains(b->anStr()));
        for (int i = 0; i < 5; ++i) {
            // Items are numbered from 0 but their text fields from 1: sh0_mc holds t1 and sh4_mc
            // holds t5.
            QCOMPARE(text(g.f, QStringLiteral("flower.sh%1_mc.t%2").arg(i).arg(i + 1)), b->qestr()[i]);
            QCOMPARE(b->item(i)->property("mark").toInt(), i);
        }
        // the two words of 你好 never stand side by side as answer and distractor
        const bool hi = b->qestr().contains("hi"), hello = b->qestr().contains("hello");
        QVERIFY(!(hi && hello));
        // The digit is gone by the time a word is offered, so it could appear as apple but not as
        // apple1.
        QVERIFY(!b->qestr().contains("apple1"));
    }

    // The three outcomes of letting go. A miss leaves the turn open, while a right or a wrong word
    // both end it; only the right one scores, 13 points with eight words.
    void drops_data()
    {
        QTest::addColumn<int>("kind"); // 0 beside the flower, 1 the right word, 2 a wrong one
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("flowerFrame");
        QTest::addColumn<bool>("waits");
        QTest::newRow("miss") << 0 << 0 << 1 << false;
        QTest::newRow("right") << 1 << 13 << 2 << true;
        QTest::newRow("wrong") << 2 << 0 << 9 << true;
    }
    void drops()
    {
        QFETCH(int, kind);
        QFETCH(int, score);
        QFETCH(int, flowerFrame);
        QFETCH(bool, waits);
        Game g(kWords);
        Flower *b = g.board();
        // For a miss this picks a wrong word, which makes no difference because it is let go
        // beside the flower.
        const int i = g.itemWith(kind == 1);
        const QString answer = b->anStr();
        const QPointF home(b->item(i)->x(), b->item(i)->y());
        g.drop(i, kind != 0);
        // The pointer is hidden during a drag and must be back after the release.
        QCOMPARE(g.f.stage().stage()->systemPointerVisible(), true);
        QCOMPARE(int(b->score()), score);
        QCOMPARE(text(g.f, "flower.scoreTxt"), QString::number(b->score()));
        QCOMPARE(qobject_cast<engine::movie::Timeline *>(g.f.find("flower.hp_mc"))->currentFrame(),
                 flowerFrame);
        QCOMPARE(g.f.find("flower.shuih1_mc")->visible(), kind == 1);
        // After a wrong word the right one is shown; the other two outcomes leave the field empty.
        QCOMPARE(text(g.f, "flower.uuTxt"), kind == 2 ? answer : QString());
        QCOMPARE(b->isWaiting(), waits);
        // Once a word has been judged the items stop taking the mouse, so nothing can be dragged
        // during the wait for the next turn.
        for (int k = 0; k < 5; ++k)
            QCOMPARE(b->item(k)->mouseEnabled(), kind == 0);
        g.f.advance(0.5);
        QCOMPARE(QPointF(b->item(i)->x(), b->item(i)->y()), home); // slid home
        // Together with the 0.5 above this makes 2.6, the time the other tests also allow for the
        // next turn to begin.
        g.f.advance(2.1);
        // the next turn (or, for a miss, still the same one)
        QCOMPARE(b->meaningsLeft(), kind == 0 ? 7 : 6);
        QCOMPARE(b->isWaiting(), false);
        QCOMPARE(text(g.f, "flower.uuTxt"), QString());
        QCOMPARE(g.f.find("flower.shuih1_mc")->visible(), false);
        for (int k = 0; k < 5; ++k)
            QVERIFY(b->item(k)->mouseEnabled());
    }

    // The first press owns the drag: a press on item 3 leaves item 0 in hand, and the release then
    // ends that drag as a miss, with the items still usable.
    void aSecondPressWhileDraggingIsIgnored()
    {
        Game g(kWords);
        Flower *b = g.board();
        g.f.stage().press(g.f.pointOf(g.item(0)));
        QCOMPARE(b->dragged(), b->item(0));
        QCOMPARE(g.f.stage().stage()->systemPointerVisible(), false);
        g.f.stage().press(g.f.pointOf(g.item(3)), 1);
        QCOMPARE(b->dragged(), b->item(0));
        g.f.stage().release(QPointF(450, 300));
        QCOMPARE(b->dragged(), nullptr);
        QVERIFY(b->item(0)->mouseEnabled());
    }

    // Eight right words reach 100 and no more; the panel shows the full-score text; play again
    // destroys the board played out, and the new one starts its first turn.
    void aWholeGameAndPlayAgain()
    {
        Game g(kWords);
        // Both the board and its view are watched, since they are separate objects and playing
        // again must delete each of them.
        QPointer<Flower> first = g.board();
        QPointer<engine::movie::Timeline> firstView = first->view();
        for (int turn = 0; turn < 8; ++turn) {
            g.drop(g.itemWith(true));
            QVERIFY(first->score() <= 100);
            g.f.advance(2.6);
        }
        // Eight words at 13 points would make 104: seven give 91 and the eighth is cut off at 100.
        QCOMPARE(int(first->score()), 100);
        QVERIFY(g.f.find("gameOver")->visible());
        QCOMPARE(text(g.f, "gameOver.txt"), JH_Main::FULL_SCORE);
        QVERIFY(!firstView->parentSprite()); // taken off the stage

        g.f.tap("gameOver.newplay");
        g.f.advance(0.1);
        // Delivers the pending deleteLater() calls, without which the old board could still exist
        // at the checks below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        QVERIFY(!firstView);
        QVERIFY(g.board());
        QVERIFY(!g.f.find("gameOver")->visible());
        QCOMPARE(int(g.board()->score()), 0);
        QCOMPARE(g.board()->meaningsLeft(), 7);
        // the new board alone hears the stage: a wrong word is judged once
        g.drop(g.itemWith(false));
        QCOMPARE(int(g.board()->score()), 0);
        QVERIFY(g.board()->isWaiting());
    }

    void aScoreBelowFull()
    {
        // Three words are worth 34 points each. Turn 1 is answered wrong, so turns 0 and 2 give 2
        // * 34 = 68, which brings up the encouraging text instead of the full-score one.
        Game g(words(3));
        for (int turn = 0; turn < 3; ++turn) {
            g.drop(g.itemWith(turn != 1));
            g.f.advance(2.6);
        }
        QCOMPARE(text(g.f, "gameOver.txt"), JH_Main::scoreText(68));
        QCOMPARE(JH_Main::scoreText(68), QStringLiteral("小朋友你的分数是:68分，不要灰心，还要继续努力哦！"));
    }

    // Leading lists are shuffled inside, up to the first entry that is none; then the whole list.
    void allRandomShufflesLeadingLists()
    {
        int calls = 0;
        // Cycles through 0, 1/3 and 2/3, since a shuffle needs varying numbers here, yet the same
        // ones on each run.
        SeeArray::setRandomSource([&calls] { return (calls++ % 3) / 3.0; });
        const QList<QVariant> in{QVariantList{1, 2, 3}, QVariantList{4, 5}, "x", QVariantList{6, 7}};
        const QList<QVariant> out = Flower::allRandom(in);
        SeeArray::setRandomSource({});
        QCOMPARE(out.size(), 4);
        QVERIFY(out.contains(QVariant(QVariantList{6, 7}))); // after "x": left as it was
        QVERIFY(out.contains(QVariant("x")));
        for (const QVariant &v : out) {
            const QVariantList l = v.toList();
            // The three-element list is the one examined; "x" converts to an empty list and the
            // others have two elements.
            if (l.size() != 3)
                continue;
            // The order must differ while the set of elements stays the same, so nothing is lost
            // or doubled by the shuffle.
            QVERIFY(l != QVariantList({1, 2, 3})); // shuffled inside
            QCOMPARE(QSet<int>({l[0].toInt(), l[1].toInt(), l[2].toInt()}), QSet<int>({1, 2, 3}));
        }
        QCOMPARE(in.first().toList(), QVariantList({1, 2, 3})); // the input stays
    }

    // A valid list without words still gets a board on the stage, but its items are hidden and no
    // meaning is shown.
    void noWords()
    {
        Game g(QStringLiteral("<list/>"));
        QVERIFY(g.board());
        QCOMPARE(g.board()->view()->parentSprite(), g.root);
        for (int i = 0; i < 5; ++i)
            QVERIFY(!g.board()->item(i)->visible());
        QCOMPARE(text(g.f, "flower.txt"), QString());
    }

    // A list that cannot be parsed creates no board, and tapping play has no effect: the loading
    // clip and the start panel both stay fully opaque.
    void notXmlLeavesTheLoadingClip()
    {
        Game g(QStringLiteral("<list><words"), false);
        QVERIFY(!g.board());
        QCOMPARE(g.f.find("MC_loading")->alpha(), 1.0);
        g.f.tap("startGame._play");
        g.f.advance(2);
        QCOMPARE(g.f.find("startGame")->alpha(), 1.0);
    }

    void disMeLeavesNothing()
    {
        Game g(kWords);
        // The tip's state is static and would outlive the template, so closing has to remove it;
        // this first check proves there is something to remove.
        QVERIFY(ToolTip2::state().tip());
        QPointer<Flower> board = g.board();
        g.drop(g.itemWith(true)); // the next turn is pending
        g.f.close();
        QVERIFY(!board);
        QVERIFY(!ToolTip2::state().tip());
        // Runs past the 2.6 a turn takes, so a next-turn callback that survived the close would
        // fire here on a deleted board.
        g.f.advance(3);
    }
};

TEMPLATE_TEST(TestFlower)
#include "tst_flower.moc"
