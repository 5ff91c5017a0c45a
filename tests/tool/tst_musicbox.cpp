#include "tst_musicbox.h"

#include "tool/MusicBox.h"

#include "support/FakeSoundSystem.h"
#include "support/Fakes.h"

#include "engine/media/SoundSystem.h"
#include "engine/services/Services.h"

#include <QTest>

#include <type_traits>

using engine::media::Channel;
using engine::media::SoundGroup;
using qxtest::FakeSoundSystem;

// A second one cannot be made: only getInstance() reaches the constructor.
static_assert(!std::is_default_constructible_v<MusicBox>);

namespace {

FakeSoundSystem &sound()
{
    return qxtest::fakeSound();
}

MusicBox *loadedBox()
{
    MusicBox *box = MusicBox::getInstance();
    box->initMusicBox();
    sound().finishLoading();
    return box;
}

// The music's one channel (the first play of the background music).
Channel *music()
{
    for (const FakeSoundSystem::Played &p : sound().played())
        if (p.source.endsWith(MusicBox::BG_MUSIC))
            return p.channel;
    return nullptr;
}

int playsOf(const QString &file)
{
    int n = 0;
    for (const FakeSoundSystem::Played &p : sound().played())
        n += p.source.endsWith(file) ? 1 : 0;
    return n;
}

} // namespace

void TestMusicBox::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    qxtest::installFakes(m_dir->path());
    sound().setManualLoading(true);
}

void TestMusicBox::cleanup()
{
    MusicBox::reset();
    engine::services::Services::tearDown();
}

void TestMusicBox::oneInstance()
{
    MusicBox *box = MusicBox::getInstance();
    QVERIFY(box);
    QCOMPARE(MusicBox::getInstance(), box);
}

// The music begins by itself once its file is in, from the start, at the music volume, and loops.
void TestMusicBox::musicStartsWhenLoadedAndLoops()
{
    MusicBox *box = MusicBox::getInstance();
    box->initMusicBox();
    box->initMusicBox();
    QVERIFY(!box->isBgStarted());
    QVERIFY(sound().played().isEmpty());
    sound().finishLoading();
    QCOMPARE(sound().played().size(), 1);
    const FakeSoundSystem::Played &p = sound().played().first();
    QVERIFY(p.source.endsWith(MusicBox::BG_MUSIC));
    QCOMPARE(p.startMs, 0);
    QCOMPARE(p.loops, engine::media::kLoopForever);
    QCOMPARE(p.volume, 1.0);
    QCOMPARE(p.group, SoundGroup::Music);
    QVERIFY(box->isBgPlaying());
    FakeSoundSystem::advance(music(), 800);
    FakeSoundSystem::reachEnd(music());
    QCOMPARE(music()->position(), 0);
    QVERIFY(music()->isPlaying());
}

// Pausing what is paused and resuming what plays change nothing.
void TestMusicBox::pauseAndResume_data()
{
    QTest::addColumn<QString>("calls");
    QTest::addColumn<bool>("playing");
    QTest::newRow("nothing") << "" << true;
    QTest::newRow("play while playing") << "play" << true;
    QTest::newRow("stop") << "stop" << false;
    QTest::newRow("stop twice") << "stop stop" << false;
    QTest::newRow("stop, play") << "stop play" << true;
    QTest::newRow("stop, play, play") << "stop play play" << true;
    QTest::newRow("stop, play, stop") << "stop play stop" << false;
}
void TestMusicBox::pauseAndResume()
{
    QFETCH(QString, calls);
    QFETCH(bool, playing);
    MusicBox *box = loadedBox();
    for (const QString &call : calls.split(u' ', Qt::SkipEmptyParts)) {
        if (call == "play")
            box->playBgMusic();
        else
            box->stopBgMusic();
    }
    QCOMPARE(box->isBgPlaying(), playing);
    QCOMPARE(music()->isPlaying(), playing);
    QCOMPARE(playsOf(MusicBox::BG_MUSIC), 1); // always the one channel
}

void TestMusicBox::resumeGoesOnWhereItStopped()
{
    MusicBox *box = loadedBox();
    FakeSoundSystem::advance(music(), 700);
    box->stopBgMusic();
    FakeSoundSystem::advance(music(), 5000); // paused: stands still
    box->playBgMusic();
    QCOMPARE(music()->position(), 700);
    // A loop after the resume starts from the beginning.
    FakeSoundSystem::reachEnd(music());
    QCOMPARE(music()->position(), 0);
    QVERIFY(music()->isPlaying());
}

// Without an output the music never counts as started: pause and resume do nothing.
void TestMusicBox::noOutputMeansNoMusic()
{
    sound().setAvailable(false);
    MusicBox *box = loadedBox();
    QVERIFY(!box->isBgStarted());
    box->playBgMusic();
    box->stopBgMusic();
    QVERIFY(!box->isBgPlaying());
    QCOMPARE(playsOf(MusicBox::BG_MUSIC), 0);
    box->setBgVolume(0.4);
    QCOMPARE(box->bgVolume(), 1.0);
}

void TestMusicBox::volumeIsClamped_data()
{
    QTest::addColumn<double>("written");
    QTest::addColumn<double>("read");
    QTest::newRow("above the most") << 0.5 << 0.3;
    QTest::newRow("the most") << 0.3 << 0.3;
    QTest::newRow("below") << 0.12 << 0.12;
    QTest::newRow("silent") << 0.0 << 0.0;
}
void TestMusicBox::volumeIsClamped()
{
    QFETCH(double, written);
    QFETCH(double, read);
    MusicBox *box = loadedBox();
    QCOMPARE(box->volume(), MusicBox::MAX_VOLUME);
    box->setVolume(written);
    QCOMPARE(box->volume(), read);
    box->playBtnSound();
    QCOMPARE(sound().played().last().volume, read);
    QVERIFY(sound().played().last().source.endsWith(MusicBox::BTN_SOUND));
}

// Written before the music has ever started, the music volume is not kept; written while it
// plays, it applies at once; while it is paused, it takes effect at the resume.
void TestMusicBox::bgVolume()
{
    MusicBox *box = MusicBox::getInstance();
    box->initMusicBox();
    box->setBgVolume(0.2);
    QCOMPARE(box->bgVolume(), 1.0);
    sound().finishLoading();
    QCOMPARE(music()->volume(), 1.0);
    box->setBgVolume(0.6);
    QCOMPARE(box->bgVolume(), 0.6);
    QCOMPARE(music()->volume(), 0.6);
    box->stopBgMusic();
    box->setBgVolume(0.25);
    box->playBgMusic();
    QCOMPARE(music()->volume(), 0.25);
    QVERIFY(music()->isPlaying());
}

// Right and wrong play once at full volume, whatever the effects volume.
void TestMusicBox::shortSounds()
{
    MusicBox *box = loadedBox();
    box->setVolume(0.1);
    box->playRightSound();
    box->playWrongSound();
    box->playWrongSound();
    QCOMPARE(playsOf(MusicBox::RIGHT_SOUND), 1);
    QCOMPARE(playsOf(MusicBox::WRONG_SOUND), 2);
    for (const FakeSoundSystem::Played &p : sound().played()) {
        if (p.source.endsWith(MusicBox::BG_MUSIC))
            continue;
        QCOMPARE(p.volume, 1.0);
        QCOMPARE(p.loops, 1);
        QCOMPARE(p.group, SoundGroup::Effects);
    }
}

void TestMusicBox::soundsAskedForBeforeTheyLoadAreNotPlayedLater()
{
    MusicBox *box = MusicBox::getInstance();
    box->playRightSound(); // before initMusicBox
    box->initMusicBox();
    box->playWrongSound();
    box->playBtnSound();
    sound().finishLoading();
    QCOMPARE(playsOf(MusicBox::RIGHT_SOUND), 0);
    QCOMPARE(playsOf(MusicBox::WRONG_SOUND), 0);
    QCOMPARE(playsOf(MusicBox::BTN_SOUND), 0);
    box->playBtnSound();
    QCOMPARE(playsOf(MusicBox::BTN_SOUND), 1);
}
