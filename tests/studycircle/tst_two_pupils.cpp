#include "DevServer.h"
#include "Global.h"
#include "MEvent/Mode.h"
#include "MEvent/ModeChangeRequest.h"
#include "QXMain.h"
#include "ScriptedPupil.h"
#include "comm/COMM_URL.h"
#include "comm/Comm.h"
#include "comp/SocketOnline.h"
#include "comp/studyCircle/ChatItem.h"
#include "comp/studyCircle/ChatMsgContent.h"
#include "comp/studyCircle/FriendList.h"
#include "comp/studyCircle/HeadTab.h"
#include "comp/studyCircle/OnlineUserRecord.h"
#include "comp/studyCircle/SearchPanel.h"
#include "comp/studyCircle/StudyCircle.h"
#include "comp/studyCircle/VoiceBar.h"
#include "comp/studyCircle/VoiceWav.h"
#include "overlay/OverlayLibrary.h"
#include "overlay/PicturePanel.h"
#include "overlay/VideoPanel.h"
#include "tool/MusicBox.h"

#include "support/FakeMediaDevices.h"
#include "support/FakeSoundSystem.h"
#include "support/Fakes.h"
#include "support/StageFixture.h"
#include "support/SuiteRunner.h"
#include "support/app/RecordingOverlay.h"

#include "engine/device/Device.h"
#include "engine/device/Storage.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/media/PickRequest.h"
#include "engine/net/QtTransport.h"
#include "engine/services/Services.h"

#include <QApplication>
#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using engine::services::Services;

namespace {

const QString kA = QStringLiteral("10001");
const QString kB = QStringLiteral("10004");
const QString kBName = QStringLiteral("赵小刚");

QByteArray pngOf(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return bytes;
}

const QByteArray kGif =
    QByteArray::fromHex("47494638396101000100800000ffffff0000002c00000000010001000002024401003b");

} // namespace

// Two pupils against one stand-in server: A is the app (its frame, mode switch, chat connection and
// study circle, with device fakes for the microphone, camera, album and file picker); B a scripted
// client speaking the chat and HTTP protocols as the app does. A finds and asks B, B accepts, and they
// chat in every form, live, and while B is away.
class TestTwoPupils : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<engine::services::Services::Scope> m_services;
    std::unique_ptr<qxtest::StageFixture> m_stage;
    std::unique_ptr<devserver::DevServer> m_server;
    std::unique_ptr<qxtest::RecordingOverlay> m_overlay;
    QPointer<QXMain> m_main;
    engine::net::QtTransport *m_transport = nullptr;

    // Moves the manual clock in frames, letting answers from the network come in between.
    void advance(double seconds)
    {
        for (double done = 0; done < seconds - 1e-9; done += 1.0 / 60) {
            QCoreApplication::processEvents();
            m_stage->advance(std::min(1.0 / 60, seconds - done));
        }
        QCoreApplication::processEvents();
    }
    // Waits for `pred` on the network (real time), moving the clock by a frame now and then.
    bool until(const std::function<bool()> &pred, int ms = 20000)
    {
        return QTest::qWaitFor(
            [&] {
                m_stage->advance(1.0 / 60);
                return pred();
            },
            ms);
    }
    StudyCircle *screen() const
    {
        return m_main ? qobject_cast<StudyCircle *>(m_main->appLoading()->screen()) : nullptr;
    }
    void switchTo(const QString &mode)
    {
        ModeChangeRequest::send(mode);
        QVERIFY(until([&] { return !m_main->appLoading()->assetManager()->isLoading(); }));
        advance(0.25);
    }
    // The requests of the request channel are done (its hourglass is down).
    bool channelIdle()
    {
        return until([&] { return !m_overlay->loadingUp; });
    }
    void tap(const engine::display::DisplayObject *object) { m_stage->tap(object); }
    QList<ChatItem *> bubbles() const
    {
        QList<ChatItem *> found;
        for (const auto &b : screen()->bubbles())
            if (b)
                found << b.data();
        return found;
    }
    ChatItem *lastBubble() const { return bubbles().isEmpty() ? nullptr : bubbles().last(); }

private slots:
    void init()
    {
        m_services = std::make_unique<engine::services::Services::Scope>();
        qxtest::installFakes(m_dir.path());
        Services::device().setFullScreenSize(QSize(1920, 960));
        Services::device().setAssetScale(2);
        Services::storage().setInstallDir(qxtest::appDir());
        m_transport = new engine::net::QtTransport;
        Services::setTransport(std::unique_ptr<engine::net::Transport>(m_transport));
        m_stage = std::make_unique<qxtest::StageFixture>(QSize(1920, 960));
        m_server =
            std::make_unique<devserver::DevServer>(devserver::Options{0, 0, 0, m_dir.path() + "/server"});
        QString error;
        QVERIFY2(m_server->start(&error), qPrintable(error));
        auto &servers = Services::servers();
        servers.apiBase = m_server->apiBase().toString();
        servers.farmBase = m_server->farmBase().toString();
        servers.chatHost = QStringLiteral("127.0.0.1");
        servers.chatPort = m_server->chatPort();
        Global::reset();
        Comm::reset();
    }
    void cleanup()
    {
        delete m_main.data();
        m_overlay.reset();
        Comm::reset();
        Global::reset();
        OverlayLibrary::reset();
        MusicBox::reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_transport->clearConnectionCache();
        m_server.reset();
        m_stage.reset();
        m_services.reset();
    }

    void findAskAcceptAndChatInEveryForm()
    {
        // ---- A starts the app and signs in; the menu's record starts the chat connection.
        m_main = new QXMain(m_stage->stage());
        QVERIFY(until([&] { return m_main->appLoading()->isFirstLoadDone(); }));
        advance(0.3);
        // Notices and the hourglass are recorded from here on (the app's own are taken down).
        m_main->overlay()->showLoading(Mode::CLOSE_LOADING, false);
        m_overlay = std::make_unique<qxtest::RecordingOverlay>();
        Global::cardNo = kA;
        bool signedIn = false;
        RequestCallbacks login;
        login.onSucc = [&](const QVariant &) { signedIn = true; };
        Comm::server_comm(COMM_URL::LOGIN, login,
                          {QJsonObject{{"PhoneNum", kA},
                                       {"PassWord", "123456"},
                                       {"SessionId", "00000000-0000-0000-0000-000000000000"}}});
        QVERIFY(until([&] { return signedIn; }));
        RequestCallbacks sel;
        sel.onSucc = [](const QVariant &r) { Global::userinfo = r.toJsonObject(); };
        Comm::server_comm(COMM_URL::USERINFO_ACCESS, sel, {QJsonObject{{"Fun", "sel"}, {"CardNo", kA}}});
        QVERIFY(until([] { return Global::userinfo.has_value(); }));
        switchTo(Mode::MENU);
        Global::dispatchEvent(Mode::INIT_SOCKET);
        QVERIFY(
            until([&] { return m_main->appLoading()->chat() && m_main->appLoading()->chat()->connected(); }));

        // ---- B, not yet A's friend, is online.
        ScriptedPupil b(*m_server, kB, kBName, "3");
        QVERIFY(b.signIn());
        QVERIFY(b.comeOnline());
        QVERIFY(until([&] { return OnlineUserRecord::cardNoOf(Global::onlineArr.last().toObject()) == kB; }));

        // ---- A opens the study circle: the contact list loads; what waited is dealt with first.
        switchTo(Mode::STUDYCIRCLE);
        StudyCircle *s = screen();
        QVERIFY(s);
        FriendList *list = s->friendList();
        advance(1.6);
        QVERIFY(channelIdle());
        QVERIFY(until([&] { return !list->teacherArr.isEmpty(); }));
        QCOMPARE(list->teacherArr.size(), 4);
        // The demo's waiting message from 10002 opens its tab; the demo's request asks A.
        advance(1.1);
        QVERIFY(until([&] { return !s->headArr().isEmpty(); }));
        QCOMPARE(s->headArr().first()->cardNo(), QStringLiteral("10002"));
        advance(2.1);
        QVERIFY(until([&] { return m_overlay->noticeUp; }));
        QCOMPARE(m_overlay->noticeTexts().last(), QStringLiteral("10002请求加你为好友！是否同意？"));
        m_overlay->pressClose();
        advance(1.1);
        // The demo's second request.
        QVERIFY(until([&] {
            return m_overlay->noticeTexts().last() == QStringLiteral("10006请求加你为好友！是否同意？");
        }));
        m_overlay->pressClose();
        advance(1.1);
        QVERIFY(channelIdle());

        // ---- A finds B and asks.
        tap(list->button("addBtn"));
        SearchPanel *search = list->searchPanel();
        QVERIFY(search);
        advance(1.1);
        QStringList online;
        for (auto *row : search->rows())
            online << row->child<engine::display::TextField>("txt")->text();
        QVERIFY2(online.contains(kBName + "(" + kB + ")"), qPrintable(online.join(",")));
        tap(search->inputTxt());
        Global::dispatchEvent(QStringLiteral("focusOut"), QStringLiteral("小刚"));
        m_main->textInput()->close();
        tap(search->button("searchBtn"));
        QVERIFY(until([&] { return search->rows().size() == 1; }));
        QVERIFY(channelIdle());
        tap(search->rows().first()->getChildByName("addBtn"));
        QVERIFY(
            until([&] { return m_overlay->noticeTexts().last() == QStringLiteral("请求信息发送成功！"); }));
        m_overlay->pressSure();
        tap(search->button("closeBtn"));
        QVERIFY(!list->searchPanel());

        // ---- B accepts, as its contact list would.
        QCOMPARE(OnlineUserRecord::field(b.friendRequests().first().toObject(), "IcardNo"), kA);
        QCOMPARE(b.accept(kA), QStringLiteral("106"));
        b.dropRequest(kA);

        // ---- Both see the other online: B in its online list, A among its friends.
        QVERIFY(b.chat().waitFor([&](const QJsonObject &f) { return devtest::cardsOf(f).contains(kA); }));
        list->show();
        advance(0.5);
        tap(list->studentBtn());
        QCOMPARE(list->currentState, FriendList::STUDENT);
        engine::display::Sprite *bRow = nullptr;
        QVERIFY(until([&] {
            for (auto *row : list->rows())
                if (OnlineUserRecord::cardNoOf(OnlineUserRecord::parse(row->name())) == kB)
                    bRow = row;
            return bRow != nullptr;
        }));
        QVERIFY(bRow->getChildByName("tipGreen")->visible());

        // ---- A opens the chat with B and they talk.
        tap(bRow);
        QVERIFY(channelIdle());
        QCOMPARE(s->currCardNo(), kB);
        QVERIFY(s->currIp() != QStringLiteral("null"));
        advance(0.6);

        s->input()->setText(QStringLiteral("小刚你好，我是小明！"));
        tap(s->button("sendBtn"));
        auto atB = b.chat().waitFor([](const QJsonObject &f) { return f.contains("Msg"); });
        QVERIFY(atB);
        QCOMPARE(atB->value("YCardNo").toString(), kA);
        QCOMPARE(*ChatMsgContent::text(atB->value("Msg").toString()), QStringLiteral("小刚你好，我是小明！"));
        QCOMPARE(lastBubble()->side(), ChatItem::Side::Mine);

        b.say(kA, QStringLiteral("小明你好！一起学习吧"));
        QVERIFY(until([&] { return lastBubble() && lastBubble()->side() == ChatItem::Side::Other; }));
        QCOMPARE(*ChatMsgContent::text(lastBubble()->message().Msg), QStringLiteral("小明你好！一起学习吧"));
        QCOMPARE(lastBubble()->x(), 0.0);

        // A camera photo: large enough that the store keeps it as a file, which B fetches.
        QImage shot(900, 700, QImage::Format_RGB32);
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                shot.setPixelColor(x, y, QColor((x * 7) % 256, (y * 3) % 256, (x * y) % 256));
        qxtest::fakeCamera().frameOnStart = shot;
        tap(s->button("photoBtn"));
        VideoPanel *camera = s->videoPanel();
        QVERIFY(camera);
        tap(camera->cutBtn());
        advance(0.3);
        tap(camera->sendBtn());
        advance(0.3);
        QVERIFY(!s->videoPanel());
        atB = b.chat().waitFor([](const QJsonObject &f) { return f.contains("Msg"); });
        QVERIFY(atB);
        const QString photoAddress = atB->value("Msg").toString();
        QCOMPARE(ChatMsgContent::kindOf(photoAddress, m_server->farmBase().toString()),
                 ChatMsgContent::Kind::StoredFile);
        const auto photo = ChatMsgContent::picture(b.storedFile(photoAddress));
        QVERIFY(photo);
        QCOMPARE(photo->width(), int(1920 * VideoPanel::VIEW_PART) - 2);
        ChatItem *photoBubble = lastBubble();
        QVERIFY(until([&] { return photoBubble->shows() == ChatItem::Shows::Picture; }));
        advance(0.3); // the list is stacked again and scrolled to its end
        // A's own photo opens in the viewer.
        tap(photoBubble->thumbnail());
        QVERIFY(until([&] { return photoBubble->viewer(); }));
        QVERIFY(!s->touchable());
        tap(photoBubble->viewer()->closeBtn());
        advance(0.3);
        QVERIFY(s->touchable());

        // An album picture.
        tap(s->button("faceBtn"));
        QVERIFY(qxtest::fakePhotoLibrary().pending());
        qxtest::fakePhotoLibrary().pending()->reportPicked(pngOf(64, 48, Qt::green), "album.png");
        atB = b.chat().waitFor([](const QJsonObject &f) { return f.contains("Msg"); });
        QVERIFY(atB);
        QCOMPARE(ChatMsgContent::picture(atB->value("Msg").toString())->size(), QSize(64, 48));

        // An animation through the file window.
        s->showSelectWindow();
        qxtest::fakeFilePicker().pending()->reportPicked(kGif, "dance.gif");
        atB = b.chat().waitFor([](const QJsonObject &f) { return f.contains("Msg"); });
        QVERIFY(atB);
        QCOMPARE(atB->value("Msg").toString(), ChatMsgContent::fromGif(kGif));

        // A voice of 2 s.
        qxtest::fakeMicrophone().setSamples(std::vector<float>(2 * 44100, 0.3f));
        tap(s->button("voiceBtn"));
        QVERIFY(s->voiceBar());
        advance(2.3);
        tap(s->button("sendBtn"));
        QVERIFY(!s->voiceBar());
        atB = b.chat().waitFor([](const QJsonObject &f) { return f.contains("Msg"); });
        QVERIFY(atB);
        QString voice = atB->value("Msg").toString();
        if (ChatMsgContent::kindOf(voice, m_server->farmBase().toString()) ==
            ChatMsgContent::Kind::StoredFile)
            voice = b.storedFile(voice);
        QCOMPARE(VoiceWav::samplesOf(*ChatMsgContent::voice(voice))->size(), 2 * 44100 * 2);
        ChatItem *myVoice = lastBubble();
        QCOMPARE(myVoice->shows(), ChatItem::Shows::Voice);
        advance(0.3);
        tap(myVoice->voiceBtn());
        QVERIFY(until([&] { return myVoice->isPlaying(); }));

        // B answers with a picture and a voice: on the partner's side, openable and playable.
        b.send(kA, ChatMsgContent::fromPicture(QImage::fromData(pngOf(300, 150, Qt::red))));
        QVERIFY(until([&] {
            return lastBubble()->side() == ChatItem::Side::Other &&
                   lastBubble()->shows() == ChatItem::Shows::Picture;
        }));
        ChatItem *bPicture = lastBubble();
        QCOMPARE(bPicture->thumbnail()->width(), 200.0);
        advance(0.3);
        tap(bPicture->thumbnail());
        QVERIFY(until([&] { return bPicture->viewer(); }));
        tap(bPicture->viewer()->closeBtn());
        advance(0.3);
        b.send(kA, ChatMsgContent::fromVoice(VoiceWav::fromSamples(std::vector<float>(4410, 0.2f))));
        QVERIFY(until(
            [&] { return lastBubble() != bPicture && lastBubble()->shows() == ChatItem::Shows::Voice; }));
        ChatItem *bVoice = lastBubble();
        QCOMPARE(bVoice->side(), ChatItem::Side::Other);
        advance(0.3);
        tap(bVoice->voiceTxt());
        QVERIFY(until([&] { return bVoice->isPlaying(); }));

        // ---- B goes away: A's tab shows it, and A's message waits for B.
        b.goAway();
        QVERIFY(until([&] { return s->currIp() == QStringLiteral("null"); }));
        QVERIFY(s->headArr().at(1)->isGrey());
        s->input()->setText(QStringLiteral("明天见！"));
        tap(s->button("sendBtn"));
        QVERIFY(until([&] { return b.waiting().size() == 1; }));
        QCOMPARE(*ChatMsgContent::text(b.waiting().first().toObject().value("Msg").toString()),
                 QStringLiteral("明天见！"));

        // ---- B's next visit: its offline list names A, its chat with A shows it; once seen it waits no
        // more.
        QVERIFY(b.comeOnline());
        const QJsonArray forB = b.waiting();
        QCOMPARE(OnlineUserRecord::field(forB.first().toObject(), "ICardNo"), kA);
        QCOMPARE(*ChatMsgContent::text(b.history(kA).first().toObject().value("Msg").toString()),
                 QStringLiteral("明天见！"));
        b.seen(kA);
        QVERIFY(b.waiting().isEmpty());

        // ---- And A's: A leaves, B leaves a message, A comes back and finds it opened from "Offlien".
        switchTo(Mode::MENU);
        b.leaveMessage(kA, QStringLiteral("收到，明天见！"));
        switchTo(Mode::STUDYCIRCLE);
        s = screen();
        QVERIFY(s);
        advance(1.6);
        QVERIFY(channelIdle());
        advance(1.1);
        QVERIFY(until([&] {
            for (const HeadTab *tab : s->headArr())
                if (tab->cardNo() == kB)
                    return true;
            return false;
        }));
        advance(0.6);
        QVERIFY(channelIdle());
        // The tab opened for it shows B's message when chosen.
        HeadTab *bTab = nullptr;
        for (HeadTab *tab : s->headArr())
            if (tab->cardNo() == kB)
                bTab = tab;
        tap(bTab->txt());
        QVERIFY(until([&] {
            return lastBubble() &&
                   ChatMsgContent::text(lastBubble()->message().Msg) == QStringLiteral("收到，明天见！");
        }));
        QCOMPARE(lastBubble()->side(), ChatItem::Side::Other);
        QVERIFY(until([&] { return m_server->messages().waitingFor(kA).isEmpty(); }));
        b.forget();
    }
};

int main(int argc, char *argv[])
{
    qxtest::prepareEnvironment();
    QApplication app(argc, argv);
    return qxtest::runSuites({[] { return std::unique_ptr<QObject>(new TestTwoPupils); }}, app.arguments());
}
#include "tst_two_pupils.moc"
