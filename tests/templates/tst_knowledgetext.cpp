/*
 * Drives a YWMain page through a fixture and checks its scrolling, its music button and its
 * teardown. A page test serves a built lesson under one path, opens the template on it, and then
 * acts as a user would, by pressing, moving, tapping or letting time pass. Results are read back
 * from the page itself and from the fake sound system's list of played sounds, which grows over a
 * test. The scroll formula is also checked alone with plain numbers, and the drag test then takes
 * its expected page position from that same formula.
 */
#include "TemplateTests.h"

#include "support/FakeSoundSystem.h"
#include "support/app/TemplateFixture.h"

#include "templates/CZYWTY/YWMain.h"

#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/media/SoundSystem.h"
#include "engine/movie/Timeline.h"

#include <QTest>

using engine::display::DisplayObject;
using qxtest::TemplateFixture;

namespace {

const QString kLesson = QStringLiteral("语文/测试/课文分析.swf");

// The lesson must be served before open(), which asks for it. Path and title are fixed here, so
// tests vary only the lesson's bytes and can compare the title with a literal.
YWMain *openPage(TemplateFixture &f, const QByteArray &lesson)
{
    f.serve(kLesson, lesson);
    f.open("CZYWTY", TemplateFixture::lessonData(kLesson, QStringLiteral("《小河的歌》课文分析")));
    f.settle();
    f.advance(0.1); // the music's sound gets ready
    return f.as<YWMain>();
}

QString label(TemplateFixture &f)
{
    return f.find("closeMp3.label")->property("text").toString();
}

// Counts starts, not sounds still running: a stopped or finished sound stays in played().
int musicPlays(TemplateFixture &f)
{
    // Either word makes the term true and adds 1, so a source that holds both still counts once.
    int n = 0;
    for (const auto &p : f.sound().played())
        n += p.source.contains("bgSound") || p.source.contains("music");
    return n;
}

} // namespace

class TestKnowledgeText : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls the _data function first, then the test of the same name once for each row.
    void pageFormula_data()
    {
        QTest::addColumn<double>("knobY");
        QTest::addColumn<double>("pageY");
        // track at 10, 120.5 high; knob 20 high; window at 40, 200 high; page 640 high
        QTest::newRow("top: r 0") << 10.0 << 40.0;
        // The knob is 50 below the track's top. Divided by 100, which is 120.5 - 20 without its
        // fraction, that gives r 0.5. The page rises by r times 500, and 40 - 250 is -210. The 500
        // is the 440 by which the page exceeds the window, plus 60.
        QTest::newRow("r 0.5") << 60.0 << -210.0;
        // The knob's lowest place is 10 + 100.5, but the divisor stays 100, so r passes 1
        // slightly: 40 - 1.005 * 500 is -462.5.
        QTest::newRow("lowest: r 1.005") << 110.5 << -462.5;
    }
    void pageFormula()
    {
        QFETCH(double, knobY);
        QFETCH(double, pageY);
        QCOMPARE(YWMain::pageY(knobY, 10, 120.5, 20, 40, 200, 640), pageY);
    }

    void pageShowsThroughTheWindow()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        auto *t = openPage(f, templatetest::knowledgeLesson(900));
        QVERIFY(t && t->page());
        QCOMPARE(f.find("title")->property("text").toString(), QStringLiteral("《小河的歌》课文分析"));
        QCOMPARE(t->page()->parentSprite(), t);
        // The last child index is the topmost, so the page is drawn over the template's other
        // children and needs the mask to stay inside its window.
        QCOMPARE(t->getChildIndex(t->page()), t->numChildren() - 1);
        QCOMPARE(t->page()->mask(), f.find("mc_mask"));
        QCOMPARE(musicPlays(f), 1);
        QCOMPARE(f.sound().played().last().loops, 1);
    }

    // The knob drags on its line; each move over the template sets the page; only a release over
    // the template ends the drag.
    void dragAndRelease()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        auto *t = openPage(f, templatetest::knowledgeLesson(900));
        DisplayObject *knob = f.find("huakuai"), *track = f.find("yueshu"), *mask = f.find("mc_mask");
        const double pageStart = t->page()->y();
        const QPointF grip = f.pointOf("huakuai");
        f.stage().press(grip);
        QVERIFY(t->isDragging());
        // The press alone already puts the knob on its line; the move 30 to the side below must
        // not shift it.
        QCOMPARE(knob->x(), track->x() - 2.2);
        f.stage().move(grip + QPointF(30, 100));
        QCOMPARE(knob->y(), track->y() + 100); // it started at the top of the track
        QCOMPARE(knob->x(), track->x() - 2.2);
        QCOMPARE(t->page()->y(), YWMain::pageY(knob->y(), track->y(), track->height(), knob->height(),
                                               mask->y(), mask->height(), t->page()->height()));
        QVERIFY(t->page()->y() < pageStart);
        // let go below the template: the knob keeps following
        f.stage().release(QPointF(grip.x(), 520));
        QVERIFY(t->isDragging());
        // Far past the end the knob stops where its lower edge meets the end of the track.
        f.stage().hover(grip + QPointF(0, 2000));
        QCOMPARE(knob->y(), track->y() + track->height() - knob->height());
        // Back over the template, a new press and release end the drag, so the hover after them
        // must leave the knob where it is.
        f.stage().move(grip + QPointF(0, 40));
        f.stage().press(grip + QPointF(0, 40));
        f.stage().release(grip + QPointF(0, 40));
        QVERIFY(!t->isDragging());
        const double y = knob->y();
        f.stage().hover(grip + QPointF(0, 120));
        QCOMPARE(knob->y(), y);
    }

    void musicToggleFollowsItsLabel()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        auto *t = openPage(f, templatetest::knowledgeLesson(900));
        QCOMPARE(label(f), YWMain::MUSIC_ON);
        QVERIFY(t->musicPlaying());
        f.tap("closeMp3");
        QCOMPARE(label(f), YWMain::MUSIC_OFF);
        QVERIFY(!t->musicPlaying());
        f.tap("closeMp3");
        QCOMPARE(label(f), YWMain::MUSIC_ON);
        QVERIFY(t->musicPlaying());
        QCOMPARE(musicPlays(f), 2);
        // Switching the music on again plays it from the start instead of resuming where it
        // stopped.
        QCOMPARE(f.sound().played().last().startMs, qint64(0));
        // the music ends by itself: the label stays, and a tap only changes it
        f.advance(5);
        QVERIFY(!t->musicPlaying());
        QCOMPARE(label(f), YWMain::MUSIC_ON);
        // The tap goes by the label, not by whether sound is running: MUSIC_ON becomes MUSIC_OFF
        // and the count stays at 2.
        f.tap("closeMp3");
        QCOMPARE(label(f), YWMain::MUSIC_OFF);
        QCOMPARE(musicPlays(f), 2);
    }

    // The title comes from the data given to open(), so it shows even when the lesson holds no
    // page. Without a page no music starts, the knob does not begin a drag and the music button
    // keeps its label.
    void lessonWithoutItsPage()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        auto *t = openPage(f, templatetest::knowledgeLesson(900, false));
        QVERIFY(!t->page());
        QCOMPARE(f.find("title")->property("text").toString(), QStringLiteral("《小河的歌》课文分析"));
        QCOMPARE(musicPlays(f), 0);
        f.drag("huakuai", QPointF(0, 80));
        QVERIFY(!t->isDragging());
        f.tap("closeMp3");
        QCOMPARE(label(f), YWMain::MUSIC_ON);
    }

    void disMeStopsEverything_data()
    {
        QTest::addColumn<bool>("whileLoading");
        QTest::newRow("while the lesson loads") << true;
        QTest::newRow("once it plays") << false;
    }
    void disMeStopsEverything()
    {
        QFETCH(bool, whileLoading);
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        // The hold has to be in place before the page opens, or the lesson could arrive before
        // disMe() is called.
        if (whileLoading)
            f.hold(kLesson);
        f.serve(kLesson, templatetest::knowledgeLesson(900));
        f.open("CZYWTY", TemplateFixture::lessonData(kLesson));
        auto *t = f.as<YWMain>();
        if (whileLoading)
            QVERIFY(f.waitUntil([&] { return !f.asked().isEmpty(); }));
        else
            f.settle();
        f.advance(0.1);
        // Must be announced before disMe() logs it; Qt Test fails the test if the message never
        // comes.
        QTest::ignoreMessage(QtDebugMsg, "成语积累模板销毁");
        t->disMe();
        // In the loading row the lesson's answer is let through only now, after the teardown, and
        // must neither bring a page nor start music.
        f.releaseHeld(kLesson);
        f.advance(1);
        QCOMPARE(f.playingSounds(), 0);
        QVERIFY(!t->page());
        QCOMPARE(musicPlays(f), whileLoading ? 0 : 1);
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
TEMPLATE_TEST(TestKnowledgeText)
#include "tst_knowledgetext.moc"
