#include "LearningFixture.h"

#include "DevServer.h"
#include "Global.h"
#include "MEvent/IntellChapter.h"
#include "MEvent/Mode.h"
#include "comm/Exercise.h"
#include "comp/IntellTutoring.h"
#include "comp/Practice.h"
#include "comp/StudyAnalysis.h"
#include "display/Node.h"
#include "display/TreeMenu.h"

#include "support/app/Pupil.h"

#include "engine/display/ScrollContainer.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"

#include <QJsonArray>
#include <QTest>

using engine::display::Sprite;
using engine::display::TextField;

namespace {

const QString kPk = QStringLiteral("5a000000-0000-4000-8000-000000000001");

// The answers and right answers of a weak-spot row, by the point's name.
std::pair<QString, QString> weakRow(StudyAnalysis *a, const QString &point)
{
    for (const auto *child : a->weakPanel()->children()) {
        const auto *row = qobject_cast<const Sprite *>(child);
        const auto *spot = row ? qobject_cast<TextField *>(row->getChildByName("spotTxt")) : nullptr;
        if (spot && spot->text() == point)
            return {qobject_cast<TextField *>(row->getChildByName("totalTxt"))->text(),
                    qobject_cast<TextField *>(row->getChildByName("rightTxt"))->text()};
    }
    return {};
}

} // namespace

// The whole road of a pupil through the learning screens against the stand-in: signed in with
// the password, a weak chapter of the coach list tutored to its saved end, two math chapters of
// two types practised and saved, and the wrong answers found in the wrong book, with the pupil's
// own answer in the detail, and in the weak spots.
class TestRoad : public QObject
{
    Q_OBJECT

    std::unique_ptr<LearningFixture> m_f;

    bool answer(topic::Component *component, const QString &key, bool right)
    {
        qxtest::Pupil pupil(m_f->stage);
        return component && pupil.answer(component, key, right);
    }

private slots:
    void init()
    {
        m_f = std::make_unique<LearningFixture>();
        m_f->start(LearningFixture::SignIn::Password);
        QVERIFY(m_f->showWindow());
    }
    void cleanup() { m_f.reset(); }

    void coachPracticeAndAnalysis()
    {
        QVERIFY(m_f->server->accounts().isSignedIn("10001"));
        QVERIFY(Global::userinfo);
        const int points = Global::userinfo->value("integral").toVariant().toInt();

        // The coach popup's list for math: its weakest chapter, as the popup's row hands it on.
        RequestCallbacks cb;
        QJsonArray coach;
        cb.onSucc = [&](const QVariant &v) { coach = v.toJsonObject().value("List").toArray(); };
        Exercise::send(Exercise::coach("math"), cb);
        QVERIFY(m_f->waitIdle());
        QVERIFY(!coach.isEmpty());
        const IntellChapter chapter = IntellChapter::fromKnowledgeName(
            "math", coach.at(0).toObject().value("knowledgeName").toString());
        QCOMPARE(chapter.quarterID, QStringLiteral("math-c2-s2"));

        // Tutoring: every question, the first one wrong, to the saved end.
        m_f->enter(Mode::INTELLTUTORING, QVariant::fromValue(chapter));
        auto *tutoring = m_f->screen<IntellTutoring>();
        QVERIFY(tutoring);
        const int questions = tutoring->run().size();
        QCOMPARE(questions, 3);
        QString tutoredWrong;
        for (int i = 0; i < questions; ++i) {
            QVERIFY(m_f->waitIdle());
            QVERIFY(LearningFixture::waitFor([&] { return tutoring->questionPanel()->numChildren() > 0; }));
            QCOMPARE(tutoring->run().position, i);
            QVERIFY(m_f->tapButton(tutoring->skin(), "answerBtn"));
            m_f->advance(IntellTutoring::POPUP_SECONDS + 0.1);
            QVERIFY(answer(tutoring->component(), tutoring->record()->key, i != 0));
            if (i == 0)
                tutoredWrong = tutoring->run().idAt(0);
            QVERIFY(m_f->tapButton(tutoring->answerPopup(), "submitBtn"));
            m_f->advance(i + 1 < questions ? IntellTutoring::NEXT_AFTER_SUBMIT + 0.05
                                           : IntellTutoring::STATISTICS_AFTER_LAST + 0.05);
        }
        QVERIFY(
            m_f->lastNotice().startsWith(QStringLiteral("练习结果\n获得积分：5\n答题总数：3\n答对题数：2")));
        m_f->sure();
        QVERIFY(m_f->waitIdle());
        QCOMPARE(m_f->lastNotice(), IntellTutoring::SAVED);
        m_f->sure();
        QCOMPARE(Global::currModel, Mode::MENU);
        m_f->switchTo(Mode::MENU);

        // Practice: math, its first two chapters, fill-in and choice questions.
        m_f->enter(Mode::PRATICE);
        auto *practice = m_f->screen<Practice>();
        QVERIFY(m_f->tapButton(practice->chooser(), "mathBtn"));
        QVERIFY(m_f->waitIdle());
        m_f->stage.tap(practice->tmenu->rows().at(0)->radioMc);
        m_f->stage.tap(practice->tmenu->rows().at(1)->radioMc);
        QCOMPARE(practice->tmenu->selected(),
                 QStringLiteral(
                     "'m1s1-1','m1s1-2','m1s2-1','m1s2-2','m2s1-1','m2s1-2','m2s2-1','m2s2-2','m2s2-3'"));
        for (Sprite *row : practice->itemtArr)
            if (row->name() == "1" || row->name() == "2")
                m_f->stage.tap(row);
        QVERIFY(m_f->tapButton(practice->chooser(), "sureBtn"));
        QVERIFY(m_f->waitIdle());
        m_f->advance(Global::TS_GAP + 0.1);
        const QStringList practised = practice->run().ids();
        QCOMPARE(practised,
                 (QStringList{"q-m1-1-1", "q-m1-1-2", "q-m1-2-1", "q-m2-1-2", "q-m2-1-3", "q-m2-2-1"}));
        QStringList wrongFills;
        for (int i = 0; i < practised.size(); ++i) {
            QVERIFY(m_f->waitIdle());
            QCOMPARE(practice->run().position, i);
            // The fill-ins wrong, the choices right.
            const bool right = practice->topicObj()->type != QLatin1String("fill");
            if (!right)
                wrongFills << practised.at(i);
            QVERIFY(answer(practice->topic(), practice->topicObj()->key, right));
            QVERIFY(m_f->tapButton(practice->answerPanel(), "sureBtn"));
            m_f->advance(i + 1 < practised.size() ? Practice::NEXT_AFTER_SUBMIT + 0.05
                                                  : Practice::SUMMARY_AFTER_LAST + 0.05);
        }
        QVERIFY(
            m_f->lastNotice().startsWith(QStringLiteral("练习结果\n获得积分：5\n答题总数：6\n答对题数：2")));
        m_f->sure();
        QVERIFY(m_f->waitIdle());
        QCOMPARE(m_f->lastNotice(), Practice::SAVED);
        m_f->sure();
        QCOMPARE(m_f->server->accounts().find("10001")->stats.value("integral").toInt(), points + 10);
        QCOMPARE(Global::userinfo->value("integral").toString(), QString::number(points + 10));
        QVERIFY(m_f->tapButton(practice->skin(), "backBtn"));
        QCOMPARE(Global::currModel, Mode::MENU);
        m_f->switchTo(Mode::MENU);

        // The wrong book of math: the latest wrong answers first, each with the pupil's own answer.
        m_f->enter(Mode::STUDYANALYSIS);
        auto *analysis = m_f->screen<StudyAnalysis>();
        QVERIFY(m_f->tapButton(analysis->skin(), "mathBtn"));
        QVERIFY(m_f->waitIdle());
        QStringList book;
        for (const QJsonValue &v : analysis->questionList())
            book << v.toObject().value("pk_question").toString();
        for (const QString &id : wrongFills)
            QVERIFY2(book.mid(0, wrongFills.size() + 1).contains(id), qPrintable(id));
        QVERIFY(book.contains(tutoredWrong));
        const int row = int(book.indexOf(wrongFills.first()));
        m_f->stage.tap(analysis->wrongPanel()->getChildAt(row));
        m_f->advance(Global::TS_GAP + 0.05);
        QVERIFY(m_f->waitIdle());
        QVERIFY(LearningFixture::waitFor(
            [&] { return analysis->detailPanel() && analysis->detailPanel()->numChildren() >= 4; }));
        QStringList lines;
        for (const auto *child : analysis->detailPanel()->children())
            if (const auto *t = qobject_cast<const TextField *>(child))
                lines << t->text();
        QVERIFY2(lines.contains(QStringLiteral("我的答案：不知道")), qPrintable(lines.join(" / ")));
        QVERIFY(lines.contains(QStringLiteral("正确答案：60")));
        QVERIFY(m_f->tapButton(analysis->detail(), "closeBtn"));

        // The weak spots count the new answers: 时间单位的换算 had 200 answers, 179 right; the run
        // added its choice (right) and its fill-in (wrong).
        QVERIFY(m_f->tapButton(analysis->skin(), "wrongBook.switchBtn"));
        QVERIFY(m_f->waitIdle());
        QCOMPARE(weakRow(analysis, "时间单位的换算"), (std::pair<QString, QString>{"202", "180"}));
        QCOMPARE(weakRow(analysis, "估算与比较"), (std::pair<QString, QString>{"14", "0"}));
    }
};

std::unique_ptr<QObject> makeRoadTests()
{
    return std::make_unique<TestRoad>();
}

#include "tst_road.moc"
