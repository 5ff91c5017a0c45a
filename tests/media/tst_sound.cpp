/*
 * Checks the sound layer twice: QtSoundSystem mostly with its device forced away, so that results
 * do not depend on the machine, and FakeSoundSystem, which other tests rely on to stand in for it.
 * Both follow the same path: load a sound, wait until it is ready, play it to get a channel, then
 * watch that channel's position and completion. The fake moves either by direct calls to advance
 * and reachEnd or by a manual clock through a juggler.
 */
#include "support/SuiteRunner.h"

#include "support/FakeSoundSystem.h"
#include "support/TestEnv.h"

#include "engine/anim/Clock.h"
#include "engine/anim/Juggler.h"

#include "engine/media/QtSoundSystem.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace engine::media;
using qxtest::FakeSoundSystem;

namespace {

// A short mono 16-bit WAV tone.
QByteArray wav(int samples = 4410)
{
    QByteArray pcm;
    QDataStream out(&pcm, QIODevice::WriteOnly);
    // QDataStream writes big-endian by default, while WAV numbers are little-endian; the header
    // stream below needs the same setting.
    out.setByteOrder(QDataStream::LittleEndian);
    // A ramp from -15000 to 14700 that repeats every 100 samples, which is 441 Hz at 44100 samples
    // a second.
    for (int i = 0; i < samples; ++i)
        out << qint16((i % 100) * 300 - 15000);
    QByteArray file;
    QDataStream h(&file, QIODevice::WriteOnly);
    h.setByteOrder(QDataStream::LittleEndian);
    // Raw writes keep the tags at their bare length; streaming a char pointer with << would put a
    // length in front and a terminator behind.
    h.writeRawData("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36. The default 4410 samples are 8820 bytes, giving 8856.
    h << quint32(36 + pcm.size());
    h.writeRawData("WAVEfmt ", 8);
    // In order: fmt chunk size, PCM, one channel, sample rate, bytes per second (44100 x 2), bytes
    // per frame and bits per sample. The rate and sample width must agree with the data, since a
    // sound's length is worked out from them.
    h << quint32(16) << quint16(1) << quint16(1) << quint32(44100) << quint32(88200) << quint16(2)
      << quint16(16);
    h.writeRawData("data", 4);
    h << quint32(pcm.size());
    return file + pcm;
}

} // namespace

// The WAV file is written once in initTestCase and then shared by the tests, which only read it.
// The temporary folder lives as long as the test object.
class TestSound : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_wavFile;

private slots:
    void initTestCase()
    {
        m_wavFile = m_dir.filePath(QStringLiteral("5718.wav"));
        QFile f(m_wavFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file is closed, and its buffer flushed, when f goes out of scope, so later tests
        // find it complete.
        f.write(wav());
    }

    void availabilityFollowsTheOutputDevices()
    {
        QtSoundSystem system;
        // Compared with the machine's own answer rather than with true, so the test holds with or
        // without an output device.
        QCOMPARE(system.isAvailable(), QtSoundSystem::hasAudioOutput());
        // The second constructor argument forces the system to be unavailable, whatever the
        // machine has.
        QVERIFY(!QtSoundSystem(nullptr, true).isAvailable());
    }

    void noDevicePlayCompletesWithoutWaiting_data()
    {
        QTest::addColumn<bool>("fromBytes");
        QTest::addColumn<int>("loops");
        QTest::addColumn<qint64>("start");
        QTest::newRow("file once") << false << 1 << qint64(0);
        // The shared file lasts 100 ms (4410 samples at 44100 Hz), so 1500 lies past its end; the
        // position is still expected to read 1500.
        QTest::newRow("file from a position") << false << 1 << qint64(1500);
        // Without a device even an endless loop has to complete, or code waiting for the end would
        // hang.
        QTest::newRow("file looping forever") << false << kLoopForever << qint64(0);
        QTest::newRow("bytes three loops") << true << 3 << qint64(0);
        // A negative start counts as the beginning: max(0, -400) gives an expected position of 0.
        QTest::newRow("file from before the start") << false << 1 << qint64(-400);
    }
    void noDevicePlayCompletesWithoutWaiting()
    {
        QFETCH(bool, fromBytes);
        QFETCH(int, loops);
        QFETCH(qint64, start);
        QtSoundSystem system(nullptr, true);
        QObject owner;
        Sound *sound = fromBytes ? system.loadBytes(wav(), QStringLiteral("voice"), &owner)
                                 : system.load(m_wavFile, &owner);
        QVERIFY(sound->state() == Sound::State::Loading);
        // Attaching the spy after the load call misses nothing, because the sound is still Loading
        // and finishes only once the event loop runs.
        QSignalSpy loaded(sound, &Sound::loaded);
        QVERIFY(loaded.wait(5000));
        QPointer<Channel> channel = system.play(sound, start, loops, 0.5, SoundGroup::Music);
        QVERIFY(channel);
        QSignalSpy completed(channel.data(), &Channel::completed);
        QVERIFY(!channel->isPlaying());
        QCOMPARE(channel->position(), std::max<qint64>(0, start));
        QVERIFY(completed.wait(5000));
        QCOMPARE(completed.size(), 1);
        // A completed channel is deleted afterwards, which the QPointer shows by turning null;
        // from then on it must not be used.
        QTRY_VERIFY_WITH_TIMEOUT(channel.isNull(), 5000);
    }

    void stoppedChannelDoesNotComplete()
    {
        QtSoundSystem system(nullptr, true);
        QObject owner;
        Sound *sound = system.load(m_wavFile, &owner);
        QTRY_VERIFY_WITH_TIMEOUT(sound->isReady(), 5000);
        QPointer<Channel> channel = system.play(sound, 700);
        QSignalSpy completed(channel.data(), &Channel::completed);
        channel->stop();
        // Completion without a device comes through the event loop, so the loop must run before a
        // count of 0 means anything.
        QTest::qWait(20);
        QCOMPARE(completed.size(), 0);
        // Unlike a completed channel, a stopped one stays alive and keeps the position it was
        // started from.
        QVERIFY(channel);
        QCOMPARE(channel->position(), qint64(700));
    }

    void unloadableSoundsFail_data()
    {
        QTest::addColumn<bool>("forceUnavailable");
        // Loading has to fail in the same way whether the device is forced away or the machine's
        // real state applies.
        QTest::newRow("no device") << true;
        QTest::newRow("this machine") << false;
    }
    void unloadableSoundsFail()
    {
        QFETCH(bool, forceUnavailable);
        QtSoundSystem system(nullptr, forceUnavailable);
        QObject owner;
        Sound *missing = system.load(m_dir.filePath(QStringLiteral("none.mp3")), &owner);
        Sound *empty = system.loadBytes(QByteArray(), QStringLiteral("empty"), &owner);
        QTRY_VERIFY_WITH_TIMEOUT(missing->state() == Sound::State::Failed, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(empty->state() == Sound::State::Failed, 5000);
        // A sound that is not ready gives no channel.
        QVERIFY(!system.play(missing));
        // The file is good, but no event loop has run since load, so the sound is not ready yet
        // and play must return null.
        Sound *loading = system.load(m_wavFile, &owner);
        QVERIFY(!system.play(loading));
    }

    void fakeRecordsWhatWasPlayed()
    {
        FakeSoundSystem system;
        QObject owner;
        Sound *music = system.load(m_wavFile, &owner);
        QTRY_VERIFY(music->isReady());
        system.setGroupVolume(SoundGroup::Effects, 0.3);
        Channel *channel = system.play(music, 1200, kLoopForever, 0.8, SoundGroup::Music);
        QVERIFY(channel);
        QCOMPARE(system.played().size(), 1);
        const FakeSoundSystem::Played &p = system.played().first();
        QCOMPARE(p.source, m_wavFile);
        QCOMPARE(p.startMs, qint64(1200));
        QCOMPARE(p.loops, kLoopForever);
        // The volume is recorded as passed to play, and the Effects setting leaves the Music group
        // at 1.0.
        QCOMPARE(p.volume, 0.8);
        QVERIFY(p.group == SoundGroup::Music);
        QCOMPARE(system.groupVolume(SoundGroup::Effects), 0.3);
        QCOMPARE(system.groupVolume(SoundGroup::Music), 1.0);

        // Pause keeps the place; a forever loop never completes by itself.
        FakeSoundSystem::advance(channel, 300);
        channel->pause();
        FakeSoundSystem::advance(channel, 1000);
        // 1200 from the start plus 300 while playing; the 1000 that came during the pause does not
        // count.
        QCOMPARE(channel->position(), qint64(1500));
        channel->resume();
        QSignalSpy completed(channel, &Channel::completed);
        FakeSoundSystem::reachEnd(channel);
        FakeSoundSystem::reachEnd(channel);
        QCOMPARE(completed.size(), 0);
        QCOMPARE(channel->position(), qint64(0));
    }

    void fakeCompletesAfterTheLastLoop()
    {
        FakeSoundSystem system;
        QObject owner;
        Sound *sound = system.loadBytes("bytes", QStringLiteral("right"), &owner);
        QTRY_VERIFY(sound->isReady());
        QPointer<Channel> channel = system.play(sound, 0, 2);
        QSignalSpy completed(channel.data(), &Channel::completed);
        // With two loops the first end only begins the second pass; the second end completes the
        // channel.
        FakeSoundSystem::reachEnd(channel);
        QCOMPARE(completed.size(), 0);
        FakeSoundSystem::reachEnd(channel);
        QCOMPARE(completed.size(), 1);
        QTRY_VERIFY(channel.isNull());
    }

    void fakeLengths()
    {
        FakeSoundSystem system;
        system.setDefaultLength(4000);
        system.setLength(QStringLiteral("sound1.mp3"), 30000);
        QObject owner;
        // 4410 samples at 44100 Hz are 100 ms, which takes precedence over the 30000 registered
        // under the same name.
        Sound *measured = system.loadBytes(wav(4410), QStringLiteral("sound1.mp3"), &owner);
        // The bytes hold no readable length, so the registered one applies, and it is found
        // although the name has a folder in front.
        Sound *named = system.loadBytes("not a sound", QStringLiteral("lesson/sound1.mp3"), &owner);
        // Neither the data nor the name gives a length, which leaves the default of 4000.
        Sound *other = system.loadBytes("not a sound", QStringLiteral("tick"), &owner);
        Sound *mp3 = system.load(qxtest::appDir() + QStringLiteral("/sound/bg1.mp3"), &owner);
        QTRY_VERIFY(measured->isReady() && named->isReady() && other->isReady() && mp3->isReady());
        QCOMPARE(measured->length(), qint64(100)); // what the data says wins
        QCOMPARE(named->length(), qint64(30000));
        QCOMPARE(other->length(), qint64(4000));
        // the app's music: 35.2 s of MP3 frames
        QVERIFY2(std::abs(mp3->length() - 35200) < 150, qPrintable(QString::number(mp3->length())));
    }

    void fakeDrivenByAClock()
    {
        // Locals are destroyed in reverse order, so the system goes before the juggler and the
        // clock that drive it.
        engine::anim::Clock clock(engine::anim::Clock::Mode::Manual);
        engine::anim::Juggler juggler(&clock);
        FakeSoundSystem system;
        system.driveWith(&juggler);
        system.setDefaultLength(1000);
        QObject owner;
        Sound *sound = system.loadBytes("bytes", QStringLiteral("voice"), &owner);
        QTRY_VERIFY(sound->isReady());

        QPointer<Channel> channel = system.play(sound, 200);
        QSignalSpy completed(channel.data(), &Channel::completed);
        clock.advance(0.3);
        // Started at 200, plus 0.3 s of clock time, makes 500.
        QCOMPARE(channel->position(), qint64(500));
        channel->pause();
        clock.advance(5);
        QCOMPARE(channel->position(), qint64(500));
        QCOMPARE(system.playing().size(), 0);
        channel->resume();
        QCOMPARE(system.playing().size(), 1);
        // 500 + 490 is 990, just short of the 1000 ms length; the next 20 ms pass it. The 10 ms
        // margin on either side keeps rounding out of the result.
        clock.advance(0.49);
        QCOMPARE(completed.size(), 0);
        clock.advance(0.02);
        QCOMPARE(completed.size(), 1);
        QCOMPARE(system.playing().size(), 0);

        // later loops start again from 0; a stopped channel never ends
        QPointer<Channel> twice = system.play(sound, 0, 2);
        QSignalSpy twiceDone(twice.data(), &Channel::completed);
        clock.advance(1.5);
        // 1.5 s use up one full pass of 1000 ms and reach 500 in the second; 0.6 s more go past
        // the end at 2.0 s.
        QCOMPARE(twice->position(), qint64(500));
        clock.advance(0.6);
        QCOMPARE(twiceDone.size(), 1);
        QPointer<Channel> stopped = system.play(sound);
        QSignalSpy stoppedDone(stopped.data(), &Channel::completed);
        clock.advance(0.25);
        stopped->stop();
        clock.advance(2);
        QCOMPARE(stoppedDone.size(), 0);
        QCOMPARE(stopped->position(), qint64(250));
    }

    void fakeWithoutDeviceBehavesLikeTheRealOne()
    {
        FakeSoundSystem system;
        system.setAvailable(false);
        QObject owner;
        Sound *sound = system.load(m_wavFile, &owner);
        QTRY_VERIFY(sound->isReady());
        // The system has no clock and nobody calls reachEnd, so the completion of this endless
        // loop must come from the event loop alone, as with the forced-off QtSoundSystem.
        Channel *channel = system.play(sound, 0, kLoopForever);
        QSignalSpy completed(channel, &Channel::completed);
        QVERIFY(completed.wait(5000));
    }
};

QX_TEST_MAIN(QCoreApplication, TestSound)
#include "tst_sound.moc"
