/*
 * Runs the study analysis screen against the dev server and checks WeakSpot::group() on plain
 * JSON. A test scripts or holds an answer first, then enters the screen or taps, since the
 * requests go out on the entrance and on taps; after that it reads the panels' children and the
 * last records that reached the server. The popup's tests also follow the skin's filter, which has
 * to go when the popup closes.
 */
#include "LearningFixture.h"

#include "DevServer.h"
#include "Global.h"
#include "MEvent/Mode.h"
#include "comp/StudyAnalysis.h"
#include "comp/WeakSpots.h"

#include "engine/display/Image.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/display/Texture.h"

#include <QJsonArray>
#include <QTest>

using engine::display::Sprite;
using engine::display::TextField;

namespace {

// The third value is the record's type, the same string that lastRecordOf() looks up.
const devserver::RequestMatch kExam{devserver::Server::Api, "GetExercises.aspx", "GetQuestionExam"};
const devserver::RequestMatch kWeak{devserver::Server::Api, "GetExercises.aspx", "Weak"};
const devserver::RequestMatch kQuestion{devserver::Server::Api, "GetExercises.aspx", "GetQuestions"};

// isRight is the text True or False, not a JSON boolean.
QJsonObject weakEntry(const QString &name, int count, const QString &isRight)
{
    return {{"knowledgeName", name}, {"Count", count}, {"isRight", isRight}};
}

// A missing row or field gives a visible marker, so a failed comparison shows the gap instead of
// hitting a null pointer.
QString textOf(const Sprite *row, const QString &name)
{
    auto *t = row ? qobject_cast<TextField *>(row->getChildByName(name)) : nullptr;
    return t ? t->text() : QStringLiteral("<none>");
}

// The texts of the detail's panel, in order.
QStringList linesOf(const engine::display::ScrollContainer *panel)
{
    QStringList out;
    // Children that are not text fields keep their place in the list as a marker, so the order of
    // texts and pictures is checked too.
    for (const auto *child : panel->children())
        if (const auto *t = qobject_cast<const TextField *>(child))
            out << t->text();
        else
            out << QStringLiteral("<picture>");
    return out;
}

} // namespace

// The study analysis on the real screen, its pack and the stand-in: the backdrop, the two views
// and three subjects, the wrong book's rows and tap rule, the detail popup, the weak spots.
class TestAnalysis : public QObject
{
    Q_OBJECT

    std::unique_ptr<LearningFixture> m_f;

    StudyAnalysis *enter()
    {
        m_f->enter(Mode::STUDYANALYSIS);
        return m_f->screen<StudyAnalysis>();
    }
    bool tapSkin(StudyAnalysis *a, const QString &name) { return m_f->tapButton(a->skin(), name); }
    // Opens the detail of a row of the wrong book and waits for all of it.
    bool openDetail(StudyAnalysis *a, int row, int lines)
    {
        m_f->stage.tap(a->wrongPanel()->getChildAt(row));
        m_f->advance(Global::TS_GAP + 0.05);
        // The overlay going down is not enough: the panel's children may still be arriving, so the
        // wait goes on until at least the given number of them is there.
        return m_f->waitIdle() && LearningFixture::waitFor([&] {
                   return a->detailPanel() && a->detailPanel()->numChildren() >= lines;
               });
    }

private slots:
    // Qt Test calls this before each test and each data row, so scripted answers and shared state
    // do not carry over.
    void init()
    {
        m_f = std::make_unique<LearningFixture>();
        m_f->start();
    }
    void cleanup() { m_f.reset(); }

    void weakSpotGroups_data()
    {
        QTest::addColumn<QJsonArray>("list");
        QTest::addColumn<QStringList>("rows"); // name, total, right, percent, label
        // Ten answers, even with 100 percent right, still read 数据不足 (too little data); the next
        // row, with 11, gets a real label.
        QTest::newRow("exactly 10 answers")
            << QJsonArray{weakEntry("a", 10, "True")} << QStringList{"a 10 10 100 数据不足"};
        // 1 + 10 = 11 answers; 10 / 11 is 90.9 percent, shown as 91.
        QTest::newRow("11 answers, 10 right")
            << QJsonArray{weakEntry("a", 1, "False"), weakEntry("a", 10, "True")}
            << QStringList{"a 11 10 91 已掌握"};
        // 179 / 200 is 89.5 percent; it rounds up to 90 and counts as mastered.
        QTest::newRow("179 of 200 rounds to 90")
            << QJsonArray{weakEntry("a", 179, "True"), weakEntry("a", 21, "False")}
            << QStringList{"a 200 179 90 已掌握"};
        // 20 answers each, so the label depends on the share: 85 percent is a weak spot, 65 needs
        // tutoring, 55 needs focused tutoring.
        QTest::newRow("the bands") << QJsonArray{weakEntry("b", 17, "True"), weakEntry("b", 3, "False"),
                                                 weakEntry("c", 13, "True"), weakEntry("c", 7, "False"),
                                                 weakEntry("d", 11, "True"), weakEntry("d", 9, "False")}
                                   << QStringList{"b 20 17 85 薄弱点", "c 20 13 65 需辅导",
                                                  "d 20 11 55 需重点辅导"};
        QTest::newRow("no right entry")
            << QJsonArray{weakEntry("e", 12, "False")} << QStringList{"e 12 0 0 需重点辅导"};
        // The total adds up 5 + 4 + 3 = 12, but the right count is 4, not 9: the later True entry
        // replaces the earlier one. 4 / 12 gives 33.
        QTest::newRow("several right entries: the last")
            << QJsonArray{weakEntry("f", 5, "True"), weakEntry("f", 4, "True"), weakEntry("f", 3, "False")}
            << QStringList{"f 12 4 33 需重点辅导"};
        // Names group by equality, not by prefix: the long name collects 3 + 1 = 4 with 3 right,
        // or 75 percent, and the short one keeps its own 2.
        QTest::newRow("a name that begins with another, first-appearance order")
            << QJsonArray{weakEntry("长度单位的换算与应用", 3, "True"),
                          weakEntry("长度单位的换算", 2, "False"),
                          weakEntry("长度单位的换算与应用", 1, "False")}
            << QStringList{"长度单位的换算与应用 4 3 75 数据不足", "长度单位的换算 2 0 0 数据不足"};
        // A total of 0 has no ratio to work out; it has to come out as 0 percent.
        QTest::newRow("no answers at all")
            << QJsonArray{weakEntry("g", 0, "True")} << QStringList{"g 0 0 0 数据不足"};
        QTest::newRow("empty") << QJsonArray{} << QStringList{};
    }
    void weakSpotGroups()
    {
        QFETCH(QJsonArray, list);
        QFETCH(QStringList, rows);
        QStringList got;
        for (const WeakSpot &s : WeakSpot::group(list))
            got << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(s.name)
                       .arg(s.total)
                       .arg(s.right)
                       .arg(s.percent())
                       .arg(s.label());
        QCOMPARE(got, rows);
    }

    void standsOverTheMenuAndLoadsChinese()
    {
        const QSizeF gpu = m_f->stage.stage()->gpuSize();
        // The screen takes its backdrop from Global::renderTexture, so a picture of the stage's
        // size is put there before entering.
        QImage menu(gpu.toSize(), QImage::Format_ARGB32_Premultiplied);
        menu.fill(Qt::green);
        Global::renderTexture = engine::display::Texture::fromImage(menu);
        // Weak, so that the test itself does not keep the texture alive and the check after the
        // switch means something.
        const std::weak_ptr<engine::display::Texture> snapshot = Global::renderTexture;
        StudyAnalysis *a = enter();
        QVERIFY(a);
        QVERIFY(a->backdrop());
        QCOMPARE(a->backdrop()->width(), gpu.width());
        // As high as the stage, centred across it, 8 down; the weak spots hidden.
        QCOMPARE(a->skin()->height(), gpu.height());
        QCOMPARE(a->skin()->x(), (gpu.width() - a->skin()->width()) / 2);
        QCOMPARE(a->skin()->y(), StudyAnalysis::SKIN_DOWN);
        QVERIFY(!a->skin()->getChildByName("weakSpot")->visible());
        const QJsonObject exam = m_f->lastRecordOf("GetQuestionExam");
        QCOMPARE(exam.value("subjectName").toString(), QStringLiteral("语文"));
        QCOMPARE(exam.value("pk_student").toString(), QStringLiteral("5a000000-0000-4000-8000-000000000001"));
        QCOMPARE(a->subject(), QStringLiteral("语文"));
        QCOMPARE(a->wrongPanel()->numChildren(), 2);
        // The menu's picture goes with the screen, and the hub forgets it.
        m_f->switchTo(Mode::MENU);
        QVERIFY(!Global::renderTexture);
        // Another holder may still keep the object, so a disposed texture passes as well as a
        // freed one.
        QVERIFY(snapshot.expired() || snapshot.lock()->isDisposed());
    }

    void viewsAndSubjectsLoadAnew()
    {
        StudyAnalysis *a = enter();
        QVERIFY(tapSkin(a, "mathBtn"));
        QVERIFY(m_f->waitIdle());
        const int rows = a->wrongPanel()->numChildren();
        QVERIFY(rows > 5);
        // Numbered from 0, the point's name first.
        const auto *first = qobject_cast<Sprite *>(a->wrongPanel()->getChildAt(0));
        QCOMPARE(textOf(first, "txt"),
                 a->questionList().at(0).toObject().value("knowledgeName").toString() + "-0");
        QCOMPARE(first->name(), QStringLiteral("0"));
        QVERIFY(!first->getChildByName("deleteBtn")->visible());
        QCOMPARE(qobject_cast<TextField *>(first->getChildByName("txt"))->fontSize(), 22.0);

        QVERIFY(tapSkin(a, "wrongBook.switchBtn"));
        QVERIFY(m_f->waitIdle());
        QCOMPARE(a->view(), StudyAnalysis::WEAK_SPOT);
        QVERIFY(a->skin()->getChildByName("weakSpot")->visible());
        QVERIFY(!a->skin()->getChildByName("wrongBook")->visible());
        // The view changed but the subject stayed: the new request still asks for mathematics.
        QCOMPARE(m_f->lastRecordOf("Weak").value("subjectName").toString(), QStringLiteral("数学"));
        QCOMPARE(a->wrongPanel()->numChildren(), 0);
        QVERIFY(a->weakPanel()->numChildren() > 5);
        const auto *spot = qobject_cast<Sprite *>(a->weakPanel()->getChildAt(0));
        QCOMPARE(textOf(spot, "spotTxt"), QStringLiteral("时间单位的换算"));
        QCOMPARE(textOf(spot, "totalTxt"), QStringLiteral("200"));
        QCOMPARE(textOf(spot, "rightTxt"), QStringLiteral("179"));
        QCOMPARE(textOf(spot, "perTxt"), QStringLiteral("90%"));
        QCOMPARE(textOf(spot, "noteTxt"), QStringLiteral("已掌握"));
        // Mastered shows green.
        QCOMPARE(qobject_cast<TextField *>(spot->getChildByName("noteTxt"))->color(),
                 QColor(0x3f, 0x9a, 0x32));
        QCOMPARE(qobject_cast<TextField *>(spot->getChildByName("perTxt"))->fontSize(), 26.0);
        // One of the two names begins with the other; both must come out as groups of their own.
        QStringList names;
        for (const WeakSpot &s : a->weakSpots())
            names << s.name;
        QVERIFY(names.contains("长度单位的换算") && names.contains("长度单位的换算与应用"));

        // English has nothing yet: its notices, and empty panels.
        QVERIFY(tapSkin(a, "englishBtn"));
        QVERIFY(m_f->waitIdle());
        QCOMPARE(m_f->lastNotice(), QStringLiteral("此年级科目无错题"));
        m_f->sure();
        QCOMPARE(a->weakPanel()->numChildren(), 0);
        QVERIFY(tapSkin(a, "weakSpot.switchBtn"));
        QVERIFY(m_f->waitIdle());
        QCOMPARE(m_f->lastRecordOf("GetQuestionExam").value("subjectName").toString(),
                 QStringLiteral("英语"));
        QCOMPARE(a->wrongPanel()->numChildren(), 0);
        m_f->sure();
        QVERIFY(tapSkin(a, "closeBtn"));
        QCOMPARE(Global::currModel, Mode::MENU);
    }

    void theTapRule()
    {
        StudyAnalysis *a = enter();
        Sprite *row = qobject_cast<Sprite *>(a->wrongPanel()->getChildAt(0));
        const QPointF at = m_f->stage.centreOf(row);
        // Ending higher on the screen, or beside where it began, is taken as scrolling.
        m_f->stage.press(at);
        m_f->stage.release(at - QPointF(0, 2));
        QVERIFY(!a->detail());
        m_f->stage.press(at);
        m_f->stage.release(at + QPointF(1, 0));
        QVERIFY(!a->detail());
        // Two units down with no sideways move still counts as a tap. The popup object exists
        // right after the release, before the clock moves.
        m_f->stage.press(at);
        m_f->stage.release(at + QPointF(0, 2));
        QVERIFY(a->detail());
    }

    void theDetailShowsBothAnswers_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("mine");
        // Parts are joined by commas, whichever way they were stored: as answer elements here, by
        // the |qxanswer| separator in the next row.
        QTest::newRow("XML of two parts") << "<answer>A</answer><answer>A</answer>"
                                          << "我的答案：A,A";
        QTest::newRow("parts by separator") << "A|qxanswer|C"
                                            << "我的答案：A,C";
        QTest::newRow("one part") << "C"
                                  << "我的答案：C";
        QTest::newRow("empty") << ""
                               << "我的答案：未作答";
        // The second element is not closed, so the text does not parse and is shown whole rather
        // than cut to the part that was readable.
        QTest::newRow("broken XML") << "<answer>A</answer><answer>"
                                    << "我的答案：<answer>A</answer><answer>";
    }
    void theDetailShowsBothAnswers()
    {
        QFETCH(QString, stored);
        QFETCH(QString, mine);
        // Scripted before enter(), because the entrance already sends the request this answers.
        m_f->server->scriptAnswer(
            kExam, devserver::Answer::json(
                       {{"questionList", QJsonArray{QJsonObject{{"knowledgeName", "时间单位的换算"},
                                                                {"pk_question", "q-m1-1-1"},
                                                                {"answer", stored}}}}}));
        StudyAnalysis *a = enter();
        QVERIFY(openDetail(a, 0, 6));
        QCOMPARE(m_f->lastRecordOf("GetQuestions").value("questionsID").toString(),
                 QStringLiteral("q-m1-1-1"));
        // The question request names the subject by an English id, while the exam request carries
        // the Chinese name.
        QCOMPARE(m_f->lastRecordOf("GetQuestions").value("subjectID").toString(), QStringLiteral("chinese"));
        // The pupil's answer comes from the scripted list, while B,B comes from the server's own
        // record of the question.
        QCOMPARE(linesOf(a->detailPanel()),
                 (QStringList{"题目：", "<picture>", mine, "正确答案：B,B", "解析：", "<picture>"}));
        QVERIFY(a->skin()->filter());
        // Closing has to leave the skin without a filter and open to touches, or the screen under
        // the popup stays unusable.
        QVERIFY(m_f->tapButton(a->detail(), "closeBtn"));
        QVERIFY(!a->detail());
        QVERIFY(!a->skin()->filter());
        QVERIFY(a->skin()->touchable());
    }

    void aTrueFalseKeyReadsOneWordEach()
    {
        m_f->server->scriptAnswer(
            kExam,
            devserver::Answer::json(
                {{"questionList", QJsonArray{QJsonObject{{"knowledgeName", "几百几十加减法"},
                                                         {"pk_question", "q-m2-2-2"},
                                                         {"answer", "对|qxanswer|对|qxanswer|对"}}}}}));
        StudyAnalysis *a = enter();
        // Four are enough: mid(2, 2) reads only the two answers, which follow the heading and the
        // picture.
        QVERIFY(openDetail(a, 0, 4));
        QCOMPARE(linesOf(a->detailPanel()).mid(2, 2),
                 (QStringList{"我的答案：对,对,对", "正确答案：对,错,对"}));
    }

    void aRecordAfterTheCloseIsDropped()
    {
        StudyAnalysis *a = enter();
        const int hold = m_f->server->holdAnswer(kQuestion);
        m_f->stage.tap(a->wrongPanel()->getChildAt(0));
        m_f->advance(Global::TS_GAP + 0.05);
        // Closing before the request is out would test nothing, so the server must have it in hand
        // first.
        QVERIFY(LearningFixture::waitFor([&] { return m_f->server->isHolding(hold); }));
        // The loading overlay would keep the screen from taps; the popup's own close is the point here.
        m_f->stage.stage()->setInputEnabled(engine::display::Stage::Layer::Gpu, true);
        QVERIFY(m_f->tapButton(a->detail(), "closeBtn"));
        QVERIFY(!a->detail());
        QVERIFY(m_f->server->release(hold));
        // The answer comes in with the popup gone; it must not bring back the popup, its panel or
        // the filter.
        QVERIFY(m_f->waitIdle());
        QVERIFY(!a->detail());
        QVERIFY(!a->detailPanel());
        QVERIFY(!a->skin()->filter());
    }

    // The server has no such question: a message takes the picture's place, and there is no right
    // answer or explanation to show, so three lines are complete.
    void aQuestionNoLongerThere()
    {
        m_f->server->scriptAnswer(
            kExam,
            devserver::Answer::json({{"questionList", QJsonArray{QJsonObject{{"knowledgeName", "时间的计算"},
                                                                             {"pk_question", "q-m1-2-9"},
                                                                             {"answer", "12"}}}}}));
        StudyAnalysis *a = enter();
        QVERIFY(openDetail(a, 0, 3));
        QCOMPARE(linesOf(a->detailPanel()), (QStringList{"题目：", "查找无此题", "我的答案：12"}));
    }

    void destroyReleasesAll()
    {
        StudyAnalysis *a = enter();
        QVERIFY(openDetail(a, 0, 3));
        QPointer<StudyAnalysis> screen = a;
        QPointer<Sprite> detail = a->detail();
        m_f->switchTo(Mode::MENU);
        QVERIFY(!Global::STUDYANALYSIS_SWF);
        // Objects handed to deleteLater() live until deferred deletes are delivered, so that is
        // forced before the pointers are checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(screen.isNull());
        QVERIFY(detail.isNull());
        // The GPU layer's root is not left blurred or untouchable by the popup.
        QVERIFY(m_f->stage.gpu()->touchable());
    }
};

std::unique_ptr<QObject> makeAnalysisTests()
{
    return std::make_unique<TestAnalysis>();
}

#include "tst_analysis.moc"
