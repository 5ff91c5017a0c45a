#pragma once

#include <QString>

class QWidget;

namespace topic {
class Component;
class CompletionItem;
class LigatureItem;
} // namespace topic

namespace qxtest {

class StageFixture;

// Answers question components the way a pupil does: taps on options and toggles, touches on blanks
// and rows, typing into their fields (as an input method commits text) and a tap away to leave. The
// stage's view must be shown and active, so that the fields get the keyboard focus.
class Pupil
{
public:
    explicit Pupil(StageFixture &stage) : m_stage(stage) {}

    // What an input method commits into a field.
    static void type(QWidget *field, const QString &text);
    // A tap on the view away from everything: an open field loses the focus.
    void tapAway();

    // Opens a blank, types and leaves; false when the field did not open or close.
    bool fill(topic::CompletionItem *blank, const QString &text);
    // Touches a matching row's input, types and leaves.
    bool write(topic::LigatureItem *row, const QString &text);

    // Answers a component of any kind from the question's key: right, or wrong in every row, blank
    // or statement. False when the component could not be answered so.
    bool answer(topic::Component *component, const QString &key, bool right);

private:
    StageFixture &m_stage;
};

} // namespace qxtest
