/*
 * Checks the text and number rules on plain values, with no app, clock or server. Data tables run
 * KeyText over stored keys and answers, one record through three writers at once because their
 * separators can differ; direct calls cover QuizRun's bookkeeping and the parsing of
 * IntellChapter. In stored keys |qxanswer| parts the pieces, while a bare | belongs to the piece.
 */
#include "MEvent/IntellChapter.h"
#include "comm/QuestionRecord.h"
#include "comp/KeyText.h"
#include "comp/QuizRun.h"

#include <QJsonObject>
#include <QTest>

// The texts the learning screens write: keys, stored answers, rates and summaries, and the
// weak chapter a menu row hands on.
class TestLearningTexts : public QObject
{
    Q_OBJECT

    static QuestionRecord record(const QString &type, const QString &key, const QString &analysis = {})
    {
        // An empty analysis is left out of the object instead of being stored empty, which makes
        // it a record without an explanation.
        QJsonObject o{{"type", type}, {"key", key}, {"Question", "x.png"}};
        if (!analysis.isEmpty())
            o.insert("analysis", analysis);
        return QuestionRecord::read(o);
    }

private slots:
    void keys_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("tutoring");
        QTest::addColumn<QString>("practice");
        QTest::addColumn<QString>("analysis");
        // 1 reads 对 (true) and 0 reads 错 (false) in the three forms alike.
        QTest::newRow("one true statement") << "tfng"
                                            << "1"
                                            << "对"
                                            << "对"
                                            << "对";
        QTest::newRow("one false statement") << "tfng"
                                             << "0"
                                             << "错"
                                             << "错"
                                             << "错";
        // One word per statement, in every screen.
        QTest::newRow("three statements") << "tfng"
                                          << "0|qxanswer|1|qxanswer|0"
                                          << "错,对,错"
                                          << "错,对,错"
                                          << "错,对,错";
        // The pieces alternate between item and partner: a, 1, b, 2. Practice joins each two with
        // a hyphen; the other forms keep the flat list.
        QTest::newRow("matching in pairs") << "ligature"
                                           << "a|qxanswer|1|qxanswer|b|qxanswer|2"
                                           << "a|1|b|2"
                                           << "a-1|b-2"
                                           << "a,1,b,2";
        // Practice drops b, which has no partner, while the other two still list it.
        QTest::newRow("matching, an item without partner") << "ligature"
                                                           << "a|qxanswer|1|qxanswer|b"
                                                           << "a|1|b"
                                                           << "a-1"
                                                           << "a,1,b";
        QTest::newRow("choice rows") << "choose"
                                     << "B|qxanswer|C"
                                     << "B|C"
                                     << "B|C"
                                     << "B,C";
        // The | inside 40|四十 marks two spellings of one blank, so the analysis form puts its comma
        // only before the 6.
        QTest::newRow("blank alternatives") << "fill"
                                            << "40|四十|qxanswer|6"
                                            << "40|四十|6"
                                            << "40|四十|6"
                                            << "40|四十,6";
        // Plain text here, with the sign unescaped; escaping belongs to practiceKeyHtml().
        QTest::newRow("a sign") << "pdchoose"
                                << "<"
                                << "<"
                                << "<"
                                << "<";
    }
    void keys()
    {
        QFETCH(QString, type);
        QFETCH(QString, key);
        QFETCH(QString, tutoring);
        QFETCH(QString, practice);
        QFETCH(QString, analysis);
        const QuestionRecord r = record(type, key);
        QCOMPARE(KeyText::tutoringAnswer(r), tutoring);
        QCOMPARE(KeyText::practiceAnswer(r), practice);
        QCOMPARE(KeyText::rightAnswer(r), analysis);
    }

    // The practice key goes out as rich text, where a raw less-than sign or ampersand from a key
    // would be read as markup.
    void practiceKeyIsEscapedMarkup_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("analysis");
        QTest::addColumn<QString>("html");
        QTest::newRow("a sign key") << "pdchoose"
                                    << "<"
                                    << ""
                                    << "答案：&lt;<br>";
        QTest::newRow("fill-in with < and &") << "fill"
                                              << "a<b&c"
                                              << ""
                                              << "答案：a&lt;b&amp;c<br>";
        // An explanation adds a second line holding only the link word 查看 (view) in the given
        // colour; its text abc does not appear.
        QTest::newRow("with an explanation") << "choose"
                                             << "B"
                                             << "abc"
                                             << "答案：B<br>解析：<u><font color=\"#c65a12\">查看</font></u>";
        QTest::newRow("a matching key") << "ligature"
                                        << "a|qxanswer|1|qxanswer|b|qxanswer|2"
                                        << ""
                                        << "答案：a-1|b-2<br>";
    }
    void practiceKeyIsEscapedMarkup()
    {
        QFETCH(QString, type);
        QFETCH(QString, key);
        QFETCH(QString, analysis);
        QFETCH(QString, html);
        QCOMPARE(KeyText::practiceKeyHtml(record(type, key, analysis), "#c65a12"), html);
    }

    void pupilAnswers_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("XML of two parts") << "<answer>A</answer><answer>B</answer>"
                                          << "A,B";
        // Inner tags are dropped and their text is kept: 3 and 0 join to 30.
        QTest::newRow("XML with markup inside") << "<answer>3<b>0</b></answer>"
                                                << "30";
        QTest::newRow("parts by separator") << "6|qxanswer|73"
                                            << "6,73";
        QTest::newRow("one part") << "＞"
                                  << "＞";
        QTest::newRow("empty") << ""
                               << "未作答";
        QTest::newRow("XML of empty parts") << "<answer></answer>"
                                            << "未作答";
        // A stored answer that is no XML at all shows as it came.
        QTest::newRow("broken XML") << "<answer>A</answer><answer>B"
                                    << "<answer>A</answer><answer>B";
        // Expanding the entity would give y. The text comes back unchanged instead, so no entity
        // is resolved.
        QTest::newRow("a DTD is not read") << "<!DOCTYPE a [<!ENTITY x \"y\">]><answer>&x;</answer>"
                                           << "<!DOCTYPE a [<!ENTITY x \"y\">]><answer>&x;</answer>";
    }
    void pupilAnswers()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(KeyText::pupilAnswer(stored), shown);
    }

    void rates_data()
    {
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("answered");
        QTest::addColumn<QString>("rate");
        // 2 / 3 is 66.67 percent, rounded to one decimal; a whole result keeps its decimal, as
        // 100.0 shows.
        QTest::newRow("2 of 3") << 2 << 3 << "66.7";
        QTest::newRow("3 of 3") << 3 << 3 << "100.0";
        QTest::newRow("1 of 8") << 1 << 8 << "12.5";
        // With nothing answered there is no ratio, and the result is a bare 0 without a decimal.
        QTest::newRow("none answered") << 0 << 0 << "0";
    }
    void rates()
    {
        QFETCH(int, right);
        QFETCH(int, answered);
        QFETCH(QString, rate);
        QCOMPARE(QuizRun::rateText(right, answered), rate);
    }

    void summaryAndDrop()
    {
        QuizRun run;
        run.begin({"a", "b", "c"}, 1000);
        // Index, right or wrong, answer, points. The points of a wrong answer do not count, so the
        // three submissions give 10, not 15.
        run.submit(0, true, "1,2", 5);
        run.submit(1, false, "x", 5);
        run.submit(2, true, "y", 5);
        // The run began at 1000 milliseconds. 3723 seconds are 1 hour, 2 minutes and 3 seconds;
        // the odd 999 milliseconds are cut off, not rounded up.
        QCOMPARE(run.summary(1000 + 3723 * 1000 + 999),
                 QStringLiteral("练习结果\n获得积分：10\n答题总数：3\n答对题数：2\n"
                                "正确率：66.7%\n答题用时：01:02:03"));
        // Each entry is right or wrong, answer and question id, parted by (qxanswer), with ($^*)
        // between entries. The comma in 1,2 becomes |qxanswer|.
        QCOMPARE(run.record(),
                 QStringLiteral("true(qxanswer)1|qxanswer|2(qxanswer)a($^*)false(qxanswer)x(qxanswer)b"
                                "($^*)true(qxanswer)y(qxanswer)c"));
        // A question the server no longer has leaves the run; the later answers move up.
        run.drop(1);
        QCOMPARE(run.ids(), (QStringList{"a", "c"}));
        // y was at index 2 and now sits at index 1 beside c, so answers and ids moved together.
        QCOMPARE(run.heldAt(1)->value, QStringLiteral("y"));
        QVERIFY(run.allAnswered());
        QCOMPARE(QuizRun::wholeNumber("320"), 320);
        // The fraction is cut, not rounded, and text that is no number gives 0.
        QCOMPARE(QuizRun::wholeNumber("12.5"), 12);
        QCOMPARE(QuizRun::wholeNumber("abc"), 0);
    }

    void chapterOfAMenuRow()
    {
        // The row holds chapter name, a second name, chapter id and quarter id; the second name is
        // not carried over.
        const IntellChapter c =
            IntellChapter::fromKnowledgeName("math", "第二单元|两位数加两位数|math-c2|math-c2-s1");
        QCOMPARE(c, (IntellChapter{"math", "math-c2", "math-c2-s1", "第二单元"}));
        // from() accepts the typed value and, below, a JSON object with the same four fields; a
        // plain string or an empty variant gives no chapter.
        QCOMPARE(IntellChapter::from(QVariant::fromValue(c)), std::optional<IntellChapter>(c));
        const QJsonObject record{{"subject", "math"},
                                 {"chapterID", "math-c2"},
                                 {"quarterID", "math-c2-s1"},
                                 {"chapterName", "第二单元"}};
        QCOMPARE(IntellChapter::from(QVariant(record)), std::optional<IntellChapter>(c));
        QVERIFY(!IntellChapter::from(QVariant(QStringLiteral("math"))));
        QVERIFY(!IntellChapter::from(QVariant()));
    }
};

std::unique_ptr<QObject> makeLearningTextTests()
{
    return std::make_unique<TestLearningTexts>();
}

#include "tst_learningtexts.moc"
