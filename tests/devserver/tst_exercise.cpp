/*
 * Tests the exercise page over HTTP, where one address serves several operations and the record's
 * "type" chooses among them. The tests check malformed records, the list of weak sections, reading
 * questions from the bank, saving answers with their points, and the question pictures. Results
 * are checked twice: in the answer, and in the server's history, accounts and data files. Unlike a
 * refused save, an accepted one adds to both the history and the pupil's points. Each test starts
 * on its own data directory with the demo pupil signed out.
 */
#include "DevServer.h"
#include "TestClients.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

using namespace devserver;
using devtest::HttpAnswer;

namespace {

// Ids that the demo content knows: the pupil, and a grade and a mathematics edition for which the
// bank has questions. The bank answers only for matching ids, so these must stay in step with it.
const QString kDemo = QStringLiteral("10001");
const QString kGrade3 = QStringLiteral("6a000000-0000-4000-8000-000000000003");
const QString kMathEdition = QStringLiteral("d0000000-0000-4000-8000-000000000002");

QString jsonText(const QJsonObject &o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// Builds one saved answer: entry("false", "59", "q-m1-1-2") gives
// false(qxanswer)59(qxanswer)q-m1-1-2. Several entries are joined with ($^*).
QString entry(const QString &flag, const QString &answer, const QString &id)
{
    return flag + "(qxanswer)" + answer + "(qxanswer)" + id;
}

} // namespace

// The exercise endpoint of the main API stand-in over real HTTP: the operations' checks, the demo
// bank, saving into the answer history, and the question pictures.
class TestExerciseRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_data;
    std::unique_ptr<DevServer> m_server;
    std::unique_ptr<devtest::HttpClient> m_client;

    // Starts or restarts the server on the same data directory. No session is opened here, because
    // some tests need the pupil signed out; the others call openSession() themselves.
    bool startServer()
    {
        m_client->forget();
        // The old server goes first, so that the new one finds the data files at rest.
        m_server.reset();
        m_server = std::make_unique<DevServer>(Options{0, 0, 0, m_data->path()});
        QString error;
        const bool ok = m_server->start(&error);
        if (!ok)
            qWarning() << error;
        return ok;
    }
    HttpAnswer exercise(const QJsonObject &record)
    {
        return m_client->post(m_server->apiBase(), "GetExercises.aspx", jsonText(record));
    }
    // Builds a complete save record, so that a test varies just the answers and the points it
    // claims. The points are text, which lets a test send "1.5" or "-1".
    QJsonObject save(const QString &questions, const QString &integral, const QString &cardNo = kDemo)
    {
        return {{"type", "AddQuestionsResult"}, {"CardNO", cardNo},          {"subjectID", "math"},
                {"gradeID", kGrade3},           {"versionID", kMathEdition}, {"questions", questions},
                {"integral", integral}};
    }
    // Reads the points from the account itself rather than from an answer. The demo pupil must
    // exist, as the result of find() is used unchecked.
    int integral() const { return m_server->accounts().find(kDemo)->stats.value("integral").toInt(); }
    QString pkStudent() const { return m_server->accounts().find(kDemo)->pkStudent; }

private slots:
    void init()
    {
        m_data = std::make_unique<QTemporaryDir>();
        m_client = std::make_unique<devtest::HttpClient>();
        QVERIFY(startServer());
    }
    // Dropping the client's connections first lets the server stop without waiting on them; the
    // directory is removed once nothing uses it.
    void cleanup()
    {
        m_client->forget();
        m_server.reset();
        m_client.reset();
        m_data.reset();
    }

    // Each row gives a record and a piece of the error text it must cause. An empty reason marks a
    // well-formed record, which gets status 200 instead of 400.
    void refusesBadRecords_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("reason");
        const QJsonObject coach{{"type", "Coach"},
                                {"subjectName", "math"},
                                {"versionName", "人教新改版"},
                                {"versionID", kMathEdition},
                                {"pk_student", "p"}};
        QJsonObject coachByName = coach;
        // Operations differ in how they name a subject: Coach and GetQuestions take the key
        // "math", while SelQ takes the name 数学. The rows send each the wrong form.
        coachByName.insert("subjectName", "数学");
        QJsonObject selqByKey{{"type", "SelQ"},
                              {"subjectName", "math"},
                              {"versionName", "x"},
                              {"Count", "20"},
                              {"gradeID", kGrade3}};
        QJsonObject questionsByName{
            {"type", "GetQuestions"}, {"questionsID", "q-m1-1-1"}, {"subjectID", "数学"}, {"versionID", "v"}};
        QJsonObject missingKey{{"type", "GetQuestions"}, {"questionsID", "q-m1-1-1"}, {"subjectID", "math"}};
        QJsonObject numberKey = missingKey;
        // Record values have to be texts, so the number 3 is refused just as the missing key is.
        numberKey.insert("versionID", 3);
        QTest::newRow("unknown type") << QJsonObject{{"type", "Quiz"}} << "unknown type";
        QTest::newRow("no type") << QJsonObject{{"questionsID", "q-m1-1-1"}} << "type";
        QTest::newRow("Coach sends the subject key") << coachByName << "subject key";
        QTest::newRow("SelQ sends the subject name") << selqByKey << "subject name";
        QTest::newRow("subjectID is the key") << questionsByName << "subject key";
        QTest::newRow("a missing key") << missingKey << "versionID";
        QTest::newRow("a number for a text") << numberKey << "versionID";
        QJsonObject badCount = selqByKey;
        // The subject is put right first, so that Count is the one thing left to refuse.
        badCount.insert("subjectName", "数学");
        badCount.insert("Count", "twenty");
        QTest::newRow("Count is a whole number") << badCount << "Count";
        // A well-formed record of an operation not served yet is checked and then left to later work.
        QTest::newRow("Qxq, well formed") << QJsonObject{{"type", "Qxq"},
                                                         {"subjectName", "数学"},
                                                         {"versionName", "人教新改版"},
                                                         {"versionID", kMathEdition},
                                                         {"pk_student", "p"},
                                                         {"chapterUid", "math-c1"},
                                                         {"quarterUid", "math-c1-s1"},
                                                         {"chapterName", "第一单元"}}
                                          << "";
    }
    void refusesBadRecords()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QString, reason);
        const HttpAnswer answer = exercise(record);
        if (reason.isEmpty()) {
            QCOMPARE(answer.status, 200);
            QCOMPARE(answer.text(), QStringLiteral("not yet served"));
            return;
        }
        QCOMPARE(answer.status, 400);
        QVERIFY2(answer.json().value("error").toString().contains(reason), answer.body.constData());
        // The file does not exist until an answer is saved, so its absence shows that a refused
        // record wrote nothing.
        QVERIFY(!QFile::exists(QDir(m_data->path()).filePath("history.json")));
    }

    // The weak sections come from the pupil's history: the weakest first, each with its share of
    // wrong answers; only for a signed-in pupil and the edition the bank holds.
    void coachListsTheWeakSections()
    {
        QJsonObject coach{{"type", "Coach"},
                          {"subjectName", "math"},
                          {"versionName", "人教新改版"},
                          {"versionID", kMathEdition},
                          {"pk_student", pkStudent()}};
        // The pupil has answers from the demo content but no session yet, and is therefore
        // refused.
        QCOMPARE(exercise(coach).json().value("SID").toString(), QStringLiteral("608"));

        m_server->accounts().openSession(kDemo);
        QJsonArray list = exercise(coach).json().value("List").toArray();
        QCOMPARE(list.size(), 5);
        // The name joins four parts with "|": chapter name, section name, chapter id and section
        // id.
        QCOMPARE(list.at(0).toObject().value("knowledgeName").toString(),
                 QStringLiteral("第三单元 测量|千米的认识|math-c3|math-c3-s2"));
        // A share of 1.0 means that all the counted answers in this section were wrong.
        QCOMPARE(list.at(0).toObject().value("Percentage").toDouble(), 1.0);
        double last = 1.0;
        // Each share may equal the one before it but not exceed it, which proves the order from
        // weakest to strongest.
        for (const QJsonValue &v : list) {
            QVERIFY(v.toObject().value("Percentage").toDouble() <= last);
            last = v.toObject().value("Percentage").toDouble();
        }

        // A right answer saved now counts.
        QCOMPARE(exercise(save(entry("true", "B", "q-m3-2-1"), "0")).json().value("SID").toString(),
                 QStringLiteral("606"));
        list = exercise(coach).json().value("List").toArray();
        // Parts are counted from 0, so 1 to 1 takes the section name out of the joined text.
        QCOMPARE(list.at(0).toObject().value("knowledgeName").toString().section('|', 1, 1),
                 QStringLiteral("秒的认识"));

        coach.insert("versionID", "an edition the bank does not hold");
        QCOMPARE(exercise(coach).json().value("SID").toString(), QStringLiteral("608"));
    }

    void answersQuestionsAndBatches()
    {
        const QJsonObject get{{"type", "GetQuestions"},
                              {"questionsID", "q-m1-1-1"},
                              {"subjectID", "math"},
                              {"versionID", kMathEdition}};
        const QJsonObject record = exercise(get).json();
        QCOMPARE(record.value("type").toString(), QStringLiteral("choose"));
        QCOMPARE(record.value("count").toString(), QStringLiteral("4,2"));
        QCOMPARE(record.value("key").toString(), QStringLiteral("B|qxanswer|B"));
        QVERIFY(!record.value("Question").toString().isEmpty());
        QVERIFY(record.contains("analysis"));
        // SID appears in error answers here; a question record that was found has none.
        QVERIFY(!record.contains("SID"));
        // The first id is unknown to the bank, the second is listed but withdrawn. The client gets
        // the same 405 for both.
        for (const QString &id : {QStringLiteral("q-nope"), QStringLiteral("q-m1-2-9")}) {
            QJsonObject unknown = get;
            unknown.insert("questionsID", id);
            QCOMPARE(exercise(unknown).json(), (QJsonObject{{"SID", "405"}}));
        }

        QJsonObject selq{{"type", "SelQ"},
                         {"subjectName", "数学"},
                         {"versionName", "人教新改版"},
                         {"Count", "40"},
                         {"gradeID", kGrade3}};
        const QStringList all = exercise(selq).json().value("QueId").toString().split('|');
        // 40 is enough to cover the whole grade, so the answer must equal the bank's own list, in
        // the same order.
        QCOMPARE(all, m_server->bank().ids("math", kGrade3));
        QVERIFY(all.contains("q-m1-2-9")); // listed, though it answers 405
        selq.insert("Count", "3");
        // A smaller Count takes the first ids of that list rather than a random choice.
        QCOMPARE(exercise(selq).json().value("QueId").toString().split('|'), all.mid(0, 3));
        selq.insert("gradeID", "6a000000-0000-4000-8000-000000000006");
        QCOMPARE(exercise(selq).json().value("SID").toString(), QStringLiteral("405"));
    }

    // A save is accepted or refused as a whole. Claimed points may be anything from 0 up to the
    // worth of the answers marked right. In the pair of answers only q-m1-1-1 is marked right, so
    // 3 is accepted and 4 refused, although both questions together are worth 5.
    void savesOnlyWhatChecksOut_data()
    {
        QTest::addColumn<QString>("questions");
        QTest::addColumn<QString>("integral");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("sid");
        // q-m1-1-1 is worth 3, q-m1-1-2 worth 2.
        const QString two =
            entry("true", "B|qxanswer|B", "q-m1-1-1") + "($^*)" + entry("false", "59", "q-m1-1-2");
        QTest::newRow("saved, all the points") << two << "3" << true << "606";
        QTest::newRow("saved, no points") << two << "0" << true << "606";
        // A "|" inside an answer is ordinary text, as the fields are split at (qxanswer).
        QTest::newRow("an answer holding |") << entry("false", "a|b", "q-m1-1-2") << "0" << true << "606";
        QTest::newRow("not signed in") << two << "3" << false << "404";
        QTest::newRow("too many points") << two << "4" << true << "404";
        QTest::newRow("negative points") << two << "-1" << true << "404";
        QTest::newRow("points not whole") << two << "1.5" << true << "404";
        QTest::newRow("an unknown id") << entry("true", "B", "q-nope") << "0" << true << "404";
        QTest::newRow("a withdrawn id") << entry("true", "B", "q-m1-2-9") << "0" << true << "404";
        QTest::newRow("an entry of two fields") << QString("true(qxanswer)q-m1-1-1") << "0" << true << "404";
        QTest::newRow("a flag that is no judgement") << entry("yes", "B", "q-m1-1-1") << "0" << true << "404";
        // The separator at the end leaves an empty third entry, which makes the whole save invalid
        // although the two before it are good.
        QTest::newRow("a trailing entry separator") << two + "($^*)"
                                                    << "0" << true << "404";
        QTest::newRow("nothing") << QString() << "0" << true << "404";
    }
    void savesOnlyWhatChecksOut()
    {
        QFETCH(QString, questions);
        QFETCH(QString, integral);
        QFETCH(bool, signedIn);
        QFETCH(QString, sid);
        if (signedIn)
            m_server->accounts().openSession(kDemo);
        // Points and history size are taken before the request, so the checks below measure what
        // this save added to the demo content.
        const int before = this->integral();
        // The demo pupil starts with the answers of the demo content.
        const qsizetype kept = m_server->history().entriesOf(pkStudent()).size();
        const HttpAnswer answer = exercise(save(questions, integral));
        // A refused save is still an HTTP 200; the outcome is in SID alone.
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.json().value("SID").toString(), sid);
        const QList<AnswerHistory::Entry> history = m_server->history().entriesOf(pkStudent());
        // After a refusal nothing may have changed, not even for the valid entries in the same
        // request: no history, no points, no file.
        if (sid != "606") {
            QCOMPARE(history.size(), kept);
            QCOMPARE(this->integral(), before);
            QVERIFY(!QFile::exists(QDir(m_data->path()).filePath("history.json")));
            return;
        }
        // One entry more than there are separators: the pair has one separator and adds 2, a
        // single answer has none and adds 1.
        QCOMPARE(history.size(), kept + questions.count("($^*)") + 1);
        QCOMPARE(this->integral(), before + integral.toInt());
        QCOMPARE(history.last().subject, QStringLiteral("math"));
        // New entries follow the old ones, so index kept is the first one just saved.
        if (QTest::currentDataTag() == QLatin1String("an answer holding |"))
            QCOMPARE(history.at(kept).answer, QStringLiteral("a|b"));
        else
            QCOMPARE(history.at(kept).answer, QStringLiteral("B|qxanswer|B"));
    }

    void keepsTheHistoryOverARestart()
    {
        m_server->accounts().openSession(kDemo);
        const qsizetype kept = m_server->history().entriesOf(pkStudent()).size();
        // The question is worth 2, so a right answer may claim all 2 points. The second save, a
        // wrong answer, claims none.
        QCOMPARE(exercise(save(entry("true", "60", "q-m1-1-2"), "2")).json().value("SID").toString(),
                 QStringLiteral("606"));
        QCOMPARE(exercise(save(entry("false", "61", "q-m1-1-2"), "0")).json().value("SID").toString(),
                 QStringLiteral("606"));
        const int points = integral();
        QVERIFY(startServer());
        // Read from the restarted server, so entries and points must have come from the data
        // files. The two answers to the same question stay separate and in order.
        const QList<AnswerHistory::Entry> history = m_server->history().entriesOf(pkStudent());
        QCOMPARE(history.size(), kept + 2);
        QVERIFY(history.at(kept).isRight);
        QVERIFY(!history.at(kept + 1).isRight);
        QCOMPARE(history.at(kept + 1).answer, QStringLiteral("61"));
        QCOMPARE(integral(), points);

        // A damaged history stops the start instead of being overwritten.
        m_client->forget();
        // The server is stopped before its file is overwritten, so that it cannot save the good
        // history over the damage.
        m_server.reset();
        QFile file(QDir(m_data->path()).filePath("history.json"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("{ not json");
        file.close();
        // Built apart from startServer(), because the message itself is checked: it has to name
        // the file at fault.
        DevServer damaged(Options{0, 0, 0, m_data->path()});
        QString error;
        QVERIFY(!damaged.start(&error));
        QVERIFY(error.contains("history.json"));
    }

    void servesPicturesByPath()
    {
        QString path;
        // Takes the first question whose text is a picture path, so the test does not depend on a
        // certain id. If the bank had none, the path would stay empty and the next check would
        // fail.
        for (const BankQuestion &q : m_server->bank().questions())
            if (q.record.value("Question").toString().endsWith(".png")) {
                path = q.record.value("Question").toString();
                break;
            }
        QVERIFY(path.startsWith("~/QuestionImg/"));
        // The leading "~/" stands for the API's base address, so those two characters are cut off
        // before the rest is added to it.
        const HttpAnswer picture = m_client->get(m_server->apiBase(), path.mid(2));
        QCOMPARE(picture.status, 200);
        QImage image;
        // Decoding the body as PNG shows that the picture came through whole, which the status
        // alone would not.
        QVERIFY(image.loadFromData(picture.body, "PNG"));
        QVERIFY(image.width() > 300);
        QCOMPARE(m_client->get(m_server->apiBase(), "QuestionImg/none.png").status, 404);
        // The picture exists, so the refusal is about the method and not the path.
        QCOMPARE(m_client->custom(m_server->apiBase(), path.mid(2), "DELETE").status, 405);
    }
};

std::unique_ptr<QObject> makeExerciseRouteTests()
{
    return std::make_unique<TestExerciseRoutes>();
}

#include "tst_exercise.moc"
