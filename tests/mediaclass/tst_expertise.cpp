/*
 * Tests the exercise panel at three levels: its static text and address helpers by table rows, the
 * panel alone on a fixture stage, and the panel raised inside the signed-in classroom. The middle
 * level goes through Panel, which scripts the data file, opens the panel over a lesson movie,
 * presses its buttons and steps time by hand. Feedback and the closing notice depend on that time,
 * so a test must advance it before reading them. Tests that hold a QPointer to something deleted
 * flush Qt's deferred deletes before looking at it.
 */
#include "tst_expertise.h"

#include "ClassroomFixture.h"
#include "ClassroomRoad.h"

#include "Global.h"
#include "comm/COMM_URL.h"
#include "comm/Comm.h"
#include "overlay/AnswerPanel.h"
#include "overlay/Button.h"
#include "overlay/Catalog.h"
#include "overlay/Expertise.h"
#include "overlay/MediaClass.h"
#include "overlay/topic/Components.h"
#include "templates/LessonAddress.h"

#include "support/FakeTransport.h"
#include "support/Fakes.h"

#include "engine/device/Storage.h"
#include "engine/display/TextField.h"
#include "engine/movie/MovieLoader.h"
#include "engine/movie/Timeline.h"
#include "engine/services/Services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QPointer>
#include <QTest>

using qxtest::FakeTransport;
using namespace overlay::topic;

namespace {

// Builds one element of a topicDatas array. A choice carries an object of lettered options as
// `content`, statements carry one string parted by "；". In `key`, "|qxanswer|" parts the blanks or
// statements and a single "|" parts the alternatives for one blank.
QJsonObject question(const QString &type, const QString &title, const QJsonValue &content, const QString &key,
                     const QString &parsing = {})
{
    return {{"type", type}, {"title", title}, {"content", content}, {"key", key}, {"parsing", parsing}};
}

// Page 0: a choice, an ordered pair of blanks, two statements and a second choice; page 1: one blank.
QString demoData()
{
    const QJsonObject abcd{{"A", "甲"}, {"B", "乙"}, {"C", "丙"}, {"D", "丁"}};
    // Element 0 is filler, since questions count from 1. In the pair's key each blank accepts a or
    // b, yet the accuracy rows expect "a,b" to be right and "a,a" wrong, so the blanks can't be
    // judged independently of each other.
    const QJsonArray page0{
        QJsonObject{{"never", "shown"}},
        question(Expertise::CHOICE, "看图选一选", abcd, "B", "解析：乙是对的。"),
        question(Expertise::FILL, "填一填", "", "a|b|qxanswer|b|a", "两空可以交换。"),
        question(Expertise::TRUE_FALSE, "判断", "天是蓝的；草是红的。", "T|qxanswer|F"),
        question(Expertise::CHOICE, "选择", QJsonObject{{"A", "一"}, {"B", "二"}, {"C", "三"}}, "C")};
    const QJsonArray page1{QJsonObject{}, question(Expertise::FILL, "再填一填", "", "x")};
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"topicDatas0", page0}, {"topicDatas1", page1}})
                                 .toJson(QJsonDocument::Compact));
}

// A file that can't be opened gives an empty array, so a missing lesson movie is not reported at
// this point.
QByteArray lessonBytes()
{
    QFile f(
        QDir(engine::services::Services::storage().installDir()).filePath("devserver/lessons/exercise.swf"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The panel over the demo lesson's loader, its data file answered with `data`.
struct Panel
{
    // Opens the panel and runs past its start. With nullopt as `data` the transport stays
    // unscripted; an empty `name` stands for a valid encoded lesson address.
    explicit Panel(const std::optional<FakeTransport::Answer> &data = FakeTransport::Answer::text(demoData()),
                   const QString &name = {})
    {
        // Must come before initData, because the data file is requested while the panel starts up.
        if (data)
            qxtest::fakeTransport().script(u"GetResource.aspx"_qs, *data);
        loader = f.loaderWith(lessonBytes());
        // The panel derives its data file from the loader's name, so the name has to be set before
        // initData as well.
        loader->setName(name.isEmpty() ? LessonAddress::encode(u"英语/练习/水果.swf"_qs) : name);
        panel = new Expertise;
        f.stage->overlay()->addChild(panel);
        panel->initData(loader);
        run(1.3);
    }
    // A panel that a test has already destroyed and flushed reads as null here, so destroy() is
    // not run twice. The body runs before the members go, which takes the panel down while the
    // fixture's stage still exists.
    ~Panel()
    {
        if (panel)
            panel->destroy();
    }
    void run(double seconds) { f.run(seconds); }
    // Emits the signal directly instead of tapping the stage, so it arrives even from a disabled
    // button. That lets tests check that the panel's own handlers ignore a press that has no use.
    void press(const char *button) { Q_EMIT panel->button(QString::fromLatin1(button))->triggered(); }
    // Answers the shown question and judges it.
    void judge(const QString &value)
    {
        // The value has the component's own form: "B、乙" for a choice, "b,a" for blanks, "对,错" for
        // statements. There must be a component, so this can't be used on a panel without data.
        panel->component()->setValue(value);
        press("fl_sureBtn");
    }
    QStringList notices() const { return f.overlay.noticeTexts(); }

    ClassroomFixture f;
    engine::movie::MovieLoader *loader = nullptr;
    QPointer<Expertise> panel;
};

} // namespace

// Only the first ".swf" is changed, wherever it stands in the path, and a path without one passes
// through as it is.
void TestExpertise::dataAddress_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("dataPath");
    QTest::newRow("round trip") << "lessons/exercise.swf"
                                << "lessons/exercise.txt";
    QTest::newRow("Chinese path") << "英语/三年级/练习/水果.swf"
                                  << "英语/三年级/练习/水果.txt";
    QTest::newRow("first extension only") << "a.swf/b.swf"
                                          << "a.txt/b.swf";
    QTest::newRow("no extension: the same file") << "lessons/exercise"
                                                 << "lessons/exercise";
}

void TestExpertise::dataAddress()
{
    QFETCH(QString, path);
    QFETCH(QString, dataPath);
    const QString lesson = LessonAddress::encode(path, u"http://api.test/"_qs);
    const std::optional<QString> data = Expertise::dataAddress(lesson);
    QVERIFY(data);
    QVERIFY(data->startsWith(u"http://api.test/GetResource.aspx?value="_qs));
    QCOMPARE(LessonAddress::readPath(*data), dataPath);
    // A name that is no lesson address finds no data file.
    QVERIFY(!Expertise::dataAddress(u"http://api.test/lessons/exercise.swf"_qs));
    // Having value= is not enough: text that doesn't decode to a path must give no address either.
    QVERIFY(!Expertise::dataAddress(u"http://api.test/GetResource.aspx?value=***"_qs));
}

// Every row is shown as question 3. A title of two or three characters is a label and gets "、"
// after it. A longer one gets "3、" in front unless it brings its own number, as "2. " does; a
// leading 0 doesn't count as one. True/false adds its statement after the label.
void TestExpertise::titles_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shown");
    QTest::newRow("short title") << Expertise::CHOICE << "选择"
                                 << "选择、";
    QTest::newRow("three characters") << Expertise::FILL << "填一填"
                                      << "填一填、";
    QTest::newRow("longer: numbered") << Expertise::CHOICE << "看图选一选"
                                      << "3、看图选一选";
    QTest::newRow("digit-led: alone") << Expertise::FILL << "2. 一共有几个？"
                                      << "2. 一共有几个？";
    QTest::newRow("led by 0: numbered") << Expertise::FILL << "0 的读法"
                                        << "3、0 的读法";
    QTest::newRow("led by a letter: numbered") << Expertise::CHOICE << "A 或 B？"
                                               << "3、A 或 B？";
    QTest::newRow("true/false: title and statement") << Expertise::TRUE_FALSE << "判断"
                                                     << "判断、天是蓝的。";
}

void TestExpertise::titles()
{
    QFETCH(QString, type);
    QFETCH(QString, title);
    QFETCH(QString, shown);
    QCOMPARE(Expertise::titleText(question(type, title, u"天是蓝的。"_qs, "x"), 3), shown);
}

// The separator "|qxanswer|" becomes a comma while the "|" between alternatives stays, so
// "a|b|qxanswer|c" reads "a|b,c". "解析：" is added where the explanation lacks it, never doubled,
// and stands even when there is no explanation.
void TestExpertise::answerTexts_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("parsing");
    QTest::addColumn<QString>("text");
    QTest::newRow("parts as commas") << "a|b|qxanswer|c"
                                     << "解析：因为。"
                                     << "答案：a|b,c 解析：因为。";
    QTest::newRow("explanation without its word") << "B"
                                                  << "因为。"
                                                  << "答案：B 解析：因为。";
    QTest::newRow("no explanation") << "T|qxanswer|F"
                                    << ""
                                    << "答案：T,F 解析：";
}

void TestExpertise::answerTexts()
{
    QFETCH(QString, key);
    QFETCH(QString, parsing);
    QFETCH(QString, text);
    QCOMPARE(Expertise::answerText(question(Expertise::FILL, "题", "", key, parsing)), text);
}

// Walks through page 0, then turns to page 1. Pages count from 0 but questions and movie frames
// from 1, so page 1 opens on question 1 and frame 2.
void TestExpertise::pagesAndQuestions()
{
    Panel p;
    QVERIFY(p.panel->hasData());
    QCOMPARE(p.panel->lastPage(), 1);
    QCOMPARE(p.panel->questions().size(), 5); // element 0 and four questions
    QCOMPARE(p.panel->question(), 1);
    QCOMPARE(p.panel->title()->text(), u"1、看图选一选"_qs); // question 1, never element 0
    auto *choice = qobject_cast<EChoice *>(p.panel->component());
    QVERIFY(choice);
    QCOMPARE(choice->type, u"4"_qs);
    QCOMPARE(choice->answer, u"B"_qs);
    QCOMPARE(choice->scale(), Expertise::COMPONENT_SCALE);
    QVERIFY(choice->y() > p.panel->title()->y() + p.panel->title()->height());
    QVERIFY(!p.panel->button("fl_leftBtn")->enabled());
    QVERIFY(p.panel->button("fl_rightBtn")->enabled());
    QVERIFY(!p.panel->button("fl_tleftBtn")->enabled());
    QCOMPARE(p.panel->pageMovie()->currentFrame(), 1);
    // The page is 100 wider than its window, which is the room the drag below may use.
    QCOMPARE(p.panel->pageMovie()->width(), p.panel->window().width() + 100);

    p.press("fl_trightBtn");
    QVERIFY(qobject_cast<ECompletion *>(p.panel->component()));
    QCOMPARE(p.panel->title()->text(), u"填一填、"_qs);
    p.press("fl_trightBtn");
    QVERIFY(qobject_cast<ETfng *>(p.panel->component()));
    QCOMPARE(p.panel->title()->text(), u"判断、天是蓝的；草是红的。"_qs);
    p.press("fl_trightBtn");
    QVERIFY(!p.panel->button("fl_trightBtn")->enabled());
    p.press("fl_trightBtn"); // at the last question: nothing
    QCOMPARE(p.panel->question(), 4);

    p.press("fl_rightBtn");
    QCOMPARE(p.panel->page(), 1);
    QCOMPARE(p.panel->question(), 1);
    QCOMPARE(p.panel->pageMovie()->currentFrame(), 2);
    QVERIFY(!p.panel->button("fl_rightBtn")->enabled());
    QVERIFY(p.panel->button("fl_leftBtn")->enabled());
    // The page drags within its overhang only.
    p.f.stage->drag(p.f.stage->centreOf(p.panel->contentBox()), QPointF(-600, -600));
    // A drag of 600 goes far beyond the overhang, so the left edge has to stop between w.x() - 100
    // and w.x(); the extra 0.001 allows for rounding.
    const QRectF w = p.panel->window();
    QVERIFY(p.panel->contentBox()->x() <= w.x() && p.panel->contentBox()->x() >= w.x() - 100.001);
    QVERIFY(p.panel->contentBox()->y() <= w.y());
}

// A judged answer is kept by page and question and put back, locked, when its question is shown
// again. Returning to page 0 lands on question 1, so both held answers are met again on the way
// forward.
void TestExpertise::heldAnswersStayLocked()
{
    Panel p;
    p.judge(u"B、乙"_qs);
    QCOMPARE(p.panel->heldAnswer(0, 1), u"B、乙"_qs);
    p.press("fl_trightBtn");
    p.judge(u"b,a"_qs);
    QCOMPARE(p.panel->heldAnswer(0, 2), u"b|a"_qs); // commas held as "|"
    p.press("fl_rightBtn");
    p.press("fl_leftBtn");
    QCOMPARE(p.panel->question(), 1);
    QVERIFY(p.panel->component()->disabled());
    QCOMPARE(p.panel->component()->value(), u"B、乙"_qs);
    QVERIFY(!p.panel->button("fl_sureBtn")->enabled());
    p.press("fl_sureBtn"); // judged once only
    p.press("fl_trightBtn");
    // Held as "b|a", but given back with the comma that the component uses.
    QCOMPARE(p.panel->component()->value(), u"b,a"_qs);
    QVERIFY(p.panel->component()->disabled());
}

// Each of the four questions is worth 25 percent. In the mixed rows "a,a" and "对,对" are wrong;
// with B and C right that leaves 2 of 4, or 50%.
void TestExpertise::accuracy_data()
{
    QTest::addColumn<bool>("leaveBetween");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("percent");
    const QStringList allRight{u"B、乙"_qs, u"a,b"_qs, u"对,错"_qs, u"C、三"_qs};
    QTest::newRow("four of four") << false << allRight << "100%";
    // Judged questions stay locked: the right ones of an earlier showing still count.
    QTest::newRow("four of four over two showings") << true << allRight << "100%";
    QTest::newRow("two of four") << true << QStringList{u"B、乙"_qs, u"a,a"_qs, u"对,对"_qs, u"C、三"_qs}
                                 << "50%";
    QTest::newRow("one of four") << false << QStringList{u"A、甲"_qs, u"a,a"_qs, u"对,对"_qs, u"C、三"_qs}
                                 << "25%";
}

void TestExpertise::accuracy()
{
    QFETCH(bool, leaveBetween);
    QFETCH(QStringList, answers);
    QFETCH(QString, percent);
    Panel p;
    for (int i = 0; i < answers.size(); ++i) {
        // Question 3 is on show at this point. Turning the page and back shows question 1 again,
        // so two steps forward are needed to reach question 3, with the first two answers already
        // held.
        if (i == 2 && leaveBetween) {
            p.press("fl_rightBtn");
            p.press("fl_leftBtn");
            p.press("fl_trightBtn");
            p.press("fl_trightBtn");
        }
        p.judge(answers.at(i));
        // Outlasts the one-second feedback; the notice after the last question comes only when
        // that is over.
        p.run(1.1);
        if (i + 1 < answers.size())
            p.press("fl_trightBtn");
    }
    QCOMPARE(p.notices(), QStringList{u"恭喜你！题目练习已完成，本次练习正确率为："_qs + percent});
    QCOMPARE(p.f.overlay.notices.constLast().blurTarget.data(), p.panel.data());
}

// A choice can't be judged without a pick. Blanks and statements can be judged untouched, and then
// count as wrong.
void TestExpertise::unansweredTest_data()
{
    QTest::addColumn<int>("question");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("choice without a pick") << 1 << false;
    QTest::newRow("two empty blanks") << 2 << true;
    QTest::newRow("two open statements") << 3 << true;
}

void TestExpertise::unansweredTest()
{
    QFETCH(int, question);
    QFETCH(bool, accepted);
    Panel p;
    for (int i = 1; i < question; ++i)
        p.press("fl_trightBtn");
    p.press("fl_sureBtn");
    QCOMPARE(p.notices().isEmpty(), accepted);
    // A refused press holds nothing, so the question stays open.
    QCOMPARE(p.panel->heldAnswer(0, question).has_value(), accepted);
    if (!accepted) {
        QCOMPARE(p.notices(), QStringList{u"请作答！"_qs});
        return;
    }
    QVERIFY(p.panel->component()->disabled());
    QVERIFY(p.panel->part("fl_wrongMc")->visible());
    p.run(1.1);
    QVERIFY(!p.panel->part("fl_wrongMc")->visible());
}

// What happens when the feedback second ends must follow the question that was judged, not the one
// on show by then. Judging 3 and moving to 4 brings no notice; judging 4 and moving back to 3
// still does.
void TestExpertise::feedbackBelongsToItsQuestion()
{
    Panel p;
    p.press("fl_trightBtn");
    p.press("fl_trightBtn");
    p.judge(u"对,错"_qs); // question 3, not the last
    QVERIFY(p.panel->part("fl_rightMc")->visible());
    p.press("fl_trightBtn"); // the last question is shown within the second
    p.run(1.1);
    QVERIFY(p.notices().isEmpty());
    p.judge(u"C、三"_qs);   // the last
    p.press("fl_tleftBtn"); // moved away within the second
    p.run(1.1);
    QCOMPARE(p.notices().size(), 1);
    QVERIFY(p.notices().at(0).startsWith(u"恭喜你！"_qs));
}

// The answer opens only for a judged question; before that the button brings the same notice as a
// choice without a pick.
void TestExpertise::answerPopup()
{
    Panel p;
    p.press("fl_answerBtn");
    QCOMPARE(p.notices(), QStringList{u"请作答！"_qs});
    QVERIFY(!p.panel->answerPanel());
    p.judge(u"A、甲"_qs);
    p.press("fl_answerBtn");
    QPointer<AnswerPanel> popup = p.panel->answerPanel();
    QVERIFY(popup);
    QCOMPARE(popup->text(), u"答案：B 解析：乙是对的。"_qs);
    QCOMPARE(popup->parentSprite(), p.panel->parentSprite());
    // The popup is the panel's sibling at a higher index, so it is drawn over the panel.
    QVERIFY(popup->parentSprite()->getChildIndex(popup) > popup->parentSprite()->getChildIndex(p.panel));
    QVERIFY(p.panel->filter()); // blurred
    p.run(1.3);
    Q_EMIT popup->sureButton()->triggered();
    // The popup is deleted through the event queue, so without this flush the QPointer could still
    // be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!popup);
    QVERIFY(!p.panel->filter());
}

void TestExpertise::noDataFile_data()
{
    QTest::addColumn<int>("answer"); // 0: the file is missing, 1: not an object, 2: no value= in the name
    QTest::newRow("missing file") << 0;
    QTest::newRow("not a JSON object") << 1;
    QTest::newRow("name without value=") << 2;
}

// In all three cases the panel opens without questions. Its page, question and judging buttons do
// nothing, the answer button asks for an answer, and closing still works.
void TestExpertise::noDataFile()
{
    QFETCH(int, answer);
    // Case 2 scripts the 404 too, but nothing fetches it: a name without value= yields no data
    // address, so no request is sent.
    const FakeTransport::Answer data =
        answer == 1 ? FakeTransport::Answer::text(u"[1, 2]"_qs) : FakeTransport::Answer::failure(404);
    Panel p(data, answer == 2 ? u"swf/lessons/exercise.swf"_qs : QString());
    QCOMPARE(qxtest::fakeTransport().sent().size(), answer == 2 ? 0 : 1);
    QVERIFY(!p.panel->hasData());
    QVERIFY(!p.panel->component());
    QVERIFY(!p.panel->button("fl_rightBtn")->enabled());
    p.press("fl_rightBtn");
    p.press("fl_sureBtn");
    p.press("fl_trightBtn");
    QVERIFY(p.notices().isEmpty());
    p.press("fl_answerBtn");
    QCOMPARE(p.notices(), QStringList{u"请作答！"_qs});
    bool heard = false;
    p.panel->addEventListener(u"close"_qs, [&](engine::display::Event &) { heard = true; });
    p.press("fl_closeBtn");
    QVERIFY(heard);
}

// Destroys the panel within the feedback second of a judged answer. Any timer or tween left alive
// would then fire during the two seconds that follow.
void TestExpertise::nothingRunsAfterDestroy()
{
    Panel p;
    p.judge(u"C、丙"_qs);
    QPointer<engine::movie::Timeline> page = p.panel->pageMovie();
    p.panel->destroy();
    p.run(2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!p.panel);
    QVERIFY(!page); // the loader's page movie went with the unload
    QVERIFY(p.notices().isEmpty());
    QCOMPARE(p.f.stage->overlay()->numChildren(), 0);
}

// Works through all three pages of the served exercise lesson, from raising the panel to closing
// it, with taps on the stage in place of emitted signals.
void TestExpertise::answeredPageByPageThroughThePlayer()
{
    ClassroomRoad r;
    r.signIn();
    r.enter();
    // Nothing in the catalogue opens the panel: the classroom hears it raised with a loaded lesson.
    QPointer<engine::movie::MovieLoader> loader;
    RequestCallbacks cb;
    // The loader arrives as a QObject inside the variant and some time after the call, hence the
    // cast and the wait below.
    cb.onSucc = [&](const QVariant &v) {
        loader = qobject_cast<engine::movie::MovieLoader *>(v.value<QObject *>());
    };
    Comm::server_comm(COMM_URL::GET_MOVIE, cb,
                      {QJsonObject{{"type", "GetMovie"}, {"path", "lessons/exercise.swf"}}}, true);
    QVERIFY(r.f.waitFor([&] { return bool(loader); }, 0.02));
    QVERIFY(loader && loader->content());
    r.player->closePanel(r.catalog());
    r.catalog()->dispatchEventWith(MediaClass::SHOWEXPERTISE, QVariant::fromValue<QObject *>(loader.data()));
    QPointer<Expertise> panel = r.player->expertise();
    QVERIFY(panel);
    QVERIFY(!r.player->exitButton()->assets()->visible());
    QVERIFY(!r.player->menu()->visible());
    QVERIFY(r.f.waitFor([&] { return panel->hasData(); }, 0.02));
    r.f.stage->advance(1.3);
    QCOMPARE(panel->lastPage(), 2);

    auto tapChoice = [&](int option) {
        auto *choice = qobject_cast<EChoice *>(panel->component());
        QVERIFY(choice);
        r.tapArt(choice->radioArr().at(0).at(option)->btn());
    };
    // Steps past the feedback second, so after a page's last question the notice is already up
    // when this returns.
    auto sure = [&] {
        r.tapButton(panel->button("fl_sureBtn"));
        r.f.stage->advance(1.1);
    };
    auto next = [&](const char *button) { r.tapButton(panel->button(QString::fromLatin1(button))); };
    auto fill = [&](const QStringList &texts) {
        auto *c = qobject_cast<ECompletion *>(panel->component());
        QVERIFY(c);
        for (int i = 0; i < texts.size(); ++i)
            c->blanks().at(i)->setText(texts.at(i));
    };
    // The first tap on a statement marks it true and the second false, so `taps` chooses the
    // answer: 1 for 对, 2 for 错.
    auto toggle = [&](int statement, int taps) {
        auto *c = qobject_cast<ETfng *>(panel->component());
        QVERIFY(c);
        for (int i = 0; i < taps; ++i)
            r.tapArt(c->toggles().at(statement));
    };
    const QString done = u"恭喜你！题目练习已完成，本次练习正确率为："_qs;

    // Page 1: apple, the pair in either order, two statements.
    tapChoice(1);
    QCOMPARE(panel->component()->value(), u"B、apple"_qs); // the option's html read plain
    sure();
    next("fl_trightBtn");
    fill({u"banana"_qs, u"apple"_qs});
    sure();
    next("fl_trightBtn");
    toggle(0, 1); // true
    toggle(1, 2); // false
    QCOMPARE(panel->component()->value(), u"对,错"_qs);
    sure();
    QCOMPARE(r.f.overlay.noticeTexts().constLast(), done + u"100%"_qs);
    r.f.overlay.pressSure();

    // Page 2: a short title, a digit-led one, html in a title; one answer wrong.
    next("fl_rightBtn");
    QCOMPARE(panel->pageMovie()->currentFrame(), 2);
    QCOMPARE(panel->title()->text(), u"选择、"_qs);
    tapChoice(0);
    sure();
    next("fl_trightBtn");
    QCOMPARE(panel->title()->text(), u"2. 树上一共有____个桃子。"_qs);
    fill({u"五"_qs});
    sure();
    next("fl_trightBtn");
    QCOMPARE(panel->title()->text(), u"看图判断、梨比桃子多。"_qs);
    toggle(0, 1); // true: wrong
    sure();
    // Two right of three is 66.7 percent, shown rounded. The count belongs to the page: page 3
    // still ends at 100% after this miss.
    QCOMPARE(r.f.overlay.noticeTexts().constLast(), done + u"67%"_qs);
    r.f.overlay.pressSure();
    r.tapButton(panel->button("fl_answerBtn"));
    QVERIFY(panel->answerPanel());
    QCOMPARE(panel->answerPanel()->text(), u"答案：F 解析：梨有 3 个，桃子有 5 个，梨比桃子少。"_qs);
    r.f.stage->advance(1.3);
    r.tapButton(panel->answerPanel()->sureButton());
    QVERIFY(!panel->answerPanel());

    // Page 3, then close: the classroom's buttons, its bar and the catalogue come back.
    next("fl_rightBtn");
    tapChoice(0);
    sure();
    next("fl_trightBtn");
    fill({u"grapes"_qs});
    sure();
    QCOMPARE(r.f.overlay.noticeTexts().constLast(), done + u"100%"_qs);
    r.f.overlay.pressSure();
    r.tapButton(panel->button("fl_closeBtn"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!panel);
    QVERIFY(r.player->exitButton()->assets()->visible());
    QVERIFY(r.player->menu()->visible());
    // The catalogue was closed before the panel came up, yet closing the panel puts it back on the
    // player.
    QCOMPARE(r.catalog()->parentSprite(), r.player.data());
}
