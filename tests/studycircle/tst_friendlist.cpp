/*
 * Drives the real FriendList against a fake chat screen and a fixture that plays the server, the
 * stage, the notices and the clock. Each test gets a fresh set of these, puts contacts, messages
 * or requests into the fixture, the list or Global, then moves time and answers on in small steps.
 * It then compares what the fixture saw sent, what the fake recorded and what the rows show.
 * Global's online list, message store and foreground flag are shared with the list, so a test sets
 * them before the call that reads them.
 */
#include "StudyCircleFixture.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "comp/studyCircle/ChatMsgContent.h"
#include "comp/studyCircle/ChatScreen.h"
#include "comp/studyCircle/FriendList.h"
#include "comp/studyCircle/OnlineUserRecord.h"
#include "comp/studyCircle/SearchPanel.h"

#include "engine/anim/Juggler.h"
#include "engine/display/ColorMatrixFilter.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"

#include <QTest>

namespace {

// Builds one entry of the online list. The dk value is derived from the card number, so entries
// for different users differ: "10001" gives "d10001".
QJsonObject online(const QString &cardNo, const QString &name, const QString &grade = "三年级 ANDROID端在线")
{
    return {{"cardNo", cardNo}, {"name", name}, {"avatarid", "1"}, {"grade", grade}, {"dk", "d" + cardNo}};
}

// A chat screen that records what the contact list asks of it.
class FakeChatScreen : public QObject, public ChatScreen
{
public:
    QObject *screenObject() override { return this; }
    void openChat(const QString &name, bool isClick) override
    {
        // Keeps only the card number of the encoded contact, with "+" added when the chat was
        // opened by a click. "10003" is thus a chat the list opened by itself and "yuwen+" one the
        // user asked for, so one string comparison checks both the contact and the flag.
        opened << OnlineUserRecord::cardNoOf(OnlineUserRecord::parse(name)) + (isClick ? "+" : "");
        names << name;
    }
    void acceptMsg(const QJsonObject &frame) override { accepted << frame; }
    void updateHeadBtn() override { ++headUpdates; }
    QStringList headNames() const override { return tabs; }
    void showHeadTip(int index) override { tipped << index; }
    QString currCardNo() const override { return current; }
    void updateMsgPos() override {}
    QString currIcon() const override { return {}; }
    void setScreenTouchable(bool) override {}

    // The recorded calls and the scripted answers sit side by side: tests read opened, names,
    // accepted, tipped and headUpdates, while tabs and current are set beforehand to say which
    // chats exist and which one is open.
    QStringList opened, names;
    QList<QJsonObject> accepted;
    QList<int> tipped;
    QStringList tabs;
    QString current;
    int headUpdates = 0;
};

} // namespace

// The contact list: its timed start, the merge with the online list, the rows, where live and
// offline messages go, the friend-request walk and the slide.
class TestFriendList : public QObject
{
    Q_OBJECT

    std::unique_ptr<StudyCircleFixture> f;
    std::unique_ptr<FakeChatScreen> chat;
    // Not owned here. The QPointer turns null by itself if the sprite is deleted, for example
    // along with the display tree.
    QPointer<engine::display::Sprite> skin;
    FriendList *list = nullptr;

    // Returns the row names from top to bottom, as "name:mood" if the mood text is wanted. Sorting
    // by y makes the result independent of the order in which rows() hands out the sprites.
    QStringList rowNames(bool withMood = false) const
    {
        QStringList names;
        QList<engine::display::Sprite *> rows = list->rows();
        std::sort(rows.begin(), rows.end(), [](auto *a, auto *b) { return a->y() < b->y(); });
        for (engine::display::Sprite *row : rows) {
            QString n = row->child<engine::display::TextField>("txt")->text();
            if (withMood)
                n += ":" + row->child<engine::display::TextField>("mood")->text();
            names << n;
        }
        return names;
    }
    // Without the timed start (teachers, friends, the online list, the checks that follow).
    void quiet() { engine::anim::Juggler::main()->cancelAll(list); }
    // Joins the names of the visible status dots. Comparing the result with a single name
    // therefore also proves that the other two dots are hidden.
    static QString dots(engine::display::Sprite *row)
    {
        QString d;
        for (const QString name : {"tipRed", "tipGreen", "tipAsh"})
            if (row->getChildByName(name)->visible())
                d += name;
        return d;
    }

private slots:
    // QTest runs this before every test function and every data row, so nothing in the list or the
    // fake carries over. The skin has to be on the stage and the fake has to exist before the list
    // is built on them.
    void init()
    {
        f = std::make_unique<StudyCircleFixture>();
        f->teachers = {QJsonObject{{"CardNo", "yuwen"}, {"Name", "王老师"}, {"avatarid", "3"}},
                       QJsonObject{{"CardNo", "shuxue"}, {"Name", "李老师"}, {"avatarid", "7"}}};
        f->friends = {QJsonObject{{"CardNo", "10003"}, {"name", "李小红"}, {"avatarid", "2"}},
                      QJsonObject{{"CardNo", "10004"}, {"name", "赵小刚"}, {"avatarid", ""}}};
        chat = std::make_unique<FakeChatScreen>();
        skin = Global::FRIEND_SWF->createSprite("spr_studyCircle");
        f->stage.gpu()->addChild(skin);
        list = new FriendList(skin->child<engine::display::Sprite>("friendList"), chat.get());
        list->studyCircle = chat.get();
    }
    void cleanup()
    {
        // Order matters: the list holds a bare pointer to the fake and works on sprites of the
        // fixture's stage, so it goes first and the fixture last. The check covers an init() that
        // stopped before the list was made.
        if (list)
            list->destroy();
        list = nullptr;
        chat.reset();
        f.reset();
    }

    void startsWithTeachersThenFriendsThenTheHeldOnlineList()
    {
        Global::onlineArr = {online("yuwen", "王老师"), online("10001", "王小明")};
        // Brackets the delay of the start: nothing is sent after 1.4 s, and the teacher request is
        // out after 1.6 s.
        f->advance(1.4);
        QVERIFY(f->sent("HistoricalList.aspx", "Teacher").isEmpty());
        f->advance(0.2);
        QCOMPARE(f->sent("HistoricalList.aspx", "Teacher").size(), 1);
        // The requests form a chain. The answer with the teachers sets off the friends request,
        // and the friends' answer leads to the drawing and the request for waiting messages, hence
        // one pump for each link.
        f->pump();
        QCOMPARE(
            f->sent("friendInterface.aspx", "List"),
            (QList<QJsonObject>{
                {{"Fun", "List"}, {"ICardUid", "5a000000-0000-4000-8000-000000000001"}, {"Status", "0"}}}));
        f->pump();
        // The teacher tab is drawn from the online list the app holds, and the waiting messages asked for.
        QCOMPARE(rowNames(true), (QStringList{"王老师:三年级 ANDROID端在线", "李老师:离线请留言"}));
        // The list filters a copy of its own: the pupil 10001 is dropped from it, while the shared
        // list keeps both entries.
        QCOMPARE(list->onlineArr.size(), 1); // the pupil's own entry is out
        QCOMPARE(Global::onlineArr.size(), 2);
        QCOMPARE(f->sent("HistoricalList.aspx", "Offlien").size(), 1);
        QVERIFY(chat->headUpdates > 0);
    }

    void mergeShowsWhoIsOnline()
    {
        list->teacherArr = {QJsonObject(OnlineUserRecord::contact("yuwen", "王老师", "3")),
                            QJsonObject(OnlineUserRecord::contact("shuxue", "李老师", "1"))};
        // One teacher is online and one is not, and the pupil's own entry must not add a third
        // row.
        list->onOnlineList({online("shuxue", "李老师", "在线"), online("10001", "王小明")});
        QList<engine::display::Sprite *> rows = list->rows();
        std::sort(rows.begin(), rows.end(), [](auto *a, auto *b) { return a->y() < b->y(); });
        QCOMPARE(rows.size(), 2);
        QCOMPARE(dots(rows.at(0)), QStringLiteral("tipAsh"));
        QVERIFY(rows.at(0)->child<engine::display::MovieClip>("photoMc")->filter());
        QCOMPARE(dots(rows.at(1)), QStringLiteral("tipGreen"));
        QVERIFY(!rows.at(1)->child<engine::display::MovieClip>("photoMc")->filter());
        // Rows overlap by 2: each starts its own height less 2 below the one before.
        QCOMPARE(rows.at(1)->y(), rows.at(1)->height() - 2 + rows.at(0)->y());
        // Made later, drawn beneath.
        QVERIFY(list->panel()->getChildIndex(rows.at(1)) < list->panel()->getChildIndex(rows.at(0)));
        // The next list without that teacher shows them offline again.
        list->onOnlineList({});
        // The rows are read again after the redraw, since sprites fetched before it need not be
        // the ones now on show.
        rows = list->rows();
        for (auto *row : rows)
            QCOMPARE(dots(row), QStringLiteral("tipAsh"));
        QCOMPARE(rowNames(true), (QStringList{"王老师:离线请留言", "李老师:离线请留言"}));
    }

    void ownAccountNeverARow()
    {
        list->chooseTab(FriendList::STUDENT);
        list->friendArr = {QJsonObject(OnlineUserRecord::contact("10003", "李小红", "2")),
                           QJsonObject(OnlineUserRecord::contact("10001", "王小明", "1")),
                           QJsonObject(OnlineUserRecord::contact("10004", "赵小刚", "0"))};
        list->initFriend();
        QCOMPARE(rowNames(), (QStringList{"李小红", "赵小刚"}));
        // The own slot stays empty.
        QList<engine::display::Sprite *> rows = list->rows();
        std::sort(rows.begin(), rows.end(), [](auto *a, auto *b) { return a->y() < b->y(); });
        // The slot follows the index in friendArr, not the number of rows drawn. The own account
        // at index 1 is skipped, so the friend at index 2 is the second row but stands at two row
        // steps, with a gap above.
        QCOMPARE(rows.at(1)->y(), 2 * (rows.at(1)->height() - 2));
    }

    void avatarFrames_data()
    {
        QTest::addColumn<QString>("avatarid");
        QTest::addColumn<int>("frame");
        QTest::newRow("7") << "7" << 3;
        QTest::newRow("2") << "2" << 2;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("no number") << "x" << 0;
        QTest::newRow("below 0") << "-1" << 0;
    }
    // Checks the conversion twice, once directly and once through the photo of a drawn row, so the
    // row cannot drift from the helper. Empty, non-numeric and negative ids all have to end at
    // frame 0.
    void avatarFrames()
    {
        QFETCH(QString, avatarid);
        QFETCH(int, frame);
        QCOMPARE(OnlineUserRecord::avatarFrame(avatarid), frame);
        list->teacherArr = {QJsonObject(OnlineUserRecord::contact("yuwen", "王老师", avatarid))};
        list->initFriend();
        QCOMPARE(list->rows().first()->child<engine::display::MovieClip>("photoMc")->currentFrame(), frame);
    }

    void liveMessageRouting_data()
    {
        QTest::addColumn<QString>("sender");
        QTest::addColumn<bool>("active");
        // The first word of the expected value picks the branch of checks below. The rest is a
        // label for the reader, as the checks take the card number from the sender column.
        QTest::addColumn<QString>("expected");
        QTest::newRow("app in the background") << "10003" << false << "msgArr";
        QTest::newRow("the open chat") << "10009" << true << "accept";
        QTest::newRow("a tab exists") << "10008" << true << "tip 1";
        QTest::newRow("a known friend") << "10003" << true << "open 10003";
        QTest::newRow("a teacher") << "yuwen" << true << "open yuwen";
        QTest::newRow("someone unknown") << "20000" << true << "later 20000";
    }
    void liveMessageRouting()
    {
        QFETCH(QString, sender);
        QFETCH(bool, active);
        QFETCH(QString, expected);
        list->teacherArr = {QJsonObject(OnlineUserRecord::contact("yuwen", "王老师", "3"))};
        list->friendArr = {QJsonObject(OnlineUserRecord::contact("10003", "李小红", "2"))};
        chat->current = "10009";
        // The position matters: 10008 is the second tab, so a message from it must mark index 1.
        // 10009 is both a tab and the current chat, and being current has to win.
        chat->tabs = {StudyCircleFixture::contact("10009", "甲"), StudyCircleFixture::contact("10008", "乙")};
        Global::isActivte = active;
        // The frame as the chat server sends it: the receiver in ICardNo, the sender in YCardNo.
        const QJsonObject frame{
            {"ICardNo", "10001"}, {"YCardNo", sender}, {"Msg", "bXNn"}, {"DateTime", "8:00"}};
        list->onMsgTip(frame);
        if (expected == "msgArr") {
            QCOMPARE(Global::msgArr.size(), 1);
            // The stored copy has the two card numbers swapped: the sender moves to ICardNo and
            // the pupil's own 10001 to YCardNo. The text and the time stay as they came.
            QCOMPARE(Global::msgArr.first().toObject(),
                     (QJsonObject{
                         {"ICardNo", sender}, {"YCardNo", "10001"}, {"Msg", "bXNn"}, {"DateTime", "8:00"}}));
        } else if (expected == "accept") {
            // The open chat gets the frame unchanged, without the swap made for stored messages.
            QCOMPARE(chat->accepted, QList<QJsonObject>{frame});
        } else if (expected.startsWith("tip")) {
            QCOMPARE(chat->tipped, QList<int>{1});
        } else if (expected.startsWith("open")) {
            QCOMPARE(chat->opened, QStringList{sender});
        } else {
            QVERIFY(chat->opened.isEmpty());
            // A sender found in neither contact array is opened only after a delay of about half a
            // second, with a placeholder record made from the card number alone.
            f->advance(0.55);
            QCOMPARE(chat->opened, QStringList{sender});
            QCOMPARE(OnlineUserRecord::parse(chat->names.first()), (QJsonObject{{"cardNo", sender},
                                                                                {"name", "未知用户"},
                                                                                {"avatarid", "0"},
                                                                                {"grade", "离线请留言"},
                                                                                {"dk", "null"}}));
        }
        // No frame at all (waiting messages or requests) changes nothing here.
        const int opened = int(chat->opened.size());
        list->onMsgTip(QVariant());
        QCOMPARE(int(chat->opened.size()), opened);
    }

    void waitingMessagesBecomeTabsLastFirst()
    {
        list->teacherArr = {QJsonObject(OnlineUserRecord::contact("yuwen", "王老师", "3"))};
        list->friendArr = {QJsonObject(OnlineUserRecord::contact("10003", "李小红", "2"))};
        f->waiting = {StudyCircleFixture::message("10003", "10001", "bXNn"),
                      StudyCircleFixture::message("30000", "10001", "bXNn"),
                      StudyCircleFixture::message("yuwen", "10001", "bXNn"),
                      StudyCircleFixture::message("40000", "10001", "bXNn")};
        // This held message is placed after the four fetched ones. Read backwards, the known
        // senders are 10003 (held), yuwen and 10003 (fetched), followed by the unknown 40000 and
        // 30000. A sender with two messages is opened twice.
        Global::msgArr = {StudyCircleFixture::message("10003", "10001", "bXNn")};
        list->getOutlineMsg();
        f->pump();
        // The store is emptied as soon as the answer is in, though the tabs open about a second
        // later.
        QVERIFY(Global::msgArr.isEmpty());
        QVERIFY(chat->opened.isEmpty());
        f->advance(1.05);
        // Known senders from the last to the first, then the unknown ones the same way.
        QCOMPARE(chat->opened, (QStringList{"10003", "yuwen", "10003", "40000", "30000"}));
        // Friend requests wait until the message tabs have been opened, so the query is not yet
        // out here but is sent within the next 2 s.
        QVERIFY(f->sent("friendInterface.aspx", "SelTF").isEmpty());
        f->advance(2);
        QCOMPARE(f->sent("friendInterface.aspx", "SelTF").size(), 1);
    }

    void noWaitingMessagesAsksForRequestsAtOnce()
    {
        list->getOutlineMsg();
        f->pump();
        // With nothing to open there is no delay: the query follows the answer without the clock
        // being moved. It asks by the pupil's own card number.
        QCOMPARE(f->sent("friendInterface.aspx", "SelTF"),
                 (QList<QJsonObject>{{{"Fun", "SelTF"}, {"YCardUid", "10001"}}}));
    }

    void requestWalkOneAtATime()
    {
        // The waits below add up to more than 3 s. The timed start would fall into that span and
        // mix its own requests and notices with the walk.
        quiet();
        f->asks = {QJsonObject{{"IcardNo", "10002"}}, QJsonObject{{"IcardNo", "10005"}}};
        list->getAskedMsg();
        f->pump();
        QCOMPARE(f->overlay.noticeTexts(), QStringList{"10002请求加你为好友！是否同意？"});
        QVERIFY(f->overlay.notices.last().closeButtonShown);
        // Close: the request goes, and 1 s later the next one is shown.
        f->overlay.pressClose();
        f->pump();
        // Refusing deletes the request on the server: ICardUid is the one who asked, YCardUid the
        // pupil.
        QCOMPARE(f->sent("friendInterface.aspx", "DelTF"),
                 (QList<QJsonObject>{{{"Fun", "DelTF"}, {"ICardUid", "10002"}, {"YCardUid", "10001"}}}));
        QCOMPARE(f->overlay.notices.size(), 1);
        f->advance(1.05);
        QCOMPARE(f->overlay.noticeTexts().last(), QStringLiteral("10005请求加你为好友！是否同意？"));
        // Sure: 1 s later "Add", its code's text, and closing that sends "DelTF".
        f->overlay.pressSure();
        f->pump();
        QVERIFY(f->sent("friendInterface.aspx", "Add").isEmpty());
        f->advance(1.05);
        // The roles are the reverse of "DelTF": here ICardUid is the pupil and YCardUid the one
        // who asked.
        QCOMPARE(f->sent("friendInterface.aspx", "Add"),
                 (QList<QJsonObject>{{{"Fun", "Add"}, {"ICardUid", "10001"}, {"YCardUid", "10005"}}}));
        QCOMPARE(f->overlay.noticeTexts().last(), QStringLiteral("添加好友成功"));
        QVERIFY(!f->overlay.notices.last().closeButtonShown);
        f->overlay.pressSure();
        f->pump();
        QCOMPARE(f->sent("friendInterface.aspx", "DelTF").last(),
                 (QJsonObject{{"Fun", "DelTF"}, {"ICardUid", "10005"}, {"YCardUid", "10001"}}));
        f->advance(1.05);
        // The three are the two requests and the result of the add. No further notice appears once
        // the last request is deleted.
        QCOMPARE(f->overlay.notices.size(), 3); // the walk has ended
    }

    void failedAddEndsTheWalk()
    {
        quiet();
        f->asks = {QJsonObject{{"IcardNo", "10002"}}, QJsonObject{{"IcardNo", "10005"}}};
        list->getAskedMsg();
        f->pump();
        // Scripted only after the requests have been fetched, because "SelTF" goes to the same
        // address and would otherwise take the failure meant for "Add".
        f->transport().script("friendInterface.aspx", qxtest::FakeTransport::Answer::failure());
        f->overlay.pressSure();
        f->advance(1.05);
        QCOMPARE(f->overlay.noticeTexts().last(), QStringLiteral("无法连接服务器！"));
        f->advance(3);
        // Only the first request and the error were shown. 10005 is never offered, and 10002 is
        // not deleted, as "DelTF" follows a successful add.
        QCOMPARE(f->overlay.notices.size(), 2);
        QVERIFY(f->sent("friendInterface.aspx", "DelTF").isEmpty());
    }

    void backInTheForegroundRedrawsAndFetches()
    {
        list->teacherArr = {QJsonObject(OnlineUserRecord::contact("yuwen", "王老师", "3"))};
        f->advance(1.6); // the start, which registers on the bus
        f->pump();
        // Taken as a baseline, so that the checks below count only the fetches made after this
        // point.
        const int fetches = int(f->sent("HistoricalList.aspx", "Offlien").size());
        Global::isActivte = false;
        Global::dispatchEvent(Mode::GET_FRIENDS, QJsonArray{online("yuwen", "王老师")});
        Global::dispatchEvent(Mode::SHOW_MSGTIP,
                              QJsonObject{{"YCardNo", "yuwen"}, {"Msg", "bXNn"}, {"DateTime", "9:00"}});
        // In the background a new online list must not cause a fetch, and the live message is
        // stored instead of being opened.
        QCOMPARE(int(f->sent("HistoricalList.aspx", "Offlien").size()), fetches);
        QCOMPARE(Global::msgArr.size(), 1);
        Global::isActivte = true;
        Global::dispatchEvent(Mode::ACTIVATE);
        f->pump();
        f->advance(1.05);
        QCOMPARE(int(f->sent("HistoricalList.aspx", "Offlien").size()), fetches + 1);
        // The fixture has no waiting messages in this test, so the one chat comes from the message
        // stored while in the background.
        QCOMPARE(chat->opened, QStringList{"yuwen"});
    }

    void rowTapOpensAChatAsAClick()
    {
        list->teacherArr = {QJsonObject(OnlineUserRecord::contact("yuwen", "王老师", "3"))};
        list->initFriend();
        engine::display::Sprite *row = list->rows().first();
        const QPointF at = f->stage.centreOf(row);
        f->stage.press(at);
        // Moving 3 up between press and release is enough to make it a drag, which must not open a
        // chat. The plain tap at the same point does.
        f->stage.move(at + QPointF(0, -3));
        f->stage.release(at + QPointF(0, -3));
        QVERIFY(chat->opened.isEmpty());
        f->stage.tap(at);
        QCOMPARE(chat->opened, QStringList{"yuwen+"});
    }

    void tabsAndSlide()
    {
        f->stage.tap(f->stage.centreOf(list->studentBtn()));
        QCOMPARE(list->currentState, FriendList::STUDENT);
        // Frame 1 marks the chosen tab and frame 0 the other one.
        QCOMPARE(list->studentBtn()->currentFrame(), 1);
        QCOMPARE(list->teacherBtn()->currentFrame(), 0);
        f->pump();
        QCOMPARE(f->sent("friendInterface.aspx", "List").size(), 1);
        f->pump();
        QCOMPARE(rowNames(), (QStringList{"李小红", "赵小刚"}));
        f->stage.tap(f->stage.centreOf(list->teacherBtn()));
        QCOMPARE(list->currentState, FriendList::TEACHER);
        QCOMPARE(list->teacherBtn()->currentFrame(), 1);

        // Shown, the skin stands 10 beyond the stage's right edge; hidden, 50 of it stay on screen.
        QCOMPARE(list->skin()->x() + list->skin()->width(), 1920.0 + 10);
        list->hide();
        QVERIFY(list->button("showBtn")->visible());
        f->advance(0.45);
        // The slide moves the left edge of the skin from shownX() to 1870 on the 1920 wide stage
        // and is over within 0.45 s. The button for bringing the list back is visible before that
        // time has passed.
        QCOMPARE(list->skin()->x(), 1920.0 - 50);
        list->show();
        f->advance(0.45);
        QCOMPARE(list->skin()->x(), list->shownX());
    }

    void searchPanelOverTheBlurredScreen()
    {
        list->showSearchPanel();
        SearchPanel *panel = list->searchPanel();
        QVERIFY(panel);
        // The panel is a child of the stage layer, beside the skin and not inside it. Inside, it
        // would be blurred and cut off from touches together with the rest.
        QCOMPARE(panel->parentSprite(), f->stage.gpu());
        QVERIFY(skin->filter());
        QVERIFY(!skin->touchable());
        // A contact picked in the panel counts as a click, hence the "+". The panel stays open
        // after it and goes only with the close event, which also gives the skin back its sharp
        // picture and its touches.
        panel->dispatchEventWith(Mode::OPEN_CHAT, StudyCircleFixture::contact("10005", "钱小多"));
        QCOMPARE(chat->opened, QStringList{"10005+"});
        panel->dispatchEventWith(Mode::CLOSE);
        QVERIFY(!list->searchPanel());
        QVERIFY(!skin->filter());
        QVERIFY(skin->touchable());
    }
};

// The test class is local to this source, so callers get it as a plain QObject, which is all QTest
// needs to run its slots.
std::unique_ptr<QObject> makeFriendListTests()
{
    return std::make_unique<TestFriendList>();
}
#include "tst_friendlist.moc"
