/*
 * Posts exercise requests to the development server over HTTP and compares the JSON answers with
 * the seeded history of one pupil. init() gives each test a fresh data directory, server and
 * client and opens the pupil's session, so a save or sign-out in one test does not reach the next.
 * A test builds a record, ask() posts it to GetExercises.aspx, and the reply carries either data
 * or a SID code. The _data() functions supply the rows that QTest feeds to the test of the same
 * name. quotedListsAreData() posts without ask(), because there the HTTP status is itself
 * compared.
 */
#include "DevServer.h"
#include "StudyRoutes.h"
#include "TestClients.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace devserver;
using devtest::HttpAnswer;

namespace {

// The account whose session init() opens. kPk is the key the same pupil sends in a record: once
// kDemo is signed out, requests with kPk are refused.
const QString kDemo = QStringLiteral("10001");
const QString kPk = QStringLiteral("5a000000-0000-4000-8000-000000000001");
const QString kGrade3 = QStringLiteral("6a000000-0000-4000-8000-000000000003");
// Edition ids go with a subject. Asking for math with the Chinese edition gives a tree without
// units, so a record must pair the two correctly.
const QString kMathEdition = QStringLiteral("d0000000-0000-4000-8000-000000000002");
const QString kChineseEdition = QStringLiteral("c0000000-0000-4000-8000-000000000001");
const QString kEnglishEdition = QStringLiteral("e0000000-0000-4000-8000-000000000038");

QString jsonText(const QJsonObject &o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// Takes both spellings of a subject, since some requests name it in English ("math") and others in
// Chinese ("数学").
QString editionOf(const QString &subject)
{
    // Whatever is neither math nor Chinese falls through to the English edition, "english" and
    // "英语" included. A further subject needs its own branch here, or it is silently asked with the
    // English edition.
    return subject == "math" || subject == "数学"      ? kMathEdition
           : subject == "chinese" || subject == "语文" ? kChineseEdition
                                                       : kEnglishEdition;
}

// The fields shared by the requests made on a pupil's behalf. Tests add further fields with
// insert(), which also replaces a field already there; that is how one record is reused with
// another pk_student.
QJsonObject pupilRecord(const QString &type, const QString &subject, const QString &pk = kPk)
{
    return {{"type", type},
            {"subjectName", subject},
            {"versionName", "x"},
            {"versionID", editionOf(subject)},
            {"pk_student", pk}};
}

// The rows of the catalogue's XML (with its "&quot" turned back), as "depth:label:tag".
QStringList rowsOf(const QString &catalog)
{
    QString xml = catalog;
    xml.replace("&quot", "\"");
    QXmlStreamReader reader(xml);
    QStringList rows;
    // Depth of the element about to open. The root is at 0 and gives no row, so units are 1,
    // sections 2 and knowledge points 3.
    int depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            // The label and tag go into one arg() call, so a percent sign followed by a digit in a
            // label is not taken for a place marker. A unit comes out as "1:第一单元 时、分、秒:math-c1".
            if (depth > 0)
                rows << QStringLiteral("%1:%2:%3")
                            .arg(depth)
                            .arg(reader.attributes().value("label").toString(),
                                 reader.attributes().value("tag").toString());
            ++depth;
        } else if (reader.isEndElement()) {
            --depth;
        }
    }
    // Malformed XML also ends the loop, leaving the rows read so far. The marker row keeps a
    // cut-off tree from passing for a short one.
    if (reader.hasError())
        rows << "<error>";
    return rows;
}

} // namespace

// The learning screens' exercise operations of the main API stand-in, over real HTTP: weak
// sections, a section's questions, the chapter tree and types, questions by chosen rows, reports,
// the wrong book and the weak spots, all from the seeded history and grown by saves, and only for a
// pupil who is signed in.
class TestStudyRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_data;
    // Declared after m_data, so that even without cleanup() the server is destroyed before the
    // directory it was given.
    std::unique_ptr<DevServer> m_server;
    std::unique_ptr<devtest::HttpClient> m_client;

    // Posts one record and returns the JSON of the reply. An unexpected status is only logged
    // here; the test itself fails on the JSON it then compares, and the warning shows the body
    // that explains it.
    QJsonObject ask(const QJsonObject &record, int status = 200)
    {
        const HttpAnswer answer = m_client->post(m_server->apiBase(), "GetExercises.aspx", jsonText(record));
        if (answer.status != status)
            qWarning() << "status" << answer.status << answer.body;
        return answer.json();
    }

private slots:
    void init()
    {
        m_data = std::make_unique<QTemporaryDir>();
        m_client = std::make_unique<devtest::HttpClient>();
        // The server gets the path of the temporary directory, so what a test saves stays out of
        // the other tests.
        m_server = std::make_unique<DevServer>(Options{0, 0, 0, m_data->path()});
        QVERIFY(m_server->start());
        // Without this session the pupil's requests would be answered with SID 201.
        m_server->accounts().openSession(kDemo);
    }
    // Takes things down in order of use: the client lets go while the server still exists, then
    // the server goes, and the directory it was given goes last.
    void cleanup()
    {
        m_client->forget();
        m_server.reset();
        m_client.reset();
        m_data.reset();
    }

    void onlyForAPupilSignedIn_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("subject");
        QTest::newRow("Coach") << "Coach"
                               << "math";
        QTest::newRow("Qxq") << "Qxq"
                             << "数学";
        QTest::newRow("GetQuestionExam") << "GetQuestionExam"
                                         << "数学";
        QTest::newRow("Weak") << "Weak"
                              << "数学";
    }
    void onlyForAPupilSignedIn()
    {
        QFETCH(QString, type);
        QFETCH(QString, subject);
        // One record carries the fields of all four request types, so the same body serves each
        // row.
        QJsonObject record = pupilRecord(type, subject);
        record.insert("chapterUid", "math-c1");
        record.insert("quarterUid", "math-c1-s1");
        record.insert("chapterName", "x");
        // These types answer a signed-in pupil with data and no SID, so the absence of a SID is
        // the sign of success.
        QVERIFY(!ask(record).contains("SID"));
        // Another pupil's key, or one who signed out, reads nothing.
        record.insert("pk_student", "5a000000-0000-4000-8000-000000000002");
        QCOMPARE(ask(record), (QJsonObject{{"SID", "201"}}));
        // The right key is put back first, so that the second refusal can come only from the
        // sign-out and not from the key.
        record.insert("pk_student", kPk);
        m_server->accounts().signOut(kDemo);
        QCOMPARE(ask(record), (QJsonObject{{"SID", "201"}}));
    }

    // Checks the order and the form of the weak list: shares fall or stay equal from entry to
    // entry, and no section with a share of zero is listed.
    void weakSectionsOfTheHistory()
    {
        const QJsonArray list = ask(pupilRecord("Coach", "math")).value("List").toArray();
        QVERIFY(list.size() >= 5);
        // The weakest first: every answer of 几百几十加减几百几十 was wrong.
        const QJsonObject first = list.at(0).toObject();
        // Four parts joined by "|": unit name, section name, unit id and section id. The loop
        // below checks that each entry splits into exactly four.
        QCOMPARE(first.value("knowledgeName").toString(),
                 QStringLiteral("第二单元 万以内的加法和减法（一）|几百几十加减几百几十|math-c2|math-c2-s2"));
        QCOMPARE(first.value("Percentage").toDouble(), 1.0);
        // Starts at the highest possible share, so the first entry passes the same check as the
        // others. With shares 1.0, 0.5, 0.5 the test passes; with 0.5 followed by 0.6 it fails.
        double previous = 1.0;
        for (const QJsonValue &v : list) {
            const double share = v.toObject().value("Percentage").toDouble();
            QVERIFY(share > 0 && share <= previous);
            previous = share;
            QCOMPARE(v.toObject().value("knowledgeName").toString().split('|').size(), 4);
        }
        QCOMPARE(ask(pupilRecord("Coach", "chinese")).value("List").toArray().size(), 2);
        // For this subject the reply is a bare code and not an empty List.
        QCOMPARE(ask(pupilRecord("Coach", "english")), (QJsonObject{{"SID", "608"}}));
    }

    void aSectionsQuestions()
    {
        QJsonObject record = pupilRecord("Qxq", "数学");
        record.insert("chapterUid", "math-c1");
        record.insert("quarterUid", "math-c1-s2");
        record.insert("chapterName", "第一单元 时、分、秒");
        // The ids come as one text joined by "|", and their order is part of the comparison.
        QCOMPARE(ask(record).value("QID").toString(), QStringLiteral("q-m1-2-1|q-m1-2-2|q-m1-2-9"));
        // Only the section id changes, to one that matches nothing. The unit id stays valid, so
        // the section alone decides that SID 405 is returned.
        record.insert("quarterUid", "math-c9");
        QCOMPARE(ask(record), (QJsonObject{{"SID", "405"}}));
    }

    void typesAndTheTree_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("edition");
        // The number of rows expected at depth 1. Zero stands for an edition that does not belong
        // to the subject; the types are still compared in that row.
        QTest::addColumn<int>("units");
        // Math and Chinese each hold a quiz lesson's unit beside their textbook units.
        QTest::newRow("math") << "math" << kMathEdition << 4;
        QTest::newRow("chinese") << "chinese" << kChineseEdition << 3;
        QTest::newRow("english") << "english" << kEnglishEdition << 2;
        QTest::newRow("another edition") << "math" << kChineseEdition << 0;
    }
    void typesAndTheTree()
    {
        QFETCH(QString, subject);
        QFETCH(QString, edition);
        QFETCH(int, units);
        const QJsonObject answer = ask({{"type", "GetQuestionChapter"},
                                        {"subjectID", subject},
                                        {"gradeID", kGrade3},
                                        {"versionID", edition}});
        // Every subject gets the eight types; the screen drops what it does not ask.
        QStringList labels;
        for (const QJsonValue &v : answer.value("type").toArray())
            labels << v.toObject().value("label").toString();
        QCOMPARE(labels, (QStringList{"填空题", "选择题", "判断题", "连线题", "判断选择题", "运算符号选择题",
                                      "阅读题", "作文题"}));
        const QString catalog = answer.value("catalog").toString();
        // The tree must hold no plain double quote: attribute quotes are written as "&quot", which
        // rowsOf() undoes before parsing.
        QVERIFY(!catalog.contains('"'));
        const QStringList rows = rowsOf(catalog);
        // Holds for the row without units too: the answer must then still be a well-formed
        // document and not an empty text, which the reader reports as an error.
        QVERIFY(!rows.contains("<error>"));
        QCOMPARE(rows.filter(QRegularExpression("^1:")).size(), units);
        if (subject == "math" && units) {
            // Rows come depth first: a unit, its first section, that section's points, then the
            // next section. A section's tag such as m1s1 is the start of its points' tags, m1s1-1
            // and m1s1-2.
            QCOMPARE(rows.mid(0, 5),
                     (QStringList{"1:第一单元 时、分、秒:math-c1", "2:秒的认识:m1s1",
                                  "3:时间单位的换算:m1s1-1", "3:认识钟面:m1s1-2", "2:时间的计算:m1s2"}));
            QVERIFY(rows.filter(QRegularExpression("^3:")).size() > 6);
        }
    }

    // A chosen row may be a unit, a section or a point, and selects the questions beneath it. The
    // type list then narrows them: section m1s1 with type '3' leaves just q-m1-1-3.
    void questionsOfTheChosenRows_data()
    {
        QTest::addColumn<QString>("chapters");
        QTest::addColumn<QString>("types");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("a knowledge point") << "'m1s1-1'"
                                           << "'1','2'" << QStringList{"q-m1-1-1", "q-m1-1-2"};
        QTest::newRow("a section, one type") << "'m1s1'"
                                             << "'3'" << QStringList{"q-m1-1-3"};
        QTest::newRow("a unit") << "'math-c3'"
                                << "'1','2','4','5'"
                                << QStringList{"q-m3-1-1", "q-m3-1-2", "q-m3-2-1", "q-m3-2-2"};
        QTest::newRow("points of two sections") << "'m1s1-2','m2s2-3'"
                                                << "'3','6'" << QStringList{"q-m1-1-3", "q-m2-2-3"};
        QTest::newRow("nothing of that type") << "'m1s1'"
                                              << "'7'" << QStringList{};
        // A quoted empty tag is a valid list of one value, so it is answered as "nothing found"
        // and does not select everything.
        QTest::newRow("an empty tag") << "''"
                                      << "'1'" << QStringList{};
    }
    void questionsOfTheChosenRows()
    {
        QFETCH(QString, chapters);
        QFETCH(QString, types);
        QFETCH(QStringList, ids);
        const QJsonObject answer = ask({{"type", "GetQuestionId"},
                                        {"chapterID", chapters},
                                        {"typeID", types},
                                        {"subjectID", "math"},
                                        {"difficultID", "00000000-0000-0000-0000-000000000000"},
                                        {"versionID", kMathEdition}});
        // No match is reported as SID 405 in place of an empty Questions array, so it needs a
        // comparison of its own.
        if (ids.isEmpty()) {
            QCOMPARE(answer, (QJsonObject{{"SID", "405"}}));
            return;
        }
        QStringList got;
        for (const QJsonValue &v : answer.value("Questions").toArray())
            got << v.toString();
        // Compares the order as well as the ids: questions of an earlier section come before those
        // of a later one.
        QCOMPARE(got, ids);
    }

    // A list is accepted whole or not at all: each value in single quotes, joined by bare commas.
    // One stray character, even a space after a comma, leaves no values and not just the good
    // part.
    void quotedListsAreData_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<bool>("ok");
        QTest::newRow("two") << "'a','b'" << QStringList{"a", "b"} << true;
        QTest::newRow("one empty") << "''" << QStringList{""} << true;
        QTest::newRow("query text") << "'a') OR ('1'='1" << QStringList{} << false;
        QTest::newRow("a quote inside") << "'a'b'" << QStringList{} << false;
        QTest::newRow("unquoted") << "a,b" << QStringList{} << false;
        QTest::newRow("a space after the comma") << "'a', 'b'" << QStringList{} << false;
        QTest::newRow("nothing") << "" << QStringList{} << false;
    }
    void quotedListsAreData()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, values);
        QFETCH(bool, ok);
        // Absent means malformed. This differs from a present list that holds one empty text, as
        // in the "one empty" row.
        const auto list = StudyRoutes::quotedList(text);
        QCOMPARE(list.has_value(), ok);
        if (ok)
            QCOMPARE(*list, values);
        // The same text goes through the real route as chapterID. The type list is fixed and
        // valid, so a 400 must come from the text under test.
        const HttpAnswer answer = m_client->post(m_server->apiBase(), "GetExercises.aspx",
                                                 jsonText({{"type", "GetQuestionId"},
                                                           {"chapterID", text},
                                                           {"typeID", "'1'"},
                                                           {"subjectID", "math"},
                                                           {"difficultID", "x"},
                                                           {"versionID", kMathEdition}}));
        // A well-formed list gets 200 even if it selects no question, since "nothing found" is
        // told by the SID. Status 400 is kept for lists that cannot be read.
        QCOMPARE(answer.status, ok ? 200 : 400);
    }

    void reports()
    {
        // A report carries no pupil key and is answered all the same. The code tells a known
        // question (701) from an unknown one (702).
        QCOMPARE(ask({{"type", "Error"}, {"questionsID", "q-m1-1-1"}}), (QJsonObject{{"SID", "701"}}));
        QCOMPARE(ask({{"type", "Error"}, {"questionsID", "q-nope"}}), (QJsonObject{{"SID", "702"}}));
    }

    void theWrongBookAndTheWeakSpotsGrowWithSaves()
    {
        const QJsonArray book = ask(pupilRecord("GetQuestionExam", "数学")).value("questionList").toArray();
        QStringList forms;
        for (const QJsonValue &v : book) {
            const QString answer = v.toObject().value("answer").toString();
            // Sorts each stored answer into one of four forms. The order matters: the XML test
            // comes before the search for the separator, and whatever is left counts as a single
            // plain answer.
            forms << (answer.isEmpty()                ? "empty"
                      : answer.contains("<answer")    ? "xml"
                      : answer.contains("|qxanswer|") ? "parts"
                                                      : "one");
            QVERIFY(!v.toObject().value("knowledgeName").toString().isEmpty());
        }
        // The seeded book must show all four forms, so that a screen using this history meets each
        // of them.
        QVERIFY(forms.contains("empty") && forms.contains("xml") && forms.contains("parts") &&
                forms.contains("one"));
        QCOMPARE(ask(pupilRecord("GetQuestionExam", "英语")), (QJsonObject{{"SID", "607"}}));
        // 长度单位的换算与应用 was last answered right: not in the book.
        for (const QJsonValue &v : book)
            QVERIFY(v.toObject().value("pk_question").toString() != "q-m3-2-1");

        // Asks the server afresh on each call, so the same lambda sees the state before and after
        // the save. A point can have one entry for right answers and one for wrong ones; the total
        // adds both. For 时间单位的换算 the total is 200 with 179 right, which leaves 21 wrong.
        const auto weakOf = [&](const QString &point) {
            int total = 0, right = 0;
            for (const QJsonValue &v : ask(pupilRecord("Weak", "数学")).value("List").toArray()) {
                const QJsonObject e = v.toObject();
                if (e.value("knowledgeName").toString() != point)
                    continue;
                total += e.value("Count").toInt();
                // A point without an entry for right answers keeps right at 0, as 估算与比较 does with
                // 12 answers.
                if (e.value("isRight").toString() == "True")
                    right = e.value("Count").toInt();
            }
            return std::pair{total, right};
        };
        QCOMPARE(weakOf("时间单位的换算"), (std::pair{200, 179}));
        QCOMPARE(weakOf("认识钟面"), (std::pair{10, 3}));
        QCOMPARE(weakOf("经过的时间"), (std::pair{11, 10}));
        QCOMPARE(weakOf("估算与比较"), (std::pair{12, 0}));

        // A wrong answer saved: first in the book, counted in the weak spots.
        const QString questions = "false(qxanswer)2|qxanswer|2|qxanswer|3(qxanswer)q-m3-1-2";
        QCOMPARE(ask({{"type", "AddQuestionsResult"},
                      {"CardNO", kDemo},
                      {"subjectID", "math"},
                      {"gradeID", kGrade3},
                      {"versionID", kMathEdition},
                      {"questions", questions},
                      {"integral", "0"}})
                     .value("SID")
                     .toString(),
                 QStringLiteral("606"));
        // The newest entry is read from the front of the book. Its answer must come back with the
        // inner separators unchanged.
        const QJsonObject newest =
            ask(pupilRecord("GetQuestionExam", "数学")).value("questionList").toArray().at(0).toObject();
        QCOMPARE(newest.value("pk_question").toString(), QStringLiteral("q-m3-1-2"));
        QCOMPARE(newest.value("answer").toString(), QStringLiteral("2|qxanswer|2|qxanswer|3"));
        // The single saved answer is counted for the point of question q-m3-1-2, and none is
        // right.
        QCOMPARE(weakOf("选择合适的长度单位"), (std::pair{1, 0}));
    }
};

// The class is defined in this source file alone, so callers get the suite as a plain QObject. Its
// Q_OBJECT macro is also why the generated moc file is included at the end.
std::unique_ptr<QObject> makeStudyRouteTests()
{
    return std::make_unique<TestStudyRoutes>();
}

#include "tst_study.moc"
