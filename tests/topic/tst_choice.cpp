/*
 * Checks the choice component by tapping options on a stage and comparing its joined value and its
 * two verdicts with expected ones. The tests are data-driven: a _data slot fills a table, and
 * QTest runs the slot of the same name once for each row of it. A run builds its own TopicFixture,
 * has it show a component for a question type, key and option count, and then acts through the
 * fixture's stage, so runs share no component. A key holds one part for each row of options,
 * separated by |qxanswer| or a comma, and value() joins the picks with commas.
 */
#include "TopicFixture.h"

#include "display/topic/Choice.h"
#include "display/topic/ChoiceItem.h"

#include "engine/display/TextField.h"

#include <QTest>

using namespace topic;

namespace {

// Taps options by row and label, as a pupil does.
void pick(TopicFixture &f, Choice *choice, int row, const QString &label)
{
    // value() yields an empty list for a row that does not exist, so a bad row ends at the failure
    // below and not in an out-of-range access. Labels must match exactly: the sign options carry
    // full-width labels, so ">" would not find "＞".
    for (ChoiceItem *item : choice->radioArr().value(row))
        if (item->label() == label) {
            f.stage->tap(item);
            return;
        }
    // QFAIL marks the test as failed but returns only from this helper. The calling test runs on,
    // so its later comparisons may fail as well.
    QFAIL(qPrintable(QString("row %1 has no option %2").arg(row).arg(label)));
}

// Reduces a row to its labels in list order, so that QCOMPARE can check it against plain strings.
QStringList labelsOf(const QList<ChoiceItem *> &row)
{
    QStringList out;
    for (ChoiceItem *item : row)
        out << item->label();
    return out;
}

} // namespace

// Choice questions on real options, tapped.
class TestChoice : public QObject
{
    Q_OBJECT
private slots:
    // Key parts decide how many rows there are, the count text how long each one is. With "4,2"
    // and three key parts, row 0 gets A to D, row 1 gets A and B, and row 2, which has no entry of
    // its own, falls back to the first entry and gets A to D.
    void optionsPerRow_data()
    {
        QTest::addColumn<QString>("questionType");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QList<QStringList>>("rows");
        const QStringList abcd{"A", "B", "C", "D"};
        QTest::newRow("comparison signs") << "pdchoose"
                                          << ""
                                          << ">" << QList<QStringList>{{"＞", "＜", "＝"}};
        // The count of 2 has no effect here: the operator question still shows its four signs.
        QTest::newRow("operators") << "fhchoose"
                                   << "2"
                                   << "*" << QList<QStringList>{{"＋", "－", "×", "÷"}};
        QTest::newRow("counts 4 and 2 over three rows")
            << "choose"
            << "4,2"
            << "A|qxanswer|B|qxanswer|C" << QList<QStringList>{abcd, {"A", "B"}, abcd};
        // No |qxanswer| occurs, so the comma separates the parts, and the single count of 3 serves
        // both rows.
        QTest::newRow("a key split by commas")
            << "choose"
            << "3"
            << "A,B" << QList<QStringList>{{"A", "B", "C"}, {"A", "B", "C"}};
        // The gap between the commas keeps its place: row 1 falls back to 2, while row 2 still
        // reads 3.
        QTest::newRow("an empty entry takes the first")
            << "choose"
            << "2,,3"
            << "A|qxanswer|A|qxanswer|A" << QList<QStringList>{{"A", "B"}, {"A", "B"}, {"A", "B", "C"}};
        // The expected {{}} is one row that holds no options, not a list without rows, so the
        // number of rows is still compared.
        QTest::newRow("0 gives no options") << "choose"
                                            << "0"
                                            << "A" << QList<QStringList>{{}};
        QTest::newRow("no number gives no options") << "choose"
                                                    << "four"
                                                    << "A" << QList<QStringList>{{}};
        // Here {{}} is only a filler: optionsPerRow() recognises this case by its name and returns
        // before it compares rows.
        QTest::newRow("a huge count stops at Z") << "choose"
                                                 << "1000000"
                                                 << "A" << QList<QStringList>{{}};
    }
    void optionsPerRow()
    {
        QFETCH(QString, questionType);
        QFETCH(QString, count);
        QFETCH(QString, key);
        QFETCH(QList<QStringList>, rows);
        TopicFixture f;
        // The columns hold the count before the key, but show() takes the key first. The cast
        // gives null if the component is not a Choice, and the check below then ends the run
        // before the pointer is used.
        auto *choice = qobject_cast<Choice *>(f.show(questionType, key, count));
        QVERIFY(choice);
        // This text must stay identical to the name in the data slot. If only one of them is
        // renamed, the case falls through to the general comparison and fails there, because its
        // filler expects an empty row.
        if (QTest::currentDataTag() == QLatin1String("a huge count stops at Z")) {
            QCOMPARE(choice->radioArr().value(0).size(), Choice::MAX_OPTIONS);
            QCOMPARE(choice->radioArr().value(0).last()->label(), QStringLiteral("Z"));
            return;
        }
        // The sizes are compared first because at(j) needs a valid index, and QCOMPARE leaves the
        // slot on a mismatch.
        QCOMPARE(choice->radioArr().size(), rows.size());
        for (int j = 0; j < rows.size(); ++j)
            QCOMPARE(labelsOf(choice->radioArr().at(j)), rows.at(j));
        // Rows are 42 units apart, options of a row evenly spaced after the row label.
        const QList<ChoiceItem *> first = choice->radioArr().value(0);
        // A row with fewer than two options has no spacing to measure. The second option must
        // start beyond the first label's width at scale 0.7, and the height must lie between 34
        // and 42: 54 units at 0.7 make 37.8.
        if (first.size() >= 2) {
            QCOMPARE(first.at(0)->id, QStringLiteral("btn0-0"));
            QVERIFY(first.at(1)->x() > first.at(0)->x() + first.at(0)->txt()->width() * 0.7);
            QVERIFY(qAbs(first.at(0)->height() - 42 + 4) < 4); // about 54 units at 0.7
        }
    }

    // The expected value has one entry per row, left empty where nothing is picked: "A," is A in
    // row 0 and nothing in row 1. The two verdicts are separate columns because a complete answer
    // can still be wrong.
    void judgesPicks_data()
    {
        QTest::addColumn<QString>("questionType");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("taps"); // "row:label"
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<bool>("right");
        // The key is ASCII while value() returns the full-width label, and the two must still be
        // judged equal.
        QTest::newRow("＞ for >") << "pdchoose"
                                  << ""
                                  << ">" << QStringList{"0:＞"} << "＞" << true << true;
        QTest::newRow("× for *") << "fhchoose"
                                 << ""
                                 << "*" << QStringList{"0:×"} << "×" << true << true;
        QTest::newRow("÷ stays ÷") << "fhchoose"
                                   << ""
                                   << "÷" << QStringList{"0:÷"} << "÷" << true << true;
        QTest::newRow("a wrong sign") << "pdchoose"
                                      << ""
                                      << "=" << QStringList{"0:＜"} << "＜" << true << false;
        // The second tap removes the pick, so the value is empty and the question counts as
        // unanswered again.
        QTest::newRow("re-tap clears the row") << "choose"
                                               << "4"
                                               << "A" << QStringList{"0:A", "0:A"} << "" << false << false;
        QTest::newRow("another tap moves the pick")
            << "choose"
            << "4"
            << "B" << QStringList{"0:A", "0:B"} << "B" << true << true;
        QTest::newRow("A, is unanswered") << "choose"
                                          << "4"
                                          << "A|qxanswer|B" << QStringList{"0:A"} << "A," << false << false;
        QTest::newRow("both rows") << "choose"
                                   << "4,2"
                                   << "A|qxanswer|B" << QStringList{"0:A", "1:B"} << "A,B" << true << true;
        // Row 1 changes from A to B while row 0 keeps its A, so a pick may clear only options of
        // its own row.
        QTest::newRow("rows pick apart")
            << "choose"
            << "4"
            << "A|qxanswer|B" << QStringList{"0:A", "1:A", "1:B"} << "A,B" << true << true;
        // A key part of two letters can be submitted now, and is judged wrong.
        QTest::newRow("a two-letter part") << "choose"
                                           << "4"
                                           << "AB" << QStringList{"0:A"} << "A" << true << false;
        QTest::newRow("a lower-case part is never right")
            << "choose"
            << "4"
            << "a" << QStringList{"0:A"} << "A" << true << false;
        // A count of 2 offers just A and B, so the key's C cannot be picked. The answer still
        // counts as given and is judged wrong.
        QTest::newRow("a part beyond the row's count") << "choose"
                                                       << "2"
                                                       << "C" << QStringList{"0:B"} << "B" << true << false;
        // The value "A," is the same as in the unanswered case above, but row 1 has nothing to tap
        // here and is passed over when completeness is checked. The judgement does not pass over
        // it: the key wants B there, so the answer is wrong.
        QTest::newRow("a row without options does not block")
            << "choose"
            << "4,0"
            << "A|qxanswer|B" << QStringList{"0:A"} << "A," << true << false;
    }
    void judgesPicks()
    {
        QFETCH(QString, questionType);
        QFETCH(QString, count);
        QFETCH(QString, key);
        QFETCH(QStringList, taps);
        QFETCH(QString, value);
        QFETCH(bool, answered);
        QFETCH(bool, right);
        TopicFixture f;
        auto *choice = qobject_cast<Choice *>(f.show(questionType, key, count));
        QVERIFY(choice);
        // A tap is written as row:label. From "1:B" the first section gives row 1 and the rest
        // gives B. Taps run in list order, on which the re-tap and moved-pick cases depend.
        for (const QString &tap : taps)
            pick(f, choice, tap.section(':', 0, 0).toInt(), tap.section(':', 1));
        QCOMPARE(choice->value(), value);
        QCOMPARE(choice->isAnswer(), answered);
        QCOMPARE(choice->isRight(), right);
    }

    // "kept" is the text handed to setValue(), "value" what the component reports afterwards:
    // signs in full width, missing entries padded as empty, surplus ones cut off.
    void restoresAndLocks_data()
    {
        QTest::addColumn<QString>("questionType");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("value");
        QTest::newRow("full-width signs") << "pdchoose"
                                          << ">"
                                          << "＞"
                                          << "＞";
        QTest::newRow("ASCII signs are read full-width") << "fhchoose"
                                                         << "-"
                                                         << "-"
                                                         << "－";
        QTest::newRow("letters, fewer entries than rows") << "choose"
                                                          << "A|qxanswer|B"
                                                          << "B"
                                                          << "B,";
        // Q is not among the options A to D, so nothing gets selected and the unknown letter is
        // not kept in the value.
        QTest::newRow("a part that names no option") << "choose"
                                                     << "A"
                                                     << "Q"
                                                     << "";
        // One key part makes one row, so only A finds a place and the entries B and C are dropped.
        QTest::newRow("more entries than rows") << "choose"
                                                << "A"
                                                << "A,B,C"
                                                << "A";
    }
    void restoresAndLocks()
    {
        QFETCH(QString, questionType);
        QFETCH(QString, key);
        QFETCH(QString, kept);
        QFETCH(QString, value);
        TopicFixture f;
        auto *choice = qobject_cast<Choice *>(f.show(questionType, key, "4"));
        // Restoring comes before locking and the value is read after both, so this also checks
        // that the lock keeps the picks.
        choice->setValue(kept);
        choice->setDisabled(true);
        QCOMPARE(choice->value(), value);
        QCOMPARE(choice->filter(), choice->grayscaleFilter);
        // A locked option ignores touches on its button and on its label alike.
        ChoiceItem *item = choice->radioArr().at(0).at(1);
        // The second option starts out selected in some cases ("-" selects －, "B" selects B) and
        // unselected in others (＞ or Q), so the lock is tried on both states.
        const bool before = item->selected();
        f.stage->tap(f.stage->centreOf(item->radioBtn()));
        f.stage->tap(f.stage->centreOf(item->txt()));
        QCOMPARE(item->selected(), before);
        QCOMPARE(choice->value(), value);
    }

    void destroyLeavesNoOption()
    {
        TopicFixture f;
        auto *choice = qobject_cast<Choice *>(f.show("choose", "A|qxanswer|B", "4"));
        // A QPointer turns null when its object is deleted, so it can still be tested after
        // destroy(), where a plain pointer would dangle.
        QPointer<ChoiceItem> item = choice->radioArr().at(1).at(3);
        choice->destroy();
        QVERIFY(choice->radioArr().isEmpty());
        // Qt holds back objects released with deleteLater() until an event loop handles them. No
        // loop runs at this point, so the deletions are delivered by hand before the pointer is
        // checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!item);
        // With no rows left there is nothing to join, and value() must cope with that and return
        // an empty string.
        QCOMPARE(choice->value(), QString());
    }
};

// The test class is declared in this source file, so the caller receives it as a plain QObject,
// which it owns. QTest finds the slots through the meta-object code included below.
std::unique_ptr<QObject> makeChoiceTests()
{
    return std::make_unique<TestChoice>();
}

#include "tst_choice.moc"
