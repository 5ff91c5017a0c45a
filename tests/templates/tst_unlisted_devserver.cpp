#include "TemplateTests.h"

#include "support/FakeSoundSystem.h"
#include "support/StageFixture.h"
#include "support/app/TemplateFixture.h"

#include "templates/SJKWLD/LessonBox.h"
#include "templates/SJKWLD/SJKWLD_Main.h"
#include "templates/YYYXJH/JH_Main.h"
#include "tool/SeeArray.h"

#include "engine/movie/Timeline.h"

#include <QTest>

using qxtest::TemplateFixture;

// The two templates that no catalogue row opens, on their demo lessons of the stand-in server.
class TestUnlistedTemplatesOnTheServer : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { SeeArray::setRandomSource({}); }

    // The demo word list played to the game-over panel: one wrong word, the rest right.
    void flowerGameToItsPanel()
    {
        SeeArray::setRandomSource([] { return 0.6; });
        TemplateFixture f;
        QVERIFY(f.openLesson("YYYXJH", QStringLiteral("浇花单词")));
        auto *game = f.as<JH_Main>();
        QCOMPARE(game->strs().size(), 8);
        QCOMPARE(game->strs().first().en, QStringLiteral("apple"));
        f.advance(0.5);
        f.tap("startGame._play");
        f.advance(1.7);
        for (int turn = 0; turn < 8; ++turn) {
            Flower *b = game->flower();
            QVERIFY(b);
            const int right = int(b->qestr().indexOf(b->anStr()));
            const int pick = turn == 3 ? (right + 1) % int(b->qestr().size()) : right;
            const QString item = QStringLiteral("flower.sh%1_mc").arg(pick);
            f.drag(item, f.pointOf("flower.hp_mc") - f.pointOf(item));
            f.advance(2.6);
        }
        QVERIFY(f.find("gameOver")->visible());
        QCOMPARE(f.find("gameOver.txt")->property("text").toString(), JH_Main::scoreText(91));
        QVERIFY(f.asked().isEmpty()); // the word list comes whole: nothing is fetched
    }

    // The video lesson from the server at its own 12 frames a second, with its five sentences.
    void videoLessonWithItsList()
    {
        TemplateFixture f;
        QVERIFY(f.openLesson("SJKWLD", QStringLiteral("春天来了")));
        QVERIFY(f.settle());
        auto *t = f.as<SJKWLD_Main>();
        f.advance(6);
        QCOMPARE(f.asked(), QStringList{"lessons/chuntian-video.swf"});
        QVERIFY(t->movie());
        QCOMPARE(t->lessonFrameRate(), 12.0);
        QCOMPARE(f.find("txtBox.totalTxt")->property("text").toString(), QStringLiteral("00:25"));
        f.tap("playBtn");
        f.advance(2.05);
        QCOMPARE(f.find("txtBox.currTxt")->property("text").toString(), QStringLiteral("00:02"));
        QVERIFY(f.playingSounds() >= 1); // the narration under the playhead

        f.tap("showRead");
        f.advance(1.4);
        QCOMPARE(t->lessonRead()->page(), 1);
        f.tap("lessonRead.face.nextBtn");
        QCOMPARE(f.find("lessonRead.face.rows.row0.id")->property("text").toString(), QStringLiteral("5."));
        QCOMPARE(f.find("lessonRead.face.rows.row0.txt")->property("text").toString(),
                 QStringLiteral("孩子们在草地上放风筝。"));
        f.sound().clearPlayed();
        f.tap("lessonRead.face.rows.row0");
        f.advance(0.2);
        QCOMPARE(f.sound().played().size(), 1);
        QVERIFY(f.sound().played().first().source.contains("cj5"));
        f.tap("lessonRead.face.closeBtn");
        QVERIFY(t->movie()->isPlaying());
        f.advance(1.2);
    }
};

TEMPLATE_TEST(TestUnlistedTemplatesOnTheServer)
#include "tst_unlisted_devserver.moc"
