#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include "game/farm/UI/controls/ScrollPaneUI.h"
class UserSeedICO;

namespace engine::display {
class Event;
class Sprite;
class TextField;
} // namespace engine::display

// The seed bag: a strip that slides up from the bottom with the seeds the pupil owns ("Sel",
// asked for at once). A seed tapped without dragging the row (the touch ends where it began,
// sideways) goes to the plots and closes the bag. It puts no overlay over the farm.
class SeedListUI : public QObject
{
    Q_OBJECT
public:
    explicit SeedListUI(engine::display::Sprite *parent);

    void show(bool = true);
    void destroy();

    engine::display::Sprite *skin() const { return m_skin; }
    bool isShown() const;
    QList<UserSeedICO *> list() const;
    ScrollPaneUI *pane() const { return m_pane; }
    engine::display::TextField *tip() const { return m_tip; }
    double beginX() const { return m_beginX; }

private:
    void showListICO(const QVariant &answer);
    void listMCClickHandler(UserSeedICO *item, engine::display::Event &e);
    void clearItems();
    void close();

    QPointer<engine::display::Sprite> m_parent, m_skin;
    QPointer<engine::display::TextField> m_tip;
    QPointer<ScrollPaneUI> m_pane;
    QList<QPointer<UserSeedICO>> m_list;
    double m_beginX = 0;
    double m_restY = 0;
};
