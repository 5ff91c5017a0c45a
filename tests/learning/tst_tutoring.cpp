#include "LearningFixture.h"

#include "DevServer.h"
#include "Global.h"
#include "MEvent/IntellChapter.h"
#include "MEvent/Mode.h"
#include "comp/IntellTutoring.h"
#include "comp/PictureSlot.h"
#include "display/topic/Component.h"

#include "support/FakeSoundSystem.h"
#include "support/Fakes.h"
#include "support/app/Pupil.h"

#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/net/ServerSettings.h"

#include <QTest>

using engine::display::Sprite;
using engine::display::TextField;

namespace {

// Sections of the demo bank, their questions in bank order (the fixture's shuffle keeps it).
const IntellChapter kClock{"math", "math-c1", "math-c1-s1", "第一单元 时、分、秒"}; // choose, fill, tfng
const IntellChapter kTimes{"math", "math-c1", "math-c1-s2",
                           "第一单元 时、分、秒"}; // fill, pdchoose, withdrawn
const IntellChapter kHundreds{"math", "math-c2", "math-c2-s2",
                              "第二单元 万以内的加法和减法（一）"}; // fill, tfng, fhchoose

QString textOf(const Sprite *in, const QString &name)
{
    auto *t = in ? qobject_cast<TextField *>(in->getChildByName(name)) : nullptr;
    return t ? t->text() : QStringLiteral("<none>");
}

} // namespace

// Intelligent tutoring on the real screen, the coach pack and the stand-in: its requests, the gates
// of its buttons, the bookkeeping of each submit, the timed steps on the manual clock, the key
// popup, the statistics, the save and the ways out.
class TestTutoring : public QObject
{
    Q_OBJECT

    std::unique_ptr<LearningFixture> m_f;

    // The result of the picture wait is dropped here, so a question that did not load shows up in
    // the caller's own checks.
    IntellTutoring *enter(const IntellChapter &chapter)
    {
        m_f->enter(Mode::INTELLTUTORING, QVariant::fromValue(chapter));
        IntellTutoring *t = m_f->screen<IntellTutoring>();
        if (t)
            waitForPicture(t);
        return t;
    }
    // The requests must settle first: before the reply there may be no record, and the second
    // condition would then hold at once. A missing record counts as ready because a chapter
    // without questions would otherwise wait for a picture that cannot come.
    bool waitForPicture(IntellTutoring *t)
    {
        return m_f->waitIdle() && LearningFixture::waitFor(
                                      [&] { return !t->record() || t->questionPanel()->numChildren() > 0; });
    }
    // Looks the screen up on each call and dereferences it unchecked, so it may be used only while
    // the tutoring screen is the current one.
    Sprite *skin() const { return m_f->screen<IntellTutoring>()->skin(); }
    bool tapSkin(const QString &name) { return m_f->tapButton(skin(), name); }

    // Opens the answering popup, answers its component right or wrong and submits.
    bool answer(IntellTutoring *t, bool right)
    {
        if (!tapSkin("answerBtn"))
            return false;
        // The extra 0.1 s carries the clock past the end of the popup's opening before its
        // component is used.
        m_f->advance(IntellTutoring::POPUP_SECONDS + 0.1);
        qxtest::Pupil pupil(m_f->stage);
        if (!t->component() || !pupil.answer(t->component(), t->record()->key, right))
            return false;
        // True means that the submit button was tapped, not that the answer was right; callers
        // read the outcome from the run.
        return m_f->tapButton(t->answerPopup(), "submitBtn");
    }
    // After a submit, the automatic step to the next question and its record.
    void stepOn(IntellTutoring *t)
    {
        // Meant to follow a submit at once, since the delay is counted from there. The added 0.05
        // s makes sure the step is due.
        m_f->advance(IntellTutoring::NEXT_AFTER_SUBMIT + 0.05);
        waitForPicture(t);
    }

private slots:
    void init()
    {
        // Qt Test skips the test body when a check in init fails, so the tests can take a started
        // fixture with a window for granted.
        m_f = std::make_unique<LearningFixture>();
        m_f->start();
        QVERIFY(m_f->showWindow());
    }
    // Qt Test calls this after a failed test too, so the old fixture is gone before the next one
    // is built.
    void cleanup() { m_f.reset(); }

    void asksForTheChapterAndShowsTheFirstQuestion()
    {
        // Nothing is asked before the opening tween has ended.
        m_f->switchTo(Mode::INTELLTUTORING, QVariant::fromValue(kClock));
        // enter() is not used here because it returns only after waiting for the first question,
        // too late to see that nothing was asked during the tween.
        IntellTutoring *t = m_f->screen<IntellTutoring>();
        QVERIFY(t);
        QCOMPARE(t->obj, std::optional<IntellChapter>(kClock));
        m_f->advance(0.5);
        QCOMPARE(m_f->countOf("Qxq"), 0);
        // This brings the clock to 1.1 s in all, past the end of the tween, and the chapter
        // request may go out.
        m_f->advance(0.6);
        QVERIFY(m_f->waitIdle());
        QVERIFY(waitForPicture(t));

        const QJsonObject qxq = m_f->lastRecordOf("Qxq");
        QCOMPARE(qxq.value("subjectName").toString(), QStringLiteral("数学"));
        QCOMPARE(qxq.value("chapterUid").toString(), kClock.chapterID);
        QCOMPARE(qxq.value("quarterUid").toString(), kClock.quarterID);
        QCOMPARE(qxq.value("chapterName").toString(), kClock.chapterName);
        QCOMPARE(qxq.value("pk_student").toString(), QStringLiteral("5a000000-0000-4000-8000-000000000001"));
        QCOMPARE(qxq.value("versionID").toString(), Global::userinfo->value("Mathematics").toString());
        QVERIFY(!qxq.value("versionName").toString().isEmpty());

        // The chapter's reply supplies all three ids, but records are fetched one at a time: the
        // last GetQuestions names the first id alone.
        QCOMPARE(t->run().ids(), (QStringList{"q-m1-1-1", "q-m1-1-2", "q-m1-1-3"}));
        const QJsonObject get = m_f->lastRecordOf("GetQuestions");
        QCOMPARE(get.value("questionsID").toString(), QStringLiteral("q-m1-1-1"));
        QCOMPARE(get.value("subjectID").toString(), QStringLiteral("math"));
        QCOMPARE(textOf(skin(), "totalTxt"), QStringLiteral("总题数：3"));
        QCOMPARE(textOf(skin(), "totalScoreTxt"), QStringLiteral("总积分：320"));
        // Titles count from 1 while the run's position counts from 0.
        QCOMPARE(textOf(skin(), "titleTxt"), QStringLiteral("题目：1"));
        QCOMPARE(textOf(skin(), "scoreTxt"), QStringLiteral("分数：3"));
        auto *picture = qobject_cast<engine::display::Image *>(t->questionPanel()->getChildAt(0));
        QVERIFY(picture);
        QCOMPARE(picture->scaleX(), IntellTutoring::PICTURE_SCALE);
        QVERIFY(picture->smoothing());
        QVERIFY(m_f->overlay->notices.isEmpty());
    }

    void buttonsAreGatedByPosition()
    {
        IntellTutoring *t = enter(kClock);
        QVERIFY(t);
        QVERIFY(!m_f->button(skin(), "prevBtn")->enabled());
        // Next stays enabled without an answer; the refusal comes as a notice when it is tapped.
        QVERIFY(m_f->button(skin(), "nextBtn")->enabled());
        // Next and key need an answer held for the question shown.
        QVERIFY(tapSkin("nextBtn"));
        QCOMPARE(m_f->lastNotice(), IntellTutoring::ANSWER_FIRST);
        m_f->sure();
        QVERIFY(tapSkin("keyBtn"));
        QCOMPARE(m_f->lastNotice(), IntellTutoring::ANSWER_FIRST);
        m_f->sure();
        // The one request is the first question's own, so the refused taps fetched nothing.
        QCOMPARE(m_f->countOf("GetQuestions"), 1);

        // Answered, next moves on; the last position has next off and prev on.
        QVERIFY(answer(t, true));
        // Tapped without advancing the clock after the submit, so it is the button that moves the
        // position from 0 to 1.
        QVERIFY(tapSkin("nextBtn"));
        QVERIFY(waitForPicture(t));
        QCOMPARE(t->run().position, 1);
        QVERIFY(m_f->button(skin(), "prevBtn")->enabled());
        QVERIFY(answer(t, false));
        QVERIFY(tapSkin("nextBtn"));
        QVERIFY(waitForPicture(t));
        QCOMPARE(t->run().position, 2);
        // The section has three questions, so position 2 is the last.
        QVERIFY(!m_f->button(skin(), "nextBtn")->enabled());
        QVERIFY(m_f->button(skin(), "prevBtn")->enabled());
        // Prev needs nothing; the answered question comes back locked, its key at hand.
        QVERIFY(tapSkin("prevBtn"));
        QVERIFY(waitForPicture(t));
        QCOMPARE(t->run().position, 1);
        QVERIFY(tapSkin("answerBtn"));
        m_f->advance(0.6);
        QVERIFY(t->component()->disabled());
        // This question was answered wrong, so the component has to show the pupil's own value and
        // not the key.
        QCOMPARE(t->component()->value(), t->run().heldAt(1)->value);
        QVERIFY(!m_f->button(t->answerPopup(), "submitBtn")->enabled());
        QVERIFY(m_f->tapButton(t->answerPopup(), "closeBtn"));
        QVERIFY(!t->isAnswerPopupOpen());
        QVERIFY(tapSkin("keyBtn"));
        QVERIFY(t->keyPopup());
    }

    void beforeTheFirstRecordAnswerAndPrevDoNothing()
    {
        // The record is held back: the screen has its ids but no question yet.
        const int hold =
            m_f->server->holdAnswer({devserver::Server::Api, "GetExercises.aspx", "GetQuestions"});
        // The hold has to be set before the switch, because the first record is requested as soon
        // as the ids are in, without any tap.
        m_f->switchTo(Mode::INTELLTUTORING, QVariant::fromValue(kClock));
        m_f->advance(1.0 / 60);
        m_f->advance(Global::TS_GAP + 0.05);
        // Once the server holds the request, the ids have arrived and the record has not, which is
        // the state under test.
        QVERIFY(LearningFixture::waitFor([&] { return m_f->server->isHolding(hold); }));
        IntellTutoring *t = m_f->screen<IntellTutoring>();
        // The loading overlay keeps the GPU layer from taking touches; the gates hold without it too.
        m_f->stage.stage()->setInputEnabled(engine::display::Stage::Layer::Gpu, true);
        QVERIFY(tapSkin("answerBtn"));
        QVERIFY(!t->isAnswerPopupOpen());
        QVERIFY(m_f->tap(m_f->button(skin(), "prevBtn")));
        // Still the single held request: neither tap sent another one.
        QCOMPARE(m_f->countOf("GetQuestions"), 1);
        QVERIFY(m_f->server->release(hold));
        QVERIFY(waitForPicture(t));
        QVERIFY(t->record());
    }

    void submitBookkeeping()
    {
        IntellTutoring *t = enter(kClock);
        // Cleared so that the last sound played can only come from the submits below.
        qxtest::fakeSound().clearPlayed();
        // A wrong answer: counted, nothing earned.
        QVERIFY(answer(t, false));
        QCOMPARE(t->run().answered, 1);
        QCOMPARE(t->run().right, 0);
        QVERIFY(!t->run().heldAt(0)->isRight);
        QVERIFY(!t->isAnswerPopupOpen());
        QCOMPARE(t->feedback()->name(), QStringLiteral("img_wrongbg"));
        QCOMPARE(qxtest::fakeSound().played().last().source.section('/', -1), QStringLiteral("486.mp3"));
        QCOMPARE(Global::userinfo->value("integral").toVariant().toInt(), 320);
        // The picture grows at the skin's middle and goes after 0.8 s.
        QCOMPARE(t->feedback()->x(), 960.0);
        QCOMPARE(t->feedback()->y(), 480.0);
        m_f->advance(IntellTutoring::FEEDBACK_SECONDS + 0.05);
        // Both endings are accepted: the screen has let go of the picture, or still hands out one
        // that is already disposed.
        QVERIFY(!t->feedback() || t->feedback()->isDisposed());

        stepOn(t);
        QCOMPARE(t->run().position, 1);
        QVERIFY(answer(t, true)); // the fill-in, 2 points
        QCOMPARE(t->run().answered, 2);
        QCOMPARE(t->run().right, 1);
        QCOMPARE(t->run().earned, 2);
        // Only the second answer earned anything: 320 points at the start plus 2 gives 322, while
        // answered is 2 and right is 1.
        QCOMPARE(t->total(), 322);
        QCOMPARE(t->run().heldAt(1)->value, QStringLiteral("60"));
        QVERIFY(t->run().heldAt(1)->isRight);
        // The pupil's points grow at once, before anything is saved.
        QCOMPARE(Global::userinfo->value("integral").toString(), QStringLiteral("322"));
        QCOMPARE(textOf(skin(), "totalScoreTxt"), QStringLiteral("总积分：322"));
        QCOMPARE(t->feedback()->name(), QStringLiteral("img_rightbg"));
        QCOMPARE(qxtest::fakeSound().played().last().source.section('/', -1), QStringLiteral("5718.mp3"));
        // Submits stay local to the run; the save is sent later, from the statistics notice.
        QCOMPARE(m_f->countOf("AddQuestionsResult"), 0);
    }

    void manualNextDuringTheWaitThenPleaseAnswer()
    {
        IntellTutoring *t = enter(kClock);
        QVERIFY(answer(t, true));
        // Half a second is less than the wait after a submit, so the automatic step is still
        // pending when next is tapped.
        m_f->advance(0.5);
        // Moved on by hand before the step: the step finds the new question unanswered.
        QVERIFY(tapSkin("nextBtn"));
        QVERIFY(waitForPicture(t));
        QCOMPARE(t->run().position, 1);
        // Emptied so that the notice found below must come from the delayed step.
        m_f->overlay->notices.clear();
        m_f->advance(IntellTutoring::NEXT_AFTER_SUBMIT);
        QCOMPARE(m_f->lastNotice(), IntellTutoring::ANSWER_FIRST);
        QCOMPARE(t->run().position, 1);
        // One request for the first question and one for the move by hand; the late step added
        // none.
        QCOMPARE(m_f->countOf("GetQuestions"), 2);
    }

    void theLastSubmitShowsTheStatistics()
    {
        IntellTutoring *t = enter(kHundreds);
        QVERIFY(answer(t, true)); // fill-in, 2
        stepOn(t);
        QVERIFY(answer(t, true)); // true/false, 3
        stepOn(t);
        QVERIFY(answer(t, false)); // operators, 2
        // Checks both sides of the delay: 0.1 s before it nothing shows, and the next 0.2 s ends
        // 0.1 s after it.
        m_f->advance(IntellTutoring::STATISTICS_AFTER_LAST - 0.1);
        QVERIFY(m_f->overlay->notices.isEmpty());
        m_f->advance(0.2);
        // The figures follow from the three answers: 2 + 3 + 0 gives 5 points, and 2 right of 3
        // gives 66.7%. The comparison stops before the seconds, which depend on the run.
        const QString statistics = m_f->lastNotice();
        QVERIFY2(statistics.startsWith(QStringLiteral(
                     "练习结果\n获得积分：5\n答题总数：3\n答对题数：2\n正确率：66.7%\n答题用时：00:00:")),
                 qPrintable(statistics));
        // Before a save has failed, the statistics offer no way to leave unsaved.
        QVERIFY(!m_f->notice()->closeButtonShown);
        QCOMPARE(m_f->countOf("GetQuestions"), 3); // no step after the last
        // Sure saves the run; 606 shows the saved notice, whose sure leads to the menu.
        m_f->sure();
        QVERIFY(m_f->waitIdle());
        const QJsonObject save = m_f->lastRecordOf("AddQuestionsResult");
        QCOMPARE(save.value("integral").toString(), QStringLiteral("5"));
        QCOMPARE(save.value("CardNO").toString(), QStringLiteral("10001"));
        QCOMPARE(save.value("subjectID").toString(), QStringLiteral("math"));
        // The mark stands between entries, so three saved questions contain it twice.
        QCOMPARE(save.value("questions").toString().count("($^*)"), 2);
        QCOMPARE(m_f->lastNotice(), IntellTutoring::SAVED);
        QVERIFY(!m_f->notice()->closeButtonShown);
        // A successful save empties the run; after a failed one the answers are kept, as backFlow
        // checks.
        QCOMPARE(t->run().answered, 0);
        m_f->sure();
        QCOMPARE(Global::currModel, Mode::MENU);
    }

    void backFlow_data()
    {
        QTest::addColumn<int>("answers");
        QTest::addColumn<int>("saveFailure"); // 0: saved; 404, or -1 for an unreachable server
        // Each row answers fewer than the section's three questions, so the statistics come from
        // the back button and not from a last submit.
        QTest::newRow("nothing answered") << 0 << 0;
        QTest::newRow("saved") << 2 << 0;
        QTest::newRow("404, then sent again") << 2 << 404;
        QTest::newRow("unreachable, then sent again") << 1 << -1;
    }
    void backFlow()
    {
        QFETCH(int, answers);
        QFETCH(int, saveFailure);
        IntellTutoring *t = enter(kClock);
        for (int i = 0; i < answers; ++i) {
            QVERIFY(answer(t, true));
            // The step is left out after the final answer so that it is still waiting when back is
            // tapped.
            if (i + 1 < answers)
                stepOn(t);
        }
        QVERIFY(tapSkin("backBtn"));
        QCOMPARE(m_f->lastNotice(), IntellTutoring::LEAVE_QUESTION);
        QVERIFY(m_f->notice()->closeButtonShown);
        // With nothing answered there is nothing to save: sure leads straight to the menu, without
        // statistics or a request.
        if (answers == 0) {
            m_f->sure();
            QCOMPARE(Global::currModel, Mode::MENU);
            QCOMPARE(m_f->countOf("AddQuestionsResult"), 0);
            return;
        }
        m_f->sure();
        m_f->advance(IntellTutoring::STATISTICS_AFTER_BACK + 0.05);
        QVERIFY(m_f->lastNotice().contains(QStringLiteral("答题总数：%1").arg(answers)));
        QVERIFY(!m_f->notice()->closeButtonShown);
        // The waiting step after the last submit is gone: it would abandon the save.
        m_f->advance(IntellTutoring::NEXT_AFTER_SUBMIT);
        // One record was fetched for each question reached. With two answers that makes 2; a step
        // still alive would have made it 3.
        QCOMPARE(m_f->countOf("GetQuestions"), answers);

        const devserver::RequestMatch save{devserver::Server::Api, "GetExercises.aspx", "AddQuestionsResult"};
        if (saveFailure == 404)
            m_f->server->scriptAnswer(save, devserver::Answer::code(404));
        // An address where nothing listens stands for a server out of reach.
        const QString api = engine::services::Services::servers().apiBase;
        // Switched only now, after the questions have loaded, so that the save is the request that
        // fails.
        if (saveFailure < 0)
            engine::services::Services::servers().apiBase = QStringLiteral("http://127.0.0.1:9/");
        // Taken before the save, since the check at the end counts only the entries this run adds.
        const qsizetype before =
            m_f->server->history().entriesOf("5a000000-0000-4000-8000-000000000001").size();
        m_f->sure();
        QVERIFY(m_f->waitIdle());
        if (saveFailure != 0) {
            QCOMPARE(m_f->lastNotice(), saveFailure == 404 ? QStringLiteral("保存练习结果失败")
                                                           : QStringLiteral("无法连接服务器"));
            m_f->sure();
            QCOMPARE(Global::currModel, Mode::INTELLTUTORING);
            // The failed save has left every answer in the run, so the same set can be sent again.
            QCOMPARE(t->run().answered, answers);
            engine::services::Services::servers().apiBase = api;
            // Back again: the statistics, now with a way out unsaved; sure sends the whole run again.
            QVERIFY(tapSkin("backBtn"));
            m_f->sure();
            m_f->advance(IntellTutoring::STATISTICS_AFTER_BACK + 0.05);
            QVERIFY(m_f->lastNotice().startsWith(QStringLiteral("练习结果")));
            QVERIFY(m_f->notice()->closeButtonShown);
            m_f->sure();
            QVERIFY(m_f->waitIdle());
        }
        QCOMPARE(m_f->lastNotice(), IntellTutoring::SAVED);
        // The failed attempt must leave no entries behind: two answers refused once and then sent
        // again add 2, not 4.
        QCOMPARE(m_f->server->history().entriesOf("5a000000-0000-4000-8000-000000000001").size(),
                 before + answers);
        m_f->sure();
        QCOMPARE(Global::currModel, Mode::MENU);
    }

    void afterAFailedSaveThePupilMayLeaveUnsaved()
    {
        IntellTutoring *t = enter(kClock);
        QVERIFY(answer(t, true));
        QVERIFY(tapSkin("backBtn"));
        m_f->sure();
        m_f->advance(IntellTutoring::STATISTICS_AFTER_BACK + 0.05);
        m_f->server->scriptAnswer({devserver::Server::Api, "GetExercises.aspx", "AddQuestionsResult"},
                                  devserver::Answer::code(404));
        m_f->sure();
        QVERIFY(m_f->waitIdle());
        // Dismisses the failure notice and stays on the screen, from which back can be tapped a
        // second time.
        m_f->sure();
        QVERIFY(tapSkin("backBtn"));
        m_f->sure();
        m_f->advance(IntellTutoring::STATISTICS_AFTER_BACK + 0.05);
        QVERIFY(m_f->notice()->closeButtonShown);
        // Closing, unlike sure, leaves without sending the run again, so the count below stays at
        // the one failed attempt.
        m_f->close();
        QCOMPARE(Global::currModel, Mode::MENU);
        QCOMPARE(m_f->countOf("AddQuestionsResult"), 1);
    }

    void keyPopupShowsTheKeyAndTheExplanation()
    {
        IntellTutoring *t = enter(kClock);
        QVERIFY(answer(t, true));
        QVERIFY(tapSkin("keyBtn"));
        Sprite *key = t->keyPopup();
        QVERIFY(key);
        // A choice key is shown as stored, with its separator; true/false keys are turned into
        // words instead.
        QCOMPARE(textOf(key, "answerTxt"), QStringLiteral("B|B"));
        // The inline explanation shows as a picture in the popup's panel.
        auto *panel = key->child<engine::display::ScrollContainer>("analysisAreaPanel");
        QVERIFY(panel);
        // The picture arrives some time after the popup opens, so the panel is polled and not read
        // once.
        QVERIFY(LearningFixture::waitFor([&] { return panel->numChildren() > 0; }));
        QCOMPARE(textOf(key, "analysisTxt"), QString());
        QVERIFY(m_f->tapButton(key, "closeBtn"));
        QVERIFY(!t->keyPopup());

        // The true/false question's explanation is a path on the server: read by the picture rule.
        stepOn(t);
        QVERIFY(answer(t, true));
        QVERIFY(tapSkin("keyBtn"));
        QCOMPARE(textOf(t->keyPopup(), "answerTxt"), QStringLiteral("60"));
        // The fill-in question has no explanation, and the popup says so in the text field that
        // stays empty when a picture is shown.
        QCOMPARE(textOf(t->keyPopup(), "analysisTxt"), IntellTutoring::NO_ANALYSIS);
        QVERIFY(m_f->tapButton(t->keyPopup(), "closeBtn"));
        stepOn(t);
        QVERIFY(answer(t, false));
        QVERIFY(tapSkin("keyBtn"));
        QCOMPARE(textOf(t->keyPopup(), "answerTxt"), QStringLiteral("错"));
        // Looked up again because the earlier panel belonged to a popup that has since been
        // closed.
        panel = t->keyPopup()->child<engine::display::ScrollContainer>("analysisAreaPanel");
        QVERIFY(LearningFixture::waitFor([&] { return panel->numChildren() > 0; }));
        m_f->overlay->notices.clear();
        QVERIFY(m_f->overlay->notices.isEmpty());
    }

    void aStatementKeyOfSeveralShowsOneWordEach()
    {
        IntellTutoring *t = enter(kHundreds);
        QVERIFY(answer(t, true));
        stepOn(t);
        // Each part between the separators is one statement, 1 for true and 0 for false, so 1, 0,
        // 1 becomes the three words joined by commas below.
        QCOMPARE(t->record()->key, QStringLiteral("1|qxanswer|0|qxanswer|1"));
        QVERIFY(answer(t, false));
        QVERIFY(tapSkin("keyBtn"));
        QCOMPARE(textOf(t->keyPopup(), "answerTxt"), QStringLiteral("对,错,对"));
    }

    void aWithdrawnQuestionLeavesTheRun()
    {
        // The section lists three questions; the last is no longer on the server.
        IntellTutoring *t = enter(kTimes);
        // The withdrawn question still counts here; its absence shows only when its own record is
        // asked for.
        QCOMPARE(t->run().size(), 3);
        QVERIFY(answer(t, true));
        stepOn(t);
        QVERIFY(answer(t, true));
        stepOn(t);
        // When the third record cannot be had, its id leaves the run: the total drops from 3 to 2
        // and position 1, shown as title 2, is the last one.
        QCOMPARE(t->run().ids(), (QStringList{"q-m1-2-1", "q-m1-2-2"}));
        QCOMPARE(textOf(skin(), "totalTxt"), QStringLiteral("总题数：2"));
        QCOMPARE(t->run().position, 1);
        QCOMPARE(textOf(skin(), "titleTxt"), QStringLiteral("题目：2"));
        // Every question left is answered: the statistics come as after the last.
        QVERIFY(m_f->lastNotice().startsWith(QStringLiteral("练习结果\n获得积分：5\n答题总数：2")));
    }

    void aChapterWithoutQuestionsStillLeads()
    {
        IntellTutoring *t = enter({"math", "math-c9", "math-c9-s9", "没有的单元"});
        QVERIFY(t);
        QCOMPARE(m_f->lastNotice(), QStringLiteral("查找无此题"));
        m_f->sure();
        // Without a record nothing can be answered, so back needs a single sure and shows no
        // statistics.
        QVERIFY(!t->record());
        QVERIFY(tapSkin("backBtn"));
        m_f->sure();
        QCOMPARE(Global::currModel, Mode::MENU);
    }

    void destroyLeavesNothingRunning()
    {
        IntellTutoring *t = enter(kClock);
        QVERIFY(answer(t, true));
        QVERIFY(Global::COACH_SWF);
        // A QPointer turns null when its object is deleted, so the screen can still be tested
        // after the switch.
        QPointer<IntellTutoring> screen = t;
        // Leaving while the step after the submit waits: nothing of the screen runs afterwards.
        m_f->switchTo(Mode::MENU);
        QVERIFY(!Global::COACH_SWF);
        QVERIFY(screen.isNull() || screen->isDestroyed());
        // Counted after the switch, so any later rise could only come from something the old
        // screen left running.
        const int gets = m_f->countOf("GetQuestions");
        m_f->advance(IntellTutoring::NEXT_AFTER_SUBMIT + 1);
        QVERIFY(m_f->waitIdle());
        QCOMPARE(m_f->countOf("GetQuestions"), gets);
        // Deferred deletions normally wait for the event loop; sending them here makes the
        // screen's end certain before the last check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(screen.isNull());
    }
};

// The caller receives ownership as a plain QObject; Qt Test finds the private slots through the
// meta-object.
std::unique_ptr<QObject> makeTutoringTests()
{
    return std::make_unique<TestTutoring>();
}

#include "tst_tutoring.moc"
