#pragma once

#include <QJsonArray>
#include <QList>
#include <QPointF>
#include <QPointer>

#include "engine/display/Button.h"
#include "engine/display/Quad.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/Sprite.h"

namespace engine::display {
class Button;
class DisplayObject;
class Quad;
class Scale9Image;
class ScrollContainer;
class TextField;
} // namespace engine::display

// The pick list of the GPU layer: a bottom sheet ("spr_dropList" of the UI pack) that slides up
// over the whole width of the stage with one row ("spr_item") per entry, and raises "getData" on
// itself with the text of the row tapped. A tap outside the sheet or on its hide button closes it
// without a choice.
//
// The owner puts the list on top of the GPU stage before each initList(); the list leaves the
// stage by itself at the end of a hide.
class DropList : public engine::display::Sprite
{
    Q_OBJECT
public:
    static constexpr double ITEM_HEIGHT = 50;
    static constexpr int MAX_ROWS = 8;
    static constexpr double SLIDE_SECONDS = 0.6;

    DropList();
    ~DropList() override;

    // Fills the list with the `name`s of `arr` and slides it up; an empty array does nothing.
    void initList(const QJsonArray &arr);
    // Slides it down without a choice.
    void hideList();
    // Releases the sheet and its rows (the list stays on its parent).
    void destroy();

    bool isOpen() const { return m_open; }
    engine::display::Quad *catcher() const { return m_catcher; }
    engine::display::Sprite *sheet() const { return m_sheet; }
    engine::display::ScrollContainer *panel() const { return m_panel; }
    engine::display::Button *hideBtn() const { return m_hideBtn; }
    engine::display::DisplayObject *dropBar() const { return m_dropBar; }
    engine::display::DisplayObject *dropBg() const { return m_dropBg; }
    QList<engine::display::Sprite *> rows() const;

private:
    bool build();
    engine::display::Sprite *makeRow(int index, const QString &text, double width);
    void clearRows();
    void highlight(engine::display::Sprite *row, bool on);
    void onPanelTouch(engine::display::Event &event);
    double stageWidth() const;
    double stageHeight() const;

    bool m_built = false;
    bool m_destroyed = false;
    bool m_open = false;
    QPointer<engine::display::Quad> m_catcher;
    QPointer<engine::display::Sprite> m_sheet;
    QPointer<engine::display::DisplayObject> m_dropBg;
    QPointer<engine::display::DisplayObject> m_dropBar;
    QPointer<engine::display::Button> m_hideBtn;
    QPointer<engine::display::ScrollContainer> m_panel;
    // The listeners of one opening live on this object; a hide drops it.
    QPointer<QObject> m_listening;
    QPointer<engine::display::Sprite> m_touched;
    int m_touchId = -1;
    QPointF m_began;
};
