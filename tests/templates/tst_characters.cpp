/*
 * Tests the character lesson template: a list of characters, a picker with pages of six, and a
 * movie and a text file loaded for the character picked. The helpers generate the list and the
 * files, serve them through the fixture, and open the template up to the first character shown.
 * Tests then tap buttons and alternate advance(), which moves time, with settle(), which lets
 * requests be answered. A pick is followed from the picker's CLICK_OK event to the files asked for
 * and the clip that ends up in "word".
 */
#include "TemplateTests.h"

#include "support/FakeSoundSystem.h"
#include "support/app/TemplateFixture.h"

#include "templates/characters/SZMB_Main.h"
#include "templates/characters/wordTree.h"

#include "engine/device/Device.h"
#include "engine/display/TextField.h"
#include "engine/movie/MovieButton.h"
#include "engine/movie/MovieRuntime.h"
#include "engine/movie/Timeline.h"
#include "engine/services/Services.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using engine::movie::Timeline;
using qxtest::TemplateFixture;

namespace {

// These are clip names inside the character movie as well as names of buttons on the template, so
// a tap on "pinyin" plays the movie's "pinyin" clip.
const QStringList kInfo = {"pinyin", "bushou", "jiegou", "zuci", "ziyi"};

// The path of the texts is this one with .swf replaced by .txt; the tests build it that way and
// expect the template to ask for it.
QString pathOf(int i)
{
    return QStringLiteral("语文/测试/生字/字%1.swf").arg(i);
}

// The values depend on `i` so that a test can tell whose data is shown: character 0 has 6 strokes
// and "py0", character 1 has 7 and "py1".
QJsonObject entry(int i, const QString &name)
{
    return {{"Name", name},          {"SpellPhoneticize", QStringLiteral("py%1").arg(i)},
            {"Radical", "虫"},       {"Structure", "左右结构"},
            {"FilePath", pathOf(i)}, {"NumberStroke", QString::number(i + 6)}};
}

QString listData(int count)
{
    QJsonArray list;
    // Names are consecutive code points from U+4E00, so they are distinct and in a known order:
    // index 0 is 一, 6 is 丆 and 9 is 三.
    for (int i = 0; i < count; ++i)
        list.append(entry(i, QString(QChar(0x4e00 + i))));
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"list", list}}).toJson(QJsonDocument::Compact));
}

// A character movie: the stroke clip(s) by name (8 frames; "xf" a one-frame clip off its corner)
// and the five information clips (6 frames, speaking from frame 2).
QByteArray characterMovie(const QStringList &strokeClips)
{
    // At 12 frames a second the 8 stroke frames last about 0.67 s and the 6 information frames 0.5
    // s, so advancing by one second takes either clip past its end.
    QJsonArray symbols{
        QJsonObject{
            {"name", "dot"},
            {"shape", QJsonArray{QJsonObject{{"rect", QJsonArray{0, 0, 30, 30}}, {"fill", "#cc8844"}}}}},
        QJsonObject{{"name", "voice"}, {"sound", "voice.wav"}},
        QJsonObject{
            {"name", "strokes"}, {"frames", 8}, {"children", QJsonArray{QJsonObject{{"symbol", "dot"}}}}},
        QJsonObject{
            {"name", "demo"}, {"frames", 1}, {"children", QJsonArray{QJsonObject{{"symbol", "dot"}}}}},
        QJsonObject{{"name", "info"},
                    {"frames", 6},
                    {"children", QJsonArray{QJsonObject{{"symbol", "dot"}}}},
                    {"sounds", QJsonArray{QJsonObject{{"sound", "voice"}, {"from", 2}, {"to", 6}}}}}};
    QJsonArray root;
    for (const QString &n : strokeClips)
        root.append(n == "xf" ? QJsonObject{{"symbol", "demo"}, {"name", n}, {"x", 50}, {"y", 70}}
                              : QJsonObject{{"symbol", "strokes"}, {"name", n}, {"x", 5}, {"y", 5}});
    for (const QString &n : kInfo)
        root.append(QJsonObject{{"symbol", "info"}, {"name", n}, {"x", 120}});
    symbols.append(QJsonObject{{"name", "root"}, {"frames", 1}, {"children", root}});
    return templatetest::movie(
        {{"fps", 12}, {"stage", QJsonArray{164, 164}}, {"symbols", symbols}, {"root", "root"}});
}

QByteArray texts(const QString &zc, const QString &zy)
{
    return QJsonDocument(QJsonObject{{"zcStr", zc}, {"zyStr", zy}}).toJson();
}

// Texts carry the character's index too. A test that needs a broken answer serves the same path
// again afterwards, and the later answer counts.
void serveAll(TemplateFixture &f, int count)
{
    for (int i = 0; i < count; ++i) {
        f.serve(pathOf(i), characterMovie({"word"}));
        f.serve(QString(pathOf(i)).replace(".swf", ".txt"),
                texts(QStringLiteral("词%1、词语").arg(i), QStringLiteral("字义%1").arg(i)));
    }
}

// The template on `count` characters, the first one shown.
SZMB_Main *open(TemplateFixture &f, int count, bool serve = true)
{
    // Pass `serve` as false when the test has set up the answers itself; serving here would
    // replace them.
    if (serve)
        serveAll(f, count);
    f.open("YWXSZ", listData(count));
    // The order matters: 0.06 s passes the 50 ms wait and sends the requests, settle() brings the
    // answers, and the last 0.02 s lets the movie be put on the stage.
    f.advance(0.06);
    f.settle();
    f.advance(0.02);
    return f.as<SZMB_Main>();
}

// Collects the picker's btnId at each CLICK_OK, in the order the events come.
struct Picks
{
    QList<unsigned> ids;
    void listen(wordTree *picker)
    {
        // The listener keeps a pointer to this object, so a Picks must stay where it is, not
        // copied or moved, while the picker can still send events.
        picker->view()->addEventListener(wordTree::CLICK_OK, picker,
                                         [this, picker](engine::display::Event &) { ids << picker->btnId; });
    }
};

// The template on `count` characters, its picker's picks recorded from the first one shown on.
wordTree *openPicker(TemplateFixture &f, int count, Picks &picks, SZMB_Main **shown = nullptr)
{
    // The automatic first pick is over before listening starts, so `ids` is empty here and the
    // first entry comes from the test's own taps.
    SZMB_Main *t = open(f, count);
    if (shown)
        *shown = t;
    picks.listen(t->picker());
    return t->picker();
}

QStringList slotTexts(wordTree *p)
{
    QStringList out;
    for (int k = 0; k < wordTree::kSlots; ++k)
        out << p->slotText(k);
    return out;
}

// The music is told apart from the movies' voices by its loop count of 100.
int musicStarts(TemplateFixture &f)
{
    int n = 0;
    for (const auto &p : f.sound().played())
        n += p.loops == 100;
    return n;
}

} // namespace

class TestCharacters : public QObject
{
    Q_OBJECT
private slots:
    void zcTextFormat_data()
    {
        QTest::addColumn<QString>("zc");
        QTest::addColumn<QString>("shown");
        // Counting from 0, the 、 at position 5 goes, while those at 2 and 8 stay.
        QTest::newRow("two-character words") << "炒菜、炒饭、炒锅、锅巴"
                                             << "炒菜、炒饭炒锅、锅巴";
        // Here the marks at 5 and 11 go, the second of them being the last character of the text.
        QTest::newRow("trailing 、") << "大小、多少、上下、左右、"
                                     << "大小、多少上下、左右";
        QTest::newRow("four-character words") << "一二三四、五六七八、九"
                                              << "一二三四五六七八九";
        QTest::newRow("no 、") << "一二三四五六七八"
                               << "一二三四五六七八";
        // A text this short is left alone, even with a 、 at its end.
        QTest::newRow("short, 、 kept") << "炒菜、"
                                        << "炒菜、";
        // a character outside the basic plane counts as two units
        QTest::newRow("UTF-16 units") << QString::fromUtf8("𠀀二三四、五") << QString::fromUtf8("𠀀二三四五");
    }
    void zcTextFormat()
    {
        QFETCH(QString, zc);
        QFETCH(QString, shown);
        QCOMPARE(SZMB_Main::zcTextFormat(zc), shown);
    }

    // The first character is asked for 50 ms after initFlash, without a tap, movie and texts.
    void firstPickAfter50ms()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        serveAll(f, 3);
        f.open("YWXSZ", listData(3));
        auto *t = f.as<SZMB_Main>();
        QVERIFY(!f.find("loading")->visible());
        QCOMPARE(t->wordsArr(), (QStringList{"一", "丁", "丂"}));
        QVERIFY(f.find("wordTree"));
        QCOMPARE(f.find("wordTree")->x(), 165.0);
        QCOMPARE(f.find("wordTree")->y(), 197.0);
        // 40 ms is still within the wait, so nothing may have been asked for; the next 20 ms take
        // it past 50. The comparison also fixes the order, movie before texts.
        f.advance(0.04);
        QVERIFY(f.asked().isEmpty());
        f.advance(0.02);
        f.settle();
        QCOMPARE(f.asked(), (QStringList{pathOf(0), QString(pathOf(0)).replace(".swf", ".txt")}));
        f.advance(0.02);
        QVERIFY(t->mark() && t->movie());
        QCOMPARE(t->movie()->parentSprite(), f.find("word"));
        // The music is the first sound played, ahead of any voice in the movie.
        QCOMPARE(f.sound().played().first().loops, 100);
    }

    void soundButtonCycle()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        auto *t = open(f, 2);
        auto *bird = qobject_cast<Timeline *>(f.find("bird"));
        QVERIFY(t->musicPlaying());
        QCOMPARE(bird->currentFrame(), 1);
        // Frame 2 of the bird goes with silence and frame 1 with music. The music is on at the
        // start, so the first tap turns it off.
        const QList<std::pair<int, bool>> steps = {{2, false}, {1, true}, {2, false}};
        for (const auto &[frame, playing] : steps) {
            f.tap("sound_btn");
            f.advance(0.05);
            QCOMPARE(bird->currentFrame(), frame);
            QCOMPARE(t->musicPlaying(), playing);
        }
        // Two starts are the one at opening and the one at the second tap. A start position of 0
        // means the music begins again and does not resume where it stopped.
        QCOMPARE(musicStarts(f), 2);
        QCOMPARE(f.sound().played().last().startMs, qint64(0));
    }

    // Stroke and information buttons: texts, clips played from frame 2 and rewound at their end,
    // an earlier clip frozen where it stood, the stroke clip rewound by an information button.
    void buttons()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        auto *t = open(f, 2);
        Timeline *stroke = SZMB_Main::strokeClip(t->movie());
        f.tap("stroke");
        QCOMPARE(t->text(), QStringLiteral("6笔"));
        QVERIFY(stroke->isPlaying());
        f.advance(1);
        // The clip has reached its end and gone back, so frame 1 together with not playing means
        // finished, not never started.
        QCOMPARE(stroke->currentFrame(), 1);
        QVERIFY(!stroke->isPlaying());

        f.tap("stroke");
        // 0.2 s stops the stroke clip partway. Being on frame 1 after the next tap is then the
        // work of the information button, not of the clip's own end.
        f.advance(0.2);
        f.tap("pinyin");
        QCOMPARE(t->text(), QStringLiteral("py0"));
        QCOMPARE(stroke->currentFrame(), 1);
        QVERIFY(!stroke->isPlaying());
        auto *pinyin = t->movie()->child<Timeline>("pinyin");
        QCOMPARE(t->activeClip(), pinyin);
        QCOMPARE(pinyin->currentFrame(), 2);
        f.advance(0.2);
        // The frame is noted while the clip is under way; the later comparison with it shows that
        // the clip was frozen, neither rewound nor played on.
        const int at = pinyin->currentFrame();
        QVERIFY(at > 2);
        f.tap("zuci");
        QCOMPARE(t->text(), QStringLiteral("词0、词语"));
        QCOMPARE(pinyin->currentFrame(), at);
        QVERIFY(!pinyin->isPlaying());
        auto *zuci = t->movie()->child<Timeline>("zuci");
        f.advance(0.1);
        f.tap("stroke");
        QVERIFY(!zuci->isPlaying() && zuci->currentFrame() > 1); // frozen, not rewound
        f.tap("ziyi");
        QCOMPARE(t->text(), QStringLiteral("字义0"));
        f.advance(1);
        QCOMPARE(t->movie()->child<Timeline>("ziyi")->currentFrame(), 1);
        // The two buttons are tapped in turn, and the text left over is that of the second, the
        // structure.
        for (const char *b : {"bushou", "jiegou"})
            f.tap(b);
        QCOMPARE(t->text(), QStringLiteral("左右结构"));
    }

    // With "xf" and "word" in one movie, "xf" is placed at (0, 0) and "word" is played.
    void xfWithWord()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        f.serve(pathOf(0), characterMovie({"xf", "word"}));
        // Answers are not served by open() here, because that would replace the movie with both
        // clips by one that has just "word". No texts are served for this character.
        auto *t = open(f, 1, false);
        auto *xf = t->movie()->child<Timeline>("xf");
        auto *word = t->movie()->child<Timeline>("word");
        QCOMPARE(QPointF(xf->x(), xf->y()), QPointF(0, 0));
        QCOMPARE(QPointF(word->x(), word->y()), QPointF(5, 5));
        QCOMPARE(SZMB_Main::strokeClip(t->movie()), word);
        f.tap("stroke");
        QVERIFY(word->isPlaying());
        QVERIFY(!xf->isPlaying());
    }

    // A movie that fails leaves `word` empty: the buttons show their texts and play nothing; the
    // texts of the character before stay until new ones arrive; the next pick works.
    void failedMovie()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        serveAll(f, 2);
        // Replaces the movie of character 1 that serveAll() has just served. Its texts stay
        // available, so the movie alone fails.
        f.serve(pathOf(1), QByteArray("not a movie"));
        auto *t = open(f, 2, false);
        f.tap("wordTree.an1");
        f.settle();
        f.advance(0.1);
        QCOMPARE(t->swfId(), 1u);
        QVERIFY(!t->movie());
        QCOMPARE(qobject_cast<engine::display::Sprite *>(f.find("word"))->numChildren(), 0);
        f.tap("stroke");
        // The stroke count and the pinyin come from the list entry, not from the loaded files,
        // which is why they can be shown without a movie.
        QCOMPARE(t->text(), QStringLiteral("7笔"));
        f.tap("pinyin");
        QCOMPARE(t->text(), QStringLiteral("py1"));
        QVERIFY(!t->activeClip());
        f.advance(1);
        QCOMPARE(f.playingSounds(), 1); // the music alone
        // Going back to a good character shows that the failure left nothing behind that blocks
        // later loads.
        f.tap("wordTree.an0");
        f.settle();
        f.advance(0.1);
        QVERIFY(t->movie());
        f.tap("stroke");
        QVERIFY(SZMB_Main::strokeClip(t->movie())->isPlaying());
    }

    // The picker's pages: how many, what page 2 shows, which clip turns.
    void pickerPages_data()
    {
        QTest::addColumn<int>("names");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QStringList>("secondPage");
        QTest::addColumn<int>("enabledOnSecond");
        // Pages are the names divided by six, rounded up. With 6 names there is one page, so the
        // turn leads back to it and "second page" means the first again.
        QTest::newRow("6 names") << 6 << 1 << QStringList{"一", "丁", "丂", "七", "丄", "丅"} << 6;
        QTest::newRow("7 names") << 7 << 2 << QStringList{"丆", "", "", "", "", ""} << 1;
        QTest::newRow("12 names") << 12 << 2 << QStringList{"丆", "万", "丈", "三", "上", "下"} << 6;
    }
    void pickerPages()
    {
        QFETCH(int, names);
        QFETCH(int, pages);
        QFETCH(QStringList, secondPage);
        QFETCH(int, enabledOnSecond);
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        Picks picks;
        SZMB_Main *t = nullptr;
        wordTree *p = openPicker(f, names, picks, &t);
        QCOMPARE(p->pageNUM(), unsigned(pages));
        QVERIFY(!p->view()->child<Timeline>("lastPage")->visible());
        f.tap("wordTree.page_btn");
        QVERIFY(p->isTurning());
        // The page number moves at the tap, before the turn is over and even past the last page;
        // with one page it reads 2 until the turn ends.
        QCOMPARE(p->pageId(), 2u);
        // The turn is still running at 1.9 s and over by 2.1 s. The pick comes with its end, not
        // with the tap.
        f.advance(1.9);
        QVERIFY(picks.ids.isEmpty());
        f.advance(0.2);
        QVERIFY(!p->isTurning());
        QCOMPARE(slotTexts(p), secondPage);
        int enabled = 0;
        for (int k = 0; k < wordTree::kSlots; ++k)
            enabled += p->slotEnabled(k);
        QCOMPARE(enabled, enabledOnSecond);
        // A turn picks the first character of the page it arrives at: index 6 for page 2, or 0
        // when a single page wraps.
        QCOMPARE(picks.ids, (QList<unsigned>{pages == 1 ? 0u : 6u}));
        QCOMPARE(p->isFinal(), pages == 2);
        QCOMPARE(p->view()->child<Timeline>("lastPage")->visible(), pages == 2);
        QCOMPARE(p->activeClip()->name(),
                 pages == 2 ? QStringLiteral("lastPage") : QStringLiteral("nextPage"));
        // the next turn wraps back to page 1 with the first character
        f.tap("wordTree.page_btn");
        f.advance(2.1);
        QCOMPARE(p->pageId(), 1u);
        QVERIFY(!p->isFinal());
        QCOMPARE(p->activeClip()->name(), QStringLiteral("nextPage"));
        QCOMPARE(picks.ids.last(), 0u);
        QCOMPARE(p->slotText(0), QStringLiteral("一"));
        f.settle();
        f.advance(0.05);
        QCOMPARE(t->swfId(), 0u);
    }

    // A tap on an3 of page 2 names the tenth character; slot taps during a turn name nothing.
    void slotTaps()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        Picks picks;
        SZMB_Main *t = nullptr;
        openPicker(f, 12, picks, &t);
        f.tap("wordTree.page_btn");
        // Tapped while the page is turning, so it must be ignored; otherwise an extra id would
        // stand before the 6 expected below.
        f.tap("wordTree.an2");
        QVERIFY(picks.ids.isEmpty());
        f.advance(2.1);
        f.tap("wordTree.an3");
        // The 6 comes from the turn and the 9 from the tap: page 2 starts at index 6, and slot 3
        // adds 3.
        QCOMPARE(picks.ids, (QList<unsigned>{6u, 9u}));
        f.settle();
        f.advance(0.05);
        QCOMPARE(t->swfId(), 9u);
        QCOMPARE(f.asked().mid(f.asked().size() - 2),
                 (QStringList{pathOf(9), QString(pathOf(9)).replace(".swf", ".txt")}));
        // the character shown, picked again, is loaded again
        const int asked = int(f.asked().size());
        // Two more requests, movie and texts, show that picking the same character does not skip
        // the load.
        f.tap("wordTree.an3");
        f.settle();
        QCOMPARE(f.asked().size(), asked + 2);
    }

    // A second tap while the page turns counts one more page and restarts the turn: only the
    // last completes, refilling once.
    void doubleTapCompletesOnce()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        Picks picks;
        SZMB_Main *t = nullptr;
        wordTree *p = openPicker(f, 12, picks, &t);
        f.tap("wordTree.page_btn");
        f.advance(1);
        f.tap("wordTree.page_btn");
        // There are two pages, so 3 is out of range for a while; the end of the turn brings it
        // back to 1.
        QCOMPARE(p->pageId(), 3u);
        QCOMPARE(p->activeClip()->currentFrame(), 10);
        // This is 2.5 s after the first tap, when its turn would have ended, but 1.5 s after the
        // second. No pick yet proves that the first turn was dropped.
        f.advance(1.5);
        QVERIFY(picks.ids.isEmpty());
        f.advance(0.6);
        QCOMPARE(picks.ids, QList<unsigned>{0u});
        QCOMPARE(p->pageId(), 1u);
        // More than another full turn passes, to catch a late second completion.
        f.advance(3);
        QCOMPARE(picks.ids.size(), 1);
    }

    // No names: the 50 ms pick and each turn still come, with btnId 0, and nothing is asked for.
    void noNames()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        Picks picks;
        SZMB_Main *t = nullptr;
        wordTree *p = openPicker(f, 0, picks, &t);
        QCOMPARE(p->pageNUM(), 0u);
        // QStringList(6) is a list of six empty strings, one for each slot.
        QCOMPARE(slotTexts(p), QStringList(6));
        f.tap("wordTree.an0");
        f.tap("wordTree.page_btn");
        f.advance(2.1);
        // The single 0 comes from the page turn. The tap on the empty slot adds nothing.
        QCOMPARE(picks.ids, QList<unsigned>{0u});
        QVERIFY(f.asked().isEmpty());
        f.tap("stroke");
        f.tap("zuci");
        QCOMPARE(t->text(), QString());
    }

    // Only the latest pick's movie and texts are used, whichever answer comes first.
    void latestPickWins()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        serveAll(f, 3);
        auto *t = open(f, 3, false);
        // The answer for character 1 is held back so that it is still open when character 2 is
        // picked, then released, so it arrives for a pick that is no longer current.
        f.hold(pathOf(1));
        f.tap("wordTree.an1");
        f.tap("wordTree.an2");
        f.releaseHeld(pathOf(1));
        f.settle();
        f.advance(0.1);
        QCOMPARE(t->swfId(), 2u);
        // Exactly one child means that the outdated movie was neither added beside the new one nor
        // left in place.
        QCOMPARE(qobject_cast<engine::display::Sprite *>(f.find("word"))->numChildren(), 1);
        f.tap("zuci");
        QCOMPARE(t->text(), QStringLiteral("词2、词语"));
    }

    // The quit clip rests on 1 and 7 and asks the device to quit on 29; the template never plays it.
    void quitClip()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        int quits = 0;
        // The handler is set on the shared device and refers to the local counter, so it is
        // cleared at the end of the test, before the counter goes away.
        engine::services::Services::device().setQuitHandler([&] { ++quits; });
        auto *t = open(f, 2);
        for (const char *b : {"close_btn", "tuichu", "stroke", "sound_btn"})
            f.tap(b);
        f.advance(3);
        QCOMPARE(quits, 0);
        // The template does not play this clip, so the test creates one by its linkage name and
        // adds it to the template, where it takes part in the stage's time.
        auto *clip = qobject_cast<Timeline *>(t->runtime()->createByLinkage("tuichuanniu_3"));
        QVERIFY(clip);
        t->addChild(clip);
        clip->play();
        f.advance(1);
        QCOMPARE(clip->currentFrame(), 7);
        // The clip stops itself on 7, so a second play() is needed to reach 29, where the quit is
        // asked for once.
        clip->play();
        f.advance(2);
        QCOMPARE(clip->currentFrame(), 29);
        QCOMPARE(quits, 1);
        engine::services::Services::device().setQuitHandler({});
    }

    // disMe before the first pick: the pick never comes, nothing is asked for.
    void disMeBeforeTheFirstPick()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        serveAll(f, 2);
        // Opened directly and not through open(), which would already advance past the 50 ms and
        // let the first pick happen.
        f.open("YWXSZ", listData(2));
        f.as<SZMB_Main>()->disMe();
        f.advance(0.5);
        f.settle();
        QVERIFY(f.asked().isEmpty());
        QVERIFY(!f.as<SZMB_Main>()->movie());
    }

    // disMe() is called with a clip playing and a load under way: the tap on "ziyi" starts the
    // clip and its voice, and the tap on an1 sends requests that are not yet settled.
    void disMeStopsClips()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        f.sound().driveWith(f.stage().juggler());
        auto *t = open(f, 2);
        f.tap("ziyi");
        f.tap("wordTree.an1");
        t->disMe();
        // Lets any answer still open arrive after disMe(). It must not bring a movie back into
        // "word".
        f.settle();
        f.advance(1);
        QVERIFY(!t->movie());
        QCOMPARE(qobject_cast<engine::display::Sprite *>(f.find("word"))->numChildren(), 0);
        f.close();
        // Counted after the fixture is closed: neither the voice nor the looping music may still
        // be playing.
        QCOMPARE(f.playingSounds(), 0);
    }
};

TEMPLATE_TEST(TestCharacters)
#include "tst_characters.moc"
