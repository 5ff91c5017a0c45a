/*
 * Exercises the media helpers without a real microphone or an open dialog. The conversion and
 * filter functions are called directly with made-up input, and a pick request is driven by hand
 * through its report methods. The scripted microphone is tested as well, since other tests can
 * only be as reliable as its answers. Each test builds its own objects and shares no state.
 */
#include "support/SuiteRunner.h"

#include "support/FakeMediaDevices.h"

#include "engine/media/FileDialogs.h"
#include "engine/media/PickRequest.h"
#include "engine/media/QtMicrophone.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

using namespace engine::media;

// The device layers' own logic: a pick reports once and goes; recorded bytes of any format become
// samples at 44100 a second; the file dialog reads the patterns it is given.
class TestCapture : public QObject
{
    Q_OBJECT

private slots:
    void pickReportsOnceAndGoes()
    {
        // It has no parent and is not deleted here: the request removes itself after its final
        // report, and the QPointer shows when.
        QPointer<PickRequest> request = new PickRequest;
        QSignalSpy loading(request.data(), &PickRequest::loading);
        QSignalSpy picked(request.data(), &PickRequest::picked);
        QSignalSpy cancelled(request.data(), &PickRequest::cancelled);
        request->reportLoading();
        request->reportPicked("abc", "a.png");
        request->reportCancelled();
        request->reportLoading();
        QCOMPARE(loading.size(), 1);
        QCOMPARE(picked.size(), 1);
        QCOMPARE(picked.first().at(1).toString(), QStringLiteral("a.png"));
        QCOMPARE(cancelled.size(), 0);
        // The deletion comes later, through the event loop that QTRY_VERIFY runs, so the late
        // reports above still reach a live object.
        QTRY_VERIFY(request.isNull());
    }

    void recordedBytesBecomeMonoSamples_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("expected");
        // The expected count is frames * 44100 / rate, whatever the number of channels: 220 frames
        // at 22050 give 440 samples, 882 at 88200 give 441.
        QTest::newRow("float mono 44100") << 44100 << 1 << int(QAudioFormat::Float) << 441 << 441;
        QTest::newRow("int16 stereo 44100") << 44100 << 2 << int(QAudioFormat::Int16) << 441 << 441;
        QTest::newRow("int16 mono 22050") << 22050 << 1 << int(QAudioFormat::Int16) << 220 << 440;
        QTest::newRow("uint8 mono 88200") << 88200 << 1 << int(QAudioFormat::UInt8) << 882 << 441;
    }
    void recordedBytesBecomeMonoSamples()
    {
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(int, format);
        QFETCH(int, frames);
        QFETCH(int, expected);
        QAudioFormat f;
        f.setSampleRate(rate);
        f.setChannelCount(channels);
        f.setSampleFormat(QAudioFormat::SampleFormat(format));
        // Half scale on the first channel, full scale on the second.
        QByteArray bytes(frames * channels * f.bytesPerSample(), '\0');
        char *p = bytes.data();
        for (int i = 0; i < frames; ++i) {
            // The pointer moves on by one sample per channel, which interleaves the channels
            // within each frame.
            for (int c = 0; c < channels; ++c, p += f.bytesPerSample()) {
                // The channels differ so that the result shows which was used: the first alone
                // gives 0.5, an average would give 0.75.
                const float v = c == 0 ? 0.5f : 1.0f;
                switch (f.sampleFormat()) {
                case QAudioFormat::Float:
                    qToLittleEndian(v, p);
                    break;
                case QAudioFormat::Int16:
                    qToLittleEndian(qint16(v * 32767), p);
                    break;
                case QAudioFormat::UInt8:
                    *p = char(quint8(128 + v * 127));
                    break;
                default:
                    break;
                }
            }
        }
        const std::vector<float> samples = QtMicrophone::toMono44k(bytes, f);
        QCOMPARE(int(samples.size()), expected);
        // The tolerance allows for 8-bit rounding: 0.5 is stored as 191, and (191 - 128) / 128 is
        // about 0.492.
        for (float s : samples)
            QVERIFY2(qAbs(s - 0.5f) < 0.01f, qPrintable(QString::number(s)));
    }

    void dialogReadsThePatterns()
    {
        const QString filter = QtFilePicker::dialogFilter(
            QStringLiteral("Images(*.jpg, *.jpeg, *.gif, *.png)"), {"*.jpg", "*.jpeg", "*.gif", "*.png"});
        // Qt takes the patterns from the last brackets, separated by spaces, so the
        // comma-separated description needs a second list after it.
        QCOMPARE(filter, QStringLiteral("Images(*.jpg, *.jpeg, *.gif, *.png) (*.jpg *.jpeg *.gif *.png)"));
    }

    void fakesAnswerAsScripted()
    {
        qxtest::FakeMicrophone mic;
        mic.setPermission(Permission::Undetermined);
        QVERIFY(!mic.start());
        QSignalSpy answered(&mic, &Microphone::permissionChanged);
        // Sets what the next request will report; the permission itself changes only once that
        // answer arrives.
        mic.answer = Permission::Refused;
        mic.requestPermission();
        QVERIFY(answered.isEmpty()); // never before the request returns
        QTRY_COMPARE(answered.size(), 1);
        QCOMPARE(mic.permission(), Permission::Refused);
        mic.setPermission(Permission::Granted);
        mic.setSamples({0.25f, -0.25f});
        QVERIFY(mic.start());
        QCOMPARE(mic.stop(), (std::vector<float>{0.25f, -0.25f}));
    }
};

QX_TEST_MAIN(QCoreApplication, TestCapture)
#include "tst_capture.moc"
