/*
 * Exercises Device and the Lifecycle it hands out: start options override the detected system and
 * screen, and web addresses, quitting, the profiling overlay and keep-awake each follow their own
 * rules. Every test builds its own Device, so no override reaches the next test. Opening an
 * address and quitting go to handlers the test installs, which lets it count the calls without
 * leaving the process.
 */
#include "engine/base/StartOptions.h"
#include "engine/device/Device.h"
#include "engine/device/KeepAwake.h"
#include "engine/device/Lifecycle.h"

#include <QGraphicsView>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using engine::base::StartOptions;
using engine::device::Device;

class TestDevice : public QObject
{
    Q_OBJECT
private slots:
    // The system is recognised from a free-form name, so the rows use full names with versions. At
    // most one flag is set; Linux and macOS set none, and macOS must not pass for iOS because of
    // its shared ending.
    void osOverride_data()
    {
        QTest::addColumn<QString>("os");
        QTest::addColumn<bool>("ios");
        QTest::addColumn<bool>("android");
        QTest::addColumn<bool>("windows");
        QTest::newRow("ios") << "ios" << true << false << false;
        QTest::newRow("iPhone OS") << "iPhone OS 7.1" << true << false << false;
        QTest::newRow("android") << "Android 13" << false << true << false;
        QTest::newRow("windows") << "Windows 10 Version 22H2" << false << false << true;
        QTest::newRow("linux") << "Debian GNU/Linux 12 (bookworm)" << false << false << false;
        QTest::newRow("macOS is not iOS") << "macOS 14.1" << false << false << false;
    }
    void osOverride()
    {
        QFETCH(QString, os);
        QFETCH(bool, ios);
        QFETCH(bool, android);
        QFETCH(bool, windows);
        Device device;
        // The first list entry stands for the program name, as in argv, and the options follow it.
        device.applyOptions(StartOptions(QStringList{"qxapp", "--os", os}));
        QCOMPARE(device.osName(), os);
        QCOMPARE(device.isIOS(), ios);
        QCOMPARE(device.isAndroid(), android);
        QCOMPARE(device.isWindows(), windows);
    }

    // Without --window the window takes the full screen size. The scale follows from the size, 1
    // for 480x320 and 2 for 1920x1080, unless --scale sets it: 2048x1536 gives 2 by itself but 1
    // when forced. The rows also cover both spellings, with a space and with an equals sign.
    void screenOverride_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QSize>("full");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("scale");
        QTest::newRow("tablet") << QStringList{"--screen", "2048x1536"} << QSize(2048, 1536)
                                << QSize(2048, 1536) << 2;
        QTest::newRow("small phone") << QStringList{"--screen=480x320"} << QSize(480, 320) << QSize(480, 320)
                                     << 1;
        QTest::newRow("window smaller") << QStringList{"--screen", "1920x1080", "--window", "1920x1000"}
                                        << QSize(1920, 1080) << QSize(1920, 1000) << 2;
        QTest::newRow("scale forced") << QStringList{"--screen", "2048x1536", "--scale", "1"}
                                      << QSize(2048, 1536) << QSize(2048, 1536) << 1;
    }
    void screenOverride()
    {
        QFETCH(QStringList, args);
        QFETCH(QSize, full);
        QFETCH(QSize, window);
        QFETCH(int, scale);
        Device device;
        device.applyOptions(StartOptions(QStringList{"qxapp"} + args));
        QCOMPARE(device.fullScreenSize(), full);
        QCOMPARE(device.windowSize(), window);
        QCOMPARE(device.assetScale(), scale);
    }

    // A size that cannot be read, has a zero side or is as tiny as 1x1 must leave the detected
    // size alone. That size depends on the machine, so it is recorded before the options are
    // applied. The scale of 3 is refused too, and since the fallback also depends on the screen,
    // the test accepts either 1 or 2.
    void badScreenOptionKeepsTheDetectedSize()
    {
        for (const char *bad : {"huge", "00x00", "1024x00", "1x1"}) {
            Device device;
            const QSize detected = device.fullScreenSize();
            QVERIFY(detected.isValid());
            device.applyOptions(StartOptions(QStringList{"qxapp", "--screen", bad, "--scale", "3"}));
            QCOMPARE(device.fullScreenSize(), detected);
            QVERIFY(device.assetScale() == 1 || device.assetScale() == 2);
        }
    }

    // A Device starts active, so the first raiseActivate() changes nothing and must stay silent.
    // Of the four calls only the first deactivation and the last activation are real moves, hence
    // one signal each.
    void lifecycleReportsEachMoveOnce()
    {
        Device device;
        auto *life = device.lifecycle();
        QSignalSpy in(life, &engine::device::Lifecycle::activated);
        QSignalSpy out(life, &engine::device::Lifecycle::deactivated);
        QVERIFY(life->isActive());
        life->raiseActivate(); // already in the foreground
        life->raiseDeactivate();
        life->raiseDeactivate();
        QVERIFY(!life->isActive());
        life->raiseActivate();
        QCOMPARE(in.size(), 1);
        QCOMPARE(out.size(), 1);
        QVERIFY(life->isActive());
    }

    void openUrlTakesOnlyWebAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opened");
        QTest::newRow("http") << "http://example.com/app?id=1.5" << true;
        QTest::newRow("https") << "https://example.com/" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("other scheme") << "javascript:alert(1)" << false;
        QTest::newRow("relative") << "download.html" << false;
    }
    void openUrlTakesOnlyWebAddresses()
    {
        QFETCH(QString, url);
        QFETCH(bool, opened);
        Device device;
        QList<QUrl> seen;
        // The opener accepts whatever it is given, so a false result can come only from openUrl()
        // itself. The count then shows that a refused address never reached the opener.
        device.setUrlOpener([&](const QUrl &u) {
            seen.append(u);
            return true;
        });
        QCOMPARE(device.openUrl(QUrl(url)), opened);
        QCOMPARE(seen.size(), opened ? 1 : 0);
    }

    void quitGoesToTheHandler()
    {
        Device device;
        int quits = 0;
        // The count is read right after quit() with no event loop in between, so the handler must
        // run inside the call.
        device.setQuitHandler([&] { ++quits; });
        device.quit();
        QCOMPARE(quits, 1);
    }

    void profilingOverlayOnlyOnWindows_data()
    {
        QTest::addColumn<QString>("os");
        QTest::addColumn<bool>("shown");
        QTest::newRow("windows") << "Windows 7" << true;
        QTest::newRow("android") << "Android 9" << false;
        QTest::newRow("ios") << "iPhone OS 12" << false;
        QTest::newRow("linux") << "Debian GNU/Linux 12" << false;
    }
    void profilingOverlayOnlyOnWindows()
    {
        QFETCH(QString, os);
        QFETCH(bool, shown);
        Device device;
        device.setOsName(os);
        QGraphicsView view;
        view.resize(640, 480);
        QWidget *overlay = device.addProfilingOverlay(&view);
        QCOMPARE(overlay != nullptr, shown);
        // A null overlay is the expected result on the other systems, and the checks below would
        // dereference it.
        if (!overlay)
            return;
        // Being a child of the view, the overlay is deleted with it, so the test must not delete
        // it.
        QCOMPARE(overlay->parentWidget(), &view);
        // The cast is unchecked: the overlay has to remain a QLabel for this to be valid.
        const QString text = static_cast<QLabel *>(overlay)->text();
        QVERIFY2(text.contains(QLatin1String("FPS")) && text.contains(QLatin1String("MB")), qPrintable(text));
    }

    void keepAwakeWithoutABusDoesNothing()
    {
        // The change lasts for the whole process, so suites that run later also see no bus
        // address. A bus may still be found without the variable, in which case the test is
        // skipped.
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        if (engine::device::KeepAwake::hasSessionBus())
            QSKIP("this machine has a session bus");
        Device device;
        QVERIFY(!device.keepAwake(true));
        QVERIFY(!device.isKeptAwake());
        // Releasing when nothing is held counts as success, unlike the failed request above.
        QVERIFY(device.keepAwake(false));
    }
};

// The runner in main() receives this function rather than the class, so the class can stay private
// to this source file.
std::unique_ptr<QObject> makeDeviceTests()
{
    return std::make_unique<TestDevice>();
}

#include "tst_device.moc"
