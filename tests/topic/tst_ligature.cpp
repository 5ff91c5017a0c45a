/*
 * Checks matching questions, where a key of alternating items and partners becomes lettered rows
 * and the pupil writes a partner into each. The key's parts are taken two at a time, and value()
 * joins the written partners with commas in row order. The data-driven tests build a new fixture
 * for each case and compare the layout, the value and the verdicts, while a single test takes one
 * component through restoring, locking and destroying in that order.
 */
#include "TopicFixture.h"

#include "display/topic/Ligature.h"
#include "display/topic/LigatureItem.h"

#include "engine/display/InputText.h"
#include "engine/display/TextField.h"
#include "engine/display/TextInput.h"

#include <QTest>

using namespace topic;
using engine::display::TextInput;

// Matching questions on real rows, typed into.
class TestLigature : public QObject
{
    Q_OBJECT
private slots:
    // key() returns a readable form and not the text it was given: row number, dot, partner and
    // two tabs, with a line break after the second row. The parts 猫, 2, 狗, 1 become 1.2 and 2.1.
    void rowsForPairs_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("letters");
        QTest::addColumn<QString>("readable");
        QTest::newRow("four parts, two rows")
            << "猫|qxanswer|2|qxanswer|狗|qxanswer|1" << QStringList{"A", "B"} << "1.2\t\t2.1\t\t\n";
        // The fifth part has no sixth to pair with, so it is dropped and the result equals that of
        // the four parts above.
        QTest::newRow("an odd item has no partner") << "猫|qxanswer|2|qxanswer|狗|qxanswer|1|qxanswer|鸡"
                                                    << QStringList{"A", "B"} << "1.2\t\t2.1\t\t\n";
        // The third row stands on a new line, and no break follows it.
        QTest::newRow("three pairs") << "a|qxanswer|3|qxanswer|b|qxanswer|1|qxanswer|c|qxanswer|2"
                                     << QStringList{"A", "B", "C"} << "1.3\t\t2.1\t\t\n3.2\t\t";
    }
    void rowsForPairs()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, letters);
        QFETCH(QString, readable);
        TopicFixture f;
        auto *ligature = qobject_cast<Ligature *>(f.show("ligature", key));
        QStringList shown;
        for (LigatureItem *row : ligature->itemArr())
            shown << row->text();
        QCOMPARE(shown, letters);
        QCOMPARE(ligature->key(), readable);
        LigatureItem *first = ligature->itemArr().at(0);
        // The input lies where the hidden field marks it, 245.5 wide, multi-line.
        QVERIFY(!first->input()->visible());
        // input() is only the invisible marker, while inputTxt() is the field that takes the text.
        // It follows the marker's position, 2 units lower, and takes over its height.
        QCOMPARE(first->inputTxt()->x(), first->input()->x());
        QCOMPARE(first->inputTxt()->y(), first->input()->y() + 2);
        QCOMPARE(first->inputTxt()->boxWidth(), LigatureItem::INPUT_WIDTH);
        QCOMPARE(first->inputTxt()->boxHeight(), first->input()->boxHeight());
        QVERIFY(first->inputTxt()->multiline());
        // The expected position is the first row's height plus a gap of 5, counted from a first
        // row at 0.
        QCOMPARE(ligature->itemArr().at(1)->y(), first->height() + 5);
    }

    void judgesWrittenPartners_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("typed"); // per row; an empty entry leaves the row
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<bool>("right");
        const QString key = "苹果|qxanswer|2|qxanswer|香蕉|qxanswer|12|qxanswer|梨|qxanswer|1";
        QTest::newRow("every row right") << key << QStringList{"2", "12", "1"} << "2,12,1" << true << true;
        // Spaces inside the text are dropped too, so "1 2" becomes 12, whereas a fill-in blank
        // keeps its inner spaces.
        QTest::newRow("1 2 reads 12") << key << QStringList{"2", "1 2", "1"} << "2,12,1" << true << true;
        // Row 1 holds 1 where the key wants 12: complete, and so answered, but wrong.
        QTest::newRow("a wrong row") << key << QStringList{"2", "1", "1"} << "2,1,1" << true << false;
        // Every row must hold a partner: one row alone is no answer.
        QTest::newRow("one row alone") << key << QStringList{"2", "", ""} << "2,," << false << false;
        QTest::newRow("two rows of three") << key << QStringList{"2", "12", ""} << "2,12," << false << false;
        // Partners without digits are answers too.
        QTest::newRow("letters as partners")
            << "cat|qxanswer|b|qxanswer|dog|qxanswer|a" << QStringList{"b", "a"} << "b,a" << true << true;
    }
    void judgesWrittenPartners()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, typed);
        QFETCH(QString, value);
        QFETCH(bool, answered);
        QFETCH(bool, right);
        TopicFixture f;
        auto *ligature = qobject_cast<Ligature *>(f.show("ligature", key));
        // Empty entries are skipped, not written, so those rows stay untouched yet keep their
        // place in the value, as in "2,,".
        for (int i = 0; i < typed.size(); ++i)
            if (!typed.at(i).isEmpty())
                QVERIFY(f.pupil->write(ligature->itemArr().at(i), typed.at(i)));
        QCOMPARE(ligature->value(), value);
        QCOMPARE(ligature->isAnswer(), answered);
        QCOMPARE(ligature->isRight(), right);
    }

    void restoresAndLocks()
    {
        TopicFixture f;
        auto *ligature = qobject_cast<Ligature *>(f.show("ligature", "a|qxanswer|1|qxanswer|b|qxanswer|2"));
        // One entry for two rows leaves the second row empty. Of three entries the last is
        // dropped, and the remaining "1,2" matches the key.
        ligature->setValue("1");
        QCOMPARE(ligature->value(), QStringLiteral("1,"));
        ligature->setValue("1,2,3");
        QCOMPARE(ligature->value(), QStringLiteral("1,2"));
        QVERIFY(ligature->isRight());
        ligature->setDisabled(true);
        QVERIFY(ligature->disabled());
        QCOMPARE(ligature->filter(), ligature->grayscaleFilter);
        LigatureItem *row = ligature->itemArr().at(0);
        // The touch has to come before destroy(), which empties the list of rows. The row pointer
        // is not used after that.
        f.stage->tap(row->inputTxt());
        QVERIFY(!row->inputTxt()->isEditing());
        ligature->destroy();
        QVERIFY(ligature->itemArr().isEmpty());
    }
};

// Returns the suite as a QObject owned by the caller, so the class itself need not appear in a
// header.
std::unique_ptr<QObject> makeLigatureTests()
{
    return std::make_unique<TestLigature>();
}

#include "tst_ligature.moc"
