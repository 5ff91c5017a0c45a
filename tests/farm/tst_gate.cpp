#include "FarmFixture.h"
#include "FarmServer.h"

#include "DevServer.h"
#include "Global.h"
#include "display/topic/AnswerKey.h"
#include "display/topic/Component.h"
#include "game/farm/FarmGlobal.h"
#include "game/farm/FarmMain.h"
#include "game/farm/UI/QuestionBoxUI.h"
#include "game/farm/events/UIEvent.h"

#include "support/SuiteRunner.h"

#include "engine/display/TextField.h"

#include <QApplication>
#include <QTest>

#include <functional>

namespace {
const QString kExercises = QStringLiteral("GetExercises.aspx");
} // namespace

// The question gate of the demo pupil's farm against the stand-in servers on loopback, on the
// manual clock. Every batch draws 数学; the batches are the bank's choice questions, so that the
// test knows each right answer from the record the gate holds.
class TestGate : public QObject
{
    Q_OBJECT

    std::unique_ptr<FarmFixture> f;
    std::unique_ptr<FarmServer> stand;
    devserver::DevServer *server = nullptr;
    QPointer<FarmMain> farm;
    QStringList choices; // the bank's choice questions of the pupil's grade

    QuestionBoxUI *gate() const { return farm->questionBox(); }
    bool until(const std::function<bool()> &done) { return FarmServer::until(*f, done); }
    QList<devserver::LoggedRequest> asked(const QString &type) const
    {
        QList<devserver::LoggedRequest> out;
        for (const auto &r : server->requestLog())
            if (r.page.compare(kExercises, Qt::CaseInsensitive) == 0 && r.selector == type)
                out << r;
        return out;
    }
    void batch(const QStringList &ids) { stand->batch(ids); }
    bool show(int num)
    {
        Global::dispatchEvent(UIEvent::SHOW_QUESTION, QJsonObject{{"name", "除草"}, {"num", num}});
        return shown();
    }
    // Waits for the question at `index` of the batch.
    bool shown(int index = 0)
    {
        return until([this, index] {
            return gate()->topic() && gate()->topicIndex() == index && !gate()->feedback() &&
                   !gate()->topic()->disabled();
        });
    }
    QString rightValue() const { return topic::AnswerKey::choiceParts(gate()->topicObj().key).join(','); }
    // Answers the shown question, right or wrong, and submits.
    void submit(bool right)
    {
        QStringList parts = topic::AnswerKey::choiceParts(gate()->topicObj().key);
        if (!right)
            parts[0] = parts[0] == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("A");
        gate()->topic()->setValue(parts.join(','));
        f->stage().tap(gate()->skin()->getChildByName("sureBtn"));
    }
    QString tip() const { return gate()->skin()->child<engine::display::TextField>("tipTxt")->text(); }
    int answered() const { return int(f->raised(UIEvent::QUESTION_ANSWERED).size()); }

private slots:
    void initTestCase()
    {
        f = std::make_unique<FarmFixture>();
        stand = std::make_unique<FarmServer>();
        QString error;
        QVERIFY2(stand->start(&error), qPrintable(error));
        server = &stand->server();
        server->keepRequests(200);
        f->listen({UIEvent::UPDATE_FRIENDLIST, UIEvent::QUESTION_ANSWERED});
        QVERIFY(f->loadPack());
        farm = new FarmMain([] { return 1.0; });
        f->stage().gpu()->addChild(farm);
        QVERIFY(until([this] { return !f->raised(UIEvent::UPDATE_FRIENDLIST).isEmpty(); }));
        choices = stand->mathChoices(Global::userinfo->value("Grade").toString());
        QVERIFY(choices.size() >= 3);
    }
    void cleanupTestCase()
    {
        if (farm)
            farm->destroy();
        stand.reset();
        f.reset();
    }
    void init()
    {
        server->clearRequestLog();
        f->clearRaised();
        f->overlay.clear();
    }
    void cleanup()
    {
        // Whatever a test left open closes without a save.
        if (gate()->isShown()) {
            Global::dispatchEvent(UIEvent::SHOW_QUESTION, QJsonObject{{"name", "除草"}, {"num", 1}});
            f->stage().tap(gate()->skin()->getChildByName("closeBtn"));
        }
        if (f->overlay.noticeUp)
            f->overlay.pressSure();
    }

    void threeRightAnswers()
    {
        batch(choices);
        QVERIFY(show(3));
        QCOMPARE(tip(), QStringLiteral("提示：答对3道题目才能除草成功哦！"));
        // The edition the farm's user record named, in the server's own form.
        const auto selQ = asked("SelQ");
        QCOMPARE(selQ.size(), 1);
        QCOMPARE(selQ.first().record.value("subjectName").toString(), QStringLiteral("数学"));
        QCOMPARE(selQ.first().record.value("versionName").toString(),
                 Global::userinfo->value("MathematicsName").toString());
        // The save's answer waits until the test has seen that nothing was raised before it.
        const int save =
            server->holdAnswer({devserver::Server::Api, kExercises, QStringLiteral("AddQuestionsResult")});
        QStringList entries;
        for (int i = 0; i < 3; ++i) {
            if (i)
                QVERIFY(shown(i));
            const QString value = rightValue();
            entries << "true(qxanswer)" + QString(value).replace(",", "|qxanswer|") + "(qxanswer)" +
                           choices.at(i);
            submit(true);
            QCOMPARE(tip(), QStringLiteral("提示：答对%1道题目才能除草成功哦！").arg(2 - i));
            f->advance(0.85);
        }
        QVERIFY(until([&] { return server->isHolding(save); }));
        QCOMPARE(answered(), 0); // not before the save's 606
        QVERIFY(server->release(save));
        QCOMPARE(asked("AddQuestionsResult").first().record.value("questions").toString(),
                 entries.join("($^*)"));
        QVERIFY(until([this] { return answered() == 1; }));
        QCOMPARE(f->raised(UIEvent::QUESTION_ANSWERED).first().obj.toString(), QStringLiteral("true"));
        QVERIFY(!gate()->isShown());
        QCOMPARE(asked("AddQuestionsResult").size(), 1);
    }

    // A picture that does not decode is told; the question can still be answered.
    void brokenPicture()
    {
        batch({choices.at(0)});
        server->scriptAnswer(
            {devserver::Server::Api, kExercises, QStringLiteral("GetQuestions")},
            devserver::Answer::json(QJsonObject{{"Question", "data:image/png;base64,bm90IGEgcGljdHVyZQ=="},
                                                {"type", "choose"},
                                                {"count", "4"},
                                                {"key", "B"}}));
        QVERIFY(show(1));
        QVERIFY(
            until([this] { return f->overlay.noticeTexts().contains(QStringLiteral("图片加载失败！")); }));
        QVERIFY(!gate()->picturePanel()->getChildByName("picture"));
        f->overlay.pressSure();
        submit(true);
        QCOMPARE(tip(), QStringLiteral("提示：答对0道题目才能除草成功哦！"));
        f->advance(0.85);
        QVERIFY(until([this] { return answered() == 1; }));
    }

    // A batch answered to its end without enough right answers is never sent: a new batch starts.
    void batchWithoutEnough()
    {
        QStringList twenty;
        for (int i = 0; i < 20; ++i)
            twenty << choices.at(i % choices.size());
        batch(twenty);
        QVERIFY(show(21));
        for (int i = 0; i < 20; ++i) {
            QVERIFY(shown(i));
            submit(i % 2 == 0);
            f->advance(0.85);
        }
        QVERIFY(until([this] { return asked("SelQ").size() == 2; }));
        QVERIFY(shown(0));
        QCOMPARE(gate()->rightNum(), 10); // right answers run on over batches
        QVERIFY(gate()->answerArr().isEmpty());
        QVERIFY(asked("AddQuestionsResult").isEmpty());
    }

    void closing_data()
    {
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<int>("saves");
        QTest::newRow("nothing kept") << QList<bool>{} << 0;
        QTest::newRow("two kept, one right") << QList<bool>{true, false} << 1;
    }
    void closing()
    {
        QFETCH(QList<bool>, answers);
        batch(choices);
        QVERIFY(show(3));
        for (int i = 0; i < answers.size(); ++i) {
            QVERIFY(shown(i));
            submit(answers.at(i));
            f->advance(0.85);
        }
        QVERIFY(shown(int(answers.size())));
        f->stage().tap(gate()->skin()->getChildByName("closeBtn"));
        QVERIFY(until([this] { return !gate()->isShown(); }));
        f->advance(2.0);
        FarmFixture::pump();
        QTEST(int(asked("AddQuestionsResult").size()), "saves");
        if (!answers.isEmpty())
            QCOMPARE(asked("AddQuestionsResult").first().record.value("questions").toString().count("($^*)"),
                     1);
        QCOMPARE(answered(), 0);
    }

    // Close ends the gate's work: a close during the feedback saves once and asks for nothing after;
    // a close during the drop asks for no batch; a later showing keeps nothing of this one.
    void closeEndsTheWork()
    {
        batch(choices);
        QVERIFY(show(1));
        submit(true);
        f->advance(0.3);
        f->stage().tap(gate()->skin()->getChildByName("closeBtn")); // in the feedback
        QVERIFY(!gate()->feedback());
        QVERIFY(until([this] { return answered() == 1; }));
        QVERIFY(!gate()->isShown());
        f->advance(2.0);
        FarmFixture::pump();
        QCOMPARE(asked("AddQuestionsResult").size(), 1);
        QCOMPARE(answered(), 1);
        QCOMPARE(asked("GetQuestions").size(), 1);

        server->clearRequestLog();
        Global::dispatchEvent(UIEvent::SHOW_QUESTION, QJsonObject{{"name", "除草"}, {"num", 1}});
        f->advance(0.5);
        QVERIFY(gate()->answerArr().isEmpty());
        f->stage().tap(gate()->skin()->getChildByName("closeBtn")); // in the drop: nothing kept
        QVERIFY(!gate()->isShown());
        f->advance(2.0);
        FarmFixture::pump();
        QVERIFY(server->requestLog().isEmpty());
    }

    // An answer that reaches the gate after it closed changes nothing.
    void lateAnswerDropped()
    {
        batch(choices);
        const int hold =
            server->holdAnswer({devserver::Server::Api, kExercises, QStringLiteral("GetQuestions")});
        Global::dispatchEvent(UIEvent::SHOW_QUESTION, QJsonObject{{"name", "除草"}, {"num", 1}});
        QVERIFY(until([&] { return server->isHolding(hold); }));
        f->stage().tap(gate()->skin()->getChildByName("closeBtn"));
        QVERIFY(server->release(hold));
        f->advance(0.5);
        FarmFixture::pump();
        QVERIFY(!gate()->topic());
        QVERIFY(!gate()->isShown());
    }

    // Ids the bank does not know are skipped; three batches in a row with nothing to ask end the
    // asking with one notice until the gate is closed.
    void emptyBatches()
    {
        batch({QStringLiteral("q-m1-2-9"), choices.at(1)}); // the first is withdrawn: "405"
        Global::dispatchEvent(UIEvent::SHOW_QUESTION, QJsonObject{{"name", "除草"}, {"num", 1}});
        QVERIFY(shown(1));
        QCOMPARE(gate()->topicIndex(), 1);
        QCOMPARE(gate()->topicObj().key.isEmpty(), false);
        f->stage().tap(gate()->skin()->getChildByName("closeBtn"));

        server->clearRequestLog();
        f->overlay.clear();
        server->scriptAnswer({devserver::Server::Api, kExercises, QStringLiteral("SelQ")},
                             devserver::Answer::json(QJsonObject{})); // no QueId
        batch({QStringLiteral("q-m1-2-9")});
        server->scriptAnswer({devserver::Server::Api, kExercises, QStringLiteral("SelQ")},
                             devserver::Answer::json(QJsonObject{{"QueId", ""}}));
        Global::dispatchEvent(UIEvent::SHOW_QUESTION, QJsonObject{{"name", "除草"}, {"num", 1}});
        QVERIFY(until([this] { return f->overlay.noticeTexts().contains(QStringLiteral("查找无此题")); }));
        f->advance(3.0);
        FarmFixture::pump();
        QCOMPARE(asked("SelQ").size(), 3);
        QVERIFY(gate()->isShown());
        f->overlay.pressSure();
        f->stage().tap(gate()->skin()->getChildByName("closeBtn"));
        QVERIFY(!gate()->isShown());
    }
};

QX_TEST_MAIN(QApplication, TestGate)

#include "tst_gate.moc"
