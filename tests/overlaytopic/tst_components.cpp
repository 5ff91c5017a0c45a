/*
 * Checks the overlay's question components from the outside: how a key is parsed and judged, how
 * taps and restored values become an answer, how locking looks, and how a component is taken
 * apart. Each test builds its own fixture, asks it for a component by kind, and then drives that
 * component through setValue, taps or setDisabled. Time moves only when the stage is advanced, and
 * posted deletions are flushed by hand, so tweens and destruction happen at known points. Answers
 * to several blanks, rows or statements travel as one comma-separated string.
 */
#include "OverlayTopicFixture.h"

#include "overlay/topic/Components.h"

#include "engine/display/InputText.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/display/TextInput.h"

#include <QPointer>
#include <QTest>

using namespace overlay::topic;

namespace {

// Every object of a subtree, to see that they all go.
QList<QPointer<QObject>> subtree(engine::display::Sprite *root)
{
    // The pointers are collected before a teardown, since the child lists are empty afterwards. A
    // QPointer turns null when its object is destroyed, which makes each entry a probe. The root
    // itself is not in the list, because its fate differs between the tests.
    QList<QPointer<QObject>> out;
    for (engine::display::DisplayObject *child : root->children()) {
        out << QPointer<QObject>(child);
        if (auto *s = qobject_cast<engine::display::Sprite *>(child))
            out << subtree(s);
    }
    return out;
}

} // namespace

// Qt Test pairs each slot with the slot of the same name ending in _data and runs it once per row,
// so a failing row does not disturb the next one's fixture.
class TestComponents : public QObject
{
    Q_OBJECT
private slots:
    void judging_data();
    void judging();
    void optionCountFallsBackToTheFirst();
    void eChoiceLabels_data();
    void eChoiceLabels();
    void clicksAnswer();
    void blankGrowsWithItsText();
    void lockedLooks();
    void removalEmptiesTheComponent_data();
    void removalEmptiesTheComponent();
    void variantsTearThemselvesDown_data();
    void variantsTearThemselvesDown();
};

// In a key, "|qxanswer|" parts the blanks, rows or statements, and "|" parts the alternatives
// within one. The given and value columns are separate because what is restored may read back
// differently, or not be taken at all.
void TestComponents::judging_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("given"); // restored through the value setter
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("right");

    // Two blanks that accept the same two words form a pair: either order is right, but one word
    // may not serve twice. "A,A" therefore fails, although A is listed for both blanks.
    const QString pair = u"A|B|qxanswer|B|A"_qs;
    QTest::newRow("pair A B") << "fill"
                              << "" << pair << ""
                              << "A,B"
                              << "A,B" << true;
    QTest::newRow("pair B A") << "fill"
                              << "" << pair << ""
                              << "B,A"
                              << "B,A" << true;
    QTest::newRow("pair A A") << "fill"
                              << "" << pair << ""
                              << "A,A"
                              << "A,A" << false;
    QTest::newRow("pair B B") << "fill"
                              << "" << pair << ""
                              << "B,B"
                              << "B,B" << false;
    // With alternatives {A, B} and {B, A, C} the two parts no longer match, so each blank is
    // judged alone. A is in both lists, and "A,A" is right.
    QTest::newRow("pair, longer second part: general rule") << "ecompletion"
                                                            << "" << u"A|B|qxanswer|B|A|C"_qs << ""
                                                            << "A,A"
                                                            << "A,A" << true;
    QTest::newRow("no trimming") << "fill"
                                 << ""
                                 << "x"
                                 << ""
                                 << "x "
                                 << "x " << false;
    // The full-width sign stays as typed and does not equal the key's ">". The "choice signs" row
    // shows the opposite for a choice.
    QTest::newRow("no sign conversion") << "fill"
                                        << ""
                                        << ">"
                                        << "" << u"＞"_qs << u"＞"_qs << false;
    // The bar in this key is "︱", a different character from "|", and it parts alternatives too:
    // "7" matches the second one.
    QTest::newRow("alternatives") << "fill"
                                  << "" << u"七︱7"_qs << ""
                                  << "7"
                                  << "7" << true;
    // Two empty blanks still join to a lone comma, so an unanswered component does not read as an
    // empty string here.
    QTest::newRow("empty blanks") << "ecompletion"
                                  << "" << u"a|qxanswer|b"_qs << ""
                                  << ""
                                  << "," << false;

    // A row without a pick reads as one space, so two such rows give " , ", unlike the empty
    // blanks above, which add nothing around the comma.
    QTest::newRow("two unpicked rows") << "choice"
                                       << "4" << u"A|qxanswer|B"_qs << ""
                                       << ""
                                       << " , " << false;
    QTest::newRow("choice picked") << "choice"
                                   << "4" << u"A|qxanswer|B"_qs << ""
                                   << "A,B"
                                   << "A,B" << true;
    // With this type the labels carry full-width signs. The ">" given is matched to one of them,
    // reads back as "＞", and is still right against the key's ">".
    QTest::newRow("choice signs") << "choice" << u"符号"_qs << ">"
                                  << ""
                                  << ">" << u"＞"_qs << true;

    QTest::newRow("restore 对,错") << "tfng"
                                   << "" << u"1|qxanswer|0"_qs << "" << u"对,错"_qs << u"对,错"_qs << true;
    // An unanswered entry ends the restoring: the "对" after it is never applied, and both
    // statements stay open.
    QTest::newRow("restore stops at 该题没有作答") << "tfng"
                                                   << "" << u"1|qxanswer|1"_qs << "" << u"该题没有作答,对"_qs
                                                   << u"该题没有作答,该题没有作答"_qs << false;
    // An empty entry leaves its own statement open but does not stop the rest, so the second one
    // still becomes "错".
    QTest::newRow("restore skips an empty entry")
        << "tfng"
        << "" << u"1|qxanswer|0"_qs << "" << u",错"_qs << u"该题没有作答,错"_qs << false;

    QTest::newRow("etfng T x right") << "etfng"
                                     << "" << u"T|qxanswer|x"_qs << "" << u"对,错"_qs << u"对,错"_qs << true;
    // Only the capital T is shown to mean true: for the key "t", "对" is wrong and the next row's
    // "错" is right, just as "x" takes "错" above.
    QTest::newRow("etfng lower-case t is false") << "etfng"
                                                 << ""
                                                 << "t"
                                                 << "" << u"对"_qs << u"对"_qs << false;
    QTest::newRow("etfng t answered false") << "etfng"
                                            << ""
                                            << "t"
                                            << "" << u"错"_qs << u"错"_qs << true;
    // Not exactly "该题没有作答", so a host accepts it: it is judged wrong.
    QTest::newRow("etfng one statement open")
        << "etfng"
        << "" << u"T|qxanswer|T"_qs << "" << u"对"_qs << u"对,该题没有作答"_qs << false;

    // For echoice the key holds the option texts instead of the solution. The solution is the
    // letter in the answer column, while the value is the whole label, letter included.
    const QString fruit = u"苹果|qxanswer|香蕉|qxanswer|梨"_qs;
    QTest::newRow("echoice by letter") << "echoice"
                                       << "3" << fruit << "B" << u"B、香蕉"_qs << u"B、香蕉"_qs << true;
    QTest::newRow("echoice other letter") << "echoice"
                                          << "3" << fruit << "B" << u"A、苹果"_qs << u"A、苹果"_qs << false;
    QTest::newRow("echoice unpicked") << "echoice"
                                      << "3" << fruit << "B"
                                      << ""
                                      << "" << false;
    // Tags shape the label on screen but are absent from the value, so the plain "B、蓝色" both
    // restores the pick and reads back.
    QTest::newRow("echoice html label, plain value")
        << "echoice"
        << "2" << u"<b>红</b>色|qxanswer|<font color='#0000ff'>蓝</font>色"_qs << "B" << u"B、蓝色"_qs
        << u"B、蓝色"_qs << true;
    // The option's own text contains the comma that otherwise parts entries. The label is not
    // recognised, nothing is picked, and the value stays empty even though A is the answer.
    QTest::newRow("echoice restored label with a comma selects nothing")
        << "echoice"
        << "2" << u"1,2|qxanswer|3"_qs << "A" << u"A、1,2"_qs << "" << false;
}

// The key is set inside show, before the value is restored, as there must be items to restore
// into. The value is compared before the verdict, so a misread restore fails as such and not as a
// wrong judgement.
void TestComponents::judging()
{
    QFETCH(QString, kind);
    QFETCH(QString, type);
    QFETCH(QString, key);
    QFETCH(QString, answer);
    QFETCH(QString, given);
    QFETCH(QString, value);
    QFETCH(bool, right);
    OverlayTopicFixture f;
    Component *c = f.show(kind, type, key, answer);
    QVERIFY(c);
    c->setValue(given);
    QCOMPARE(c->value(), value);
    QCOMPARE(c->isRight(), right);
}

void TestComponents::optionCountFallsBackToTheFirst()
{
    OverlayTopicFixture f;
    // Row 2's "0", row 3's "x" and the missing row 4 all take the first entry's three options.
    auto *c =
        qobject_cast<Choice *>(f.show(u"choice"_qs, u"3,0,x"_qs, u"A|qxanswer|B|qxanswer|C|qxanswer|A"_qs));
    QVERIFY(c);
    QCOMPARE(c->radioArr().size(), 4);
    for (const auto &row : c->radioArr())
        QCOMPARE(row.size(), 3);
    // Labels count from 1 while the array counts from 0, so index 1 reads "2.". Its y of 36 is the
    // distance from the first row.
    QCOMPARE(c->rowLabels().at(1)->text(), u"2.\t "_qs);
    QCOMPARE(c->rowLabels().at(1)->y(), 36.0);
}

void TestComponents::eChoiceLabels_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("label");
    // Just one leading blank goes: two blanks leave one between "A、" and the text.
    QTest::newRow("one leading blank dropped") << " 苹果" << u"A、苹果"_qs;
    QTest::newRow("two leading blanks keep one") << "  苹果" << u"A、 苹果"_qs;
    QTest::newRow("html shown formatted, read plain") << "<b>苹</b><i>果</i>" << u"A、苹果"_qs;
}

void TestComponents::eChoiceLabels()
{
    QFETCH(QString, text);
    QFETCH(QString, label);
    OverlayTopicFixture f;
    auto *c =
        qobject_cast<EChoice *>(f.show(u"echoice"_qs, u"3"_qs, text + u"|qxanswer|b|qxanswer|c"_qs, u"A"_qs));
    QVERIFY(c);
    QCOMPARE(c->radioArr().size(), 1);
    ChoiceItem *a = c->radioArr().at(0).at(0);
    QCOMPARE(a->label(), label);
    QCOMPARE(a->labelField()->color(), EChoice::LABEL_COLOR);
    // Both numbers in the id count from zero: the row first, then the option.
    QCOMPARE(a->id, u"btn0-0"_qs);
    // Two to a line: C starts the second line under A.
    ChoiceItem *b = c->radioArr().at(0).at(1), *third = c->radioArr().at(0).at(2);
    QCOMPARE(a->x(), -5.0);
    QCOMPARE(b->x(), EChoice::COLUMN_STEP - 5);
    QCOMPARE(a->y(), 0.0);
    // The second line clears the taller of the two items above it by 5. With heights of 30 and 24,
    // for example, C would stand at 35.
    QCOMPARE(third->y(), std::max(a->height(), b->height()) + 5);
}

// Three kinds share one fixture here, and show puts each at the same position. The choice and the
// TFNG are therefore removed and disposed of before the next is made, or the old one would lie
// under the taps meant for the new.
void TestComponents::clicksAnswer()
{
    OverlayTopicFixture f;
    auto *choice = qobject_cast<Choice *>(f.show(u"choice"_qs, u"3"_qs, u"B"_qs));
    const auto &row = choice->radioArr().at(0);
    f.stage->tap(row.at(0)->btn());
    f.stage->advance(0.1);
    QCOMPARE(choice->value(), u"A"_qs);
    f.stage->tap(row.at(1)->btn());
    f.stage->advance(0.1);
    QCOMPARE(choice->value(), u"B"_qs); // one pick per row
    QVERIFY(choice->isRight());
    f.stage->tap(row.at(1)->labelField()); // the label is no button
    QCOMPARE(choice->value(), u"B"_qs);
    // After locking, a tap on the third option must leave the earlier pick alone.
    choice->setDisabled(true);
    f.stage->tap(row.at(2)->btn());
    QCOMPARE(choice->value(), u"B"_qs);
    choice->removeFromParent(true);

    auto *tf = qobject_cast<TFNG *>(f.show(u"tfng"_qs, {}, u"1|qxanswer|0"_qs));
    TFNGItem *first = tf->toggles().at(0);
    QCOMPARE(first->idTxt()->text(), u"1."_qs);
    f.stage->tap(first);
    // A first tap on an open statement answers "对", and the next one flips it to "错". The
    // untouched second statement keeps its place in the value as "该题没有作答".
    QCOMPARE(tf->value(), u"对,该题没有作答"_qs);
    // The value changes with the tap, but the mark fades in over time, so the clock moves on
    // before its full alpha is checked.
    f.stage->advance(1);
    QVERIFY(first->right()->visible());
    QCOMPARE(first->right()->alpha(), 1.0);
    f.stage->tap(first);
    f.stage->advance(1);
    QCOMPARE(tf->value(), u"错,该题没有作答"_qs);
    QVERIFY(!first->right()->visible());
    QVERIFY(first->wrong()->visible());
    tf->removeFromParent(true);

    auto *fill = qobject_cast<Completion *>(f.show(u"fill"_qs, {}, u"a|qxanswer|b"_qs));
    CompletionItem *blank = fill->blanks().at(1);
    QCOMPARE(blank->idText()->text(), u"2."_qs);
    f.stage->tap(blank->rightShape()); // anywhere on the blank
    QVERIFY(blank->input()->isEditing());
    // Locking must also end an edit in progress, or the blank would go on taking keys after it was
    // disabled.
    fill->setDisabled(true);
    QVERIFY(!blank->input()->isEditing());
}

// An empty blank is MARK_WIDTH wide, a short text makes it narrower than that, and a long one
// widens it up to max_width. The right end follows the input's width at a fixed offset.
void TestComponents::blankGrowsWithItsText()
{
    OverlayTopicFixture f;
    auto *fill = qobject_cast<Completion *>(f.show(u"fill"_qs, {}, u"a"_qs));
    CompletionItem *blank = fill->blanks().at(0);
    QCOMPARE(blank->input()->width(), CompletionItem::MARK_WIDTH);
    QCOMPARE(blank->rightShape()->x(), CompletionItem::MARK_WIDTH + CompletionItem::RIGHT_END);
    // The character limit is the widest width divided by 9 and cut to a whole number: a max_width
    // of 200 would allow 22 characters.
    QCOMPARE(blank->fontLength(), int(blank->max_width() / 9));
    blank->setText(u"ab"_qs);
    QVERIFY(blank->input()->width() < CompletionItem::MARK_WIDTH);
    QCOMPARE(blank->rightShape()->x(), blank->input()->width() + CompletionItem::RIGHT_END);
    // As many wide letters as the limit allows bring the input exactly to its maximum, not beyond
    // it.
    blank->setText(QString(blank->fontLength(), QLatin1Char('w')));
    QCOMPARE(blank->input()->width(), blank->max_width());
}

// Each kind shows its lock differently. A fill recolours its text and number and filters the two
// end shapes, a TFNG filters itself as a whole, and a choice filters its items one by one but not
// itself. Unlocking takes the filters of the TFNG and the choice off again.
void TestComponents::lockedLooks()
{
    OverlayTopicFixture f;
    auto *fill = qobject_cast<Completion *>(f.show(u"fill"_qs, {}, u"a"_qs));
    fill->setDisabled(true);
    CompletionItem *blank = fill->blanks().at(0);
    QCOMPARE(blank->input()->color(), CompletionItem::LOCKED_COLOR);
    QCOMPARE(blank->idText()->color(), CompletionItem::LOCKED_COLOR);
    QVERIFY(!blank->input()->editable());
    QVERIFY(blank->leftShape()->filter() && blank->rightShape()->filter());

    auto *tf = qobject_cast<TFNG *>(f.show(u"tfng"_qs, {}, u"1"_qs));
    tf->setDisabled(true);
    QVERIFY(tf->filter());
    QVERIFY(!tf->toggles().at(0)->mouseEnabled());
    tf->setDisabled(false);
    QVERIFY(!tf->filter());

    auto *choice = qobject_cast<Choice *>(f.show(u"choice"_qs, u"2"_qs, u"A"_qs));
    choice->setDisabled(true);
    for (ChoiceItem *item : choice->radioArr().at(0)) {
        QVERIFY(item->filter());
        QVERIFY(!item->btn()->mouseEnabled());
    }
    QVERIFY(!choice->filter());
    choice->setDisabled(false);
    QVERIFY(!choice->radioArr().at(0).at(0)->filter());
}

// The given answers are the right ones, so that the verdict is true before the removal and its
// change to false afterwards means something.
void TestComponents::removalEmptiesTheComponent_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("given");
    QTest::newRow("choice") << "choice"
                            << "4" << u"A|qxanswer|B"_qs << "A,B";
    QTest::newRow("fill") << "fill"
                          << "" << u"a|qxanswer|b"_qs << "a,b";
    QTest::newRow("tfng") << "tfng"
                          << "" << u"1|qxanswer|0"_qs << u"对,错"_qs;
}

void TestComponents::removalEmptiesTheComponent()
{
    QFETCH(QString, kind);
    QFETCH(QString, type);
    QFETCH(QString, key);
    QFETCH(QString, given);
    OverlayTopicFixture f;
    // Driven as a lesson template drives it, then only removed.
    Component *c = f.show(kind, type, key);
    c->setValue(given);
    QVERIFY(c->isRight());
    c->setDisabled(true);
    f.stage->advance(0.2); // the marks are still springing in
    const QList<QPointer<QObject>> parts = subtree(c);
    QVERIFY(!parts.isEmpty());
    // Plain removal, with no dispose flag, is enough to empty the component at once. The component
    // object itself survives it, and its former parts are destroyed later.
    f.stage->overlay()->removeChild(c);
    QCOMPARE(c->numChildren(), 0);
    QVERIFY(c->isEmptied());
    // Two seconds pass before the flush, so a tween or listener left on a removed part would have
    // had its chance to run.
    f.stage->advance(2);
    OverlayTopicFixture::flushDeletions();
    for (const QPointer<QObject> &part : parts)
        QVERIFY(!part); // nothing of it left to listen, tween or draw
    // The emptied component still answers its host.
    QCOMPARE(c->value(), QString());
    QVERIFY(!c->isRight());
    // Once removed, the component has no parent to delete it, so the test does.
    delete c;
}

void TestComponents::variantsTearThemselvesDown_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("key");
    QTest::newRow("echoice") << "echoice"
                             << "4" << u"a|qxanswer|b|qxanswer|c|qxanswer|d"_qs;
    QTest::newRow("ecompletion") << "ecompletion"
                                 << "" << u"a|qxanswer|b|qxanswer|c"_qs;
    QTest::newRow("etfng") << "etfng"
                           << "" << u"T|qxanswer|x"_qs;
}

// Unlike the kinds above, these are told to destroy themselves: destroy takes the component off
// the overlay immediately and posts its deletion. That is why c is a QPointer, which must be null
// after the flush, and why nothing is deleted by hand. The "A" passed to show reaches only the
// echoice.
void TestComponents::variantsTearThemselvesDown()
{
    QFETCH(QString, kind);
    QFETCH(QString, type);
    QFETCH(QString, key);
    OverlayTopicFixture f;
    QPointer<Component> c = f.show(kind, type, key, u"A"_qs);
    const QList<QPointer<QObject>> parts = subtree(c);
    c->destroy();
    QCOMPARE(f.stage->overlay()->numChildren(), 0);
    OverlayTopicFixture::flushDeletions();
    QVERIFY(!c);
    for (const QPointer<QObject> &part : parts)
        QVERIFY(!part);
}

// Declared again in main.cpp, which hands it to the suite runner as a factory.
std::unique_ptr<QObject> makeComponentTests()
{
    return std::make_unique<TestComponents>();
}

#include "tst_components.moc"
