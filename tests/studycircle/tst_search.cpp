/*
 * Puts a search panel on a simulated stage and drives it with a manual clock, scripted server
 * answers and taps. People reach the rows by two ways: from the global online list about a second
 * after the panel is added, or from the answer to a search. Each row keeps its person's record as
 * a string in its name, which the tests parse back, and a tap on a row sends such a record out
 * with OPEN_CHAT. Tests that need the online rows must therefore first advance the clock past that
 * delay.
 */
#include "StudyCircleFixture.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "TextInputRequest.h"
#include "comp/studyCircle/OnlineUserRecord.h"
#include "comp/studyCircle/SearchPanel.h"

#include "engine/display/Button.h"
#include "engine/display/TextField.h"

#include <QTest>

namespace {

// The dk value is deliberately a real one, such as d10003, so that a row showing "null" proves it
// was replaced.
QJsonObject entry(const QString &cardNo, const QString &name)
{
    return {{"cardNo", cardNo}, {"name", name}, {"avatarid", "2"}, {"grade", "三年级"}, {"dk", "d" + cardNo}};
}

} // namespace

// The user search: the online list without the hidden ids, the search by name or card number, the
// friend request of a row and a row's tap.
class TestSearch : public QObject
{
    Q_OBJECT

    std::unique_ptr<StudyCircleFixture> f;
    // Becomes null when the panel is deleted, which lets cleanup() tell whether a test has already
    // ended it.
    QPointer<SearchPanel> panel;
    QStringList opened;

    QStringList rowTexts() const
    {
        QStringList texts;
        QList<engine::display::Sprite *> rows = panel->rows();
        // Sorted from top to bottom, so the comparisons follow the order on the screen and not the
        // order in which rows() returns them.
        std::sort(rows.begin(), rows.end(), [](auto *a, auto *b) { return a->y() < b->y(); });
        for (auto *row : rows)
            texts << row->child<engine::display::TextField>("txt")->text();
        return texts;
    }

private slots:
    void init()
    {
        f = std::make_unique<StudyCircleFixture>();
        panel = new SearchPanel;
        QVERIFY(panel->isValid());
        f->stage.gpu()->addChild(panel);
        opened.clear();
        panel->addEventListener(Mode::OPEN_CHAT,
                                [this](engine::display::Event &e) { opened << e.data().toString(); });
    }
    // The panel goes before the fixture, since it sits on the fixture's stage.
    void cleanup()
    {
        if (panel)
            panel->destroy();
        f.reset();
    }

    void onlineListHidesWholeIdsOnly_data()
    {
        QTest::addColumn<QStringList>("online");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("teachers and the pupil")
            << QStringList{"yuwen", "shuxue", "10003", "10001", "reporterror"} << QStringList{"10003"};
        // Both values are substrings of 10001, and the next row's are substrings of yuwen and
        // lizong. Looking for an id inside the joined teacherNum string would wrongly hide them;
        // ids have to match whole.
        QTest::newRow("a part of the pupil's number")
            << QStringList{"1000", "0001"} << QStringList{"1000", "0001"};
        QTest::newRow("a part of a teacher's id")
            << QStringList{"wen", "lizon"} << QStringList{"wen", "lizon"};
        QTest::newRow("nobody") << QStringList{} << QStringList{};
    }
    void onlineListHidesWholeIdsOnly()
    {
        QFETCH(QStringList, online);
        QFETCH(QStringList, shown);
        for (const QString &card : online)
            Global::onlineArr.append(entry(card, "同学"));
        // At 0.95 s the list must still be empty and at 1.05 s filled, which pins the delay
        // between the two.
        f->advance(0.95);
        QCOMPARE(panel->teacherNum, QStringLiteral("yuwen|shuxue|yingyu|lizong|reporterror|10001"));
        QVERIFY(panel->rows().isEmpty());
        f->advance(0.1);
        QStringList expected;
        for (const QString &card : shown)
            expected << "同学(" + card + ")";
        QCOMPARE(rowTexts(), expected);
        // The hub's list stays whole for the other screens.
        QCOMPARE(Global::onlineArr.size(), online.size());
        // The row does not pass on the dk of the online entry: d10003 goes in and "null" comes
        // out.
        for (auto *row : panel->rows())
            QCOMPARE(OnlineUserRecord::parse(row->name()).value("dk").toString(), QStringLiteral("null"));
    }

    // The prompt text is not treated as an empty field: searching without typing sends the prompt
    // itself as ICardUid. Half a second is still before the online list fills in.
    void searchSendsTheFieldAsItStands()
    {
        f->advance(0.5);
        QCOMPARE(panel->inputTxt()->text(), QStringLiteral("请输入姓名或卡号"));
        QVERIFY(!panel->resultTxt()->visible());
        panel->search();
        QCOMPARE(f->sent("friendInterface.aspx", "Sel"),
                 (QList<QJsonObject>{{{"Fun", "Sel"}, {"ICardUid", "请输入姓名或卡号"}}}));
        QVERIFY(f->overlay.loadingUp);

        // An emptied field shows the online list again, with the notice, blurring nothing.
        Global::onlineArr = {entry("10003", "李小红")};
        panel->inputTxt()->setText("");
        panel->search();
        // The rows are there without moving the clock, so this path skips the opening delay.
        QCOMPARE(rowTexts(), QStringList{"李小红(10003)"});
        QCOMPARE(f->overlay.noticeTexts(), QStringList{"请输入卡号或名字！"});
        QVERIFY(!f->overlay.notices.last().isGpuLayer);
        QVERIFY(!f->overlay.notices.last().blurTarget);
    }

    // The pupil's own card and the name MQTA are dropped from an answer, so two entries can still
    // leave no rows. An answer without FriendLists counts as an empty one.
    void searchAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("rows");
        // The entry lacks grade and dk, and must still give a row.
        QTest::newRow("found")
            << "{\"FriendLists\":[{\"cardNo\":\"10003\",\"name\":\"李小红\",\"avatarid\":\"2\"}]}"
            << QStringList{"李小红(10003)"};
        QTest::newRow("only the pupil and MQTA") << "{\"FriendLists\":[{\"cardNo\":\"10001\",\"name\":"
                                                    "\"王小明\"},{\"cardNo\":\"9\",\"name\":\"MQTA\"}]}"
                                                 << QStringList{};
        QTest::newRow("nothing found") << "{\"FriendLists\":[]}" << QStringList{};
        QTest::newRow("no list") << "{}" << QStringList{};
    }
    void searchAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, rows);
        // The answer has to be scripted before the search sends its request; the pump then
        // delivers it.
        f->transport().script("friendInterface.aspx", qxtest::FakeTransport::Answer::text(answer));
        panel->inputTxt()->setText("李");
        panel->search();
        f->pump();
        QCOMPARE(rowTexts(), rows);
        // The text for "no result" is visible exactly when no row is left, including when entries
        // came but were filtered out.
        QCOMPARE(panel->resultTxt()->visible(), rows.isEmpty());
    }

    void askSendsAddTFAndTheChannelSaysHowItWent_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("notice");
        QTest::newRow("stored") << "成功"
                                << "请求信息发送成功！";
        QTest::newRow("asked before") << "以发送"
                                      << "请求信息已发送！";
    }
    // The server answers in plain text and not in JSON, and each known text leads to its own
    // notice.
    void askSendsAddTFAndTheChannelSaysHowItWent()
    {
        QFETCH(QString, answer);
        QFETCH(QString, notice);
        Global::onlineArr = {entry("10003", "李小红")};
        // Just past the opening delay, so the row whose button is tapped exists.
        f->advance(1.05);
        f->transport().script("friendInterface.aspx", qxtest::FakeTransport::Answer::text(answer));
        engine::display::Sprite *row = panel->rows().first();
        f->stage.tap(f->stage.centreOf(row->getChildByName("addBtn")));
        f->pump();
        // YCardUid is the person of the row and ICardUid the pupil who asks; swapped, the request
        // would go the wrong way round.
        QCOMPARE(f->sent("friendInterface.aspx", "AddTF"),
                 (QList<QJsonObject>{{{"Fun", "AddTF"}, {"YCardUid", "10003"}, {"ICardUid", "10001"}}}));
        QCOMPARE(f->overlay.noticeTexts(), QStringList{notice});
        QVERIFY(opened.isEmpty()); // the add button is no tap on the row
    }

    // A move of two pixels between press and release already turns the touch into a drag, which
    // opens nothing. The tap at the same point then gives exactly one event, whose data parses
    // back to the row's card number.
    void rowTapOpensAChat()
    {
        Global::onlineArr = {entry("10003", "李小红")};
        f->advance(1.05);
        engine::display::Sprite *row = panel->rows().first();
        const QPointF at = f->stage.centreOf(row->getChildByName("txt"));
        f->stage.press(at);
        f->stage.move(at + QPointF(0, 2));
        f->stage.release(at + QPointF(0, 2));
        QVERIFY(opened.isEmpty());
        f->stage.tap(at);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(OnlineUserRecord::cardNoOf(OnlineUserRecord::parse(opened.first())),
                 QStringLiteral("10003"));
    }

    // A press alone hands typing over: the panel hides its field and sends SHOWTEXT with the
    // field's text, width and limits. The handler has run by the time the press returns, so its
    // copy can be checked at once.
    void fieldIsTypedInTheAppsInput()
    {
        f->advance(0.1);
        TextInputRequest asked;
        QObject listener;
        Global::addEventListener(Mode::SHOWTEXT, &listener,
                                 [&](const ObjEvent &e) { asked = e.obj.value<TextInputRequest>(); });
        f->stage.press(f->stage.centreOf(panel->inputTxt()));
        QVERIFY(!panel->inputTxt()->visible());
        QCOMPARE(asked.maxChars, 22);
        QVERIFY(!asked.displayAsPassword);
        QCOMPARE(asked.text, QStringLiteral("请输入姓名或卡号"));
        QVERIFY(asked.width > 0);
        // Stands for the end of typing in the app's input; the text it carries is written back and
        // the field shown again.
        Global::dispatchEvent("focusOut", QStringLiteral("李小红"));
        QVERIFY(panel->inputTxt()->visible());
        QCOMPARE(panel->inputTxt()->text(), QStringLiteral("李小红"));
    }

    // The panel is destroyed while its delayed fill is still due. The clock then passes that
    // moment before the deferred deletion is flushed, so a call left pending would still meet the
    // destroyed panel. Its global focusOut listener must be gone as well, or later typing
    // elsewhere would reach it.
    void destroyCancelsTheOnlineList()
    {
        Global::onlineArr = {entry("10003", "李小红")};
        panel->destroy();
        f->advance(1.1);
        QVERIFY(!Global::gevent().hasEventListener("focusOut"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(panel.isNull());
    }
};

// Hands the runner a new test object that it owns, without exposing the class.
std::unique_ptr<QObject> makeSearchTests()
{
    return std::make_unique<TestSearch>();
}
#include "tst_search.moc"
