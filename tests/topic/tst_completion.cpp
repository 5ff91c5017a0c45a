/*
 * Takes fill-in blanks through a whole edit: the touch, the overlay field that opens over the
 * label, the typing, and the touch elsewhere that closes the field and keeps the text. Keyboard
 * focus arrives through the event loop, so the tests wait for it, and for a blank to close, with
 * QTRY_VERIFY. The "update" event depends on stage frames instead, which the tests step with
 * advance(). Answers are compared in the component's own format, the texts of the blanks joined by
 * commas in order.
 */
#include "TopicFixture.h"

#include "MEvent/Mode.h"
#include "display/topic/Completion.h"
#include "display/topic/CompletionItem.h"
#include "display/topic/ComponentFactory.h"

#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/display/TextInput.h"

#include <QGraphicsView>
#include <QTest>
#include <QTextEdit>

using namespace topic;
using engine::display::TextInput;

// Fill-in questions on real blanks: touched, typed into their own overlay field, left.
class TestCompletion : public QObject
{
    Q_OBJECT
private slots:
    // A key part can list alternatives. The sign | separates them, and ︱ does so only where no |
    // occurs: "三︱3" accepts 3, but "a︱b|c" accepts "a︱b" or "c", so a alone is wrong.
    void judgesTypedAnswers_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<bool>("right");
        QTest::newRow("5|五 takes 五") << "5|五" << QStringList{"五"} << "五" << true << true;
        QTest::newRow("5|五 takes 5") << "5|五" << QStringList{"5"} << "5" << true << true;
        QTest::newRow("︱ alternatives") << "三︱3" << QStringList{"3"} << "3" << true << true;
        QTest::newRow("| first: ︱ is part of the text")
            << "a︱b|c" << QStringList{"a"} << "a" << true << false;
        // The two widths of the sign are equal only for the judgement. The value keeps what was
        // typed, here the ASCII form.
        QTest::newRow("＞ typed ASCII") << "＞" << QStringList{">"} << ">" << true << true;
        QTest::newRow("＞ twice") << "9＞5＞1" << QStringList{"9>5＞1"} << "9>5＞1" << true << true;
        QTest::newRow("trimmed") << "26" << QStringList{"  26 "} << "26" << true << true;
        // Trimming affects only the ends, so the inner space stays in the value and makes the
        // answer differ from "ab".
        QTest::newRow("inner spaces count") << "ab" << QStringList{"a b"} << "a b" << true << false;
        QTest::newRow("one blank is the placeholder") << "1" << QStringList{" "} << "" << false << false;
        // One and two blanks both give an empty value, but the label differs: after one it shows
        // the placeholder again, after two it shows the two spaces.
        QTest::newRow("two blanks are shown, and empty") << "1" << QStringList{"  "} << "" << false << false;
        QTest::newRow("two blanks, both typed")
            << "1|qxanswer|2" << QStringList{"1", "2"} << "1,2" << true << true;
        // One text for two blanks means that the loop in judgesTypedAnswers() leaves the second
        // alone. Its empty place still shows in the value as "1,".
        QTest::newRow("two blanks, one untouched")
            << "1|qxanswer|2" << QStringList{"1"} << "1," << false << false;
    }
    void judgesTypedAnswers()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, typed);
        QFETCH(QString, value);
        QFETCH(bool, answered);
        QFETCH(bool, right);
        TopicFixture f;
        auto *completion = qobject_cast<Completion *>(f.show("fill", key));
        QVERIFY(completion);
        // A false result from fill() ends the run here, so a failed entry is not judged as if it
        // were an answer.
        for (int i = 0; i < typed.size(); ++i)
            QVERIFY(f.pupil->fill(completion->itemArr().at(i), typed.at(i)));
        QCOMPARE(completion->value(), value);
        QCOMPARE(completion->isAnswer(), answered);
        QCOMPARE(completion->isRight(), right);
        // This name and the one below must equal the names in the data slot, since the label
        // checks run only on a match.
        if (QTest::currentDataTag() == QLatin1String("one blank is the placeholder"))
            QCOMPARE(completion->itemArr().at(0)->label()->text(), CompletionItem::PLACEHOLDER);
        if (QTest::currentDataTag() == QLatin1String("two blanks are shown, and empty"))
            QCOMPARE(completion->itemArr().at(0)->label()->text(), QStringLiteral("  "));
    }

    void fieldLiesOverTheLabel()
    {
        TopicFixture f;
        auto *completion = qobject_cast<Completion *>(f.show("fill", "5|五"));
        // A scale other than 1 makes label units and stage units differ, so a field placed with
        // unscaled sizes would fail the comparisons below.
        completion->setScale(1.5);
        CompletionItem *blank = completion->itemArr().at(0);
        engine::display::TextField *label = blank->label();
        // Measured before the touch, because opening the blank empties the label and its content
        // rectangle would no longer be that of the placeholder.
        const QRectF labelOnStage = engine::display::Stage::overlayRectOf(label, label->contentRect());
        f.stage->tap(blank);
        TextInput *input = blank->inputText();
        QVERIFY(input && input->isOpen());
        QCOMPARE(input->rect().topLeft(), labelOnStage.topLeft());
        QCOMPARE(input->rect().height(), labelOnStage.height());
        // The placeholder's width, with room for the cursor.
        QVERIFY(input->rect().width() >= labelOnStage.width());
        // The room allowed equals the pixel size of the field's font before rounding, since 1.5 ×
        // 1.2 is 1.8. A font size of 20 would allow 36 more pixels.
        QVERIFY(input->rect().width() <= labelOnStage.width() + label->fontSize() * 1.8);
        // The label's text, selected: the first key replaces it; the label itself is emptied.
        QCOMPARE(input->text(), CompletionItem::PLACEHOLDER);
        QCOMPARE(label->text(), QString());
        QVERIFY(input->textEdit()->styleSheet().contains("#ffffffff"));
        QCOMPARE(input->textEdit()->font().pixelSize(), qRound(label->fontSize() * 1.5 * 1.2));
        // Focus arrives with the event loop, so it is awaited, and the selection is read only once
        // it is there.
        QTRY_VERIFY(input->widget()->hasFocus());
        QCOMPARE(input->textEdit()->textCursor().selectedText(), CompletionItem::PLACEHOLDER);
        // Touching the open blank again changes nothing.
        TopicFixture::type(input->widget(), "五");
        f.stage->tap(blank);
        QCOMPARE(input->text(), QStringLiteral("五"));
        QVERIFY(blank->isOpen());
        // Leaving without typing keeps the earlier answer.
        f.tapAway();
        QTRY_VERIFY(!blank->isOpen());
        f.stage->tap(blank);
        // The pointer dates from the first opening, so this relies on the blank using the same
        // field object again.
        QTRY_VERIFY(input->widget()->hasFocus());
        f.tapAway();
        QTRY_VERIFY(!blank->isOpen());
        QCOMPARE(blank->text(), QStringLiteral("五"));
    }

    void editCycleRestacksThenUpdatesNextFrame()
    {
        TopicFixture f;
        auto *completion = qobject_cast<Completion *>(f.show("fill", "a|qxanswer|b|qxanswer|c"));
        int updates = 0;
        // The events are counted, not just noted, so that a second one for the same edit would
        // show.
        completion->addEventListener(Mode::UPDATE, [&](engine::display::Event &) { ++updates; });
        const QList<CompletionItem *> blanks = completion->itemArr();
        // The distance between two one-line blanks is the yardstick for the move further down, so
        // it must be taken before the first blank grows.
        const double oneLine = blanks.at(1)->y() - blanks.at(0)->y();
        QVERIFY(oneLine > 0);

        // Typing past 700 wraps the field; the label wraps at 700 after the edit.
        f.stage->tap(blanks.at(0));
        TextInput *input = blanks.at(0)->inputText();
        QTRY_VERIFY(input->widget()->hasFocus());
        // The sentence is doubled to exceed the wrap width, and isWrapping() below confirms that
        // it is long enough.
        const QString longText =
            QString("春天来了，小草从地下钻出来，柳树发芽了，燕子从南方飞回来了。").repeated(2);
        TopicFixture::type(input->widget(), longText);
        QVERIFY(input->isWrapping());
        // The right end follows the field.
        QVERIFY(blanks.at(0)->rightShape()->x() > CompletionItem::WRAP_WIDTH);
        f.tapAway();
        QTRY_VERIFY(!blanks.at(0)->isOpen());
        // While the field was open, the right end lay beyond the wrap width. Once closed, the
        // label is exactly that wide and grows in height instead.
        QCOMPARE(blanks.at(0)->label()->width(), CompletionItem::WRAP_WIDTH);
        QVERIFY(blanks.at(0)->label()->height() > CompletionItem::LABEL_HEIGHT);
        // The blanks below moved down at once; "update" comes one frame later.
        QVERIFY(blanks.at(1)->y() - blanks.at(0)->y() > oneLine);
        // The blanks are stacked without a gap, so the third starts where the second ends and
        // moves down along with it.
        QCOMPARE(blanks.at(2)->y(), blanks.at(1)->y() + blanks.at(1)->height());
        // No event before a frame, one after a sixtieth of a second, and no further one after a
        // whole second: a single edit raises it exactly once.
        QCOMPARE(updates, 0);
        f.stage->advance(1.0 / 60);
        QCOMPARE(updates, 1);
        f.stage->advance(1.0);
        QCOMPARE(updates, 1);
        // Restoring neither restacks nor raises "update".
        completion->setValue("x,y,z");
        f.stage->advance(1.0);
        QCOMPARE(updates, 1);
        QCOMPARE(completion->value(), QStringLiteral("x,y,z"));
    }

    // Follows a comma through the joined format. The texts "1,2" and "3" and an untouched blank
    // join to "1,2,3,". Split again, this gives 1, 2, 3 and an empty entry, so the three blanks
    // take 1, 2 and 3 and the fourth entry is dropped. The restored texts now match the key.
    void aTypedCommaShiftsTheRestore()
    {
        TopicFixture f;
        auto *completion = qobject_cast<Completion *>(f.show("fill", "1|qxanswer|2|qxanswer|3"));
        QVERIFY(f.pupil->fill(completion->itemArr().at(0), "1,2"));
        QVERIFY(f.pupil->fill(completion->itemArr().at(1), "3"));
        const QString value = completion->value();
        QCOMPARE(value, QStringLiteral("1,2,3,"));
        auto *again = qobject_cast<Completion *>(f.show("fill", "1|qxanswer|2|qxanswer|3"));
        again->setValue(value);
        QCOMPARE(again->itemArr().at(0)->text(), QStringLiteral("1"));
        QCOMPARE(again->itemArr().at(1)->text(), QStringLiteral("2"));
        QCOMPARE(again->itemArr().at(2)->text(), QStringLiteral("3"));
        QVERIFY(again->isRight());
    }

    void lockedBlankIgnoresTouches()
    {
        TopicFixture f;
        auto *completion = qobject_cast<Completion *>(f.show("fill", "1"));
        completion->setValue("7");
        completion->setDisabled(true);
        // On an unlocked blank this touch would open the field and empty the label, as
        // fieldLiesOverTheLabel() shows. Here the blank must stay closed and keep its 7.
        f.stage->tap(completion->itemArr().at(0));
        QVERIFY(!completion->itemArr().at(0)->isOpen());
        QCOMPARE(completion->value(), QStringLiteral("7"));
        QCOMPARE(completion->filter(), completion->grayscaleFilter);
    }

    // The teardown is tried from two ends: destroy() on the component itself, and disposal of a
    // parent, which reaches the component through the display tree.
    void destroyedWhileOpen_data()
    {
        QTest::addColumn<bool>("wholePopup");
        QTest::newRow("the component destroyed") << false;
        QTest::newRow("its popup disposed") << true;
    }
    void destroyedWhileOpen()
    {
        QFETCH(bool, wholePopup);
        TopicFixture f;
        auto *popup = new engine::display::Sprite;
        f.stage->gpu()->addChild(popup);
        // Made by the factory and not by show(), because the component has to hang under the
        // test's own popup for the disposal case. The key is set before the first blank is
        // fetched, since the blanks come from its parts.
        auto *completion = qobject_cast<Completion *>(topic::ComponentFactory::create("fill"));
        completion->setKey("1|qxanswer|2");
        popup->addChild(completion);
        int updates = 0, blankUpdates = 0;
        completion->addEventListener(Mode::UPDATE, [&](engine::display::Event &) { ++updates; });
        CompletionItem *blank = completion->itemArr().at(0);
        blank->addEventListener(CompletionItem::UPDATE, [&](engine::display::Event &) { ++blankUpdates; });
        f.stage->tap(blank);
        // The teardown can delete both the widget and the blank, so each is watched through a
        // QPointer that can still be tested afterwards.
        QPointer<QWidget> field = blank->inputText()->widget();
        QTRY_VERIFY(field->hasFocus());
        // Leaves unfinished text in the open field, so that a late write-back would have something
        // to deliver.
        TopicFixture::type(field, "12");
        QPointer<CompletionItem> gone(blank);
        if (wholePopup)
            popup->removeFromParent(true);
        else
            completion->destroy();
        // The field closes without writing anywhere; the focus moving on reaches nothing.
        QVERIFY(!field || !field->isVisible());
        // Gives a late close its chances to act: the focus moves, a touch lands elsewhere and a
        // second of frames passes. Deferred deletions are delivered after that, and then both
        // objects must be gone.
        f.stage->stage()->view()->setFocus();
        f.tapAway();
        f.stage->advance(1.0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!gone);
        QVERIFY(!field);
        // A count above 0 would mean that the abandoned edit had still been announced by the blank
        // or by the component.
        QCOMPARE(blankUpdates, 0);
        QCOMPARE(updates, 0);
    }
};

// Creates the suite for a caller that knows it only as a QObject and takes ownership of it.
std::unique_ptr<QObject> makeCompletionTests()
{
    return std::make_unique<TestCompletion>();
}

#include "tst_completion.moc"
