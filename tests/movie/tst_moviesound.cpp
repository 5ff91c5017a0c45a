/*
 * Checks when a movie's sounds start, stop and change volume, using a fake sound system that
 * records what was played. The tests load a fixture, let pending loads finish with settle(), move
 * the clock or the timeline, and then read the recorded start positions and channels. Synced
 * tracks, sounds started by frame actions, sounds played by linkage name and the silence after
 * unloading are covered in turn.
 */
#include "MovieFixtures.h"
#include "MovieTestClock.h"
#include "TestRegistry.h"

#include "engine/anim/Tween.h"
#include "engine/movie/MovieFormat.h"
#include "engine/movie/MovieLoader.h"
#include "engine/movie/MovieRuntime.h"
#include "engine/movie/MovieSounds.h"
#include "engine/movie/Timeline.h"

#include "engine/display/Sprite.h"

#include <QTest>

using namespace engine;
using namespace engine::movie;
using namespace fixtures;
using Played = qxtest::FakeSoundSystem::Played;

namespace {

// Lets the fake sound system finish its loads.
void settle()
{
    QCoreApplication::processEvents();
    // The second round picks up events that were queued while the first one ran.
    QCoreApplication::processEvents();
}

int playingNow(const qxtest::FakeSoundSystem &s)
{
    // A recorded play whose channel is null counts as silent, so the number covers live, sounding
    // channels.
    int n = 0;
    for (const Played &p : s.played())
        if (p.channel && p.channel->isPlaying())
            ++n;
    return n;
}

// A root holding "mc", a clip with a narration track over its 100 frames.
MovieDocument nestedTrack()
{
    Builder b;
    const int narration = b.sound(QStringLiteral("narration"));
    const int dot = b.shape(QStringLiteral("dot"));
    const int clip = b.timeline(QStringLiteral("clip"), 100, {{dot, QStringLiteral("dot")}});
    b.tl(clip).tracks.append(SoundTrack{narration, 1, 100});
    b.setRoot(b.timeline(QStringLiteral("root"), 1, {{clip, QStringLiteral("mc")}}));
    return b.doc;
}

} // namespace

class TestMovieSound : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_clock = std::make_unique<MovieTestClock>(); }
    void cleanup() { m_clock.reset(); }

    void syncedTrackFollowsSeekAndStop()
    {
        MovieLoader loader(m_clock->context());
        loader.loadBytes(bytesOf(longClip()));
        Timeline *root = loader.content();
        settle();
        // This is a reference to the live record, so later size checks see new plays without
        // fetching the list again.
        const auto &played = m_clock->sound->played();
        QCOMPARE(played.size(), 1);
        QCOMPARE(played[0].startMs, 0);
        m_clock->advance(1.0);
        QCOMPARE(played.size(), 1); // plays on, not restarted every frame

        root->gotoAndPlay(241); // 10 s into the lesson
        QCOMPARE(played.size(), 2);
        // The start position comes from the frame: (241 - 1) / 24 fps = 10 s. The seek starts a
        // new channel and must silence the old one, or two would sound together.
        QCOMPARE(played[1].startMs, 10000);
        QVERIFY(!played[0].channel->isPlaying());
        QCOMPARE(playingNow(*m_clock->sound), 1);

        root->stop();
        QCOMPARE(playingNow(*m_clock->sound), 0);
        m_clock->advance(1.0);
        QCOMPARE(playingNow(*m_clock->sound), 0);

        root->play();
        QCOMPARE(played.size(), 3);
        // The timeline stood on frame 241 while stopped, so playing again resumes the sound at 10
        // s although another second has passed on the clock.
        QCOMPARE(played[2].startMs, 10000);
        root->gotoAndStop(500);
        QCOMPARE(playingNow(*m_clock->sound), 0);
        root->gotoAndPlay(1201);
        // (1201 - 1) / 24 = 50 s.
        QCOMPARE(played.last().startMs, 50000);
        QCOMPARE(playingNow(*m_clock->sound), 1);
    }

    void trackAskedBeforeItLoadedStartsWhenReady()
    {
        // With manual loading the sound stays unready until finishLoading(), so the two seconds
        // below pass without a play; afterwards the track must start once, not once for each frame
        // missed.
        m_clock->sound->setManualLoading(true);
        MovieLoader loader(m_clock->context());
        loader.loadBytes(bytesOf(longClip()));
        m_clock->advance(2.0);
        QCOMPARE(m_clock->sound->played().size(), 0);
        m_clock->sound->finishLoading();
        QCOMPARE(m_clock->sound->played().size(), 1);
    }

    void eventSoundsFromFrameActions()
    {
        MovieLoader loader(m_clock->context());
        loader.loadBytes(bytesOf(everything()));
        settle();
        bool sawDing = false;
        for (const Played &p : m_clock->sound->played())
            sawDing = sawDing || p.source == QLatin1String("ding");
        // The record is searched as a whole because the fixture may play other sounds besides this
        // one.
        QVERIFY(sawDing);
    }

    void volumeMultipliesDownTheTreeAndTweens()
    {
        MovieLoader loader(m_clock->context());
        loader.loadBytes(bytesOf(nestedTrack()));
        Timeline *root = loader.content();
        auto *mc = qobject_cast<Timeline *>(root->getChildByName(QStringLiteral("mc")));
        settle();
        QCOMPARE(m_clock->sound->played().size(), 1);
        media::Channel *channel = m_clock->sound->played()[0].channel;
        root->setSoundVolume(0.5);
        mc->setSoundVolume(0.5);
        // Both ancestors count: 0.5 on the root times 0.5 on the clip gives 0.25 at the channel.
        QCOMPARE(channel->volume(), 0.25);
        anim::Tweener::to(root, 0.4, {{"soundVolume", 1.0}});
        m_clock->advance(0.5);
        // The 0.4 s tween is over by now, so the root is at 1.0 and the clip's own 0.5 is what
        // remains.
        QCOMPARE(channel->volume(), 0.5);
    }

    // What a template makes from its own library belongs to its movie and stops with it.
    void librarySymbolsOfTheMovieStopWithIt()
    {
        MovieDocument doc = everything();
        // Giving the sound a linkage name is what lets the runtime find it by that name below.
        doc.symbols[doc.findName(QStringLiteral("ding"))].linkage = QStringLiteral("bgSound");
        MovieLoader loader(m_clock->context());
        loader.loadBytes(writeMovie(doc));
        settle();
        MovieRuntime *runtime = loader.runtime();
        display::Sprite elsewhere;
        auto *panel = qobject_cast<Timeline *>(runtime->createByLinkage(QStringLiteral("Inner")));
        QVERIFY(panel);
        // The panel now hangs under a parent outside the movie, so stopping it on unload cannot
        // depend on walking the movie's own display tree.
        elsewhere.addChild(panel);
        QVERIFY(!runtime->createByLinkage(QStringLiteral("nothing")));
        QVERIFY(!runtime->sounds()->play(QStringLiteral("Inner"), loader.content())); // not a sound
        // Held in a QPointer because unloading may delete the channel; both a vanished and a
        // stopped channel are accepted afterwards.
        QPointer<media::Channel> music =
            runtime->sounds()->play(QStringLiteral("bgSound"), loader.content(), 0, 3);
        QVERIFY(music);
        QCOMPARE(m_clock->sound->played().last().loops, 3);
        m_clock->frames(2, 30);
        QCOMPARE(panel->currentFrame(), 3);
        loader.unloadAndStop();
        QVERIFY(!music || !music->isPlaying());
        m_clock->frames(2, 30);
        // Two frames took the panel from 1 to 3 before the unload; two more after it must change
        // nothing.
        QCOMPARE(panel->currentFrame(), 3);
        QVERIFY(!panel->isActive());
    }

    void unloadSilencesEverything()
    {
        MovieLoader loader(m_clock->context());
        loader.loadBytes(bytesOf(nestedTrack()));
        settle();
        QCOMPARE(playingNow(*m_clock->sound), 1);
        loader.unloadAndStop();
        QCOMPARE(playingNow(*m_clock->sound), 0);
        m_clock->advance(2.0);
        settle();
        QCOMPARE(playingNow(*m_clock->sound), 0);
        // Unloading an already unloaded movie has to be harmless.
        loader.unloadAndStop();
    }

private:
    std::unique_ptr<MovieTestClock> m_clock;
};

MOVIE_TEST(TestMovieSound)
#include "tst_moviesound.moc"
