#include "MovieFixtures.h"
#include "MovieTestClock.h"
#include "TestRegistry.h"

#include "support/Files.h"

#include "engine/movie/MovieFormat.h"
#include "engine/movie/MovieLibrary.h"
#include "engine/movie/MovieLoader.h"
#include "engine/movie/MovieRuntime.h"
#include "engine/movie/MovieSounds.h"
#include "engine/movie/Timeline.h"

#include <QTemporaryDir>
#include <QTest>

using namespace engine;
using namespace engine::movie;
using namespace fixtures;

namespace {

const QString kLesson = QStringLiteral("swf/temp/LESSON.swf");

// A long clip with a narration track, declared `width` wide, as swf/temp/LESSON.swf of `folder`.
void writeLesson(const QTemporaryDir &folder, double width)
{
    MovieDocument doc = longClip();
    doc.stageWidth = width;
    QVERIFY(qxtest::writeFile(folder.filePath(kLesson), writeMovie(doc)));
}

int playing(const qxtest::FakeSoundSystem &sound)
{
    int n = 0;
    for (const qxtest::FakeSoundSystem::Played &p : sound.played())
        if (p.channel && p.channel->isPlaying())
            ++n;
    return n;
}

} // namespace

// Each loader runs on the juggler, folder and sound system it was made with, whatever another
// loader next to it was given.
class TestMovieContext : public QObject
{
    Q_OBJECT
private slots:
    void twoLoadersOnTwoClocksFoldersAndSoundSystems()
    {
        MovieTestClock a, b; // b's juggler is also the main one
        QTemporaryDir folderA, folderB;
        writeLesson(folderA, 800);
        writeLesson(folderB, 1200);
        MovieLoader loaderA(a.context(folderA.path()));
        MovieLoader loaderB(b.context(folderB.path()));
        QVERIFY2(loaderA.loadFile(kLesson), qPrintable(loaderA.errorString()));
        QVERIFY2(loaderB.loadFile(kLesson), qPrintable(loaderB.errorString()));
        QCOMPARE(loaderA.stageWidth(), 800.0);
        QCOMPARE(loaderB.stageWidth(), 1200.0);
        // the fake sound systems finish loading
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(a.sound->played().size(), 1);
        QCOMPARE(b.sound->played().size(), 1);

        a.frames(5, 24);
        QCOMPARE(loaderA.content()->currentFrame(), 6);
        QCOMPARE(loaderB.content()->currentFrame(), 1);
        b.frames(2, 24);
        QCOMPARE(loaderA.content()->currentFrame(), 6);
        QCOMPARE(loaderB.content()->currentFrame(), 3);

        // Unloading one stops its sound and its frames only.
        loaderA.unloadAndStop();
        QCOMPARE(playing(*a.sound), 0);
        QCOMPARE(playing(*b.sound), 1);
        b.frames(1, 24);
        QCOMPARE(loaderB.content()->currentFrame(), 4);
    }

    void librariesRunOnTheirOwnJuggler()
    {
        MovieTestClock a, b;
        MovieLibrary libA(a.context()), libB(b.context());
        QVERIFY(libA.loadBytes(bytesOf(everything())));
        QVERIFY(libB.loadBytes(bytesOf(everything())));
        std::unique_ptr<Timeline> innerA(libA.createTimeline(QStringLiteral("Inner")));
        std::unique_ptr<Timeline> innerB(libB.createTimeline(QStringLiteral("Inner")));
        QVERIFY(innerA && innerB);
        QVERIFY(innerA->totalFrames() > 2);
        a.frames(1, libA.frameRate());
        QCOMPARE(innerA->currentFrame(), 2);
        QCOMPARE(innerB->currentFrame(), 1);
    }

    // Without a juggler the movie stands until stepped by hand; without a sound system it is
    // silent; without a folder no file is read.
    void anEmptyContext()
    {
        MovieLoader loader(MovieContext{});
        QVERIFY(loader.loadBytes(bytesOf(longClip())));
        QCOMPARE(loader.content()->currentFrame(), 1);
        loader.runtime()->stepAll();
        QCOMPARE(loader.content()->currentFrame(), 2);
        QCOMPARE(loader.runtime()->sounds()->playingCount(), 0);
        QVERIFY(!loader.loadFile(kLesson));
        QVERIFY(!loader.loadAppBytes(kLesson, bytesOf(longClip())));
        QVERIFY(!loader.isLoaded());
    }
};

MOVIE_TEST(TestMovieContext)
#include "tst_moviecontext.moc"
