/*
 * Runs the YWHYPY_Main template on small pinyin lessons built in code, so that each test can leave
 * out or resize just the parts it is about. A lesson is described by a few settings, turned into
 * movie bytes, served under the tablet variant's path and opened with the ordinary path. The tests
 * then tap buttons and clips by name, let time pass, and read frames, visibility and stacking
 * order from the template. They follow it from blocked loading through the clips of frame 1 to the
 * board on frame 2, back again, and through teardown.
 */
#include "TemplateTests.h"

#include "support/FakeSoundSystem.h"
#include "support/app/TemplateFixture.h"

#include "templates/pinyin/YWHYPY_Main.h"

#include "engine/display/TextField.h"
#include "engine/movie/Timeline.h"

#include <QJsonArray>
#include <QTest>

using engine::movie::Timeline;
using qxtest::TemplateFixture;

namespace {

const QString kPath = QStringLiteral("语文/测试/拼音.swf");
// The template is opened with kPath but asks for this one, so lessons are served and held under
// this path.
const QString kIosPath = QStringLiteral("语文/测试/拼音 ios.swf");

// A symbol drawn as one 40 by 40 square. The other symbols are built from it, which gives them an
// area to be seen and tapped.
QJsonObject box(const QString &name)
{
    return {{"name", name},
            {"shape", QJsonArray{QJsonObject{{"rect", QJsonArray{0, 0, 40, 40}}, {"fill", "#88aacc"}}}}};
}

// Without children of its own a clip shows one dot. The frame count is what matters in most tests,
// since it sets when the clip reaches its end.
QJsonObject clip(const QString &name, int frames, QJsonArray children = {QJsonObject{{"symbol", "dot"}}})
{
    return {{"name", name}, {"frames", frames}, {"children", children}};
}

// Settings for one built lesson. The defaults give the full lesson with all parts and a board; a
// test changes only what it is about.
struct Lesson
{
    // With 1 the lesson has no board and no turntable; with more, the parts of the first frame are
    // limited to that frame.
    int frames = 2;
    bool strokes = true;
    bool tone = true;
    bool finals = true;
    // The disc counts as a child, so 5 gives the sectors T_table1 to T_table4, and 1 gives none.
    int turntableChildren = 5; // sectors T_table1.. and one disc
    // One label for each frame, Pdu1 to Pdu12 by default. It should reach the highest sector a
    // test taps.
    int boardFrames = 12;
};

// A pinyin lesson: finals (10 frames), strokes (10), picture (3, holding its voice of 8), tone
// chart (four tone clips of 6) on lesson frame 1; the board (Pdu1.., each frame with the tap
// clips m0 and m1 of 6 frames) and the turntable on frame 2.
QByteArray lesson(const Lesson &l)
{
    QJsonArray symbols{box("dot"),       clip("finals", 10), clip("strokes", 10),
                       clip("voice", 8), clip("tone", 6),    clip("tap", 6)};
    symbols.append(
        clip("picture", 3,
             {QJsonObject{{"symbol", "dot"}}, QJsonObject{{"symbol", "voice"}, {"name", "voice_mc"}}}));
    QJsonArray tones;
    for (int i = 1; i <= 4; ++i)
        tones.append(
            QJsonObject{{"symbol", "tone"}, {"name", QStringLiteral("Tone_mc%1").arg(i)}, {"x", i * 50}});
    symbols.append(clip("toneChart", 1, tones));
    QJsonArray boardChildren;
    QJsonObject labels;
    // Each frame gets its own pair of tap clips, living on that frame alone. The names m0 and m1
    // repeat, so a move of the board replaces the clips by others with the same names, and the
    // template has to collect them again.
    for (int f = 1; f <= l.boardFrames; ++f) {
        labels.insert(QStringLiteral("Pdu%1").arg(f), f);
        for (int k = 0; k < 2; ++k)
            boardChildren.append(QJsonObject{{"symbol", "tap"},
                                             {"name", QStringLiteral("m%1").arg(k)},
                                             {"from", f},
                                             {"to", f},
                                             {"x", k * 60}});
    }
    QJsonObject board = clip("board", l.boardFrames, boardChildren);
    board.insert("labels", labels);
    symbols.append(board);
    QJsonArray sectors{QJsonObject{{"symbol", "dot"}, {"name", "disc"}}};
    for (int n = 1; n < l.turntableChildren; ++n)
        sectors.append(
            QJsonObject{{"symbol", "dot"}, {"name", QStringLiteral("T_table%1").arg(n)}, {"x", n * 45}});
    symbols.append(clip("turntable", 1, sectors));

    QJsonArray root;
    auto add = [&](const char *symbol, const char *name, double x) {
        QJsonObject c{{"symbol", symbol}, {"name", name}, {"x", x}, {"y", 100}};
        // In a lesson of several frames these parts must leave when frame 2 comes; a lesson of one
        // frame needs no limit.
        if (l.frames > 1)
            c.insert("to", 1);
        root.append(c);
    };
    if (l.finals)
        add("finals", "Finals_mc", 300);
    if (l.strokes)
        add("strokes", "Strokes_mc", 400);
    add("picture", "Icon_mc", 500);
    if (l.tone)
        add("toneChart", "Tone_mc", 300);
    if (l.frames > 1) {
        // Given only a first frame, the board and the turntable are absent from frame 1 and appear
        // with frame 2.
        root.append(
            QJsonObject{{"symbol", "board"}, {"name", "pingdu"}, {"x", 300}, {"y", 200}, {"from", 2}});
        root.append(
            QJsonObject{{"symbol", "turntable"}, {"name", "zhuanpan"}, {"x", 700}, {"y", 300}, {"from", 2}});
    }
    symbols.append(QJsonObject{{"name", "root"}, {"frames", l.frames}, {"children", root}});
    return templatetest::movie({{"fps", 24}, {"symbols", symbols}, {"root", "root"}});
}

// Serves before opening, then settles and lets a short time pass, so the returned template is
// already set up. Tests that need to look at the loading itself do these steps on their own.
YWHYPY_Main *open(TemplateFixture &f, const Lesson &l = {},
                  const QString &title = QStringLiteral("汉语拼音复习b p m f(二)"))
{
    f.serve(kIosPath, lesson(l));
    f.open("YWHYPY", TemplateFixture::lessonData(kPath, title));
    f.settle();
    f.advance(0.05);
    return f.as<YWHYPY_Main>();
}

// Gives a plain false for a missing child, which the tests on removed buttons need.
bool has(TemplateFixture &f, const char *name)
{
    return f.root()->getChildByName(QLatin1String(name)) != nullptr;
}

} // namespace

// Tests the template from the title text to teardown, with a new fixture and lesson for each run
// so that no state carries over.
class TestPinyin : public QObject
{
    Q_OBJECT
private slots:
    // The board's title is the text after the first 习, up to the next 习 or half-width bracket. For
    // "汉语拼音复习b p m f(二)" that leaves "b p m f".
    void boardTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("board");
        QTest::newRow("cut at the half-width bracket") << "汉语拼音复习b p m f(二)"
                                                       << "b p m f";
        QTest::newRow("after the first 习") << "学习a o e"
                                            << "a o e";
        // The second 习 follows at once and ends the title before it has any text.
        QTest::newRow("习 twice in a row") << "复习习题(一)"
                                           << "";
        QTest::newRow("full-width bracket stays") << "拼音练习a（一）"
                                                  << "a（一）";
        // The cut falls at the 习 of 练习, so its 练 stays in the result.
        QTest::newRow("up to the next 习") << "复习zh ch sh练习"
                                           << "zh ch sh练";
        QTest::newRow("no 习: empty") << "声母b p m f"
                                      << "";
    }
    void boardTitle()
    {
        QFETCH(QString, title);
        QFETCH(QString, board);
        QCOMPARE(YWHYPY_Main::boardTitle(title), board);
    }

    // The tablet variant of the lesson is asked for; nothing answers a tap until it is set up,
    // a lesson that fails keeps it blocked with nothing shown.
    void loadsTheIosVariantBlocked()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        // Held before the page opens, so that the blocked state can be observed for as long as the
        // test needs.
        f.hold(kIosPath);
        f.serve(kIosPath, lesson({}));
        f.open("YWHYPY", TemplateFixture::lessonData(kPath, QStringLiteral("学习a o e")));
        auto *t = f.as<YWHYPY_Main>();
        QVERIFY(f.waitUntil([&] { return !f.asked().isEmpty(); }));
        QCOMPARE(f.asked(), QStringList{kIosPath});
        QVERIFY(t->inputBlocked());
        // A tap that got through would move the template to frame 2, so staying on frame 1 shows
        // it was ignored.
        f.tap("Spell_bt");
        QCOMPARE(t->currentFrame(), 1);
        f.releaseHeld(kIosPath);
        f.settle();
        QVERIFY(!t->inputBlocked());
        QVERIFY(t->shows(t->finals()));
        // Once set up, the finals are shown but wait on frame 1 for their button.
        QCOMPARE(t->finals()->currentFrame(), 1);
        QVERIFY(!t->finals()->isPlaying());
    }

    void failedLessonStaysBlocked()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        // Nothing is served for this lesson, so its load fails; settling must not lift the block
        // or create the finals.
        f.open("YWHYPY", TemplateFixture::lessonData(kPath));
        f.settle();
        auto *t = f.as<YWHYPY_Main>();
        QVERIFY(t->inputBlocked());
        QVERIFY(!t->finals());
        f.tap("Pronoun_bt");
        QCOMPARE(t->currentFrame(), 1);
    }

    // The kept and gone lists show the choice. A one-frame lesson has Tone_bt and no way to a
    // board; a longer one has Spell_bt, and Tone_bt1 if there is a tone chart. Strokes_bt goes
    // when a one-frame lesson has no strokes.
    void buttonsByLesson_data()
    {
        QTest::addColumn<int>("frames");
        QTest::addColumn<bool>("strokes");
        QTest::addColumn<bool>("tone");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QStringList>("gone");
        QTest::newRow("one frame") << 1 << true << true << QStringList{"Tone_bt", "Strokes_bt"}
                                   << QStringList{"Tone_bt1", "Spell_bt"};
        QTest::newRow("one frame, no strokes") << 1 << false << true << QStringList{"Tone_bt"}
                                               << QStringList{"Strokes_bt", "Tone_bt1", "Spell_bt"};
        QTest::newRow("more frames") << 2 << true << true << QStringList{"Tone_bt1", "Spell_bt"}
                                     << QStringList{"Tone_bt"};
        QTest::newRow("more frames, no tone chart")
            << 2 << true << false << QStringList{"Spell_bt"} << QStringList{"Tone_bt", "Tone_bt1"};
    }
    void buttonsByLesson()
    {
        QFETCH(int, frames);
        QFETCH(bool, strokes);
        QFETCH(bool, tone);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, gone);
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        Lesson l;
        l.frames = frames;
        l.strokes = strokes;
        l.tone = tone;
        open(f, l);
        // These two buttons stay in every row, whatever the lesson holds.
        QVERIFY(has(f, "Pronoun_bt") && has(f, "Icon_bt"));
        for (const QString &b : kept)
            QVERIFY2(has(f, qPrintable(b)), qPrintable(b));
        for (const QString &b : gone)
            QVERIFY2(!has(f, qPrintable(b)), qPrintable(b));
    }

    // Finals, voice, tone and tap clips come back to frame 1 at their end; the strokes stay on
    // their last frame; the picture shows on frame 3.
    void clipsAtTheirEnd()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        auto *t = open(f);
        f.tap("Pronoun_bt");
        QVERIFY(t->finals()->isPlaying());
        // At 24 frames a second this is about 24 frames, more than twice the longest clip here, so
        // a clip that failed to stop would still be playing.
        f.advance(1);
        QCOMPARE(t->finals()->currentFrame(), 1);
        QVERIFY(!t->finals()->isPlaying());

        f.tap("Strokes_bt");
        QVERIFY(!t->shows(t->finals()) && t->shows(t->strokes()));
        // The strokes are already on frame 2 when the tap returns, before the test lets any time
        // pass.
        QCOMPARE(t->strokes()->currentFrame(), 2);
        f.advance(1);
        QCOMPARE(t->strokes()->currentFrame(), 10);
        QVERIFY(!t->strokes()->isPlaying());

        f.tap("Icon_bt");
        // The picture is shown together with the finals and above them, while the strokes are
        // hidden.
        QVERIFY(t->shows(t->finals()) && t->shows(t->picture()) && !t->shows(t->strokes()));
        QVERIFY(t->getChildIndex(t->picture()) > t->getChildIndex(t->finals()));
        QCOMPARE(t->picture()->currentFrame(), 3);
        QCOMPARE(t->strokes()->currentFrame(), 10); // only stopped where it stood
        // The voice is a clip inside the picture with its own timeline: it plays on while the
        // picture itself stands on frame 3.
        auto *voice = t->picture()->child<Timeline>("voice_mc");
        QVERIFY(voice->isPlaying());
        f.advance(1);
        QCOMPARE(voice->currentFrame(), 1);
        QVERIFY(!voice->isPlaying());

        f.tap("Tone_bt1");
        // The tone chart takes the place of both the finals and the picture.
        QVERIFY(t->shows(t->toneChart()) && !t->shows(t->finals()) && !t->shows(t->picture()));
        auto *tone = t->toneChart()->child<Timeline>("Tone_mc2");
        f.tap("Tone_mc.Tone_mc2");
        QVERIFY(tone->isPlaying());
        f.advance(1);
        QCOMPARE(tone->currentFrame(), 1);
        QVERIFY(!tone->isPlaying());
        // the chart shown again: its tone clips still answer taps
        f.tap("Tone_bt1");
        f.tap("Tone_mc.Tone_mc2");
        // Showing the chart a second time must not cost its clips their tap handling.
        QVERIFY(tone->isPlaying());
    }

    void boardSectors_data()
    {
        QTest::addColumn<int>("children");
        QTest::addColumn<QString>("tap");
        QTest::addColumn<QString>("label");
        QTest::newRow("five children") << 5 << "T_table4"
                                       << "Pdu4";
        // 13 children are the disc and 12 sectors. The two-digit number checks that the whole
        // number after "T_table" picks the label, since a single digit would lead to Pdu1 or Pdu2.
        QTest::newRow("sector 12") << 13 << "T_table12"
                                   << "Pdu12";
    }
    void boardSectors()
    {
        QFETCH(int, children);
        QFETCH(QString, tap);
        QFETCH(QString, label);
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        Lesson l;
        l.turntableChildren = children;
        auto *t = open(f, l);
        f.tap("Spell_bt");
        QCOMPARE(t->currentFrame(), 2);
        QCOMPARE(t->lesson()->currentFrame(), 2);
        // The disc is left out: only the T_table children count as sectors, in the order of their
        // numbers.
        QStringList expected;
        for (int n = 1; n < children; ++n)
            expected << QStringLiteral("T_table%1").arg(n);
        QCOMPARE(t->sectors(), expected);
        // Entering the board selects the first sector without a tap.
        QCOMPARE(t->board()->currentLabel(), QStringLiteral("Pdu1"));
        QCOMPARE(f.find("houseBox.txt")->property("text").toString(), QStringLiteral("b p m f"));
        // From the bottom up the order is board, turntable, title box.
        QVERIFY(t->getChildIndex(f.find("houseBox")) > t->getChildIndex(t->turntable()));
        QVERIFY(t->getChildIndex(t->turntable()) > t->getChildIndex(t->board()));

        // Kept to compare with the clips after the move. These belong to the frame being left, so
        // afterwards before[1] is only compared as a pointer and not used.
        QList<Timeline *> before = t->tapClips();
        QCOMPARE(before.size(), 2);
        f.tap("pingdu.m1");
        QVERIFY(before[1]->isPlaying());
        QCOMPARE(before[1]->currentFrame(), 2);
        f.tap("zhuanpan." + tap);
        QCOMPARE(t->board()->currentLabel(), label);
        const QList<Timeline *> after = t->tapClips();
        QCOMPARE(after.size(), 2);
        // The list must hold the new frame's clips. Had the old ones stayed in it, the tap on m0
        // below would not start after[0].
        QVERIFY(!after.contains(before[1]));
        QCOMPARE(after[0]->name(), QStringLiteral("m0"));
        f.tap("pingdu.m0");
        QVERIFY(after[0]->isPlaying());
        f.advance(1);
        QCOMPARE(after[0]->currentFrame(), 1);
        QVERIFY(!after[0]->isPlaying());
    }

    // A tone chart shown before the board stays under it; each sector puts its tones back.
    void toneChartUnderTheBoard()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        auto *t = open(f);
        f.tap("Tone_bt1");
        f.tap("Tone_mc.Tone_mc3");
        auto *tone = t->toneChart()->child<Timeline>("Tone_mc3");
        QVERIFY(tone->isPlaying());
        f.tap("Spell_bt");
        // The chart survives the change to frame 2, although the lesson places it on frame 1 only.
        QVERIFY(t->shows(t->toneChart()));
        QVERIFY(t->getChildIndex(t->toneChart()) < t->getChildIndex(t->board()));
        QCOMPARE(tone->currentFrame(), 1); // the first sector's move
        // The chart still answers taps beneath the board, so the second sector has a playing tone
        // to put back.
        f.tap("Tone_mc.Tone_mc3");
        f.tap("zhuanpan.T_table2");
        QCOMPARE(tone->currentFrame(), 1);
        QVERIFY(!tone->isPlaying());
    }

    // Back to frame 1: the set-up again, its buttons working, the board gone; in again and out.
    void backAndAgain()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        auto *t = open(f);
        // Two rounds, because parts left over from the first visit or handlers not set again would
        // show only in the second.
        for (int round = 0; round < 2; ++round) {
            f.tap("Spell_bt");
            QVERIFY(t->shows(t->board()) && t->shows(t->turntable()));
            f.tap("zhuanpan.T_table3");
            QCOMPARE(t->board()->currentLabel(), QStringLiteral("Pdu3"));
            f.tap("Back_bt");
            QCOMPARE(t->currentFrame(), 1);
            QCOMPARE(t->lesson()->currentFrame(), 1);
            QVERIFY(!t->shows(t->board()) && !t->shows(t->turntable()));
            // Tone_bt must be gone again too: setting up frame 1 anew has to repeat the choice of
            // buttons for a lesson of several frames.
            QVERIFY(!has(f, "houseBox") && !has(f, "Tone_bt"));
            QVERIFY(t->shows(t->finals()));
            f.tap("Pronoun_bt");
            QVERIFY(t->finals()->isPlaying());
            // Lets the finals run to their end, so the next round does not start with a clip still
            // playing.
            f.advance(1);
        }
        // one clip of each part shows at a time
        int finals = 0;
        // Adds 1 for each child of that name. After two returns a set-up that added the finals
        // without removing the earlier ones would give more than 1.
        for (auto *c : t->children())
            finals += c->name() == QLatin1String("Finals_mc");
        QCOMPARE(finals, 1);
    }

    // A lesson without its needed clips, or with an odd turntable, loads and runs.
    void oddLessonsRun()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        Lesson l;
        l.finals = false;
        l.tone = false;
        // The sector loop starts at 1 and runs while below this number, so it adds nothing.
        l.turntableChildren = 1; // a disc alone
        l.boardFrames = 1;
        auto *t = open(f, l, QStringLiteral("拼音"));
        QVERIFY(!t->inputBlocked());
        // Pronoun_bt is tapped though the lesson has no finals: a missing part must be passed
        // over, not used.
        for (const char *b : {"Pronoun_bt", "Strokes_bt", "Icon_bt"})
            f.tap(b);
        f.tap("Spell_bt");
        // With no sectors there is no first one to select, and the board must still open. The
        // title 拼音 has no 习, so the title box stays empty.
        QVERIFY(t->sectors().isEmpty());
        QCOMPARE(f.find("houseBox.txt")->property("text").toString(), QString());
        f.tap("Back_bt");
        QCOMPARE(t->currentFrame(), 1);
        f.advance(1);
    }

    // Teardown is tried at two moments: with the lesson still on its way, and with the tone chart,
    // the board and a tap clip all in use.
    void disMe_data()
    {
        QTest::addColumn<bool>("whileLoading");
        QTest::newRow("while the lesson loads") << true;
        QTest::newRow("on the board") << false;
    }
    void disMe()
    {
        QFETCH(bool, whileLoading);
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        f.sound().driveWith(f.stage().juggler());
        if (whileLoading)
            f.hold(kIosPath);
        f.serve(kIosPath, lesson({}));
        f.open("YWHYPY", TemplateFixture::lessonData(kPath, QStringLiteral("学习a o e")));
        auto *t = f.as<YWHYPY_Main>();
        if (whileLoading) {
            // Waits until the lesson has been asked for, so that disMe() meets a load under way
            // and not one yet to start.
            QVERIFY(f.waitUntil([&] { return !f.asked().isEmpty(); }));
        } else {
            f.settle();
            f.tap("Tone_bt1");
            f.tap("Spell_bt");
            // Starts a clip on the board, so the teardown has something running to stop.
            f.tap("pingdu.m0");
        }
        t->disMe();
        // Lets the held lesson through after the teardown. The late answer must not set the
        // template up, which the null finals and board below confirm.
        f.releaseHeld(kIosPath);
        f.advance(1);
        QVERIFY(!t->finals() && !t->board() && t->tapClips().isEmpty());
        QCOMPARE(f.playingSounds(), 0);
        // Closing after disMe() is part of the test: the page must also come through being closed
        // once it is torn down.
        f.close();
    }
};

TEMPLATE_TEST(TestPinyin)
#include "tst_pinyin.moc"
