/*
 * Runs one long Qt Test slot in which ExerciseFixture carries the requests, StageFixture holds the
 * shown components and Pupil operates them. Within a subject the position of an id in the batch
 * ties the steps together: answers are held under that position and turned into a record against
 * the same list of ids. Counters and sets gathered across the subjects are checked after the
 * loops, against the server's own history and points.
 */
#include "ExerciseFixture.h"

#include "DevServer.h"
#include "Global.h"
#include "comm/Exercise.h"
#include "comm/HeldAnswers.h"
#include "comm/QuestionPicture.h"
#include "comm/QuestionRecord.h"
#include "display/topic/Component.h"
#include "display/topic/ComponentFactory.h"

#include "support/StageFixture.h"
#include "support/app/Pupil.h"
#include "support/app/UiPack.h"

#include "engine/display/Stage.h"
#include "engine/media/PictureLoader.h"

#include <QGraphicsView>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString kPk = QStringLiteral("5a000000-0000-4000-8000-000000000001");

} // namespace

// The whole road of the demo bank: every question fetched from the stand-in, its pictures loaded
// by the picture rule, its component answered right and wrong by taps and typing, both runs saved,
// and both judgements found in the pupil's history.
class TestBankRoad : public QObject
{
    Q_OBJECT

    std::unique_ptr<ExerciseFixture> m_f;
    std::unique_ptr<qxtest::StageFixture> m_stage;
    std::unique_ptr<qxtest::UiPack> m_ui;

    // True only when the loader reports complete. After an error size is written as well, so it
    // means something only together with a true result; after a timeout it is left untouched.
    bool loadPicture(const QString &text, QSize *size)
    {
        engine::media::PictureLoader loader(Global::pictureFetch());
        // Both spies exist before the load starts, because inline pictures finish inside load()
        // without a return to the event loop.
        QSignalSpy complete(&loader, &engine::media::PictureLoader::complete);
        QSignalSpy error(&loader, &engine::media::PictureLoader::error);
        QuestionPicture::load(loader, text);
        if (!ExerciseFixture::waitFor([&] { return !complete.isEmpty() || !error.isEmpty(); }))
            return false;
        *size = loader.picture().size();
        return !complete.isEmpty();
    }

    topic::Component *show(const QuestionRecord &record)
    {
        topic::Component *component = topic::ComponentFactory::create(record.type, record.count);
        if (!component)
            return nullptr;
        component->setPosition(30, 30);
        m_stage->gpu()->addChild(component);
        component->setKey(record.key);
        return component;
    }
    // Called before the next component of a question is shown, so that no more than one lies at
    // the shared position 30, 30 when the pupil taps.
    void drop(topic::Component *component)
    {
        component->destroy();
        component->removeFromParent(true);
    }

private slots:
    // The window has to be active before the test starts, since typed keys go to the active
    // window.
    void init()
    {
        m_f = std::make_unique<ExerciseFixture>();
        m_stage = std::make_unique<qxtest::StageFixture>(QSize(1400, 900));
        m_ui = std::make_unique<qxtest::UiPack>();
        QGraphicsView *view = m_stage->stage()->view();
        view->show();
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view));
    }
    // The reverse of the order in init(): the stage goes while the fixture's services and juggler
    // still exist.
    void cleanup()
    {
        m_ui.reset();
        m_stage.reset();
        m_f.reset();
    }

    void everyQuestionRightAndWrong()
    {
        qxtest::Pupil pupil(*m_stage);
        QSet<QString> answered;
        QSet<QString> types;
        QSet<QString> forms;
        int withdrawn = 0;
        int earnedInAll = 0;
        const int pointsBefore = Global::userinfo->value("integral").toInt();
        for (const QString &subject :
             {QStringLiteral("数学"), QStringLiteral("语文"), QStringLiteral("英语")}) {
            // The whole batch of the subject and grade.
            const ExerciseFixture::Result batch = m_f->send(Exercise::selQ(subject, "99"));
            QCOMPARE(batch.calls, 1);
            const QStringList ids = batch.arg.toJsonObject().value("QueId").toString().split('|');
            QVERIFY(ids.size() >= 8);
            // A withdrawn question leaves its position empty in both runs. record() passes over
            // such gaps, so later answers keep their own ids.
            HeldAnswers rightRun, wrongRun;
            int earned = 0;
            for (int position = 0; position < ids.size(); ++position) {
                const QString id = ids.at(position);
                const QuestionRecord record =
                    QuestionRecord::read(m_f->send(Exercise::getQuestions(id, subject)).arg);
                if (record.isNotFound()) {
                    ++withdrawn;
                    continue;
                }
                QVERIFY2(record.hasQuestion(), qPrintable(id));
                types << record.type;
                // The path test comes first, as text with the data prefix still counts as a path
                // when it contains .png.
                forms << (QuestionPicture::isPath(record.Question)                   ? "path"
                          : record.Question.startsWith(QuestionPicture::DATA_PREFIX) ? "prefixed"
                                                                                     : "inline");
                QSize size;
                QVERIFY2(loadPicture(record.Question, &size), qPrintable(id));
                QVERIFY(size.width() > 300);
                if (record.hasAnalysis())
                    QVERIFY2(loadPicture(*record.analysis, &size), qPrintable(id));

                // Right, by taps and typing; shown again from the held answer, locked.
                topic::Component *component = show(record);
                QVERIFY2(component, qPrintable(record.type));
                QVERIFY(!component->isAnswer());
                QVERIFY2(pupil.answer(component, record.key, true), qPrintable(id));
                QVERIFY2(component->isAnswer(), qPrintable(id + ": " + component->value()));
                QVERIFY2(component->isRight(), qPrintable(id + ": " + component->value()));
                component->setDisabled(true);
                rightRun.hold(position, component->isRight(), component->value());
                // Only the right run earns points. With scores of 3 and 2, the first save would
                // claim 5 and the second 0.
                earned += record.scoreValue();
                drop(component);
                topic::Component *again = show(record);
                // The value goes back in as it was given, commas included; separators change only
                // in record().
                again->setValue(rightRun.at(position)->value);
                again->setDisabled(true);
                QCOMPARE(again->value(), rightRun.at(position)->value);
                QVERIFY(again->isRight());
                drop(again);

                // Wrong in every part.
                topic::Component *wrong = show(record);
                QVERIFY2(pupil.answer(wrong, record.key, false), qPrintable(id));
                // Checked apart from isRight(), because a component left without an answer would
                // say nothing about how a wrong one is judged.
                QVERIFY2(wrong->isAnswer(), qPrintable(id + ": " + wrong->value()));
                QVERIFY2(!wrong->isRight(), qPrintable(id + ": " + wrong->value()));
                wrongRun.hold(position, wrong->isRight(), wrong->value());
                drop(wrong);
                answered << id;
            }
            // calls is 1 only if the save reached onSucc; a refused save leaves it at 0.
            QCOMPARE(m_f->send(Exercise::addQuestionsResult(subject, rightRun.record(ids), earned)).calls, 1);
            QCOMPARE(m_f->send(Exercise::addQuestionsResult(subject, wrongRun.record(ids), 0)).calls, 1);
            earnedInAll += earned;
        }
        // Covers the requests of all three subjects, including the one for the withdrawn question,
        // whose code reaches the caller without a notice.
        QVERIFY2(m_f->overlay.notices.isEmpty(), qPrintable(m_f->overlay.noticeTexts().join(", ")));
        QCOMPARE(withdrawn, 1);
        QCOMPARE(types, (QSet<QString>{"fill", "choose", "fhchoose", "pdchoose", "tfng", "ligature"}));
        QCOMPARE(forms, (QSet<QString>{"path", "prefixed", "inline"}));
        QCOMPARE(answered.size(), 41);

        // Both judgements of every question are in the pupil's history, and the points grew.
        QHash<QString, QSet<bool>> judged;
        // Each id maps to a set of judgements, so repeated entries fall together: true, false,
        // true becomes {true, false}. The order and number of entries are not compared.
        for (const auto &entry : m_f->server->history().entriesOf(kPk))
            judged[entry.questionId] << entry.isRight;
        for (const QString &id : std::as_const(answered))
            QCOMPARE(judged.value(id), (QSet<bool>{true, false}));
        // The wrong run claimed 0, so the points grow by earnedInAll once, although every question
        // was saved twice.
        QCOMPARE(m_f->server->accounts().find("10001")->stats.value("integral").toInt(),
                 pointsBefore + earnedInAll);
    }
};

// The class is defined in this source file alone, so outside code gets it from here as a plain
// QObject.
std::unique_ptr<QObject> makeBankRoadTests()
{
    return std::make_unique<TestBankRoad>();
}

#include "tst_bank_road.moc"
