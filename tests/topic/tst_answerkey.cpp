/*
 * Checks how an answer key is split, shown and compared with typed text, and which component the
 * factory makes for a question type. The key tests call static functions and need no window; the
 * factory tests build a new TopicFixture for each row, because they make real components. The
 * class lives in this source file, so its .moc is included at the end, and main() reaches it
 * through makeAnswerKeyTests() alone.
 */
#include "TopicFixture.h"

#include "display/topic/AnswerKey.h"
#include "display/topic/Choice.h"
#include "display/topic/Completion.h"
#include "display/topic/ComponentFactory.h"
#include "display/topic/Ligature.h"
#include "display/topic/TFNG.h"

#include <QTest>

using namespace topic;

// The key rules every family shares, and the one table from question type to component.
class TestAnswerKey : public QObject
{
    Q_OBJECT
private slots:
    // The separator is the whole token |qxanswer|. Empty parts are kept, so there is one part more
    // than there are separators: "A|qxanswer|" gives "A" and "", and an empty key gives one empty
    // part, not an empty list.
    void splitsOnEverySeparator_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("empty key: one empty part") << "" << QStringList{""};
        QTest::newRow("separator at the end: an empty last part") << "A|qxanswer|" << QStringList{"A", ""};
        QTest::newRow("commas stay inside parts") << "A,B|qxanswer|C" << QStringList{"A,B", "C"};
    }
    void splitsOnEverySeparator()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, parts);
        QCOMPARE(AnswerKey::parts(key), parts);
    }

    // Parts are numbered from 1 and each is followed by two tabs; a line break comes after every
    // second part, even when it is the last. Three parts therefore break once, after 2.B.
    void readableKey_data()
    {
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QString>("readable");
        QTest::newRow("one part: no line break") << QStringList{"A"} << "1.A\t\t";
        QTest::newRow("two parts end in a line break") << QStringList{"A", "B"} << "1.A\t\t2.B\t\t\n";
        QTest::newRow("three parts, two lines") << QStringList{"A", "B", "C"} << "1.A\t\t2.B\t\t\n3.C\t\t";
        QTest::newRow("alternatives by | read 或") << QStringList{"3|三"} << "1.3或三\t\t";
        // These two look-alike bars are shown as they stand, although blankMatches() splits on
        // them as well.
        QTest::newRow("other separators stay") << QStringList{"3︱三", "4│四"} << "1.3︱三\t\t2.4│四\t\t\n";
    }
    void readableKey()
    {
        QFETCH(QStringList, parts);
        QFETCH(QString, readable);
        QCOMPARE(AnswerKey::readable(parts), readable);
    }

    // A comma separates rows only in a text without |qxanswer|; once the token occurs, "A,B" is a
    // single row.
    void choiceRows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("no part separator: split on commas") << "A,B" << QStringList{"A", "B"};
        QTest::newRow("part separator: commas are no separators")
            << "A,B|qxanswer|C" << QStringList{"A,B", "C"};
        // The sign is exchanged only when it is the entire part, and * becomes ×, not a wide star.
        QTest::newRow("ASCII signs made full-width")
            << ">|qxanswer|<|qxanswer|=|qxanswer|+|qxanswer|-|qxanswer|*"
            << QStringList{"＞", "＜", "＝", "＋", "－", "×"};
        QTest::newRow("only whole parts are signs")
            << ">>|qxanswer|÷|qxanswer|a" << QStringList{">>", "÷", "a"};
        // The empty row after the last comma is kept.
        QTest::newRow("an answer text with an empty row") << "A," << QStringList{"A", ""};
    }
    void choiceRows()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, rows);
        QCOMPARE(Choice::replace(text), rows);
    }

    // "part" holds the accepted alternatives for one blank, and "typed" has to equal one of them.
    void fillInAlternatives_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        QTest::newRow("5|五: the digit") << "5|五"
                                         << "5" << true;
        QTest::newRow("5|五: the character") << "5|五"
                                             << "五" << true;
        QTest::newRow("︱ separates too") << "三︱3"
                                          << "3" << true;
        QTest::newRow("│ separates too") << "冬│dōng"
                                         << "dōng" << true;
        // Only one kind of bar splits a part. With | present, "a︱b|c" offers "a︱b" and "c", so the
        // next row's plain "a" is wrong.
        QTest::newRow("| wins over ︱") << "a︱b|c"
                                        << "a︱b" << true;
        QTest::newRow("| wins over ︱, so ︱ does not split") << "a︱b|c"
                                                              << "a" << false;
        // Signs match in either width, whichever side has the wide form.
        QTest::newRow("full-width sign typed ASCII") << "＞"
                                                     << ">" << true;
        QTest::newRow("ASCII sign typed full-width") << ">"
                                                     << "＞" << true;
        // Each occurrence is evened out, also when the typed text mixes both widths.
        QTest::newRow("the sign twice") << "3＞2＞1"
                                        << "3>2＞1" << true;
        QTest::newRow("case counts") << "Apple"
                                     << "apple" << false;
        // The width rule is for signs: a full-width digit does not match its ASCII form.
        QTest::newRow("width of other characters counts") << "5"
                                                          << "５" << false;
    }
    void fillInAlternatives()
    {
        QFETCH(QString, part);
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        QCOMPARE(AnswerKey::blankMatches(part, typed), matches);
    }

    void trueFalseAndMatchingParts()
    {
        QCOMPARE(AnswerKey::trueFalseReadable({"1", "0"}), QStringLiteral("1.对    2.错    "));
        // In this list "1" reads as 对; a letter such as "T" is not taken for true and reads as 错.
        QCOMPARE(AnswerKey::trueFalseReadable({"T"}), QStringLiteral("1.错    "));
        // The list alternates item and partner, so every second entry is taken.
        QCOMPARE(AnswerKey::partners({"cat", "1", "dog", "2"}), (QStringList{"1", "2"}));
        // The last item has no partner and is dropped.
        QCOMPARE(AnswerKey::partners({"cat", "1", "dog", "2", "pig"}), (QStringList{"1", "2"}));
    }

    // An empty className means that no component is expected. "componentType" is the text the
    // factory leaves in the component's type member.
    void factoryPicksTheComponent_data()
    {
        QTest::addColumn<QString>("questionType");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("className"); // empty: none
        QTest::addColumn<QString>("componentType");
        QTest::newRow("fill") << "fill"
                              << ""
                              << "topic::Completion"
                              << "";
        QTest::newRow("choose takes count") << "choose"
                                            << "4,2"
                                            << "topic::Choice"
                                            << "4,2";
        // The count "3" is dropped here, while "choose" passes its count on as the type.
        QTest::newRow("fhchoose: operators whatever count says") << "fhchoose"
                                                                 << "3"
                                                                 << "topic::Choice"
                                                                 << "算式";
        QTest::newRow("pdchoose: comparison signs") << "pdchoose"
                                                    << ""
                                                    << "topic::Choice"
                                                    << "符号";
        QTest::newRow("tfng") << "tfng"
                              << ""
                              << "topic::TFNG"
                              << "";
        QTest::newRow("ligature") << "ligature"
                                  << ""
                                  << "topic::Ligature"
                                  << "";
        QTest::newRow("unknown type") << "essay"
                                      << ""
                                      << ""
                                      << "";
        // Upper and lower case differ, so "Fill" is as unknown as "essay".
        QTest::newRow("type names are exact") << "Fill"
                                              << ""
                                              << ""
                                              << "";
    }
    void factoryPicksTheComponent()
    {
        QFETCH(QString, questionType);
        QFETCH(QString, count);
        QFETCH(QString, className);
        QFETCH(QString, componentType);
        // Declared before the component, so it is destroyed after it.
        TopicFixture f;
        // This component never joins the stage, so the test owns it and the smart pointer deletes
        // it.
        std::unique_ptr<Component> component(ComponentFactory::create(questionType, count));
        // Checked before the early return, so that isKnownType() and create() are held to the same
        // answer for unknown types too.
        QCOMPARE(ComponentFactory::isKnownType(questionType), !className.isEmpty());
        if (className.isEmpty()) {
            QVERIFY(!component);
            return;
        }
        QVERIFY(component);
        // The meta-object names the real class with its namespace, which works only if that class
        // has its own Q_OBJECT; otherwise the name of the nearest base with one would appear.
        QCOMPARE(QString(component->metaObject()->className()), className);
        QCOMPARE(component->type, componentType);
    }

    // One row for each type the factory rows above expect to be known, with a key in the form that
    // type reads: ligature, for one, takes an item and its partner.
    void everyKindStartsUnanswered_data()
    {
        QTest::addColumn<QString>("questionType");
        QTest::addColumn<QString>("key");
        QTest::newRow("fill") << "fill"
                              << "5|五";
        QTest::newRow("choose") << "choose"
                                << "A|qxanswer|B";
        QTest::newRow("fhchoose") << "fhchoose"
                                  << "+";
        QTest::newRow("pdchoose") << "pdchoose"
                                  << ">";
        QTest::newRow("tfng") << "tfng"
                              << "1";
        QTest::newRow("ligature") << "ligature"
                                  << "cat|qxanswer|1";
    }
    void everyKindStartsUnanswered()
    {
        QFETCH(QString, questionType);
        QFETCH(QString, key);
        TopicFixture f;
        Component *component = f.show(questionType, key, "4");
        QVERIFY(component);
        // Setting a key alone must not count as an answer, nor as a right one.
        QVERIFY(!component->isAnswer());
        QVERIFY(!component->isRight());
        QVERIFY(!component->disabled());
        QVERIFY(component->numChildren() > 0);
        // Locking greys the whole component; unlocking gives its colours back.
        component->setDisabled(true);
        QVERIFY(component->disabled());
        // The lock shows through the component's own filter object, so the pointers are compared.
        QCOMPARE(component->filter(), component->grayscaleFilter);
        component->setDisabled(false);
        QVERIFY(!component->filter());
        QVERIFY(component->grayscaleFilter); // kept for the next lock
        // show() has put the component on the stage, so it is taken down with destroy() while the
        // fixture is still alive.
        component->destroy();
    }

    // The base class can be made on its own, keeps neither key nor value, and ignores the lock.
    void theBaseAnswersNothing()
    {
        Component base;
        // Key and value are equal on purpose: a base that stored and compared them would report a
        // right answer below.
        base.setKey("A");
        base.setValue("A");
        QVERIFY(base.value().isNull());
        QVERIFY(!base.isRight());
        QVERIFY(!base.isAnswer());
        QCOMPARE(base.key(), QString());
        base.setDisabled(true);
        QVERIFY(!base.disabled());
    }
};

// Defined here because the class is visible only in this source file; main() gets it as a plain
// QObject.
std::unique_ptr<QObject> makeAnswerKeyTests()
{
    return std::make_unique<TestAnswerKey>();
}

#include "tst_answerkey.moc"
