/*
 * Sends each exercise operation through the real channel and compares what the server logged with
 * a record written out by hand, then checks how answers come back to the caller. send() reports
 * only whether onSucc ran and with what argument, so the tests also look at the overlay's notices
 * and the server's history to tell a success, a reported code and a refusal apart. The fixture,
 * and with it the server and its history, is new for every slot and data row.
 */
#include "ExerciseFixture.h"

#include "DevServer.h"
#include "Global.h"
#include "comm/Exercise.h"
#include "comm/HeldAnswers.h"
#include "comm/QuestionRecord.h"
#include "tool/VersionName.h"

#include <QJsonArray>
#include <QTest>

namespace {

const QString kPk = QStringLiteral("5a000000-0000-4000-8000-000000000001");
const QString kGrade = QStringLiteral("6a000000-0000-4000-8000-000000000003");
// kChinese and kMath are version ids, not subject ids: they are expected under versionID, while
// the subject goes out by its key or its name.
const QString kChinese = QStringLiteral("c0000000-0000-4000-8000-000000000001");
const QString kMath = QStringLiteral("d0000000-0000-4000-8000-000000000002");

} // namespace

// The ten operations as the stand-in receives them, and what the app makes of its answers.
class TestRequests : public QObject
{
    Q_OBJECT

    std::unique_ptr<ExerciseFixture> m_f;

private slots:
    void init() { m_f = std::make_unique<ExerciseFixture>(); }
    void cleanup() { m_f.reset(); }

    // Qt Test calls this before init(), when no fixture exists. The table therefore holds only the
    // expected records, and the operations are built later, in the test itself.
    void tenOperationsAsTheServerReadsThem_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QJsonObject>("logged");
        // Mapped with VersionName instead of being written out, so the rows check that the mapped
        // name is sent, not what the mapping gives.
        const QString versionName = VersionName::changeChOldName("人教版");
        const QString mathName = VersionName::changeMhOldName("人教新改版");
        // Coach is given the Chinese name of the subject and sends the key; Qxq below is given the
        // key and sends the name.
        QTest::newRow("Coach: the subject key in subjectName") << "Coach"
                                                               << QJsonObject{{"type", "Coach"},
                                                                              {"subjectName", "chinese"},
                                                                              {"versionName", versionName},
                                                                              {"versionID", kChinese},
                                                                              {"pk_student", kPk}};
        QTest::newRow("Qxq: the subject name") << "Qxq"
                                               << QJsonObject{{"type", "Qxq"},
                                                              {"subjectName", "语文"},
                                                              {"versionName", versionName},
                                                              {"versionID", kChinese},
                                                              {"pk_student", kPk},
                                                              {"chapterUid", "chinese-c1"},
                                                              {"quarterUid", "chinese-c1-s1"},
                                                              {"chapterName", "第一单元 学校生活"}};
        QTest::newRow("GetQuestions: subjectID is the key") << "GetQuestions"
                                                            << QJsonObject{{"type", "GetQuestions"},
                                                                           {"questionsID", "q-m1-1-1"},
                                                                           {"subjectID", "math"},
                                                                           {"versionID", kMath}};
        // The points are passed in as the number 2 and travel as text.
        QTest::newRow("AddQuestionsResult")
            << "AddQuestionsResult"
            << QJsonObject{{"type", "AddQuestionsResult"},
                           {"CardNO", "10001"},
                           {"subjectID", "math"},
                           {"gradeID", kGrade},
                           {"versionID", kMath},
                           {"questions", "true(qxanswer)60(qxanswer)q-m1-1-2"},
                           {"integral", "2"}};
        QTest::newRow("GetQuestionChapter") << "GetQuestionChapter"
                                            << QJsonObject{{"type", "GetQuestionChapter"},
                                                           {"subjectID", "math"},
                                                           {"gradeID", kGrade},
                                                           {"versionID", kMath}};
        // Each list entry is quoted by itself and the entries are joined with commas: m1s1 and
        // m2s2 become 'm1s1','m2s2'.
        QTest::newRow("GetQuestionId: quoted lists, no difficulty")
            << "GetQuestionId"
            << QJsonObject{{"type", "GetQuestionId"},
                           {"chapterID", "'m1s1','m2s2'"},
                           {"typeID", "'7','2'"},
                           {"subjectID", "math"},
                           {"difficultID", "00000000-0000-0000-0000-000000000000"},
                           {"versionID", kMath}};
        // No pupil, subject or version goes along; the question id is the whole content.
        QTest::newRow("Error") << "Error" << QJsonObject{{"type", "Error"}, {"questionsID", "q-m1-1-3"}};
        QTest::newRow("GetQuestionExam") << "GetQuestionExam"
                                         << QJsonObject{{"type", "GetQuestionExam"},
                                                        {"subjectName", "数学"},
                                                        {"versionName", mathName},
                                                        {"versionID", kMath},
                                                        {"pk_student", kPk}};
        QTest::newRow("Weak") << "Weak"
                              << QJsonObject{{"type", "Weak"},
                                             {"subjectName", "数学"},
                                             {"versionName", mathName},
                                             {"versionID", kMath},
                                             {"pk_student", kPk}};
        // selQ() is called without a count here, and 20 is what it then sends.
        QTest::newRow("SelQ: twenty of the pupil's grade") << "SelQ"
                                                           << QJsonObject{{"type", "SelQ"},
                                                                          {"subjectName", "数学"},
                                                                          {"versionName", mathName},
                                                                          {"Count", "20"},
                                                                          {"gradeID", kGrade}};
    }
    void tenOperationsAsTheServerReadsThem()
    {
        QFETCH(QString, op);
        QFETCH(QJsonObject, logged);
        // Built here, from the pupil signed in by the fixture; subjects given in either form.
        const QHash<QString, std::function<QJsonObject()>> builders = {
            {"Coach", [] { return Exercise::coach("语文"); }},
            {"Qxq",
             [] { return Exercise::qxq("chinese", "chinese-c1", "chinese-c1-s1", "第一单元 学校生活"); }},
            {"GetQuestions", [] { return Exercise::getQuestions("q-m1-1-1", "数学"); }},
            {"AddQuestionsResult",
             [] { return Exercise::addQuestionsResult("math", "true(qxanswer)60(qxanswer)q-m1-1-2", 2); }},
            {"GetQuestionChapter", [] { return Exercise::getQuestionChapter("数学"); }},
            {"GetQuestionId",
             [] {
                 return Exercise::getQuestionId({"m1s1", "m2s2"}, {"7", "2"}, "math");
             }},
            {"Error", [] { return Exercise::error("q-m1-1-3"); }},
            {"GetQuestionExam", [] { return Exercise::getQuestionExam("math"); }},
            {"Weak", [] { return Exercise::weak("数学"); }},
            {"SelQ", [] { return Exercise::selQ("math"); }},
        };
        // An empty mapped name on both sides would compare as equal, so it is ruled out before
        // sending.
        QVERIFY(!logged.value("versionName").toString().isEmpty() || !logged.contains("versionName"));
        m_f->send(builders.value(op)());
        // The whole object is compared, so a field too many fails as surely as a missing one.
        QCOMPARE(m_f->lastLogged(), logged);
        QCOMPARE(m_f->server->requestLog().last().page, QStringLiteral("GetExercises.aspx"));
        QCOMPARE(m_f->server->requestLog().last().method, QStringLiteral("POST"));
        // Every record is one the stand-in takes.
        QCOMPARE(m_f->server->requestLog().last().status, 200);
    }

    void answersOfTheEndpoint()
    {
        // A question record.
        const ExerciseFixture::Result question = m_f->send(Exercise::getQuestions("q-m1-1-1", "math"));
        QCOMPARE(question.calls, 1);
        const QuestionRecord record = QuestionRecord::read(question.arg);
        QVERIFY(record.hasQuestion());
        // Two parts, both B; the answer held as B,B further down is saved in this same form.
        QCOMPARE(record.key, QStringLiteral("B|qxanswer|B"));
        QCOMPARE(record.scoreValue(), 3);

        // 405 reaches onSucc: the caller sees the code.
        const ExerciseFixture::Result none = m_f->send(Exercise::getQuestions("q-m1-2-9", "math"));
        // The channel treats this code as a success: onSucc runs and no notice appears.
        QCOMPARE(none.calls, 1);
        QVERIFY(QuestionRecord::read(none.arg).isNotFound());
        QVERIFY(m_f->overlay.notices.isEmpty());

        // 606: onSucc without argument.
        HeldAnswers held;
        held.hold(0, true, "B,B");
        // The demo pupil starts with the answers of the demo content.
        const qsizetype kept = m_f->server->history().entriesOf(kPk).size();
        const ExerciseFixture::Result saved =
            m_f->send(Exercise::addQuestionsResult("math", held.record({"q-m1-1-1"}), 3));
        QCOMPARE(saved.calls, 1);
        // calls is checked first, because a Result that was never answered has an invalid arg as
        // well.
        QVERIFY(!saved.arg.isValid());
        QCOMPARE(m_f->server->history().entriesOf(kPk).size(), kept + 1);
        // The history keeps the value in its sent form, so the comma held above has become the
        // part separator.
        QCOMPARE(m_f->server->history().entriesOf(kPk).last().answer, QStringLiteral("B|qxanswer|B"));
    }

    void refusedSavesShowTheirNotice_data()
    {
        QTest::addColumn<QString>("questions");
        QTest::addColumn<int>("integral");
        QTest::addColumn<bool>("signedOut");
        // This row and the next claim 0 points, so their refusal cannot come from claiming too
        // many.
        QTest::newRow("a malformed record") << "true(qxanswer)60" << 0 << false;
        QTest::newRow("an unknown id") << "true(qxanswer)60(qxanswer)q-none" << 0 << false;
        // The same answer with 2 points is accepted in the table of ten operations, so the third
        // point is the one too many.
        QTest::newRow("more points than the right answers")
            << "true(qxanswer)60(qxanswer)q-m1-1-2" << 3 << false;
        // Record and points are the ones accepted there, which leaves the sign-out as the only
        // difference.
        QTest::newRow("a signed-out pupil") << "true(qxanswer)60(qxanswer)q-m1-1-2" << 2 << true;
    }
    void refusedSavesShowTheirNotice()
    {
        QFETCH(QString, questions);
        QFETCH(int, integral);
        QFETCH(bool, signedOut);
        // Signed out on the server alone; the app still holds the card number and sends the save
        // as before.
        if (signedOut)
            m_f->server->accounts().signOut("10001");
        const qsizetype kept = m_f->server->history().entriesOf(kPk).size();
        const ExerciseFixture::Result result =
            m_f->send(Exercise::addQuestionsResult("math", questions, integral));
        // onSucc did not run. That would also be so if nothing had come back at all, so the notice
        // has to be checked too.
        QCOMPARE(result.calls, 0);
        QCOMPARE(m_f->overlay.noticeTexts(), QStringList{"保存练习结果失败"});
        // The layer follows onGpuLayer, which the fixture's send() sets.
        QVERIFY(m_f->overlay.notices.first().isGpuLayer);
        // Nothing of a refused save is kept, not even as a wrong answer.
        QCOMPARE(m_f->server->history().entriesOf(kPk).size(), kept);
    }
};

std::unique_ptr<QObject> makeRequestTests()
{
    return std::make_unique<TestRequests>();
}

#include "tst_requests.moc"
