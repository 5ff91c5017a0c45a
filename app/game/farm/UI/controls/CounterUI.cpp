/*
 * Steps a number with two buttons and keeps a text field in line with it. Both buttons and
 * setNum() change defaultNum and then go through show(), which writes the text and emits change().
 * counts() reads the text back, not defaultNum. Without a sprite the constructor binds nothing,
 * and the pointers stay null.
 */
#include "game/farm/UI/controls/CounterUI.h"

#include "Global.h"
#include "game/farm/UI/tools/FarmTap.h"

#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

using engine::display::DisplayObject;
using engine::display::TextField;

CounterUI::CounterUI(engine::display::Sprite *ui, QObject *parent) : QObject(parent)
{
    if (!ui)
        return;
    m_back = ui->getChildByName(QStringLiteral("back_btn"));
    m_next = ui->getChildByName(QStringLiteral("next_btn"));
    m_text = ui->child<TextField>(QStringLiteral("num_txt"));
    if (m_text)
        m_text->setFontName(Global::fontName);
    FarmTap::onTap(m_back, this, [this] { back(); });
    FarmTap::onTap(m_next, this, [this] { next(); });
}

void CounterUI::setNum(double max, double defaultNumber, double min, double space)
{
    m_max = max;
    m_min = min;
    m_space = space;
    defaultNum = defaultNumber;
    show();
}

int CounterUI::counts() const
{
    // toInt() accepts whole numbers only: a value of 1.5 is shown as "1.5" and counts as 0.
    return m_text ? m_text->text().toInt() : 0;
}

void CounterUI::back()
{
    if (defaultNum > m_min)
        defaultNum -= m_space;
    show();
}

void CounterUI::next()
{
    if (defaultNum < m_max)
        defaultNum += m_space;
    show();
}

void CounterUI::show()
{
    if (m_text)
        m_text->setText(QString::number(defaultNum));
    emit change();
}

void CounterUI::destroy()
{
    for (DisplayObject *button : {m_back.data(), m_next.data()}) {
        FarmTap::off(button);
        if (button)
            button->removeFromParent(true);
    }
    if (m_text)
        m_text->removeFromParent(true);
    // With the pointers cleared, counts() gives 0 and show() does no more than emit change().
    m_back.clear();
    m_next.clear();
    m_text.clear();
}
