/*
 * Drives a whole StudyCircle screen through its public calls and through taps on the stage, then
 * checks its tabs and bubbles and the records sent to the fake server. init() makes a fresh
 * fixture and screen for a test, and cleanup() drops both. Answers arrive in pump() or advance(),
 * so a check placed before them sees the state between request and answer. Several steps of the
 * screen are delayed, and the tests look shortly before and after such a delay. Microphone,
 * camera, album and file picker are fakes whose results the tests supply.
 */
#include "StudyCircleFixture.h"

#include "support/StageFixture.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "MEvent/ModeChangeRequest.h"
#include "comp/studyCircle/ChatItem.h"
#include "comp/studyCircle/ChatMsgContent.h"
#include "comp/studyCircle/FriendList.h"
#include "comp/studyCircle/HeadTab.h"
#include "comp/studyCircle/OnlineUserRecord.h"
#include "comp/studyCircle/VoiceBar.h"
#include "comp/studyCircle/VoiceWav.h"
#include "overlay/VideoPanel.h"

#include "support/FakeMediaDevices.h"

#include "engine/display/Stage.h"
#include "engine/media/PickRequest.h"

#include <QBuffer>
#include <QImageWriter>
#include <QSignalSpy>
#include <QTest>

using engine::media::Permission;

namespace {

QString textMsg(const QString &t)
{
    return *ChatMsgContent::fromText(t);
}

// A message that is no text, such as a voice or a picture, gives an empty string.
QString textOf(const ChatItem *bubble)
{
    return ChatMsgContent::text(bubble->message().Msg).value_or(QString());
}

// Keeps the order of the tabs on the strip, which the tests compare as well.
QStringList cardsOf(const StudyCircle *s)
{
    QStringList cards;
    for (const HeadTab *tab : s->headArr())
        cards << tab->cardNo();
    return cards;
}

// The one selected tab's card number, or "" (and a failure when more than one is selected).
QString selectedOf(const StudyCircle *s)
{
    QStringList selected;
    for (const HeadTab *tab : s->headArr())
        if (tab->isSelected())
            selected << tab->cardNo();
    // This warns and then returns an empty string, so a comparison with an expected card fails
    // too.
    if (selected.size() > 1)
        qWarning() << "more than one tab selected:" << selected;
    return selected.size() == 1 ? selected.first() : QString();
}

QByteArray png(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(80, 160, 220));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return bytes;
}

} // namespace

// The chat screen: its tabs and their one selection, the history, what sending does, and the voice
// bar, the camera, the album and the file picker.
class TestChatScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<StudyCircleFixture> f;
    // The raw pointer of the open screen. It is valid until the fixture goes or a test calls
    // destroy() on it.
    StudyCircle *s = nullptr;

    // Opens chats as the contact list does: a card number, "+" for a click.
    void openAll(const QStringList &calls)
    {
        for (const QString &call : calls) {
            // "b+" becomes card "b" with a click, and plain "b" a chat opened by a live message.
            // Contacts get a dk made from the card, so they count as online.
            const bool click = call.endsWith('+');
            const QString card = click ? call.chopped(1) : call;
            s->openChat(StudyCircleFixture::contact(card, "同学" + card, "d" + card), click);
        }
        // One pump after all calls, so a later call comes before the earlier ones have had their
        // answers.
        f->pump();
    }

private slots:
    void init()
    {
        f = std::make_unique<StudyCircleFixture>();
        s = f->open();
        // The screen is null when the friend pack did not load. A failure in init() keeps the test
        // function from running, so the tests need not check the pointer again.
        QVERIFY(s);
    }
    void cleanup()
    {
        f.reset();
        s = nullptr;
    }

    void builtWithChatButtonsOff()
    {
        for (const QString name : {"sendBtn", "voiceBtn", "faceBtn", "photoBtn"})
            QVERIFY2(!s->button(name)->enabled(), qPrintable(name));
        QVERIFY(s->button("backBtn")->enabled());
        QVERIFY(s->currCardNo().isEmpty());
        // The string "null" stands for a partner who cannot be reached live, and also for having
        // no partner at all.
        QCOMPARE(s->currIp(), QStringLiteral("null"));
        // The opening tween: from 0.1 above the skin's scale back to it.
        f->advance(0.02);
        // Shortly after opening the scale must still be clearly above 1; after 1.12 seconds in all
        // it has come back to exactly 1.
        QVERIFY(s->skin()->scaleX() > 1.05);
        f->advance(1.1);
        QCOMPARE(s->skin()->scaleX(), 1.0);
        QCOMPARE(s->messagePanel()->viewportSize(), QSizeF(1127, 519));
    }

    // The fit covers the screen: on a 4:3 one the skin loses its sides, and the chat column stays
    // whole on it (on the design's 2:1 nothing moves).
    void chatColumnStaysOnANarrowScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("moved");
        QTest::newRow("2:1") << QSize(1920, 960) << false;
        QTest::newRow("4:3") << QSize(1280, 960) << true;
    }
    void chatColumnStaysOnANarrowScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, moved);
        // A second stage beside the fixture's. The screen from init() stays on the 1920 x 960 one
        // and serves as the reference for what has moved.
        qxtest::StageFixture narrow(screen);
        // Set before the screen is built, so that the new screen fits itself to this stage and not
        // to the fixture's.
        Global::stage = narrow.stage();
        auto *circle = new StudyCircle(Global::FRIEND_SWF->createSprite(QStringLiteral("spr_studyCircle")));
        narrow.gpu()->addChild(circle);
        // The parts' bounds are taken with a null target and compared with a rectangle starting at
        // the stage's origin, so a part cut off at an edge fails.
        const QRectF onScreen(QPointF(0, 0), narrow.stage()->gpuSize());
        for (engine::display::DisplayObject *part :
             {static_cast<engine::display::DisplayObject *>(circle->button("backBtn")),
              static_cast<engine::display::DisplayObject *>(circle->messagePanel()),
              static_cast<engine::display::DisplayObject *>(circle->headStrip()),
              static_cast<engine::display::DisplayObject *>(circle->button("photoBtn"))})
            QVERIFY2(onScreen.contains(part->bounds(nullptr)), qPrintable(part->name()));
        QCOMPARE(circle->messagePanel()->x() != s->messagePanel()->x(), moved);
        // The screen goes before its stage, which ends with this function, and the global pointer
        // is then set back to the fixture's stage. Destroying a screen also lets go of FRIEND_SWF,
        // so no further skin can be made from the pack afterwards.
        circle->destroy();
        Global::stage = f->stage.stage();
    }

    void openChat_data()
    {
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QStringList>("tipped");
        QTest::addColumn<int>("historyLoads");
        // With no other chat open there is nothing to disturb, so even a live message selects its
        // tab and loads the history.
        QTest::newRow("first by a live message is selected")
            << QStringList{"a"} << QStringList{"a"} << "a" << QStringList{} << 1;
        // The tab for "b" is added with a mark while "a" stays selected, so the one history load
        // is that of "a".
        QTest::newRow("second by a live message only marked")
            << QStringList{"a", "b"} << QStringList{"a", "b"} << "a" << QStringList{"b"} << 1;
        // Two loads, one for "a" when it became the first chat and one for "b" on the click.
        QTest::newRow("a click selects")
            << QStringList{"a", "b+"} << QStringList{"a", "b"} << "b" << QStringList{} << 2;
        // The click selects when it creates the tab. The tab of "a" exists already, so the third
        // call marks it and loads nothing: the count stays at the two loads for "a" and "b".
        QTest::newRow("a click on an unselected tab only marks it")
            << QStringList{"a", "b+", "a+"} << QStringList{"a", "b"} << "b" << QStringList{"a"} << 2;
        // Opening the selected chat again works as a refresh, which makes two loads for one tab.
        QTest::newRow("the selected tab again loads its history")
            << QStringList{"a", "a"} << QStringList{"a"} << "a" << QStringList{} << 2;
        // Loads are those of "a" and "c"; "b" was never selected and keeps its mark through the
        // change.
        QTest::newRow("a marked tab keeps its colour when another is chosen")
            << QStringList{"a", "b", "c+"} << QStringList{"a", "b", "c"} << "c" << QStringList{"b"} << 2;
    }
    void openChat()
    {
        QFETCH(QStringList, calls);
        QFETCH(QStringList, tabs);
        QFETCH(QString, selected);
        QFETCH(QStringList, tipped);
        QFETCH(int, historyLoads);
        openAll(calls);
        QCOMPARE(cardsOf(s), tabs);
        QCOMPARE(selectedOf(s), selected);
        QCOMPARE(s->currCardNo(), selected);
        // Collected in tab order and compared as a whole, so a mark on a wrong tab fails as surely
        // as a missing one.
        QStringList marks;
        for (const HeadTab *tab : s->headArr()) {
            if (tab->isTipShown())
                marks << tab->cardNo();
            // Tabs stand one unit apart.
            QCOMPARE(tab->skin()->x(), cardsOf(s).indexOf(tab->cardNo()) * (tab->skin()->width() + 1));
            // Selected and marked tabs share the highlight colour, so colour alone cannot tell
            // them apart.
            const QColor expected =
                QColor::fromRgb(tab->isSelected() || tab->isTipShown() ? HeadTab::HIGHLIGHT : HeadTab::PLAIN);
            QCOMPARE(tab->txt()->color(), expected);
        }
        QCOMPARE(marks, tipped);
        QCOMPARE(f->sent("HistoricalList.aspx", "List").size(), historyLoads);
        // With a chat selected the four buttons that were off on the empty screen are usable.
        for (const QString name : {"sendBtn", "voiceBtn", "faceBtn", "photoBtn"})
            QVERIFY(s->button(name)->enabled());
        // A chat opening hides the contact list.
        QVERIFY(!s->friendList()->isShown());
    }

    void offlineContactIsGreyedAndStoredOffline()
    {
        // contact() without a dk writes the string "null", while the record below has no dk at
        // all; both must end as offline.
        s->openChat(StudyCircleFixture::contact("a", "甲"), false);
        QCOMPARE(s->currIp(), QStringLiteral("null"));
        QVERIFY(s->headArr().first()->isGrey());
        s->openChat(OnlineUserRecord::text({{"cardNo", "b"}, {"name", "乙"}, {"avatarid", "1"}}), true);
        QCOMPARE(s->currIp(), QStringLiteral("null")); // no dk counts as offline
    }

    void closeTab_data()
    {
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("closed");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QString>("selected");
        // The tab that moves into the closed one's place is selected: closing index 1 of a, b, c
        // leaves "c" at index 1.
        QTest::newRow("selected middle of three")
            << QStringList{"a", "b+", "c"} << "b" << QStringList{"a", "c"} << "c";
        // There is no tab after the closed one, so the new last tab is chosen instead.
        QTest::newRow("selected last") << QStringList{"a", "b", "c+"} << "c" << QStringList{"a", "b"} << "b";
        QTest::newRow("selected first") << QStringList{"a", "b", "c"} << "a" << QStringList{"b", "c"} << "b";
        // Closing a tab that is not selected leaves the selection where it was, on "a".
        QTest::newRow("an unselected one")
            << QStringList{"a", "b", "c"} << "c" << QStringList{"a", "b"} << "a";
        QTest::newRow("the only one") << QStringList{"a"} << "a" << QStringList{} << "";
    }
    void closeTab()
    {
        QFETCH(QStringList, calls);
        QFETCH(QString, closed);
        QFETCH(QStringList, left);
        QFETCH(QString, selected);
        // One stored message gives the panel a bubble, so the test can tell a kept conversation
        // from an emptied one.
        f->history = {StudyCircleFixture::message("x", "10001", textMsg("旧消息"))};
        openAll(calls);
        // Lets the history arrive and the 0.5 second scroll delay run out, so nothing left over
        // from opening mixes with what closing causes.
        f->advance(0.6);
        const QString before = s->currCardNo();
        const int bubblesBefore = int(s->bubbles().size());
        // The later checks compare with this number, since opening the chats has already caused
        // loads of its own.
        const int loads = int(f->sent("HistoricalList.aspx", "List").size());
        HeadTab *tab = nullptr;
        for (HeadTab *t : s->headArr())
            if (t->cardNo() == closed)
                tab = t;
        s->closeTab(tab);
        QCOMPARE(cardsOf(s), left);
        QCOMPARE(selectedOf(s), selected);
        QCOMPARE(s->currCardNo(), selected);
        // The remaining tabs close the gap: tab i stands at i times its width plus one.
        for (int i = 0; i < s->headArr().size(); ++i)
            QCOMPARE(s->headArr().at(i)->skin()->x(), i * (s->headArr().at(i)->skin()->width() + 1));
        // Three cases follow: another tab was closed, the last one was closed, or the selected one
        // was closed with others left.
        if (before != closed) {
            // Closing another tab keeps the chat and its bubbles.
            QCOMPARE(int(s->bubbles().size()), bubblesBefore);
            f->advance(0.6);
            QCOMPARE(int(f->sent("HistoricalList.aspx", "List").size()), loads);
        } else if (left.isEmpty()) {
            // With no chat left the screen is back in its first state: no bubbles, no partner's
            // icon, "null" as address and the chat buttons off.
            QVERIFY(s->bubbles().isEmpty());
            QCOMPARE(s->currIp(), QStringLiteral("null"));
            QVERIFY(s->currIcon().isEmpty());
            for (const QString name : {"sendBtn", "voiceBtn", "faceBtn", "photoBtn"})
                QVERIFY(!s->button(name)->enabled());
        } else {
            // The panel empties at once; the next chat's history comes 0.5 s later.
            QVERIFY(s->bubbles().isEmpty());
            // The delay is 0.5 seconds: at 0.45 no request may have gone, at 0.55 exactly one, and
            // it must name the newly selected card.
            f->advance(0.45);
            QCOMPARE(int(f->sent("HistoricalList.aspx", "List").size()), loads);
            f->advance(0.1);
            QCOMPARE(int(f->sent("HistoricalList.aspx", "List").size()), loads + 1);
            QCOMPARE(f->sent("HistoricalList.aspx", "List").last().value("YCardNo").toString(), selected);
        }
    }

    void historyShowsOldestFirstThenClearsOfflineMarks()
    {
        // The server lists the newest message first, so the screen has to turn the order round:
        // the last entry here becomes bubble 0.
        f->history = {StudyCircleFixture::message("10001", "b", textMsg("三")),
                      StudyCircleFixture::message("b", "10001", textMsg("二")),
                      StudyCircleFixture::message("b", "10001", textMsg("一"))};
        s->openChat(StudyCircleFixture::contact("b", "乙", "d"), true);
        QCOMPARE(f->sent("HistoricalList.aspx", "List").first(),
                 (QJsonObject{{"Fun", "List"}, {"ICardNo", "10001"}, {"YCardNo", "b"}}));
        // The marks may be cleared only once the history is here. Clearing them together with the
        // request would lose unread marks if the answer failed.
        QVERIFY(f->sent("HistoricalList.aspx", "Offliendelete").isEmpty());
        f->pump();
        QCOMPARE(s->bubbles().size(), 3);
        QCOMPARE(textOf(s->bubbles().at(0)), QStringLiteral("一"));
        QCOMPARE(textOf(s->bubbles().at(2)), QStringLiteral("三"));
        // The side follows from the sender: ICardNo is the signed-in pupil's own card in this
        // message.
        QCOMPARE(s->bubbles().at(2)->side(), ChatItem::Side::Mine);
        QCOMPARE(s->bubbles().at(2)->x(), 1127.0);
        QCOMPARE(s->bubbles().at(0)->x(), 0.0);
        // Bubbles are stacked by their real heights with a gap of 10 between them.
        QCOMPARE(s->bubbles().at(1)->y(), s->bubbles().at(0)->y() + s->bubbles().at(0)->height() + 10);
        QCOMPARE(f->sent("HistoricalList.aspx", "Offliendelete"),
                 (QList<QJsonObject>{{{"Fun", "Offliendelete"}, {"ICardNo", "10001"}, {"YCardNo", "b"}}}));
        // The list ends scrolled to the bottom, 0.5 s later.
        for (int i = 0; i < 12; ++i)
            f->history.append(StudyCircleFixture::message("b", "10001", textMsg("更多")));
        // Opening the same chat again loads the longer history. Fifteen messages are higher than
        // the viewport, so there is something to scroll.
        s->openChat(StudyCircleFixture::contact("b", "乙", "d"), true);
        f->pump();
        QVERIFY(s->messagePanel()->maxVerticalScrollPosition() > 0);
        // The position is still at the top right after the answer; the jump to the bottom comes
        // with the delayed step.
        QCOMPARE(s->messagePanel()->verticalScrollPosition(), 0.0);
        f->advance(0.55);
        QCOMPARE(s->messagePanel()->verticalScrollPosition(), s->messagePanel()->maxVerticalScrollPosition());
    }

    void historyThatIsNoListSendsNoOfflineDelete_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("empty") << "";
        // This is the plain text with which the fixture's server answers the calls that return no
        // data, so it is a normal answer but no history.
        QTest::newRow("成功！") << "成功！";
        QTest::newRow("not JSON") << "<html>";
        QTest::newRow("no list") << "{}";
    }
    void historyThatIsNoListSendsNoOfflineDelete()
    {
        QFETCH(QString, answer);
        // Replaces the fixture's answers for the whole page, whatever the Fun of the request.
        f->transport().script("HistoricalList.aspx", qxtest::FakeTransport::Answer::text(answer));
        s->openChat(StudyCircleFixture::contact("b", "乙", "d"), true);
        f->pump();
        QVERIFY(s->bubbles().isEmpty());
        // A record without its list is an empty conversation, which still clears the marks.
        QCOMPARE(f->sent("HistoricalList.aspx", "Offliendelete").size(), answer == "{}" ? 1 : 0);
    }

    void sendingToAnOnlineAndAnOfflinePartner()
    {
        // Declared before the listener, so it outlives it. It collects the records the screen
        // raises for sending over the live connection.
        QList<QJsonObject> raised;
        QObject listener;
        Global::addEventListener(Mode::SENDMSG, &listener,
                                 [&](const ObjEvent &e) { raised << e.obj.toJsonObject(); });
        // The store answers with the address of the kept message. That address then becomes the
        // Msg of the raised record, so the partner gets a short link and not the content.
        f->transport().script("SocketServer.aspx", [](const engine::net::HttpRequest &) {
            return qxtest::FakeTransport::Answer::text("http://farm.test/File/20240506/m7.txt");
        });
        // With a dk the partner counts as online: the store request carries "LS" and a SENDMSG
        // event follows. The second half, with no dk, expects "LX" and no event.
        s->openChat(StudyCircleFixture::contact("b", "乙", "d1"), true);
        f->pump();
        s->input()->setText("你好");
        s->sendPressed();
        // The echo at once, the record on the bus once the store has kept it.
        QCOMPARE(s->bubbles().size(), 1);
        QCOMPARE(s->bubbles().first()->side(), ChatItem::Side::Mine);
        // Nothing may be raised yet, because the store's answer is still waiting and the partner
        // could not fetch the message.
        QVERIFY(raised.isEmpty());
        f->pump();
        QCOMPARE(f->sent("SocketServer.aspx").first(),
                 (QJsonObject{
                     {"Fun", "LS"}, {"ICardNo", "10001"}, {"YCardNo", "b"}, {"LSContent", textMsg("你好")}}));
        QCOMPARE(raised, (QList<QJsonObject>{{{"Fun", "LS"},
                                              {"ICardNo", "10001"},
                                              {"YCardNo", "b"},
                                              {"Msg", "http://farm.test/File/20240506/m7.txt"}}}));
        QVERIFY(s->input()->text().isEmpty());

        s->openChat(StudyCircleFixture::contact("c", "丙"), true);
        f->pump();
        // A single space is a text like any other and is sent; just a wholly empty input is held
        // back.
        s->input()->setText(" ");
        s->sendPressed();
        f->pump();
        QCOMPARE(f->sent("SocketServer.aspx").last(),
                 (QJsonObject{
                     {"Fun", "LX"}, {"ICardNo", "10001"}, {"YCardNo", "c"}, {"LSContent", textMsg(" ")}}));
        // Still the one event from the first message, as an offline partner gets none.
        QCOMPARE(raised.size(), 1);
        // The clicked chat has replaced the first one, so its echo is the sole bubble left.
        QCOMPARE(s->bubbles().size(), 1);
    }

    // Each message keeps its own store answer: a later request (another send, a history, the contact
    // list's lists) cannot drop the "sendMsg" of an earlier one.
    void twoQuickSendsBothGoOn()
    {
        QList<QJsonObject> raised;
        QObject listener;
        Global::addEventListener(Mode::SENDMSG, &listener,
                                 [&](const ObjEvent &e) { raised << e.obj.toJsonObject(); });
        // Without scripts the requests stay open until answer() is called, so both sends and the
        // history request are under way together.
        f->transport().clearScripts();
        s->openChat(StudyCircleFixture::contact("b", "乙", "d1"), true);
        s->input()->setText("一");
        s->sendPressed();
        s->input()->setText("二");
        s->sendPressed();
        s->openChat(StudyCircleFixture::contact("b", "乙", "d1"), true); // a history request after them
        const auto &sent = f->transport().sent();
        // answer() takes the request's position in the list of sent ones, so the history request
        // between or after the sends is skipped by its address.
        for (int i = 0; i < sent.size(); ++i)
            if (sent.at(i).request.address.contains("SocketServer.aspx"))
                f->transport().answer(i, qxtest::FakeTransport::Answer::text("成功"));
        QCOMPARE(raised.size(), 2);
        // The store's answer here is no file address, and the raised record then carries the
        // message itself, in the order of the answers.
        QCOMPARE(raised.at(0).value("Msg").toString(), textMsg("一"));
        QCOMPARE(raised.at(1).value("Msg").toString(), textMsg("二"));
    }

    void failedStoreShowsNoServerAndRaisesNothing()
    {
        int raised = 0;
        QObject listener;
        Global::addEventListener(Mode::SENDMSG, &listener, [&](const ObjEvent &) { ++raised; });
        // The store request fails as a connection would, so there is no answer from which the
        // event could be raised.
        f->transport().script("SocketServer.aspx", qxtest::FakeTransport::Answer::failure());
        s->openChat(StudyCircleFixture::contact("b", "乙", "d1"), true);
        f->pump();
        s->input()->setText("你好");
        s->sendPressed();
        f->pump();
        QCOMPARE(raised, 0);
        QCOMPARE(f->overlay.noticeTexts(), QStringList{"无法连接服务器"});
        // The notice blurs the screen's skin, not some other layer.
        QCOMPARE(f->overlay.notices.last().blurTarget.data(), s->skin());
        QCOMPARE(s->bubbles().size(), 1); // the echo stays
    }

    void echoTimesHaveNoLeadingZeros()
    {
        QDateTime now(QDate(2024, 5, 6), QTime(7, 8, 9));
        // The clock reads the local variable by reference, so changing it between two sends moves
        // the screen's time without waiting.
        s->setNow([&] { return now; });
        s->openChat(StudyCircleFixture::contact("b", "乙", "d1"), true);
        f->pump();
        s->input()->setText("一");
        s->sendPressed();
        now = now.addSecs(60);
        s->input()->setText("二");
        s->sendPressed();
        // The parts are written as plain numbers: 7, 8 and 9 give 7:8:9 and not 07:08:09.
        QCOMPARE(s->bubbles().at(0)->message().DateTime, QStringLiteral("2024/5/6 7:8:9"));
        QCOMPARE(s->bubbles().at(1)->message().DateTime, QStringLiteral("2024/5/6 7:9:9"));
        // The echo is made for display and names no receiver.
        QVERIFY(s->bubbles().at(1)->message().YCardNo.isEmpty());
    }

    void emptyInputSendsNothingAndTypingSurvives()
    {
        s->openChat(StudyCircleFixture::contact("b", "乙", "d1"), true);
        f->pump();
        // Pressed with an empty input: neither a request nor an echo may come of it.
        s->sendPressed();
        QVERIFY(f->sent("SocketServer.aspx").isEmpty());
        QVERIFY(s->bubbles().isEmpty());
        // A live message and a history arriving while the pupil types leave the text.
        s->input()->setText("我正在写");
        s->acceptMsg(
            {{"YCardNo", "b"}, {"ICardNo", "10001"}, {"Msg", textMsg("在吗")}, {"DateTime", "8:00"}});
        f->history = {StudyCircleFixture::message("b", "10001", textMsg("旧"))};
        // Reloads the open chat, which replaces the bubbles but must not touch the input field.
        s->openChat(StudyCircleFixture::contact("b", "乙", "d1"), true);
        f->pump();
        QCOMPARE(s->input()->text(), QStringLiteral("我正在写"));
    }

    // The live frame names its sender in YCardNo, whatever ICardNo holds: the partner's message is on
    // the partner's side.
    void liveMessageStandsOnItsSendersSide()
    {
        s->openChat(StudyCircleFixture::contact("b", "乙", "d1"), true);
        f->pump();
        // ICardNo holds the pupil's own card here, so a side chosen by that field, as for a
        // history record, would be wrong.
        s->acceptMsg({{"ICardNo", "10001"},
                      {"YCardNo", "b"},
                      {"Fun", "LS"},
                      {"Msg", textMsg("在吗")},
                      {"DateTime", "8:00"}});
        QCOMPARE(s->bubbles().size(), 1);
        QCOMPARE(s->bubbles().first()->side(), ChatItem::Side::Other);
        // The sender has been moved into ICardNo, so live and stored messages look the same once
        // they are bubbles.
        QCOMPARE(s->bubbles().first()->message().ICardNo, QStringLiteral("b"));
        QCOMPARE(s->bubbles().first()->x(), 0.0);
    }

    void tabTapGeometry_data()
    {
        QTest::addColumn<QPointF>("move");
        QTest::addColumn<bool>("tap");
        QTest::newRow("in place") << QPointF(0, 0) << true;
        // Ending 3 lower still selects, while ending 3 higher or 3 to the side does not. The rule
        // is thus not the same in both vertical directions.
        QTest::newRow("ends lower") << QPointF(0, 3) << true;
        QTest::newRow("ends higher") << QPointF(0, -3) << false;
        QTest::newRow("sideways") << QPointF(3, 0) << false;
    }
    void tabTapGeometry()
    {
        QFETCH(QPointF, move);
        QFETCH(bool, tap);
        // "a" is selected as the first chat and "b" just marked, so a tap that counts shows as a
        // change of selection.
        openAll({"a", "b"});
        HeadTab *b = s->headArr().at(1);
        const QPointF at = f->stage.centreOf(b->txt());
        f->stage.press(at);
        f->stage.move(at + move);
        f->stage.release(at + move);
        QCOMPARE(selectedOf(s), tap ? QStringLiteral("b") : QStringLiteral("a"));
        // A tap on the selected tab only gives the others the plain colour.
        if (tap) {
            // A further tap must not clear the selection or move it elsewhere.
            f->stage.tap(at);
            QCOMPARE(selectedOf(s), QStringLiteral("b"));
        }
    }

    void voiceBarRecordsTenSecondsAndSends()
    {
        auto &mic = qxtest::fakeMicrophone();
        mic.setSamples(std::vector<float>(4410, 0.25f));
        s->openChat(StudyCircleFixture::contact("b", "乙", "d1"), true);
        f->pump();
        // Typed text that must neither be sent with the voice nor be lost, as the end of the test
        // checks.
        s->input()->setText("不发这个");
        s->voicePressed();
        VoiceBar *bar = s->voiceBar();
        QVERIFY(bar);
        QCOMPARE(bar->txt()->text(), QStringLiteral("正在录音。。。"));
        QVERIFY(!bar->red()->visible());
        QCOMPARE(bar->skin()->x(), (1920 - bar->skin()->width()) / 2);
        // The bar stands 5 above the voice button and, by the check before, in the middle of the
        // 1920 wide stage.
        QCOMPARE(bar->skin()->y(), s->button("voiceBtn")->y() - bar->skin()->height() - 5);
        s->voicePressed(); // a second bar never
        QCOMPARE(s->voiceBar(), bar);
        // Recording starts with a delay: not yet at 0.15 seconds after opening, but by 0.25.
        f->advance(0.15);
        QCOMPARE(mic.starts, 0);
        f->advance(0.1);
        QCOMPARE(mic.starts, 1);
        f->advance(5);
        // As the start lies between 0.15 and 0.25, some 5.0 to 5.1 of the ten seconds have been
        // recorded. That is 50 to 51 percent of the full width, inside the 2 percent allowed.
        QVERIFY(qAbs(bar->proBar()->width() - bar->fullWidth() / 2) < bar->fullWidth() * 0.02);
        // At least 10.1 seconds have now passed since the start, so the bar has stopped the
        // microphone by itself.
        f->advance(5.1);
        QVERIFY(bar->isDone());
        QCOMPARE(bar->txt()->text(), QStringLiteral("录制完成"));
        QVERIFY(bar->red()->visible());
        QCOMPARE(mic.stops, 1);
        // Send takes the recording, not the text.
        s->sendPressed();
        QVERIFY(!s->voiceBar());
        const QString content = f->sent("SocketServer.aspx").last().value("LSContent").toString();
        QCOMPARE(ChatMsgContent::kindOf(content), ChatMsgContent::Kind::Voice);
        const auto wav = ChatMsgContent::voice(content);
        QVERIFY(wav);
        // The message holds 8820 samples for the 4410 the microphone gave.
        QCOMPARE(VoiceWav::samplesOf(*wav)->size(), 4410 * 2);
        QCOMPARE(s->input()->text(), QStringLiteral("不发这个"));
    }

    void voiceBarCancelsAndAsksFirst()
    {
        auto &mic = qxtest::fakeMicrophone();
        s->openChat(StudyCircleFixture::contact("b", "乙", "d1"), true);
        f->pump();
        // Not granted: the platform is asked, nothing else.
        mic.setPermission(Permission::Undetermined);
        // The press leads to one permission request and no bar; the pupil has to press again once
        // it is granted.
        s->voicePressed();
        QVERIFY(!s->voiceBar());
        QCOMPARE(mic.permissionRequests, 1);
        mic.setPermission(Permission::Granted);
        // No microphone at all: nothing.
        mic.available = false;
        s->voicePressed();
        QVERIFY(!s->voiceBar());
        mic.available = true;
        s->voicePressed();
        // Past the start delay, so there is a running recording for the cancel button to drop.
        f->advance(0.3);
        QVERIFY(mic.isRecording());
        s->voiceBar()->cancelBtn()->dispatchEventWith(engine::display::Button::Triggered);
        QVERIFY(!s->voiceBar());
        // Counted as a cancel, which is separate from the stop that ends a finished recording.
        QCOMPARE(mic.cancels, 1);
        QVERIFY(f->sent("SocketServer.aspx").isEmpty());
        // Sent before the recording began: nothing was recorded, nothing goes.
        s->voicePressed();
        s->sendPressed();
        // Runs past the moment at which recording would have begun, which shows that closing the
        // bar also called off the delayed start.
        f->advance(0.3);
        QVERIFY(!s->voiceBar());
        QVERIFY(!mic.isRecording());
        QVERIFY(f->sent("SocketServer.aspx").isEmpty());
    }

    void cameraSendsItsPhoto()
    {
        auto &camera = qxtest::fakeCamera();
        QImage frame(640, 480, QImage::Format_RGB32);
        frame.fill(Qt::darkGreen);
        // The fake camera delivers this picture as soon as it starts, so there is a frame to cut.
        camera.frameOnStart = frame;
        s->openChat(StudyCircleFixture::contact("b", "乙", "d1"), true);
        f->pump();
        camera.setPermission(Permission::Undetermined);
        s->cameraPressed();
        QVERIFY(!s->videoPanel());
        QCOMPARE(camera.permissionRequests, 1);
        camera.setPermission(Permission::Granted);
        s->cameraPressed();
        VideoPanel *panel = s->videoPanel();
        QVERIFY(panel);
        // The panel lies on the overlay layer and not inside the screen's own skin.
        QCOMPARE(panel->parentSprite(), f->stage.overlay());
        // First the picture is taken, then it is sent; sending also closes the panel.
        panel->cut();
        panel->send();
        QVERIFY(!s->videoPanel());
        f->pump();
        const QString content = f->sent("SocketServer.aspx").last().value("LSContent").toString();
        const auto picture = ChatMsgContent::picture(content);
        QVERIFY(picture);
        // The width comes from the part of the 1920 wide stage that the view takes, less 2, and
        // not from the 640 wide camera frame.
        QCOMPARE(picture->width(), int(1920 * VideoPanel::VIEW_PART) - 2);
        // Closed without a photo: nothing goes.
        const int stores = int(f->sent("SocketServer.aspx").size());
        s->cameraPressed();
        s->videoPanel()->close();
        QVERIFY(!s->videoPanel());
        QCOMPARE(int(f->sent("SocketServer.aspx").size()), stores);
    }

    void albumOutcomes_data()
    {
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("sent");
        QTest::newRow("picked at once") << "picked"
                                        << "" << true;
        QTest::newRow("picked in the background") << "background"
                                                  << "" << true;
        QTest::newRow("not a picture") << "junk"
                                       << "图片加载失败！" << false;
        QTest::newRow("load failed") << "failed"
                                     << "图片加载失败！" << false;
        QTest::newRow("album error") << "error"
                                     << "图片无法使用" << false;
        QTest::newRow("cancelled") << "cancelled"
                                   << "" << false;
        QTest::newRow("refused") << "refused"
                                 << "相册不可用！" << false;
        QTest::newRow("no album") << "none"
                                  << "当前设备不支持访问相册！" << false;
        // An album that throws on opening leaves no request behind and shows no notice, and the
        // exception must not leave albumPressed().
        QTest::newRow("fails to open") << "throws"
                                       << "" << false;
    }
    void albumOutcomes()
    {
        QFETCH(QString, outcome);
        QFETCH(QString, notice);
        QFETCH(bool, sent);
        auto &album = qxtest::fakePhotoLibrary();
        s->openChat(StudyCircleFixture::contact("b", "乙", "d1"), true);
        f->pump();
        // The fake is set up before the press, because support and permission are looked at when
        // the album is opened.
        album.supported = outcome != "none";
        album.browseThrows = outcome == "throws";
        if (outcome == "refused") {
            // The permission must be open for the platform to be asked at all; the answer to that
            // question is then a refusal.
            album.setPermission(Permission::Undetermined);
            album.answer = Permission::Refused;
        }
        s->albumPressed();
        f->pump();
        // Null when the album never opened, which the last branch below expects for "none",
        // "refused" and "throws".
        engine::media::PickRequest *pick = album.pending();
        if (outcome == "picked")
            pick->reportPicked(png(5000, 100), "a.png");
        else if (outcome == "background") {
            // A picture that still has to be fetched puts up the loading sign, and its arrival
            // must take it down again.
            pick->reportLoading();
            QVERIFY(f->overlay.loadingUp);
            pick->reportPicked(png(30, 20), "b.png");
            QVERIFY(!f->overlay.loadingUp);
        } else if (outcome == "junk")
            pick->reportPicked("not a picture", "c.png");
        else if (outcome == "failed") {
            // Failure after loading has begun must remove the loading sign too, or it would cover
            // the screen for good.
            pick->reportLoading();
            pick->reportFailed();
            QVERIFY(!f->overlay.loadingUp);
        } else if (outcome == "error")
            pick->reportError("gone");
        else if (outcome == "cancelled")
            pick->reportCancelled();
        else
            QVERIFY(!pick);
        f->pump();
        // Compares the whole list, so a second notice for the same failure is also caught.
        QCOMPARE(f->overlay.noticeTexts(), notice.isEmpty() ? QStringList() : QStringList{notice});
        QCOMPARE(f->sent("SocketServer.aspx").size(), sent ? 1 : 0);
        if (outcome == "picked") {
            // Brought down to the largest side every receiver shows.
            const auto picture =
                ChatMsgContent::picture(f->sent("SocketServer.aspx").first().value("LSContent").toString());
            QVERIFY(picture);
            // The picture was 5000 wide and 100 high, so its width is the longer side and is the
            // one brought down to the limit.
            QCOMPARE(picture->width(), ChatMsgContent::limits().maxPictureSide);
        }
    }

    void fileWindowSendsGifsAsTheyAreAndOthersAsPictures()
    {
        auto &picker = qxtest::fakeFilePicker();
        s->openChat(StudyCircleFixture::contact("b", "乙", "d1"), true);
        f->pump();
        s->showSelectWindow();
        QCOMPARE(picker.asked.last().description, QStringLiteral("Images(*.jpg, *.jpeg, *.gif, *.png)"));
        QCOMPARE(picker.asked.last().patterns, (QStringList{"*.jpg", "*.jpeg", "*.gif", "*.png"}));
        // These bytes are no complete picture, yet they go out unchanged: a GIF is passed on
        // without decoding, so its animation is not lost. The ending is written in capitals and
        // still counts.
        picker.pending()->reportPicked("GIF89a-bytes", "dance.GIF");
        s->showSelectWindow();
        picker.pending()->reportPicked(png(40, 30), "photo.png");
        s->showSelectWindow();
        // A file that has to be decoded and cannot be is stopped here with a notice, so three
        // picks lead to two stored messages.
        picker.pending()->reportPicked("junk", "broken.jpg");
        f->pump();
        const auto stores = f->sent("SocketServer.aspx");
        QCOMPARE(stores.size(), 2);
        QCOMPARE(stores.at(0).value("LSContent").toString(), ChatMsgContent::fromGif("GIF89a-bytes"));
        QVERIFY(stores.at(1).value("LSContent").toString().startsWith(ChatMsgContent::PICTURE));
        QCOMPARE(f->overlay.noticeTexts(), QStringList{"图片加载失败！"});
    }

    void backAsksForTheMenuAndDestroyLeavesNothing()
    {
        QString asked;
        QObject listener;
        Global::addEventListener(Mode::CHANGE_MODE, &listener,
                                 [&](const ObjEvent &e) { asked = e.obj.value<ModeChangeRequest>().model; });
        // Leaving is just a request on the event bus. The screen stays alive until it is
        // destroyed, and the test goes on using it.
        s->back();
        QCOMPARE(asked, QStringLiteral("menu"));

        s->openChat(StudyCircleFixture::contact("b", "乙", "d1"), true);
        // Voice bar and camera are both opened, so that destroy() has two running devices to
        // release.
        s->voicePressed();
        s->cameraPressed();
        // Long enough for the delayed recording to begin, as the next line makes sure.
        f->advance(0.3);
        QVERIFY(qxtest::fakeMicrophone().isRecording());
        // Tells later whether the object has been deleted; the raw pointer could not be asked any
        // more.
        QPointer<StudyCircle> screen = s;
        s->destroy();
        QVERIFY(!qxtest::fakeMicrophone().isRecording());
        QVERIFY(!qxtest::fakeCamera().isActive());
        QVERIFY(Global::FRIEND_SWF.isNull());
        // A listener left on the global bus would be called for a dead screen by the next event.
        QVERIFY(!Global::gevent().hasEventListener(Mode::SHOW_MSGTIP));
        QVERIFY(!Global::gevent().hasEventListener(Mode::GET_FRIENDS));
        QCOMPARE(f->stage.overlay()->numChildren(), 0);
        // Answers and delayed steps after the end change nothing.
        f->advance(3);
        // destroy() leaves the object itself to a deferred deletion, which has to be sent by hand
        // here before the pointer turns null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(screen.isNull());
        QCOMPARE(f->stage.gpu()->numChildren(), 0);
    }
};

// Gives main.cpp a way to create the suite, whose class is visible in this file alone.
std::unique_ptr<QObject> makeChatScreenTests()
{
    return std::make_unique<TestChatScreen>();
}
#include "tst_chatscreen.moc"
