/*
 * Builds a grid of numbered buttons inside a holder sprite and reports a tapped button's index
 * through the callback given at construction.
 */
#include "templates/quiz/TopicMenu.h"

#include "templates/kit/CButton.h"

#include "engine/display/MouseEvent.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/movie/MovieRuntime.h"

TopicMenu::TopicMenu(engine::display::Sprite *menu, engine::movie::MovieRuntime *library,
                     std::function<void(int)> picked)
    : QObject(menu), m_menu(menu), m_library(library), m_picked(std::move(picked))
{
    m_case = new engine::display::Sprite;
    m_case->setName(QStringLiteral("btnCase"));
    m_case->setPosition(kCaseX, kCaseY);
    menu->addChild(m_case);
}

int TopicMenu::count() const
{
    return m_case ? m_case->numChildren() : 0;
}

engine::display::DisplayObject *TopicMenu::button(int i) const
{
    return m_case && i >= 0 && i < m_case->numChildren() ? m_case->getChildAt(i) : nullptr;
}

// Appends to what the holder already has, with names, marks and places counted from 0 on each
// call. If the library cannot make a button, the loop ends and the earlier buttons stay.
void TopicMenu::setCount(int n)
{
    if (!m_case || !m_library)
        return;
    for (int i = 0; i < n; ++i) {
        engine::display::DisplayObject *b = m_library->createByLinkage(QStringLiteral("topicBtnBg"));
        if (!b)
            return;
        const double w = b->width(), h = b->height();
        // Column is the remainder and row the quotient: button 5 is in column 1 of row 1, at x = w
        // + 2.5 and y = h + 2.
        b->setPosition((i % kPerRow) * (w + kGapX), (i / kPerRow) * (h + kGapY));
        b->setName(QStringLiteral("topicBtn%1").arg(i + 1));
        // The mark counts from 0 while name and label count from 1; the click handler reads the
        // mark back as the index to report.
        b->setProperty("mark", i);
        if (auto *sprite = qobject_cast<engine::display::Sprite *>(b))
            if (auto *txt = sprite->child<engine::display::TextField>(QStringLiteral("txt")))
                txt->setText(QString::number(i + 1));
        m_case->addChild(b);
        CButton::wrap(b, {.clickFun = [this, b](engine::display::MouseEvent &) {
                          if (m_picked)
                              m_picked(b->property("mark").toInt());
                      }});
    }
}
