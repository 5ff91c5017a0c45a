#include "FrameFixture.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "TextInputRequest.h"
#include "comm/Comm.h"
#include "overlay/Button.h"
#include "overlay/Loading.h"
#include "overlay/Notice.h"
#include "tool/MusicBox.h"

#include "support/FakeTransport.h"

#include "support/FakeSoundSystem.h"
#include "support/Fakes.h"

#include "engine/device/Device.h"
#include "engine/device/KeepAwake.h"
#include "engine/device/Lifecycle.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/services/Services.h"

#include <QApplication>
#include <QGraphicsView>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>

#include <memory>

using engine::display::Stage;
using engine::display::TextField;
using engine::services::Services;

namespace {

// A request as a sender makes it, at a place of the overlay's stage.
TextInputRequest request(const QString &text, int maxChars = 0, bool password = false)
{
    TextInputRequest r;
    r.x = 100;
    r.y = 120;
    r.width = 300;
    r.height = 40;
    r.fontSize = 26;
    r.fontName = Global::fontName;
    r.color = QColor(0x4a3222);
    r.textAlign = QStringLiteral("center");
    r.text = text;
    r.maxChars = maxChars;
    r.displayAsPassword = password;
    return r;
}

void type(QLineEdit *edit, const QString &keys)
{
    for (const QChar c : keys)
        QTest::keyClick(edit, c.toLatin1());
}

} // namespace

// Start-up, the borrowed text-input field and the moves between foreground and background.
class TestQXMain : public QObject
{
    Q_OBJECT
private slots:
    // The splash: as high as the screen, centred across it, on the overlay until "init".
    void splash()
    {
        FrameFixture f;
        f.make();
        f.waitForSplash();
        engine::display::Image *splash = f.main->splash();
        QVERIFY(splash);
        QCOMPARE(splash->parentSprite(), f.main.data());
        QCOMPARE(f.main->parentSprite(), f.stage.overlay());
        QCOMPARE(splash->height(), 768.0);
        QCOMPARE(splash->x(), (1024 - splash->width()) / 2);
        QCOMPARE(splash->y(), 0.0);
        QVERIFY(splash->width() > 1024); // the picture is wider than any screen it covers
        QCOMPARE(f.stage.stage()->gpuSize(), QSizeF(1024, 768));
        QCOMPARE(f.loading()->parentSprite(), f.stage.gpu());
        QVERIFY(Services::device().isKeptAwake() || !engine::device::KeepAwake::hasSessionBus());
        f.finishFirstLoad();
        QVERIFY(!f.main->splash());
    }

    // The profiling overlay stands over the stage only where the system is Windows.
    void profilingOverlayOnWindowsOnly_data()
    {
        QTest::addColumn<QString>("os");
        QTest::addColumn<bool>("overlay");
        QTest::newRow("Windows") << "Windows 10 Version 22H2" << true;
        QTest::newRow("Android") << "Android 13" << false;
        QTest::newRow("iOS") << "iOS 17.1" << false;
    }
    void profilingOverlayOnWindowsOnly()
    {
        QFETCH(QString, os);
        QFETCH(bool, overlay);
        FrameFixture f;
        Services::device().setOsName(os);
        f.make();
        QCOMPARE(bool(f.main->profilingOverlay()), overlay);
        QCOMPARE(Global::isIOS, os.startsWith("iOS"));
    }

    // The view covers the window on Android and the full screen elsewhere.
    void viewSize()
    {
        engine::device::Device device;
        device.setFullScreenSize(QSize(2048, 1536));
        device.setWindowSize(QSize(2048, 1440));
        device.setOsName(QStringLiteral("iOS 17"));
        QCOMPARE(QXMain::viewSize(device), QSize(2048, 1536));
        device.setOsName(QStringLiteral("Android 13"));
        QCOMPARE(QXMain::viewSize(device), QSize(2048, 1440));
    }

    // "showText" opens the one field as asked: its text all selected, the character limit only
    // for what is typed; losing the focus sends "focusOut" with the text, then the field goes.
    void textInput_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<int>("maxChars");
        QTest::addColumn<bool>("password");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::newRow("no limit") << "" << 0 << false << "abcdefghijklmnopqrstuvwxyz0123"
                                  << "abcdefghijklmnopqrstuvwxyz0123";
        QTest::newRow("limit") << "" << 5 << false << "abcdefg"
                               << "abcde";
        QTest::newRow("first key replaces the text") << "10001" << 22 << false << "7"
                                                     << "7";
        QTest::newRow("longer than the limit, untouched") << "123456789" << 5 << false << ""
                                                          << "123456789";
        QTest::newRow("cleared") << "10001" << 22 << false << "\b"
                                 << "";
        QTest::newRow("password") << "" << 22 << true << "secret"
                                  << "secret";
    }
    void textInput()
    {
        QFETCH(QString, initial);
        QFETCH(int, maxChars);
        QFETCH(bool, password);
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        FrameFixture f;
        f.make();
        QGraphicsView *view = f.stage.stage()->view();
        view->show();
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view));
        QStringList focusOuts;
        bool openAtFocusOut = false;
        QObject listener;
        Global::addEventListener(QStringLiteral("focusOut"), &listener, [&](const ObjEvent &e) {
            focusOuts << e.obj.toString();
            openAtFocusOut = f.main->textInput()->widget()->isVisible();
        });
        Global::dispatchEvent(Mode::SHOWTEXT, QVariant::fromValue(request(initial, maxChars, password)));
        QLineEdit *edit = f.main->textInput()->lineEdit();
        QVERIFY(edit->isVisible());
        QTRY_VERIFY(edit->hasFocus());
        QCOMPARE(edit->geometry(), QRect(100, 120, 300, 40));
        QCOMPARE(edit->font().pixelSize(), 26);
        QCOMPARE(edit->text(), initial);
        QCOMPARE(edit->selectedText(), initial);
        QCOMPARE(edit->echoMode(), password ? QLineEdit::Password : QLineEdit::Normal);
        QCOMPARE(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        for (const QChar c : typed) {
            if (c == u'\b')
                QTest::keyClick(edit, Qt::Key_Backspace);
            else
                type(edit, QString(c));
        }
        // A tap on the view takes the focus away.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(10, 700));
        QTRY_COMPARE(focusOuts, QStringList{sent});
        QVERIFY(openAtFocusOut);
        QVERIFY(!edit->isVisible());
    }

    // The one conversion: a GPU text under a scaled screen, on a GPU stage that the view scales,
    // lands where it shows on the overlay, at the size it shows there.
    void textInputOverAGpuText_data()
    {
        QTest::addColumn<double>("fullScreenHeight");
        QTest::addColumn<double>("skinScale");
        QTest::newRow("the GPU stage is the view") << 768.0 << 1.0;
        QTest::newRow("a fitted skin") << 768.0 << 0.8;
        QTest::newRow("a GPU stage taller than the view") << 1536.0 << 0.8;
    }
    void textInputOverAGpuText()
    {
        QFETCH(double, fullScreenHeight);
        QFETCH(double, skinScale);
        qxtest::StageFixture stage(QSize(1024, 768));
        stage.stage()->setGpuStageHeight(fullScreenHeight);
        auto *skin = new engine::display::Sprite;
        skin->setScale(skinScale);
        skin->setPosition(40, 20);
        stage.gpu()->addChild(skin);
        auto *field = new TextField(300, 50, QStringLiteral("10001"));
        field->setPosition(200, 100);
        field->setFontSize(30);
        field->setColor(QColor(0x112233));
        field->setHAlign(Qt::AlignRight);
        skin->addChild(field);

        const TextInputRequest r = TextInputRequest::over(field);
        const double toView = 768.0 / fullScreenHeight;
        QCOMPARE(r.x, (40 + 200 * skinScale) * toView);
        QCOMPARE(r.y, (20 + 100 * skinScale) * toView);
        QCOMPARE(r.width, 300 * skinScale * toView);
        QCOMPARE(r.height, 50 * skinScale * toView);
        QCOMPARE(r.fontSize, 30 * skinScale * toView);
        QCOMPARE(r.textAlign, QStringLiteral("right"));
        QCOMPARE(r.color, QColor(0x112233));
        QCOMPARE(r.text, QStringLiteral("10001"));
    }

    // The request channel's overlay and notices are the real ones: the hourglass while a request
    // is out, then the failure's message in the box over the blurred, locked GPU layer, until sure.
    void theRequestChannelShowsTheRealWidgets()
    {
        FrameFixture f;
        f.start();
        RequestCallbacks callbacks;
        callbacks.onSucc = [](const QVariant &) {};
        callbacks.onErrorNotice = true;
        callbacks.onGpuLayer = true;
        Comm::server_comm(COMM_URL::LOGIN, callbacks, {QJsonObject{{"PhoneNum", "10001"}}});
        auto *loading = qobject_cast<Loading *>(Global::loading.data());
        QVERIFY(loading && loading->isUp() && !loading->isProg);
        QCOMPARE(loading->parentSprite(), f.stage.overlay());
        QVERIFY(!f.stage.stage()->inputEnabled(Stage::Layer::Gpu));

        qxtest::fakeTransport().answer(int(qxtest::fakeTransport().sent().size()) - 1,
                                       qxtest::FakeTransport::Answer::failure());
        QTRY_VERIFY(Global::notice);
        auto *notice = qobject_cast<Notice *>(Global::notice.data());
        QVERIFY(notice->isUp());
        QCOMPARE(notice->text(), QStringLiteral("无法连接服务器"));
        QVERIFY(!loading->isUp());
        QVERIFY(f.stage.stage()->inputEnabled(Stage::Layer::Gpu));
        QVERIFY(!f.stage.gpu()->touchable());
        QVERIFY(f.stage.gpu()->filter());
        f.advance(Notice::DROP_SECONDS);
        f.stage.tap(notice->sureBtn()->assets());
        f.advance(Button::TRIGGER_DELAY);
        QVERIFY(!notice->isUp());
        QVERIFY(f.stage.gpu()->touchable());
        QVERIFY(!f.stage.gpu()->filter());
        Comm::reset();
    }

    // The stage may go first (the window closes) with the overlay's widgets and the media classroom
    // up: each object goes once, with the layer it stands on.
    void theStageGoesFirst()
    {
        FrameFixture f;
        auto stage = std::make_unique<Stage>(QSize(1024, 768));
        f.make(stage.get());
        f.finishFirstLoad();
        f.waitForPacks();
        f.advance(AppLoading::BUILD_DELAY);
        f.switchTo(Mode::MEDIACLASS);
        QCOMPARE(f.loading()->screenMode(), Mode::MEDIACLASS);
        Global::showNotice(QStringLiteral("再见"));
        Global::showLoading(Mode::SHOW_LOADING);
        const QPointer<QObject> notice = Global::notice, loading = Global::loading;
        const QPointer<Screen> classroom = f.loading()->screen();
        QVERIFY(notice && loading && classroom);
        stage.reset();
        QVERIFY(!f.main && !notice && !loading && !classroom);
    }

    // Going to the background stops the music; coming back sends "activate" and resumes it only in
    // the menu, the login screen and the farm. Before any mode it neither starts nor stops it.
    void activateAndDeactivate_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("musicResumes");
        QTest::newRow("login") << Mode::LOGIN << true;
        QTest::newRow("menu") << Mode::MENU << true;
        QTest::newRow("farm") << Mode::FARM << true;
        QTest::newRow("mediaClass") << Mode::MEDIACLASS << false;
        QTest::newRow("studyCircle") << Mode::STUDYCIRCLE << false;
        QTest::newRow("intellTutoring") << Mode::INTELLTUTORING << false;
        QTest::newRow("pratice") << Mode::PRATICE << false;
        QTest::newRow("studyAnalysis") << Mode::STUDYANALYSIS << false;
        QTest::newRow("before any mode") << QString() << false;
    }
    void activateAndDeactivate()
    {
        QFETCH(QString, mode);
        QFETCH(bool, musicResumes);
        FrameFixture f;
        f.make();
        if (!mode.isEmpty()) {
            f.finishFirstLoad();
            f.waitForPacks();
            f.advance(AppLoading::BUILD_DELAY);
            f.switchTo(mode);
        }
        QCOMPARE(Global::currModel, mode);
        MusicBox *music = MusicBox::getInstance();
        QVERIFY(music->isBgPlaying());
        int activates = 0;
        QObject listener;
        Global::addEventListener(Mode::ACTIVATE, &listener, [&](const ObjEvent &) { ++activates; });
        engine::device::Lifecycle *lifecycle = Services::device().lifecycle();

        lifecycle->raiseDeactivate();
        QVERIFY(!Global::isActivte);
        QVERIFY(!music->isBgPlaying());
        QCOMPARE(activates, 0);
        lifecycle->raiseActivate();
        QVERIFY(Global::isActivte);
        QCOMPARE(activates, 1);
        QCOMPARE(music->isBgPlaying(), musicResumes);
    }
};

std::unique_ptr<QObject> makeTestQXMain()
{
    return std::make_unique<TestQXMain>();
}

#include "tst_qxmain.moc"
