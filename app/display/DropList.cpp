/*
 * Shows a pick list as a bottom sheet and reports the text of the row tapped. The sheet is built
 * once, by the first initList that finds a stage; later openings refill its panel with new rows
 * and slide it up again. Touches on the panel go through onPanelTouch, which follows one finger
 * and, on a tap, calls hideList and then dispatches the choice. hideList stops the input at once
 * but leaves the rows and the list itself in place until the slide down has ended. After destroy
 * the object can't be opened again.
 */
#include "display/DropList.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "MEvent/ObjEvent.h"
#include "comp/SkinParts.h"
#include "tool/TextFit.h"

#include "engine/anim/Tween.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Scale9Image.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"

#include <QJsonObject>

#include <cmath>

using engine::anim::Ease;
using engine::anim::Tweener;
using engine::display::DisplayObject;
using engine::display::Event;
using engine::display::Sprite;
using engine::display::TextField;
using engine::display::TouchEvent;
using engine::display::TouchPhase;

namespace {

// Used only when the skin's label reports no positive font size of its own.
constexpr double kItemTextSize = 26;

double scaleOf()
{
    // Widths are divided by this value, so zero, a negative number, NaN or infinity is replaced by
    // 1.
    return std::isfinite(Global::UI_SCALE) && Global::UI_SCALE > 0 ? Global::UI_SCALE : 1.0;
}

// Takes `object` off the display list and keeps it with `owner` until it is shown again.
void keep(DisplayObject *object, QObject *owner)
{
    if (!object)
        return;
    // The QObject parent is set after the removal, so that the detached object still has an owner
    // to delete it.
    object->removeFromParent();
    object->setParent(owner);
}

} // namespace

DropList::DropList()
{
    setName(QStringLiteral("dropList"));
}

DropList::~DropList() = default;

double DropList::stageWidth() const
{
    return Global::stage ? Global::stage->gpuSize().width() : 0;
}

double DropList::stageHeight() const
{
    return Global::stage ? Global::stage->gpuSize().height() : 0;
}

bool DropList::build()
{
    if (m_built)
        return true;
    // m_built is still unset here, so a call made before the list is on a stage fails without
    // effect and a later one can try again.
    if (!stage() || !Global::stage)
        return false;
    m_built = true;
    const double scale = scaleOf();
    // The sheet is drawn scaled, so its parts are laid out in unscaled units: a stage 1280 wide at
    // scale 2 gives 640, which the scale brings back to 1280.
    const double width = stageWidth() / scale;

    // The catcher isn't a child of the scaled sheet, so it takes the stage size undivided.
    m_catcher = new engine::display::Quad(stageWidth(), stageHeight(), Qt::black);
    m_catcher->setName(QStringLiteral("catcher"));
    m_catcher->setAlpha(0);
    m_catcher->setParent(this);

    Sprite *sheet = Global::UI_SWF ? Global::UI_SWF->createSprite(QStringLiteral("spr_dropList")) : nullptr;
    m_sheet = sheet ? sheet : new Sprite;
    m_sheet->setName(QStringLiteral("spr_dropList"));
    m_sheet->setParent(this);
    m_sheet->setScale(scale);
    m_dropBg = SkinParts::object(m_sheet, QStringLiteral("dropBg"));
    m_dropBar = SkinParts::object(m_sheet, QStringLiteral("dropBar"));
    m_hideBtn = SkinParts::button(m_sheet, QStringLiteral("hideBtn"));
    m_dropBg->setWidth(width);
    m_dropBar->setWidth(width);
    m_hideBtn->setX((width - m_hideBtn->width()) / 2);

    m_panel = new engine::display::ScrollContainer(width, 0);
    m_panel->setName(QStringLiteral("panel"));
    m_panel->setHorizontalScrollPolicy(engine::display::ScrollPolicy::Off);
    // The panel begins right below the bar; its height stays 0 until initList knows the number of
    // entries.
    m_panel->setPosition(0, m_dropBar->y() + m_dropBar->height());
    m_sheet->addChild(m_panel);
    return true;
}

QList<Sprite *> DropList::rows() const
{
    QList<Sprite *> out;
    if (m_panel)
        for (DisplayObject *child : m_panel->children())
            if (auto *row = qobject_cast<Sprite *>(child))
                out << row;
    return out;
}

Sprite *DropList::makeRow(int index, const QString &text, double width)
{
    Sprite *row = Global::UI_SWF ? Global::UI_SWF->createSprite(QStringLiteral("spr_item")) : nullptr;
    if (!row)
        row = new Sprite;
    row->setName(QString::number(index));
    DisplayObject *bg = SkinParts::object(row, QStringLiteral("itembg"));
    DisplayObject *bg1 = SkinParts::object(row, QStringLiteral("itembg1"));
    TextField *label = SkinParts::text(row, QStringLiteral("item_text"));
    bg->setWidth(width);
    bg1->setWidth(width);
    // itembg1 is the background of a pressed row; highlight shows exactly one of the two at a
    // time.
    bg1->setVisible(false);
    label->setWidth(width);
    label->setFontName(Global::fontName);
    TextFit::setText(label, text, label->fontSize() > 0 ? label->fontSize() : kItemTextSize);
    row->setPosition(0, index * ITEM_HEIGHT);
    return row;
}

void DropList::clearRows()
{
    // Forgets the finger as well, since the touched row is about to go; -1 means that no touch is
    // being followed.
    m_touched.clear();
    m_touchId = -1;
    if (m_panel)
        m_panel->removeChildren(true);
}

void DropList::initList(const QJsonArray &arr)
{
    if (m_destroyed || arr.isEmpty() || !build())
        return;
    // As a press of the overlay's buttons does: a hide still sliding stops where it stands.
    Tweener::killAll();
    // The sheet is added after the catcher and so lies above it; the catcher gets only the touches
    // outside the sheet.
    addChild(m_catcher);
    addChild(m_sheet);
    clearRows();
    m_panel->scrollTo(0, 0);

    const double width = stageWidth() / scaleOf();
    // Runs backwards because each row is inserted at child index 0: for three entries the rows go
    // in as 2, 1, 0 and end up in order 0, 1, 2. An entry without a name string gives a row with
    // empty text.
    for (int i = int(arr.size()) - 1; i >= 0; --i)
        m_panel->addChildAt(makeRow(i, arr.at(i).toObject().value(QStringLiteral("name")).toString(), width),
                            0);
    // The panel shows at most 8 rows and scrolls the rest: 3 entries give a height of 150, while
    // 12 give a height of 400 over a content of 600.
    const double panelHeight = std::min<double>(ITEM_HEIGHT * arr.size(), ITEM_HEIGHT * MAX_ROWS);
    m_panel->setSize(width, panelHeight);
    m_panel->setContentSize(QSizeF(width, ITEM_HEIGHT * arr.size()));
    m_dropBg->setHeight(panelHeight + m_dropBar->height());

    // Opening a list that is already open would otherwise leave the former listeners in place
    // beside the new ones.
    delete m_listening.data();
    m_listening = new QObject(this);
    m_panel->addEventListener(TouchEvent::Touch, m_listening, [this](Event &e) { onPanelTouch(e); });
    SkinParts::onTouchEnd(m_hideBtn, m_listening, [this] { hideList(); });
    SkinParts::onTouchEnd(m_catcher, m_listening, [this] { hideList(); });
    m_open = true;

    // Measured only now, after the panel and the background have their new heights. On a stage
    // 1000 high, a sheet of 300 starts at y 1000, just below the edge, and slides to 700.
    const double sheetHeight = m_sheet->height();
    m_sheet->setY(stageHeight());
    Tweener::to(m_sheet, SLIDE_SECONDS, {{"y", stageHeight() - sheetHeight}}, {Ease::QuintOut});
}

// Swaps the two backgrounds of a row. A null row is accepted, as m_touched is empty when no row
// has been pressed.
void DropList::highlight(Sprite *row, bool on)
{
    if (!row)
        return;
    if (DisplayObject *bg1 = row->getChildByName(QStringLiteral("itembg1")))
        bg1->setVisible(on);
    if (DisplayObject *bg = row->getChildByName(QStringLiteral("itembg")))
        bg->setVisible(!on);
}

void DropList::onPanelTouch(Event &event)
{
    auto *touch = dynamic_cast<TouchEvent *>(&event);
    if (!touch || !m_open)
        return;
    DisplayObject *target = touch->target();
    // The backgrounds and the panel itself take no taps; a row is tapped on its text.
    if (!target || target == m_panel || qobject_cast<engine::display::Image *>(target) ||
        qobject_cast<engine::display::Scale9Image *>(target) || qobject_cast<engine::display::Quad *>(target))
        return;
    // Accepts only a target that sits directly in a row which itself sits directly in the panel.
    Sprite *row = target->parentSprite();
    if (!row || row->parentSprite() != m_panel)
        return;
    switch (touch->phase()) {
    case TouchPhase::Began:
        // While one finger is followed, a second one can't take over the highlight or the start
        // point.
        if (m_touchId >= 0 && m_touchId != touch->id())
            return;
        highlight(m_touched, false);
        m_touched = row;
        m_touchId = touch->id();
        m_began = touch->stagePos();
        highlight(row, true);
        return;
    case TouchPhase::Moved:
        return;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled: {
        if (touch->id() != m_touchId)
            return;
        m_touchId = -1;
        const QPointF end = touch->stagePos();
        // The finger must lift on the row it pressed, at the same x and no higher than it began:
        // from (100, 200), an end at (100, 204) counts, while (101, 200) and (100, 198) don't.
        const bool tap = touch->phase() == TouchPhase::Ended && row == m_touched && end.x() == m_began.x() &&
                         end.y() >= m_began.y();
        highlight(m_touched, false);
        if (!tap)
            return;
        // The text is copied before the hide, because the end of the slide clears the rows.
        const QString text = SkinParts::text(row, QStringLiteral("item_text"))->text();
        hideList();
        ObjEvent chosen(Mode::GET_DATA, text);
        dispatchEvent(chosen);
        return;
    }
    }
}

void DropList::hideList()
{
    if (!m_open || m_destroyed)
        return;
    // Cleared first, so that a second call returns early and onPanelTouch ignores whatever still
    // arrives during the slide.
    m_open = false;
    // Without the catcher, the stage outside the sheet is uncovered as soon as the slide begins.
    keep(m_catcher, this);
    delete m_listening.data();
    highlight(m_touched, false);
    m_touched.clear();
    m_touchId = -1;
    // The rows are cleared only when the slide ends, so the sheet goes down with its content still
    // showing.
    Tweener::to(m_sheet, SLIDE_SECONDS, {{"y", stageHeight()}}, {Ease::QuintOut, 0, [this] {
                                                                     clearRows();
                                                                     removeFromParent();
                                                                 }});
}

void DropList::destroy()
{
    if (m_destroyed)
        return;
    // Set even if nothing was ever built, and never reset: from here on initList and hideList do
    // nothing.
    m_destroyed = true;
    m_open = false;
    if (!m_built)
        return;
    delete m_listening.data();
    // The sheet takes the panel with its rows, the bar, its background and the hide button along.
    if (m_catcher)
        m_catcher->dispose();
    if (m_sheet)
        m_sheet->dispose();
}
