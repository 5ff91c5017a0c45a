/*
 * Places a list of display objects in one line inside a scroll container and replaces the previous
 * list. initScrollPanel() resets the scrolling, picks the axis, removes the old children and adds
 * the new ones, while guarded pointers remember what was laid out. Calling it again with some of
 * the same items is allowed.
 */
#include "game/farm/UI/controls/ScrollPaneUI.h"

using engine::display::DisplayObject;
using engine::display::ScrollPolicy;

ScrollPaneUI::ScrollPaneUI(QObject *parent) : ScrollContainer(0, 0, parent)
{
    setName(QStringLiteral("scrollPane"));
}

void ScrollPaneUI::initScrollPanel(double setWidth, double setHeight, const QList<DisplayObject *> &list,
                                   double gap, bool vertical)
{
    stopScrolling();
    scrollTo(0, 0);
    if (list.isEmpty())
        return;
    m_vertical = vertical;
    setVerticalScrollPolicy(vertical ? ScrollPolicy::On : ScrollPolicy::Off);
    setHorizontalScrollPolicy(vertical ? ScrollPolicy::Off : ScrollPolicy::On);
    setSize(setWidth, setHeight);
    m_space = gap;
    m_childList.clear();
    // The panel owns what it shows: an old item that is not shown again goes.
    while (numChildren() > 0) {
        // Children are taken from the end until none is left. An item that is also in the new list
        // is only detached, so the loop below can add it again.
        DisplayObject *old = getChildAt(numChildren() - 1);
        removeChild(old, !list.contains(old));
    }
    for (int i = 0; i < list.size(); ++i) {
        DisplayObject *item = list.at(i);
        if (!item)
            continue;
        item->setVisible(true);
        addChild(item);
        // The offset is the item's own size plus the gap, times its index: items 50 high with a
        // gap of 10 sit at 0, 60 and 120. A null entry still uses up its index and leaves a space.
        if (vertical)
            item->setPosition(0, (item->height() + gap) * i);
        else
            item->setPosition((item->width() + gap) * i, 0);
        m_childList.append(item);
    }
}

QList<DisplayObject *> ScrollPaneUI::childList() const
{
    // Items deleted since the last layout are left out.
    QList<DisplayObject *> out;
    for (const QPointer<DisplayObject> &item : m_childList)
        if (item)
            out.append(item);
    return out;
}

void ScrollPaneUI::destroy()
{
    stopScrolling();
    removeEventListeners();
    removeChildren(true);
    m_childList.clear();
    removeFromParent(true);
}
