/*
 * Runs a drag and drop word game turn by turn. Reaching the stage triggers onStage, which wires
 * the pointer and calls initTxt for the first turn; a press starts a drag, and the release judges
 * it. A drop on the flower locks the items and schedules nextLevel, which starts another turn or
 * emits gameOver. m_obj is set only during a drag, and two helper objects own the listeners and
 * the pending step, so destroy ends both by deleting them.
 */
#include "templates/YYYXJH/Flower.h"

#include "templates/kit/ToolTip.h"
#include "tool/SeeArray.h"

#include "engine/anim/Tween.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/movie/Timeline.h"

#include <QVariant>

#include <algorithm>
#include <cmath>

using engine::display::DisplayObject;
using engine::display::Event;
using engine::display::MouseEvent;

Flower::Flower(engine::movie::Timeline *view, const QList<Pair> &pairs)
    : QObject(view), m_view(view), m_pairs(pairs)
{
    // m_CHstr and m_left lose an entry each turn and must lose it at the same index. m_enStr and
    // m_pairs stay whole, so one index fits both.
    for (const Pair &p : pairs) {
        m_ENstr << p.en;
        m_CHstr << p.ch;
        m_left << int(m_left.size());
    }
    m_enStr = m_ENstr;
    // an empty list scores nothing (rather than a division by zero)
    m_addScore = pairs.isEmpty() ? 0 : unsigned(std::ceil(100.0 / double(pairs.size())));
    m_wiring = new QObject(this);
    m_pause = new QObject(this);
    if (!view)
        return;
    m_flower = view->child<engine::movie::Timeline>(QStringLiteral("hp_mc"));
    m_water = view->child<engine::movie::Timeline>(QStringLiteral("shuih1_mc"));
    m_blink = view->child<engine::movie::Timeline>(QStringLiteral("shanshuo"));
    for (int i = 0; i < kItems; ++i) {
        DisplayObject *item = view->getChildByName(QStringLiteral("sh%1_mc").arg(i));
        m_items << item;
        m_homes << (item ? QPointF(item->x(), item->y()) : QPointF());
        if (!item)
            continue;
        item->setProperty("mark", i);
        // The layout position, kept before any drag moves the item; mouseUp slides the item back
        // to it.
        item->setProperty("x_", item->x());
        item->setProperty("y_", item->y());
        item->setHandCursor(true);
        if (auto *s = qobject_cast<engine::display::Sprite *>(item))
            s->setMouseChildren(false);
        item->setVisible(false); // until a turn gives it a word
    }
    if (m_water)
        m_water->setVisible(false);
    if (engine::display::TextField *t = field(QStringLiteral("scoreTxt")))
        t->setText(QStringLiteral("0"));
    view->addEventListener(DisplayObject::AddedToStage, m_wiring, [this](Event &) { onStage(); });
}

Flower::~Flower()
{
    destroy();
}

DisplayObject *Flower::item(int i) const
{
    return i >= 0 && i < m_items.size() ? m_items[i].data() : nullptr;
}

bool Flower::isWaiting() const
{
    // The step waiting after a drop is the only child m_pause gets, so having a child means the
    // pause is running.
    return m_pause && !m_pause->children().isEmpty();
}

engine::display::TextField *Flower::field(const QString &name) const
{
    return m_view ? m_view->child<engine::display::TextField>(name) : nullptr;
}

engine::display::TextField *Flower::label(int i) const
{
    DisplayObject *it = item(i);
    auto *s = qobject_cast<engine::display::Sprite *>(it);
    return s ? qobject_cast<engine::display::TextField *>(s->getChildByName(QStringLiteral("t%1").arg(i + 1)))
             : nullptr;
}

engine::display::Sprite *Flower::stageRoot() const
{
    engine::display::Stage *stage = m_view ? m_view->stage() : nullptr;
    return stage ? stage->root(stage->layerOf(m_view)) : nullptr;
}

void Flower::onStage()
{
    // The view can be added to a stage more than once; a second set-up would double the listeners
    // and use up a meaning.
    if (m_setUp || m_destroyed)
        return;
    m_setUp = true;
    m_stageRoot = stageRoot();
    if (m_stageRoot) {
        // Heard on the stage root and not on the items, so a release anywhere under it ends the
        // drag.
        m_stageRoot->addEventListener(MouseEvent::MouseUp, m_wiring, [this](Event &) { mouseUp(); });
        ToolTip2::setStage(m_stageRoot);
        // The scale is 1 at a stage height of 480; a height of 960 gives 2.
        ToolTip2::setScale(m_view->stage()->height() / 480.0);
    }
    for (int i = 0; i < m_items.size(); ++i)
        if (DisplayObject *it = m_items[i])
            it->addEventListener(MouseEvent::MouseDown, m_wiring, [this, i](Event &) { mcMouseDown(i); });
    initTxt();
}

void Flower::initTxt()
{
    if (m_CHstr.isEmpty())
        return; // nothing to ask: the board stays empty
    // With 4 meanings left, a random value of 0.6 gives 2.4 and so index 2. A value of exactly 1
    // would give 4, one past the end, which the clamp turns into 3.
    auto index = qsizetype(std::floor(SeeArray::random() * double(m_CHstr.size())));
    index = std::clamp<qsizetype>(index, 0, m_CHstr.size() - 1);
    m_meaning = m_CHstr.takeAt(index);
    // The pair's own index finds the right word even when two pairs share a meaning, where a
    // search by text could hit the wrong one.
    const int pair = m_left.takeAt(index);
    m_anStr = m_pairs[pair].en;
    // Four other words, none of which means the same: a word that shares the meaning would be
    // as right as the answer and still be judged wrong.
    QStringList others;
    for (int k = 0; k < m_enStr.size(); ++k) {
        const QString &w = m_enStr[k];
        if (w != m_anStr && !others.contains(w) && m_pairs[k].ch != m_meaning)
            others << w;
    }
    // The first shuffle chooses which words stay, the second places the answer among them. With
    // only two other words, three items are shown and the last two are hidden.
    others = isRandom(others).mid(0, kItems - 1);
    m_qestr = isRandom(QStringList{m_anStr} + others);
    for (int i = 0; i < m_items.size(); ++i) {
        DisplayObject *it = m_items[i];
        if (!it)
            continue;
        const bool used = i < m_qestr.size();
        it->setProperty("mark", i);
        it->setVisible(used);
        if (engine::display::TextField *t = label(i))
            t->setText(used ? m_qestr[i] : QString());
    }
    if (engine::display::TextField *t = field(QStringLiteral("txt")))
        t->setText(m_meaning);
}

void Flower::mcMouseDown(int i)
{
    DisplayObject *it = item(i);
    // Refuses a second item while one is held, and an item locked during the pause after a judged
    // drop.
    if (m_obj || m_destroyed || !it || !it->mouseEnabled())
        return;
    m_obj = it;
    engine::anim::Tweener::killTweensOf(it); // still sliding home from the last drop
    // The last child is drawn on top, so the held item passes over its siblings.
    if (m_view)
        m_view->setChildIndex(it, m_view->numChildren() - 1);
    it->setMouseEnabled(false);
    it->startDrag(false);
    if (engine::display::Stage *stage = it->stage())
        stage->setSystemPointerVisible(false);
}

void Flower::mouseUp()
{
    // The stage root reports releases that end no drag too; those stop here.
    if (!m_obj)
        return;
    DisplayObject *it = m_obj;
    m_obj = nullptr;
    if (engine::display::Stage *stage = it->stage())
        stage->setSystemPointerVisible(true);
    it->stopDrag();
    bool judged = false;
    // A drop beside the flower is not judged: the item slides home, can be picked up again, and
    // the turn goes on.
    if (m_flower && it->hitTestObject(m_flower)) {
        judged = true;
        const int mark = it->property("mark").toInt();
        // Compared by text, with mark as the index into this turn's words; the range check covers
        // a mark without a word.
        const bool right = mark >= 0 && mark < m_qestr.size() && m_qestr[mark] == m_anStr;
        if (right) {
            if (m_water) {
                m_water->setVisible(true);
                m_water->play();
            }
            m_flower->gotoAndPlay(2);
            m_score = std::min(m_score + m_addScore, 100u);
            if (engine::display::TextField *t = field(QStringLiteral("scoreTxt")))
                t->setText(QString::number(m_score));
        } else {
            if (engine::display::TextField *t = field(QStringLiteral("uuTxt")))
                t->setText(m_anStr);
            if (m_blink)
                m_blink->play();
            m_flower->gotoAndPlay(9);
        }
        lockItems(true);
        // Parented to m_pause so that destroy can drop the waiting call. It is deleted before
        // nextLevel runs, so isWaiting is already false when the new turn starts or gameOver is
        // emitted.
        auto *step = new QObject(m_pause);
        if (engine::anim::Juggler *j = engine::anim::Juggler::main())
            j->delayedCall(step, kNextSeconds, [this, step] {
                delete step;
                nextLevel();
            });
    }
    // The dropped item stays locked through the pause like the other four: dropped again, it
    // would be judged a second time and end a second turn.
    if (!judged)
        it->setMouseEnabled(true);
    const QPointF home = it->property("x_").isValid()
                             ? QPointF(it->property("x_").toDouble(), it->property("y_").toDouble())
                             : QPointF(it->x(), it->y());
    engine::anim::Tweener::to(it, kSlideSeconds, {{"x", home.x()}, {"y", home.y()}});
}

void Flower::lockItems(bool locked)
{
    for (DisplayObject *it : std::as_const(m_items))
        if (it)
            it->setMouseEnabled(!locked);
}

void Flower::nextLevel()
{
    if (m_destroyed)
        return;
    // Undoes what the judged drop left behind, namely the lock, the flower's frame, the water and
    // the shown answer, before new words appear.
    lockItems(false);
    if (m_flower)
        m_flower->gotoAndStop(1);
    if (m_water) {
        m_water->stop();
        m_water->setVisible(false);
    }
    if (engine::display::TextField *t = field(QStringLiteral("uuTxt")))
        t->setText({});
    if (!m_CHstr.isEmpty())
        initTxt();
    else
        emit gameOver();
}

void Flower::destroy()
{
    // The destructor calls this as well, so an earlier explicit call must make the second one do
    // nothing.
    if (m_destroyed)
        return;
    m_destroyed = true;
    ToolTip2::removeToolTip();
    delete m_wiring.data(); // the stage's release and the items' presses
    delete m_pause.data();  // a step still waiting after a drop
    // Destroyed in mid-drag, the board would otherwise leave the system pointer hidden, as
    // mcMouseDown hid it and no release will follow.
    if (m_obj) {
        m_obj->stopDrag();
        if (engine::display::Stage *stage = m_obj->stage())
            stage->setSystemPointerVisible(true);
    }
    m_obj = nullptr;
    m_ENstr.clear();
    m_CHstr.clear();
    m_enStr.clear();
    m_left.clear();
    m_pairs.clear();
    m_qestr.clear();
}

QStringList Flower::isRandom(const QStringList &list)
{
    return SeeArray::isRandom(list);
}

QList<QVariant> Flower::allRandom(QList<QVariant> list)
{
    for (QVariant &entry : list) {
        // Stops at the first entry that is no list: in [[1,2], 5, [3,4]] only [1,2] is shuffled
        // inside, then the three entries are shuffled among themselves.
        if (entry.typeId() != QMetaType::QVariantList)
            break;
        entry = SeeArray::isRandom(entry.toList());
    }
    return SeeArray::isRandom(list);
}
