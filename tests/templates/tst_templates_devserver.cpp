#include "TemplateTests.h"

#include "support/FakeSoundSystem.h"
#include "support/app/TemplateFixture.h"

#include "templates/CZYWTY/YWMain.h"
#include "templates/KWLDMB/KWLD_Main.h"
#include "templates/KWXS/ChTextAppreciation.h"
#include "templates/KWXS/ChTextAppreciation1.h"

#include "engine/movie/Timeline.h"

#include <QTest>

using qxtest::TemplateFixture;

// The four templates on the stand-in server's demo lessons, one after another as a pupil steps
// through them: each is driven, released and unloaded with nothing left playing.
class TestTemplatesOnTheServer : public QObject
{
    Q_OBJECT
private slots:
    void fourTemplatesOneAfterAnother()
    {
        TemplateFixture f;

        QVERIFY(f.openLesson("KWLDMB", "Tom's Garden"));
        QVERIFY(f.settle());
        auto *reading = f.as<KWLD_Main>();
        QCOMPARE(reading->pictureCount(), 4);
        QVERIFY(reading->isPlaying());
        QVERIFY(std::abs(reading->sound()->length() - 45000) < 200); // the spoken narration
        f.advance(23);                                               // two page turns: at 11 s and at 22 s
        QCOMPARE(reading->pngIndex(), 2);
        QVERIFY(f.playingSounds() > 0);

        QVERIFY(f.openLesson("KWXSYI", QStringLiteral("小河的歌")));
        QCOMPARE(f.playingSounds(), 0); // the reading lesson is gone with its narration
        QVERIFY(f.settle());
        auto *lower = f.as<ChTextAppreciation>();
        QVERIFY(lower->textClip() && lower->pictureClip());
        f.advance(4);
        QVERIFY(lower->textClip()->isPlaying());
        QCOMPARE(f.playingSounds(), 1); // its narration track

        QVERIFY(f.openLesson("KWXSER", QStringLiteral("山村的早晨")));
        QCOMPARE(f.playingSounds(), 0);
        QVERIFY(f.settle());
        auto *upper = f.as<ChTextAppreciation1>();
        f.advance(3);
        f.tap("wordBtn");
        QVERIFY(upper->showsWords());
        QCOMPARE(f.playingSounds(), 0); // paused for the new words
        f.tap("textBtn");
        f.tap("playBtn");
        f.advance(1);
        QVERIFY(upper->textClip()->isPlaying());
        QCOMPARE(f.playingSounds(), 1);

        QVERIFY(f.openLesson("CZYWTY", QStringLiteral("《小河的歌》课文分析")));
        QCOMPARE(f.playingSounds(), 0);
        QVERIFY(f.settle());
        auto *page = f.as<YWMain>();
        QVERIFY(page->page());
        const double top = page->page()->y();
        f.drag("huakuai", QPointF(0, 150));
        QVERIFY(page->page()->y() < top - 100);
        QVERIFY(!page->isDragging());

        f.close();
        f.advance(1);
        QCOMPARE(f.playingSounds(), 0);
    }
};

TEMPLATE_TEST(TestTemplatesOnTheServer)
#include "tst_templates_devserver.moc"
