#pragma once

#include <QObject>
#include <QPointer>

namespace engine::display {
class DisplayObject;
class Sprite;
class TextField;
} // namespace engine::display

// The quantity stepper of the buy and sell dialogs: drives the children "back_btn", "next_btn"
// and "num_txt" of a dialog's sprite. The bound is tested before the step, so a step larger than
// one may pass a bound by less than a step (9 + 5 with a maximum of 10 gives 14).
class CounterUI : public QObject
{
    Q_OBJECT
public:
    explicit CounterUI(engine::display::Sprite *ui, QObject *parent = nullptr);

    // Stores the bounds, the step and the value, shows the value and raises change().
    void setNum(double max, double defaultNumber = 1, double min = 1, double space = 1);
    // The shown text read as a whole number.
    int counts() const;
    // Takes the buttons' listeners off and disposes the buttons and the text.
    void destroy();

    // The current value.
    double defaultNum = 1;
    double maxNum() const { return m_max; }
    double minNum() const { return m_min; }
    double spaceNum() const { return m_space; }

    engine::display::DisplayObject *backBtn() const { return m_back; }
    engine::display::DisplayObject *nextBtn() const { return m_next; }
    engine::display::TextField *numTxt() const { return m_text; }

signals:
    // Each time the value is shown, also when it did not change.
    void change();

private:
    void back();
    void next();
    void show();

    QPointer<engine::display::DisplayObject> m_back, m_next;
    QPointer<engine::display::TextField> m_text;
    double m_max = 1, m_min = 1, m_space = 1;
};
