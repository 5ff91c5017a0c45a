#include "LearningFixture.h"

#include "DevServer.h"
#include "Global.h"
#include "MEvent/Mode.h"
#include "comp/Practice.h"
#include "display/Node.h"
#include "display/TreeMenu.h"

#include "support/app/Pupil.h"

#include "engine/display/Button.h"
#include "engine/display/MovieClip.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using engine::display::Sprite;
using engine::display::TextField;

namespace {

const QString kPk = QStringLiteral("5a000000-0000-4000-8000-000000000001");
// Picks out the chapter request for a scripted answer. Entering the screen already sends one, so a
// test scripts it before calling enter().
const devserver::RequestMatch kChapters{devserver::Server::Api, "GetExercises.aspx", "GetQuestionChapter"};
const devserver::RequestMatch kSave{devserver::Server::Api, "GetExercises.aspx", "AddQuestionsResult"};

// Labels in the order of the rows, which is the order the server listed the types. Each row must
// hold a TextField named "txt", as the cast is used without a check.
QStringList labelsOf(const Practice *p)
{
    QStringList out;
    for (const Sprite *row : p->itemtArr)
        out << qobject_cast<TextField *>(row->getChildByName("txt"))->text();
    return out;
}

} // namespace

// Free practice on the real screen, the practice pack and the stand-in: the chooser's subjects and
// type rows, confirming, the run in the answer panel, its key and explanation, closing, the summary
// and its save.
class TestPractice : public QObject
{
    Q_OBJECT

    std::unique_ptr<LearningFixture> m_f;

    Practice *enter()
    {
        m_f->enter(Mode::PRATICE);
        return m_f->screen<Practice>();
    }
    bool tapChooser(Practice *p, const QString &name) { return m_f->tapButton(p->chooser(), name); }
    bool tapPanel(Practice *p, const QString &name) { return m_f->tapButton(p->answerPanel(), name); }
    // Looks a row up by type id in the current list. Call it again after a reload instead of
    // keeping the pointer, since the rows are rebuilt. An unknown id gives null, and callers pass
    // the result straight on to a tap.
    Sprite *typeRow(Practice *p, const QString &id)
    {
        for (Sprite *row : p->itemtArr)
            if (row->name() == id)
                return row;
        return nullptr;
    }
    // Math, its first unit, and the fill-in and choice types: three questions (3, 2 and 3 points).
    bool startMathRun(Practice *p)
    {
        // The rows of the new subject exist only once its answer is in, so the wait must come
        // before the taps below. A failed tap or wait ends the helper with false, which the
        // caller's QVERIFY reports.
        if (!tapChooser(p, "mathBtn") || !m_f->waitIdle())
            return false;
        m_f->stage.tap(p->tmenu->rows().first()->radioMc);
        m_f->stage.tap(typeRow(p, "1"));
        m_f->stage.tap(typeRow(p, "2"));
        if (!tapChooser(p, "sureBtn") || !m_f->waitIdle())
            return false;
        // The requests are done by now, but the first question is looked for only after the stage
        // clock has passed Global::TS_GAP.
        m_f->advance(Global::TS_GAP + 0.1);
        return p->topic() != nullptr;
    }
    // Answers the question on show from its own key, rightly or wrongly, and submits it. If the
    // answer can't be entered, sure is not tapped and the result is false. After a true result the
    // step to the next question, or the summary, is still waiting on the clock.
    bool answer(Practice *p, bool right)
    {
        qxtest::Pupil pupil(m_f->stage);
        return pupil.answer(p->topic(), p->topicObj()->key, right) && tapPanel(p, "sureBtn");
    }
    // Takes the run from a submitted answer to the next question. The clock has to pass the delay
    // first, because that is what triggers the loading; waiting for idle before it would find
    // nothing to wait for.
    void stepOn()
    {
        m_f->advance(Practice::NEXT_AFTER_SUBMIT + 0.05);
        m_f->waitIdle();
    }

private slots:
    // Qt Test runs this before each test and again for each data row, so no run, notice or request
    // count carries over. The counts checked below therefore start from a new server.
    void init()
    {
        m_f = std::make_unique<LearningFixture>();
        m_f->start();
        QVERIFY(m_f->showWindow());
    }
    void cleanup() { m_f.reset(); }

    void typeListPerSubject_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<int>("units");
        // Chinese and English share one list of types. Math has no reading type but two choice
        // types of its own, so a list left over from another subject would show up in the
        // comparison.
        const QStringList language{"填空题", "选择题", "判断题", "连线题", "阅读题"};
        QTest::newRow("chinese") << "chineseBtn"
                                 << "chinese" << language << 3;
        QTest::newRow("math") << "mathBtn"
                              << "math" << QStringList{"填空题", "选择题",     "判断题",
                                                       "连线题", "判断选择题", "运算符号选择题"}
                              << 4;
        QTest::newRow("english") << "englishBtn"
                                 << "english" << language << 2;
    }
    void typeListPerSubject()
    {
        QFETCH(QString, button);
        QFETCH(QString, subject);
        QFETCH(QStringList, labels);
        QFETCH(int, units);
        Practice *p = enter();
        QVERIFY(p);
        // Chinese loads after the entrance.
        QCOMPARE(m_f->lastRecordOf("GetQuestionChapter").value("subjectID").toString(),
                 QStringLiteral("chinese"));
        QVERIFY(tapChooser(p, button));
        // Checked before the wait on purpose: while the new subject is loading, sure is disabled,
        // so the old rows can't be confirmed under the new subject. It is enabled again further
        // down, once the answer is in.
        QVERIFY(!m_f->button(p->chooser(), "sureBtn")->enabled());
        QVERIFY(m_f->waitIdle());
        const QJsonObject sent = m_f->lastRecordOf("GetQuestionChapter");
        QCOMPARE(sent.value("subjectID").toString(), subject);
        QCOMPARE(sent.value("gradeID").toString(), Global::userinfo->value("Grade").toString());
        QCOMPARE(p->currSubject, subject);
        QCOMPARE(labelsOf(p), labels);
        // Rows at 0.9, 15 apart, named by their ids, drawn unchosen.
        const Sprite *first = p->itemtArr.at(0);
        const Sprite *second = p->itemtArr.at(1);
        QCOMPARE(first->scaleX(), Practice::TYPE_ROW_SCALE);
        QCOMPARE(second->y(), first->height() + Practice::TYPE_ROW_GAP);
        QCOMPARE(first->name(), QStringLiteral("1"));
        QVERIFY(!Practice::isChosen(first));
        QVERIFY(!first->getChildByName("itembg")->visible());
        QVERIFY(m_f->button(p->chooser(), "sureBtn")->enabled());
        QCOMPARE(p->tmenu->rows().size(), units);
    }

    // Tapping the subject already shown still loads it again, and the choices made so far are
    // lost: type rows come back unchosen, the tree closed and unselected.
    void aReloadRebuildsRowsAndTree()
    {
        Practice *p = enter();
        m_f->stage.tap(typeRow(p, "3"));
        QVERIFY(Practice::isChosen(typeRow(p, "3")));
        Node *unit = p->tmenu->rows().first();
        // One tap on a unit's switch does two things, opening the unit and selecting it, so the
        // reload has both states to reset.
        m_f->stage.tap(unit->switchBtn);
        QVERIFY(unit->isOpen && unit->selected());
        // The subject shown, again.
        QVERIFY(tapChooser(p, "chineseBtn"));
        QVERIFY(m_f->waitIdle());
        QVERIFY(!Practice::isChosen(typeRow(p, "3")));
        QVERIFY(!p->tmenu->rows().first()->isOpen);
        QVERIFY(!p->tmenu->rows().first()->selected());
        QCOMPARE(p->tmenu->selected(), QString());
    }

    // Walks sure through its checks: a missing chapter is reported first, then a missing type, and
    // only with both chosen does the query go out. The first tap has neither, yet just the chapter
    // is named.
    void confirmChecksInOrderAndQuotesTheLists()
    {
        // The types come in the order 7, then 2.
        const QJsonObject chapters{
            {"type", QJsonArray{QJsonObject{{"id", "7"}, {"label", "阅读题"}},
                                QJsonObject{{"id", "2"}, {"label", "选择题"}}}},
            {"catalog", "<catalog><unit label=&quot一&quot tag=&quotc1s1&quot/></catalog>"}};
        Practice *p = nullptr;
        m_f->server->scriptAnswer(kChapters, devserver::Answer::json(chapters));
        p = enter();
        QCOMPARE(labelsOf(p), (QStringList{"阅读题", "选择题"}));
        QVERIFY(tapChooser(p, "sureBtn"));
        QCOMPARE(m_f->lastNotice(), Practice::NO_CHAPTER);
        m_f->sure();
        m_f->stage.tap(p->tmenu->rows().first()->radioMc);
        QVERIFY(tapChooser(p, "sureBtn"));
        QCOMPARE(m_f->lastNotice(), Practice::NO_TYPE);
        m_f->sure();
        // Tapped in the order 2, 7, against the row order 7, 2. The query must read '7','2', so
        // the list follows the rows and not the taps. Each id is put in single quotes and joined
        // by commas, as the chapter tags are.
        m_f->stage.tap(typeRow(p, "2"));
        m_f->stage.tap(typeRow(p, "7"));
        QVERIFY(tapChooser(p, "sureBtn"));
        QVERIFY(m_f->waitIdle());
        const QJsonObject query = m_f->lastRecordOf("GetQuestionId");
        QCOMPARE(query.value("chapterID").toString(), QStringLiteral("'c1s1'"));
        QCOMPARE(query.value("typeID").toString(), QStringLiteral("'7','2'"));
        QCOMPARE(query.value("difficultID").toString(),
                 QStringLiteral("00000000-0000-0000-0000-000000000000"));
        QCOMPARE(p->chapterID, QStringLiteral("'c1s1'"));
        QCOMPARE(p->typeID, QStringLiteral("'7','2'"));
        // The section's choice question.
        QVERIFY(p->answerPanel());
        QCOMPARE(p->run().ids(), QStringList{"q-c1-1-2"});
    }

    // The choice is valid here, so the query is sent, but it finds nothing. The notice must leave
    // the chooser up and no answer panel behind, so that the pupil can choose again.
    void noQuestionsFoundKeepsTheChooser()
    {
        Practice *p = enter();
        m_f->stage.tap(p->tmenu->rows().first()->radioMc);
        m_f->stage.tap(typeRow(p, "7")); // no reading questions in the bank
        QVERIFY(tapChooser(p, "sureBtn"));
        QVERIFY(m_f->waitIdle());
        QCOMPARE(m_f->lastNotice(), Practice::NO_QUESTION);
        QVERIFY(p->isChooserShown());
        QVERIFY(!p->answerPanel());
    }

    // The unit element is not closed, so the catalogue can't be parsed. That ends in an empty tree
    // and a disabled sure button rather than a notice. The type list is empty as well, so there is
    // nothing to choose on either side.
    void anUnreadableCatalogueLeavesTheTreeEmpty()
    {
        m_f->server->scriptAnswer(
            kChapters,
            devserver::Answer::json({{"type", QJsonArray{}}, {"catalog", "<catalog><unit></catalog>"}}));
        Practice *p = enter();
        QVERIFY(p->tmenu->rows().isEmpty());
        QVERIFY(!m_f->button(p->chooser(), "sureBtn")->enabled());
        QVERIFY(m_f->overlay->notices.isEmpty());
    }

    // Follows the points through a whole run. The pupil starts with 320; the first question is
    // worth 3 and right, giving 323, the second is worth 2 and right, the third is wrong. That
    // makes 5 points, two of three right, and 2 / 3 shown as 66.7%.
    void aRunOfThreeWithItsSummary()
    {
        Practice *p = enter();
        QVERIFY(startMathRun(p));
        QVERIFY(!p->isChooserShown());
        QVERIFY(!m_f->button(p->skin(), "backBtn")->enabled());
        QCOMPARE(p->run().ids(), (QStringList{"q-m1-1-1", "q-m1-1-2", "q-m1-2-1"}));
        // Looks the field up anew on each call, so it reads the panel as it is at that moment and
        // not as it was when the run began.
        auto text = [&](const QString &name) {
            return qobject_cast<TextField *>(p->answerPanel()->getChildByName(name))->text();
        };
        QCOMPARE(text("totalTxt"), QStringLiteral("3"));
        QCOMPARE(text("numTxt"), QStringLiteral("1"));
        QCOMPARE(text("scoreTxt"), QStringLiteral("3"));
        QCOMPARE(text("scoreBar.txt"), QStringLiteral("320"));
        QCOMPARE(p->topic()->scaleX(), 1.2); // a choice
        QCOMPARE(p->topic()->y(), 8.0);
        // Next before a submit stops at the question.
        QVERIFY(tapPanel(p, "nextBtn"));
        QCOMPARE(m_f->lastNotice(), Practice::ANSWER_FIRST);
        m_f->sure();

        QVERIFY(answer(p, true));
        QCOMPARE(p->judgement()->name(), QStringLiteral("mc_aniright"));
        QCOMPARE(text("scoreBar.txt"), QStringLiteral("323"));
        // The points are added to the shared user record as soon as the answer is submitted, not
        // when the run is saved.
        QCOMPARE(Global::userinfo->value("integral").toString(), QStringLiteral("323"));
        stepOn();
        QCOMPARE(p->run().position, 1);
        QCOMPARE(p->topic()->scaleX(), 1.0); // a fill-in
        QCOMPARE(p->topic()->y(), 4.0);
        QVERIFY(answer(p, true));
        stepOn();
        QVERIFY(answer(p, false));
        m_f->advance(Practice::SUMMARY_AFTER_LAST + 0.05);
        // The line with the time used differs from run to run, so the text is cut before it and
        // only the part in front is compared.
        QCOMPARE(m_f->lastNotice().section(QStringLiteral("\n答题用时"), 0, 0),
                 QStringLiteral("练习结果\n获得积分：5\n答题总数：3\n答对题数：2\n正确率：66.7%"));
        QVERIFY(!m_f->notice()->closeButtonShown);
        // Questions are fetched one at a time as the run reaches them, three requests for three
        // questions.
        QCOMPARE(m_f->countOf("GetQuestions"), 3);

        // Sure sends the run and closes the panel at once.
        const qsizetype before = m_f->server->history().entriesOf(kPk).size();
        m_f->sure();
        // These checks stand before waitIdle because the panel must close without waiting for the
        // server's reply to the save.
        QVERIFY(p->isChooserShown());
        QVERIFY(!p->answerPanel());
        QVERIFY(m_f->button(p->skin(), "backBtn")->enabled());
        QVERIFY(m_f->waitIdle());
        QCOMPARE(m_f->lastNotice(), Practice::SAVED);
        const QJsonObject save = m_f->lastRecordOf("AddQuestionsResult");
        // The save carries the points won in this run, 3 + 2, not the pupil's new total.
        QCOMPARE(save.value("integral").toString(), QStringLiteral("5"));
        // One entry for each answered question, the wrong one included. The last entry is that
        // third question and holds the wrong answer as it was given.
        QCOMPARE(m_f->server->history().entriesOf(kPk).size(), before + 3);
        QCOMPARE(m_f->server->history().entriesOf(kPk).last().answer, QStringLiteral("不知道"));
        // The tree and the type rows are as they were.
        QVERIFY(p->tmenu->rows().first()->selected());
        QVERIFY(Practice::isChosen(typeRow(p, "2")));
    }

    // Covers moving both ways through a run: an answered question comes back locked with its
    // answer in place, and going forward from it needs no new answer.
    void backToAnAnsweredQuestionAndItsKey()
    {
        Practice *p = enter();
        QVERIFY(startMathRun(p));
        QVERIFY(answer(p, true));
        stepOn();
        // The key needs an answer, not a submit.
        QVERIFY(tapPanel(p, "keyBtn"));
        QCOMPARE(m_f->lastNotice(), Practice::ANSWER_FIRST);
        m_f->sure();
        qxtest::Pupil pupil(m_f->stage);
        // Enters the answer without submitting it, which is enough to open the key.
        QVERIFY(pupil.answer(p->topic(), p->topicObj()->key, true));
        QVERIFY(tapPanel(p, "keyBtn"));
        QVERIFY(p->keyPanel());
        // This question has no explanation, so the text ends after the answer's line break. Where
        // there is one, a second line follows it.
        QCOMPARE(qobject_cast<TextField *>(p->keyPanel()->getChildByName("txt"))->text(),
                 QStringLiteral("答案：60\n"));
        QVERIFY(m_f->tapButton(p->keyPanel(), "sureBtn"));
        QVERIFY(!p->keyPanel());

        QVERIFY(tapPanel(p, "prevBtn"));
        QVERIFY(m_f->waitIdle());
        QCOMPARE(p->run().position, 0);
        QVERIFY(p->topic()->disabled());
        // Two blanks, both B. The component joins its values with a comma, while the key panel
        // writes the same answer as B|B.
        QCOMPARE(p->topic()->value(), QStringLiteral("B,B"));
        QVERIFY(!m_f->button(p->answerPanel(), "sureBtn")->enabled());
        // Empties the list, which still holds the earlier "answer first" notice, so that the check
        // after next sees just what that tap raised.
        m_f->overlay->notices.clear();
        QVERIFY(tapPanel(p, "nextBtn"));
        QVERIFY(m_f->waitIdle());
        QCOMPARE(p->run().position, 1);
        QVERIFY(m_f->overlay->notices.isEmpty());
    }

    // Goes from key to explanation picture and back. The answer set here is wrong, which shows
    // that the key opens for whatever answer is there.
    void theExplanationOpensFromTheKeyText()
    {
        Practice *p = enter();
        QVERIFY(startMathRun(p));
        p->topic()->setValue("A,A");
        QVERIFY(tapPanel(p, "keyBtn"));
        m_f->advance(Global::TS_GAP + 0.1);
        auto *txt = qobject_cast<TextField *>(p->keyPanel()->getChildByName("txt"));
        QVERIFY(txt->isHtml());
        QCOMPARE(txt->text(), QStringLiteral("答案：B|B\n解析：查看"));
        m_f->stage.tap(txt);
        QVERIFY(p->picturePanel());
        auto *area = p->picturePanel()->child<engine::display::ScrollContainer>("pictureAreaPanel");
        // The picture arrives some time after its panel opens, so the test waits for the first
        // child before reading its scale.
        QVERIFY(LearningFixture::waitFor([&] { return area->numChildren() > 0; }));
        QCOMPARE(area->getChildAt(0)->scaleX(), Practice::PICTURE_SCALE);
        // Closing the picture takes away that panel alone; the key beneath it stays open.
        QVERIFY(m_f->tapButton(p->picturePanel(), "closeBtn"));
        QVERIFY(!p->picturePanel());
        QVERIFY(p->keyPanel());
    }

    // With no submitted answer there is nothing to sum up, so confirming the end goes straight
    // back to the chooser. The two seconds give a delayed save the time to appear if one had been
    // started.
    void closingWithNothingSubmittedSendsNothing()
    {
        Practice *p = enter();
        QVERIFY(startMathRun(p));
        QVERIFY(tapPanel(p, "closeBtn"));
        QCOMPARE(m_f->lastNotice(), Practice::END_QUESTION);
        QVERIFY(m_f->notice()->closeButtonShown);
        m_f->sure();
        QVERIFY(p->isChooserShown());
        m_f->advance(2);
        QCOMPARE(m_f->countOf("AddQuestionsResult"), 0);
        QCOMPARE(p->run().answered, 0);
    }

    // A submit starts a timed step to the next question. Closing must cancel it, or a question
    // would load behind the chooser.
    void closingDropsTheWaitingStep()
    {
        Practice *p = enter();
        QVERIFY(startMathRun(p));
        QVERIFY(answer(p, true));
        QVERIFY(tapPanel(p, "closeBtn"));
        m_f->sure();
        m_f->advance(Practice::SUMMARY_AFTER_CLOSE + 0.05);
        QVERIFY(m_f->lastNotice().startsWith(QStringLiteral("练习结果")));
        // Moves the clock well past the moment when the dropped step was due. The count of 1 is
        // the first question's own request.
        m_f->advance(Practice::NEXT_AFTER_SUBMIT);
        QCOMPARE(m_f->countOf("GetQuestions"), 1);
    }

    // Two ways out of the same failed save: sure repeats the request, close drops the run's
    // result. Both rows share the steps up to the failure notice.
    void aFailedSaveIsSentAgainOnSure_data()
    {
        QTest::addColumn<bool>("sendAgain");
        QTest::newRow("sure sends it again") << true;
        QTest::newRow("close gives it up") << false;
    }
    void aFailedSaveIsSentAgainOnSure()
    {
        QFETCH(bool, sendAgain);
        Practice *p = enter();
        QVERIFY(startMathRun(p));
        QVERIFY(answer(p, true));
        QVERIFY(tapPanel(p, "closeBtn"));
        m_f->sure();
        m_f->advance(Practice::SUMMARY_AFTER_CLOSE + 0.05);
        // Scripted after the summary is up and before the sure that sends the save. It serves for
        // one request, as the repeated save below gets the normal answer.
        m_f->server->scriptAnswer(kSave, devserver::Answer::code(404));
        const qsizetype before = m_f->server->history().entriesOf(kPk).size();
        m_f->sure();
        QVERIFY(m_f->waitIdle());
        QCOMPARE(m_f->lastNotice(), QStringLiteral("保存练习结果失败"));
        QVERIFY(m_f->notice()->closeButtonShown);
        QVERIFY(p->isChooserShown());
        if (!sendAgain) {
            m_f->close();
            QCOMPARE(m_f->countOf("AddQuestionsResult"), 1);
            return;
        }
        m_f->sure();
        QVERIFY(m_f->waitIdle());
        QCOMPARE(m_f->countOf("AddQuestionsResult"), 2);
        // The repeat must carry the same data as the first try, so the run's result has to be kept
        // until a save succeeds, even though the panel is already closed.
        QCOMPARE(m_f->recordsOf("AddQuestionsResult").at(0), m_f->recordsOf("AddQuestionsResult").at(1));
        QCOMPARE(m_f->lastNotice(), Practice::SAVED);
        // Two requests but one new entry: the refused save stored nothing, so sending it again
        // doesn't count the answer twice.
        QCOMPARE(m_f->server->history().entriesOf(kPk).size(), before + 1);
    }

    void theJudgementClipShowsItsTime()
    {
        Practice *p = enter();
        QVERIFY(startMathRun(p));
        QVERIFY(answer(p, false));
        // A QPointer, because the clip may be deleted while the clock runs; a plain pointer could
        // not be tested afterwards. The checks fall 0.05 s before and 0.05 s after CLIP_SHOWS.
        QPointer<engine::display::MovieClip> clip = p->judgement();
        QCOMPARE(clip->name(), QStringLiteral("mc_aniwrong"));
        QCOMPARE(clip->currentFrame(), 0);
        QVERIFY(clip->isPlaying());
        m_f->advance(Practice::CLIP_SHOWS - 0.05);
        QVERIFY(clip && !clip->isDisposed());
        m_f->advance(0.1);
        // A clip shorter than 0.7 s has ended by then and goes.
        QVERIFY(!clip || clip->isDisposed());
    }

    // Leaves the screen while the step to the next question is still waiting. Three seconds later
    // no further question may have been asked for, and the screen object must be gone.
    void destroyLeavesNothingRunning()
    {
        Practice *p = enter();
        QVERIFY(startMathRun(p));
        QVERIFY(answer(p, true));
        QPointer<Practice> screen = p;
        m_f->switchTo(Mode::MENU);
        QVERIFY(!Global::PRACTICE_SWF);
        const int gets = m_f->countOf("GetQuestions");
        m_f->advance(3);
        QVERIFY(m_f->waitIdle());
        QCOMPARE(m_f->countOf("GetQuestions"), gets);
        // deleteLater() takes effect when its event is handled, so the pending deletions are
        // delivered by hand before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(screen.isNull());
    }
};

// Gives the class out as a plain QObject, so a caller can run the tests without seeing its
// definition.
std::unique_ptr<QObject> makePracticeTests()
{
    return std::make_unique<TestPractice>();
}

#include "tst_practice.moc"
