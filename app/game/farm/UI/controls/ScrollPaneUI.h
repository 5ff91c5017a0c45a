#pragma once

#include "engine/display/ScrollContainer.h"

#include <QList>
#include <QPointer>

// The scrolling panel that lays out the items of the store, the warehouse and the seed bag in
// one row or one column, each item at its own size plus the gap from the one before.
class ScrollPaneUI : public engine::display::ScrollContainer
{
    Q_OBJECT
public:
    explicit ScrollPaneUI(QObject *parent = nullptr);

    // Scrolls back to the start and, unless `list` is empty (the panel then keeps what it shows),
    // takes `list` as its items in place of the old ones. The panel owns the items it shows: an
    // old one that is not in `list` is disposed.
    void initScrollPanel(double setWidth, double setHeight,
                         const QList<engine::display::DisplayObject *> &list, double gap = 10,
                         bool vertical = true);
    // Takes every item and listener off and the panel off its parent.
    void destroy();

    QList<engine::display::DisplayObject *> childList() const;
    double space() const { return m_space; }
    bool vertical() const { return m_vertical; }

private:
    QList<QPointer<engine::display::DisplayObject>> m_childList;
    double m_space = 0;
    bool m_vertical = false;
};
