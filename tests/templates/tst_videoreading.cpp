/*
 * Drives the SJKWLD template with taps, drags and wheel turns on a lesson built in memory, then
 * reads the result back from its display tree. videoLesson() makes the lesson bytes; Video serves
 * them, opens the template and runs time past the intro, so most tests begin with the bar on
 * screen. Time moves on through explicit advance() calls, and a wait has to outlast the tween or
 * tile reveal it checks. The random source in SeeArray is shared between tests and is cleared
 * after each one.
 */
#include "TemplateTests.h"

#include "support/FakeSoundSystem.h"
#include "support/StageFixture.h"
#include "support/app/TemplateFixture.h"

#include "templates/SJKWLD/BoxMask.h"
#include "templates/SJKWLD/LessonBox.h"
#include "templates/SJKWLD/SJKWLD_Main.h"
#include "templates/SJKWLD/TxtCase.h"
#include "templates/kit/ToolTip.h"
#include "tool/SeeArray.h"

#include "engine/anim/Tween.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/movie/MovieRuntime.h"
#include "engine/movie/Timeline.h"

#include <QJsonArray>
#include <QTest>

#include <random>

using engine::display::DisplayObject;
using engine::movie::Timeline;
using qxtest::TemplateFixture;

namespace {

// Used both as the address the fixture serves the bytes under and as the path in the lesson data,
// so the two have to stay the same string.
const QString kLesson = QStringLiteral("语文/测试/视频朗读.swf");

// A lesson of `frames` frames declared at `fps`, with `__frameRate` `rate` and, unless
// `sentences` is negative, that many sentences each with a sound of its own.
QByteArray videoLesson(int sentences, int frames = 120, double rate = 12, int fps = 24)
{
    QJsonArray symbols{QJsonObject{
        {"name", "bg"},
        {"shape", QJsonArray{QJsonObject{{"rect", QJsonArray{0, 0, 960, 480}}, {"fill", "#dff3fb"}}}}}};
    QJsonArray txts, sounds;
    for (int i = 1; i <= sentences; ++i) {
        // One name ties a sentence to its sound: i = 2 gives the symbol s2, its linkage s2, the
        // text 第2句。 and the sounds entry s2. The clips share one wav file, so tests tell them
        // apart by this name.
        const QString name = QStringLiteral("s%1").arg(i);
        symbols.append(QJsonObject{{"name", name}, {"linkage", name}, {"sound", "voice.wav"}});
        txts.append(QStringLiteral("第%1句。").arg(i));
        sounds.append(name);
    }
    // The lesson's own rate travels as a property, apart from the movie's declared fps. With the
    // defaults 12 and 24 a test can tell which one was used: 120 frames are 10 s by the first and
    // 5 s by the second.
    QJsonObject props{{"__frameRate", rate}};
    // Zero still writes two empty arrays, which gives a list with no visible rows. A negative
    // count leaves both keys out, and then the template has no list at all.
    if (sentences >= 0) {
        props.insert("txts", txts);
        props.insert("sounds", sounds);
    }
    symbols.append(QJsonObject{{"name", "root"},
                               {"frames", frames},
                               {"children", QJsonArray{QJsonObject{{"symbol", "bg"}}}},
                               {"props", props}});
    return templatetest::movie({{"symbols", symbols}, {"fps", fps}, {"root", "root"}});
}

// One opened template for the length of a test. t points at the template held by f, so it must not
// be used once f has closed it.
struct Video
{
    TemplateFixture f{TemplateFixture::Lessons::Fake};
    SJKWLD_Main *t = nullptr;

    // The default of 6 s covers the end of the intro at 4 s and leaves 2 s for the bar to come in.
    // introThenBar() passes 0.5 to see the state before that.
    explicit Video(const QByteArray &lesson, double seconds = 6)
    {
        // The bytes have to be registered before open() makes the template ask for them.
        f.serve(kLesson, lesson);
        f.open(QStringLiteral("SJKWLD"), TemplateFixture::lessonData(kLesson, QStringLiteral("春天来了")));
        t = f.as<SJKWLD_Main>();
        f.settle();
        f.advance(seconds); // the intro, then the bar
    }

    // Null when nothing is found at the path or the object there is no Timeline; playFrame()
    // therefore needs the button to exist.
    Timeline *clip(const QString &path) const { return qobject_cast<Timeline *>(f.find(path)); }
    // The button stands on frame 1 while the lesson is still and on frame 2 while it plays.
    int playFrame() const { return clip("playBtn")->currentFrame(); }
    // Also false when no movie is loaded, so a false result does not prove a pause by itself.
    bool lessonPlays() const { return t->movie() && t->movie()->isPlaying(); }
    LessonBox *list() const { return t->lessonRead(); }
};

// True when every tile exists and has the given scale. An empty mask would pass as well, so the
// number of tiles is checked separately in tileRevealAndHide().
bool allTilesAt(BoxMask *mask, double scale)
{
    // qFuzzyCompare is relative and is of no use against 0, so 1 is added to both sides: a fully
    // shrunk tile is compared as 1 with 1.
    for (const auto &tile : mask->tiles())
        if (!tile || !qFuzzyCompare(tile->scale() + 1, scale + 1))
            return false;
    return true;
}

} // namespace

class TestVideoReading : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and data row, failed ones included, so a source
    // set by one test cannot feed the next.
    void cleanup() { SeeArray::setRandomSource({}); }

    void toTime_data()
    {
        QTest::addColumn<int>("frames");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << 12.0 << "00:00";
        // 719 / 12 = 59.9 s: the fraction is dropped, where rounding to the nearest second would
        // already show 01:00.
        QTest::newRow("719") << 719 << 12.0 << "00:59";
        QTest::newRow("720") << 720 << 12.0 << "01:00";
        // 1000 / 12 = 83.3 s, shown as 1 minute and 23 seconds.
        QTest::newRow("1000") << 1000 << 12.0 << "01:23";
        QTest::newRow("7300") << 7300 << 12.0 << "10:08";
        // There is no hours field: 72000 / 12 = 6000 s, and the minutes simply run on to 100.
        QTest::newRow("100 minutes") << 72000 << 12.0 << "100:00";
        QTest::newRow("a 24 fps lesson counts its own seconds") << 720 << 24.0 << "00:30";
    }
    void toTime()
    {
        QFETCH(int, frames);
        QFETCH(double, rate);
        QFETCH(QString, text);
        QCOMPARE(SJKWLD_Main::toTime(frames, rate), text);
    }

    // The intro ends at its label; 3 s later the bar opens over the loaded lesson, whose own rate
    // is its __frameRate while the template and the app keep theirs.
    void introThenBar()
    {
        // Half a second in, the intro is still running, while the lesson is already loaded,
        // stopped on frame 1 and lying beneath the template's other children. Its 240 frames at 12
        // a second give the 00:20 expected later.
        Video v(videoLesson(5, 240, 12, 24), 0.5);
        SJKWLD_Main *t = v.t;
        QVERIFY(t->movie());
        QCOMPARE(t->getChildIndex(t->movie()), 0);
        QCOMPARE(t->movie()->currentFrame(), 1);
        QVERIFY(!t->movie()->isPlaying());
        QCOMPARE(t->movie()->runtime()->frameRate(), 12.0);
        QCOMPARE(t->runtime()->frameRate(), 24.0);
        QCOMPARE(v.f.find("titleK.txt")->property("text").toString(), QStringLiteral("春天来了"));
        QVERIFY(!v.f.find("alphaMask")->mouseEnabled());
        QVERIFY(!v.f.find("movieLine")->visible());
        v.f.advance(4.0); // label at 1 s, its end 3 s later
        QVERIFY(!v.f.find("startCartoon")->visible());
        QVERIFY(v.f.find("alphaMask")->mouseEnabled());
        QVERIFY(t->isClick());
        // The bar's entrance has to be over by now, with its controls at full alpha and the line
        // and time at their resting heights.
        v.f.advance(1.6);
        for (const char *c : {"playBtn", "ceaseBtn", "volume", "showRead", "movieLine"})
            QCOMPARE(v.f.find(c)->alpha(), 1.0);
        QCOMPARE(v.f.find("movieLine")->y(), SJKWLD_Main::LINE_Y);
        QCOMPARE(v.f.find("txtBox")->y(), SJKWLD_Main::TIME_Y);
        QCOMPARE(v.f.find("txtBox.totalTxt")->property("text").toString(), QStringLiteral("00:20"));
        QCOMPARE(ToolTip::state().infos(), SJKWLD_Main::tips);

        // playing: one second is twelve of the lesson's frames
        v.f.tap("playBtn");
        QVERIFY(v.lessonPlays());
        v.f.advance(1.0);
        // Twelve frames on from frame 1 is 13; one frame either way allows for where the last tick
        // falls.
        QVERIFY(qAbs(t->movie()->currentFrame() - 13) <= 1);
        QCOMPARE(v.f.find("txtBox.currTxt")->property("text").toString(), QStringLiteral("00:01"));

        // a click on the lesson hides the bar: the timeline only moves down
        v.f.tap("alphaMask");
        v.f.advance(1.3);
        // Here isClick() follows the bar: true once the intro has ended, false after the bar has
        // been sent away.
        QVERIFY(!t->isClick());
        QVERIFY(!v.f.find("playBtn")->visible());
        QCOMPARE(v.f.find("movieLine")->y(), SJKWLD_Main::LINE_INIT_Y);
        QCOMPARE(v.f.find("movieLine")->alpha(), 1.0);
        QCOMPARE(v.f.find("alphaMask")->alpha(), 0.0);
    }

    void stop_data()
    {
        QTest::addColumn<bool>("playing");
        QTest::newRow("while playing: paused at the start") << true;
        QTest::newRow("while paused: plays from the start") << false;
    }
    void stop()
    {
        QFETCH(bool, playing);
        Video v(videoLesson(2));
        v.f.tap("playBtn");
        v.f.advance(1);
        // A second tap pauses, so the lesson stands still somewhere past frame 1 when the stop
        // button is pressed.
        if (!playing)
            v.f.tap("playBtn");
        v.f.tap("ceaseBtn");
        // Read before time moves on: in the paused case the lesson is already playing again, yet
        // still on frame 1.
        QCOMPARE(v.t->movie()->currentFrame(), 1);
        QCOMPARE(v.lessonPlays(), !playing);
        QCOMPARE(v.playFrame(), playing ? 1 : 2);
    }

    void timelineAndKnobLeaveItPlaying()
    {
        Video v(videoLesson(2, 200));
        DisplayObject *line = v.f.find("movieLine");
        // The stage takes global points, so the middle of the line is converted from the line's
        // own coordinates first.
        const QPointF at = line->localToGlobal(QPointF(311, 0));
        v.f.stage().tap(at);
        QVERIFY(v.lessonPlays());
        QCOMPARE(v.playFrame(), 2);
        QCOMPARE(v.t->movie()->currentFrame(), 100); // 311 / 622 = 0.50 of 200 frames
        v.f.tap("playBtn");                          // pause
        // The tap left the knob at 311, so 155.5 to the left puts it at a quarter of the line.
        // Letting go starts playback even though the lesson was paused before the drag.
        v.f.drag("movieLine.boll", QPointF(-155.5, 0));
        QVERIFY(!v.t->isKnobHeld());
        QVERIFY(v.lessonPlays());
        QCOMPARE(v.playFrame(), 2);
        // One frame is 622 / 200 = 3.11 units of the line, so a tolerance of 1 still tells
        // neighbouring frames apart.
        QVERIFY(qAbs(v.f.find("movieLine.boll")->x() - 155.5) < 1.0);
    }

    void volume()
    {
        Video v(videoLesson(2));
        QCOMPARE(v.t->movie()->soundVolume(), 1.0); // the level reads 0.8 but nothing applied it
        QCOMPARE(v.t->volums(), 0.8);
        const QPointF over = v.f.pointOf("volume");
        // The wheel counts only while the pointer is over the control, so the hover has to come
        // first.
        v.f.stage().hover(over);
        v.f.stage().wheel(over, 3);
        // A wheel step is worth 0.01: 0.8 + 3 * 0.01 = 0.83, compared with a tolerance because
        // these fractions are not exact in binary.
        QVERIFY(qAbs(v.t->volums() - 0.83) < 1e-9);
        // The level is held between 0 and 1: 0.83 + 0.50 stops at 1, and 1 - 3.00 stops at 0, so
        // both ends can be compared exactly.
        v.f.stage().wheel(over, 50);
        QCOMPARE(v.t->volums(), 1.0);
        v.f.stage().wheel(over, -300);
        QCOMPARE(v.t->volums(), 0.0);
        // The control's picture and the lesson's own volume are read after a wait, unlike
        // volums(), which changes at once.
        v.f.advance(0.7);
        QCOMPARE(v.clip("volume")->currentFrame(), 2);
        QCOMPARE(v.t->movie()->soundVolume(), 0.0);
        QCOMPARE(v.f.find("volume.soundMask")->y(), 34.0);
        // away from the control the wheel does nothing
        v.f.stage().hover(QPointF(480, 100));
        v.f.stage().wheel(QPointF(480, 100), 20);
        QCOMPARE(v.t->volums(), 0.0);
        // a click gives full volume, a second one mutes
        v.f.tap("volume");
        QCOMPARE(v.t->volums(), 1.0);
        v.f.tap("volume");
        QCOMPARE(v.t->volums(), 0.0);
    }

    // Without txts and sounds there is neither a showRead button nor a list, and the total reads
    // 00:00 although the lesson has 120 frames. Playing works all the same.
    void noSentences()
    {
        Video v(videoLesson(-1));
        QVERIFY(!v.f.find("showRead"));
        QVERIFY(!v.list());
        QCOMPARE(v.f.find("txtBox.totalTxt")->property("text").toString(), QStringLiteral("00:00"));
        v.f.tap("playBtn");
        QVERIFY(v.lessonPlays());
    }

    // The list opens paused with the bar away, and closing it always plays on.
    void listOpensAndCloses()
    {
        Video v(videoLesson(5));
        QVERIFY(v.list());
        // The view is placed by its own origin, so its point (0, 0) has to land in the middle of
        // the stage.
        const QPointF centre = v.list()->view()->localToGlobal({0, 0});
        QCOMPARE(centre, QPointF(v.f.stage().stage()->width() / 2, v.f.stage().stage()->height() / 2));
        v.f.tap("playBtn");
        v.f.tap("showRead");
        QVERIFY(!v.lessonPlays());
        QCOMPARE(v.playFrame(), 1);
        // isClick() is true while the list is open and turns false on closing, so the later tap on
        // alphaMask brings the bar back instead of hiding it.
        QVERIFY(v.t->isClick());
        // The line and the mask take no mouse input under the open list, so a tap there can
        // neither seek nor toggle the bar.
        QVERIFY(!v.f.find("movieLine")->mouseEnabled());
        QVERIFY(!v.f.find("alphaMask")->mouseEnabled());
        // Longer than the 1.3 s the tiles need to grow; the 1.1 s after closing likewise outlasts
        // the 1 s they need to shrink.
        v.f.advance(1.4);
        QVERIFY(allTilesAt(v.list()->boxMask(), 1));
        v.f.tap("lessonRead.face.closeBtn");
        QVERIFY(v.lessonPlays());
        QVERIFY(!v.t->isClick());
        QVERIFY(v.f.find("movieLine")->mouseEnabled());
        v.f.advance(1.1);
        QVERIFY(allTilesAt(v.list()->boxMask(), 0));
        // paused before it opened: it plays on closing all the same
        v.f.tap("alphaMask"); // the bar again
        v.f.advance(1.6);
        v.f.tap("playBtn");
        QVERIFY(!v.lessonPlays());
        v.f.tap("showRead");
        v.f.advance(1.4);
        v.f.tap("lessonRead.face.closeBtn");
        QVERIFY(v.lessonPlays());
    }

    void paging_data()
    {
        QTest::addColumn<int>("sentences");
        // This is the index of the last page, not a count, with four rows to a page: four
        // sentences give 0, five give 1 and nine give 2.
        QTest::addColumn<int>("pages");
        QTest::addColumn<QStringList>("lastPage"); // the rows' numbers there, "" for a hidden row
        QTest::newRow("none") << 0 << 0 << QStringList{"", "", "", ""};
        QTest::newRow("four") << 4 << 0 << QStringList{"1.", "2.", "3.", "4."};
        QTest::newRow("five") << 5 << 1 << QStringList{"5.", "", "", ""};
        QTest::newRow("nine") << 9 << 2 << QStringList{"9.", "", "", ""};
    }
    void paging()
    {
        QFETCH(int, sentences);
        QFETCH(int, pages);
        QFETCH(QStringList, lastPage);
        Video v(videoLesson(sentences));
        LessonBox *box = v.list();
        QVERIFY(box && box->isBuilt());
        QCOMPARE(box->page(), pages);
        QCOMPARE(box->isEnabled(v.f.find("lessonRead.face.prevBtn")), false);
        QCOMPARE(box->isEnabled(v.f.find("lessonRead.face.nextBtn")), pages > 0);
        // As pages is an index, this many steps lead from the first page to the last: two for nine
        // sentences, none for four.
        for (int p = 0; p < pages; ++p) {
            box->next();
            QCOMPARE(box->isEnabled(v.f.find("lessonRead.face.prevBtn")), true);
        }
        QCOMPARE(box->currentPage(), pages);
        QCOMPARE(box->isEnabled(v.f.find("lessonRead.face.nextBtn")), false);
        QStringList shown;
        for (TxtCase *row : box->txtBox())
            shown << (row->view()->visible() ? row->view()->getChildByName("id")->property("text").toString()
                                             : QString());
        QCOMPARE(shown, lastPage);
        if (pages > 0) {
            box->prev();
            QCOMPARE(box->isEnabled(v.f.find("lessonRead.face.nextBtn")), true);
            // For nine sentences this goes from page 2 back to page 1, whose first row is (2 - 1)
            // * 4 + 1 = 5.
            QCOMPARE(box->txtBox()[0]->mark, (pages - 1) * 4 + 1); // numbers run on across pages
        }
    }

    void oneSentenceSoundAtATime()
    {
        Video v(videoLesson(5));
        v.f.tap("showRead");
        v.f.advance(1.4);
        // the test sentences are 0.1 s long: look within that
        v.f.sound().clearPlayed();
        v.f.tap("lessonRead.face.rows.row0");
        v.f.advance(0.02);
        v.f.tap("lessonRead.face.rows.row1");
        v.f.advance(0.02);
        const auto &played = v.f.sound().played();
        QCOMPARE(played.size(), 2);
        QVERIFY(played[0].source.endsWith("s1") && played[1].source.endsWith("s2"));
        // A null channel counts as silent too. Only 0.04 s of the first 0.1 s sentence has passed,
        // so it was the second tap that ended it.
        QVERIFY(!played[0].channel || !played[0].channel->isPlaying());
        QVERIFY(played[1].channel && played[1].channel->isPlaying());
        // closing the list leaves the sentence playing
        v.f.tap("lessonRead.face.closeBtn");
        QVERIFY(played[1].channel && played[1].channel->isPlaying());
    }

    // With a fixed seed every tile has grown by 1.3 s and shrunk by 1 s, not all of them halfway.
    void tileRevealAndHide()
    {
        // The callback holds rng by reference, so rng is declared before the fixture and outlives
        // it; cleanup() then drops the callback before another test runs.
        std::mt19937 rng(2024);
        SeeArray::setRandomSource([&rng] { return std::uniform_real_distribution<double>(0, 1)(rng); });
        Video v(videoLesson(3));
        BoxMask *mask = v.list()->boxMask();
        // 32 columns of 23 tiles, 20 units apart: tile 1 lies one step below tile 0, and tile 23
        // begins the second column.
        QCOMPARE(mask->tiles().size(), 736);
        QCOMPARE(mask->tiles().first()->x(), 10.0);
        QCOMPARE(mask->tiles()[1]->y(), 30.0); // column by column
        QCOMPARE(mask->tiles()[23]->x(), 30.0);
        QVERIFY(allTilesAt(mask, 0));
        mask->inStage();
        v.f.advance(0.5);
        QVERIFY(!allTilesAt(mask, 1));
        // 0.5 + 0.8 = 1.3 s for the reveal, and further down 0.4 + 0.6 = 1 s for the hide. The
        // checks halfway show that neither happens at once.
        v.f.advance(0.8);
        QVERIFY(allTilesAt(mask, 1));
        mask->outStage();
        v.f.advance(0.4);
        QVERIFY(!allTilesAt(mask, 0));
        v.f.advance(0.6);
        QVERIFY(allTilesAt(mask, 0));
    }

    // The toggle stops the template's own tweens (a reveal under way stands still), not the host's.
    void aToggleSparesHostTweens()
    {
        Video v(videoLesson(3));
        // Sits on the overlay, outside the template, so its tween is not one of the template's
        // own.
        auto *host = new engine::display::Quad(10, 10);
        v.f.stage().overlay()->addChild(host);
        engine::anim::Tweener::to(host, 2, {{"x", 200}});
        // Called directly, because opening the list through showRead would switch off the mouse on
        // alphaMask.
        v.list()->boxMask()->inStage();
        v.f.advance(0.4);
        v.f.stage().tap(QPointF(60, 240)); // the lesson beside the list
        QVERIFY(!v.t->isClick());
        const double grown = v.list()->boxMask()->tiles().first()->scale();
        // 0.4 + 2 s goes past the end of both the host's 2 s tween and the reveal, so an unchanged
        // tile scale means the reveal was really stopped.
        v.f.advance(2);
        QCOMPARE(host->x(), 200.0);
        QCOMPARE(v.list()->boxMask()->tiles().first()->scale(), grown);
    }

    void goingLeavesNoTooltipNorWheel()
    {
        Video v(videoLesson(3));
        v.f.stage().hover(v.f.pointOf("volume"));
        // The overlay is still there after the template has closed, so a listener left on it would
        // go on receiving wheel events.
        QVERIFY(v.f.stage().overlay()->hasEventListener(engine::display::MouseEvent::MouseWheel));
        QVERIFY(ToolTip::state().tip());
        QVERIFY(!v.t->hasDisMe());
        v.f.close(); // no disMe: the unload alone
        QVERIFY(!ToolTip::state().tip());
        QVERIFY(!v.f.stage().overlay()->hasEventListener(engine::display::MouseEvent::MouseWheel));
        // Nothing is compared here: the wheel turn and the second that follows only have to pass
        // without trouble. v.t is not used after close().
        v.f.stage().wheel(QPointF(300, 440), 5);
        v.f.advance(1);
    }
};

TEMPLATE_TEST(TestVideoReading)
#include "tst_videoreading.moc"
