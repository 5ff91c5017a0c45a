/*
 * Drives question components through real taps and input method events on the stage's view instead
 * of setting their state. answer() finds the component's kind by cast, splits the key into one
 * part per row, blank or statement, and hands each to a tap, fill() or write(). Those two share
 * one sequence: tap to open, wait for the focus, commit the text, tap away, wait for the close.
 */
#include "Pupil.h"

#include "display/topic/AnswerKey.h"
#include "display/topic/Choice.h"
#include "display/topic/ChoiceItem.h"
#include "display/topic/Completion.h"
#include "display/topic/CompletionItem.h"
#include "display/topic/Ligature.h"
#include "display/topic/LigatureItem.h"
#include "display/topic/TFNG.h"
#include "display/topic/TFNGItem.h"

#include "support/StageFixture.h"

#include "engine/display/InputText.h"
#include "engine/display/Stage.h"
#include "engine/display/TextInput.h"

#include <QCoreApplication>
#include <QGraphicsView>
#include <QInputMethodEvent>
#include <QTest>

namespace qxtest {

using engine::display::TextInput;

void Pupil::type(QWidget *field, const QString &text)
{
    // sendEvent() delivers at once, so the field has handled the text when this returns and the
    // tap away can follow directly.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(field, &commit);
}

void Pupil::tapAway()
{
    QGraphicsView *view = m_stage.stage()->view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(view->width() - 5, view->height() - 5));
}

bool Pupil::fill(topic::CompletionItem *blank, const QString &text)
{
    m_stage.tap(blank);
    TextInput *input = blank->inputText();
    if (!blank->isOpen() || !input || !input->isOpen())
        return false;
    // The focus arrives through the event loop, so typing has to wait for it; qWaitFor() gives up
    // after its default five seconds.
    if (!QTest::qWaitFor([&] { return input->widget()->hasFocus(); }))
        return false;
    type(input->widget(), text);
    tapAway();
    return QTest::qWaitFor([&] { return !blank->isOpen(); });
}

bool Pupil::write(topic::LigatureItem *row, const QString &text)
{
    m_stage.tap(row->inputTxt());
    // The field is looked up after the tap, among the children of the row's input; null means that
    // the tap opened none.
    auto *input = row->inputTxt()->findChild<TextInput *>();
    if (!row->inputTxt()->isEditing() || !input)
        return false;
    if (!QTest::qWaitFor([&] { return input->widget()->hasFocus(); }))
        return false;
    type(input->widget(), text);
    tapAway();
    return QTest::qWaitFor([&] { return !row->inputTxt()->isEditing(); });
}

bool Pupil::answer(topic::Component *component, const QString &key, bool right)
{
    using topic::AnswerKey;
    if (auto *choice = qobject_cast<topic::Choice *>(component)) {
        const QStringList parts = topic::Choice::replace(key);
        for (int row = 0; row < choice->radioArr().size(); ++row) {
            topic::ChoiceItem *target = nullptr;
            // Takes the first item whose match with the key equals `right`. With key part B and
            // items A, B, C, a right answer taps B and a wrong one taps A.
            for (topic::ChoiceItem *item : choice->radioArr().at(row))
                if ((item->label() == parts.value(row)) == right) {
                    target = item;
                    break;
                }
            // Rows before this one keep their taps, so false can leave the component partly
            // answered.
            if (!target)
                return false;
            m_stage.tap(target);
        }
        return true;
    }
    if (auto *completion = qobject_cast<topic::Completion *>(component)) {
        const QStringList parts = AnswerKey::parts(key);
        for (int i = 0; i < completion->itemArr().size(); ++i) {
            // The last alternative, signs typed in ASCII: both must be taken.
            const QString text =
                right ? AnswerKey::asciiComparisons(AnswerKey::alternatives(parts.value(i)).last())
                      : QStringLiteral("不知道");
            if (!fill(completion->itemArr().at(i), text))
                return false;
        }
        return true;
    }
    if (auto *tfng = qobject_cast<topic::TFNG *>(component)) {
        const QStringList parts = AnswerKey::parts(key);
        for (int i = 0; i < tfng->itemArr().size(); ++i) {
            // One touch answers true, two false.
            const bool isTrue = parts.value(i) == QLatin1String("1");
            // Key "1" answered right is true == true, one touch; answered wrong it takes two. Key
            // "0" answered right is false == true, two touches; answered wrong it takes one. The
            // count holds only for a statement not touched before.
            const int touches = isTrue == right ? 1 : 2;
            for (int n = 0; n < touches; ++n)
                m_stage.tap(tfng->itemArr().at(i));
        }
        return true;
    }
    if (auto *ligature = qobject_cast<topic::Ligature *>(component)) {
        const QStringList partners = AnswerKey::partners(AnswerKey::parts(key));
        for (int i = 0; i < ligature->itemArr().size(); ++i)
            if (!write(ligature->itemArr().at(i), right ? partners.value(i) : QStringLiteral("0")))
                return false;
        return true;
    }
    // Reached for a component of another kind and for null, since qobject_cast gives null for
    // both.
    return false;
}

} // namespace qxtest
