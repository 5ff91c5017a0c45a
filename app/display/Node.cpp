#include "display/Node.h"

#include "Global.h"

#include "engine/anim/Tween.h"
#include "engine/assets/AssetBuilder.h"
#include "engine/display/Event.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/TextField.h"

#include <algorithm>

using namespace engine::display;
using engine::anim::Tweener;

namespace {

bool isEnd(const TouchEvent &touch)
{
    return touch.phase() == TouchPhase::Ended || touch.phase() == TouchPhase::Cancelled;
}

Node *nodeOf(const Event &event)
{
    return qobject_cast<Node *>(event.data().value<QObject *>());
}

engine::anim::TweenOptions foldEase()
{
    engine::anim::TweenOptions options;
    options.ease = engine::anim::Ease::QuadOut;
    return options;
}

} // namespace

Node::Node(const CatalogElement &element, QObject *parent) : Sprite(parent)
{
    m_skin = Global::PRACTICE_SWF ? Global::PRACTICE_SWF->createSprite(QStringLiteral("spr_node")) : nullptr;
    if (!m_skin)
        m_skin = new Sprite;
    addChild(m_skin);
    txt = qobject_cast<TextField *>(m_skin->getChildByName(QStringLiteral("txt")));
    titleMc = qobject_cast<MovieClip *>(m_skin->getChildByName(QStringLiteral("titleMc")));
    radioMc = qobject_cast<MovieClip *>(m_skin->getChildByName(QStringLiteral("radio")));
    switchBtn = m_skin->getChildByName(QStringLiteral("switchBtn"));
    if (txt) {
        txt->setFontName(Global::fontName);
        txt->setFontSize(FONT_SIZE);
        txt->setVAlign(Qt::AlignVCenter);
        txt->setAutoScale(true);
    }
    for (MovieClip *clip : {radioMc, titleMc}) {
        if (clip) {
            clip->pause();
            clip->setCurrentFrame(0);
        }
    }

    subHolder = new Sprite;
    subHolder->setName(QStringLiteral("subHolder"));
    subHolder->setPosition(INDENT, NODE_HEIGHT);
    addChild(subHolder);
    rect = new Quad(ROW_WIDTH, NODE_HEIGHT, Qt::black, this);
    setMask(rect);

    for (DisplayObject *target : {static_cast<DisplayObject *>(radioMc), switchBtn})
        if (target)
            target->addEventListener(TouchEvent::Touch, this, [this](Event &e) { onRadioHandler(e); });

    for (int i = 0; i < element.children.size(); ++i) {
        const CatalogElement &c = element.children.at(i);
        auto *child = new Node(c);
        subHolder->addChild(child);
        child->setY(NODE_HEIGHT * i);
        child->higt = NODE_HEIGHT;
        child->index = i;
        child->prevNode = childNode.isEmpty() ? nullptr : childNode.last();
        child->setLabel(c.label);
        child->obj = {c.label, c.id, c.isChange, c.tag, c.type};
        child->parNode = this;
        if (child->titleMc)
            child->titleMc->setVisible(false);
        childNode.append(child);
        listenTo(child);
    }
}

Node::~Node() = default;

void Node::listenTo(Node *child)
{
    child->addEventListener(UPDATE_HEIGHT, this, [this](Event &e) { updateHeight(nodeOf(e)); });
    child->addEventListener(UPDATE_SELECT_UP, this, [this](Event &e) { updateSelectUp(nodeOf(e)); });
    child->addEventListener(UPDATE_SELECT_DOWN, this, [this](Event &e) { updateSelectDown(nodeOf(e)); });
    child->addEventListener(CHANGE, this, [this](Event &e) { onChangeHandler(nodeOf(e)); });
    if (child->switchBtn)
        child->switchBtn->addEventListener(TouchEvent::Touch, this,
                                           [this, child](Event &e) { foldMenu(child, e); });
}

QString Node::label() const
{
    return txt ? txt->text() : QString();
}

void Node::setLabel(const QString &label)
{
    if (txt)
        txt->setText(label);
}

bool Node::selected() const
{
    return radioMc && radioMc->currentFrame() == 1;
}

void Node::setSelected(bool selected)
{
    if (radioMc)
        radioMc->setCurrentFrame(selected ? 1 : 0);
}

// Every selected leaf counts, whatever its isChange holds.
bool Node::hasSelectedChild() const
{
    return std::any_of(childNode.cbegin(), childNode.cend(), [](const Node *n) { return n->selected(); });
}

QStringList Node::childArr() const
{
    QStringList tags;
    if (isLeaf() && selected())
        tags << QLatin1Char('\'') + obj.tag + QLatin1Char('\'');
    for (const Node *child : childNode)
        tags << child->childArr();
    return tags;
}

// ---- touches ------------------------------------------------------------------------------

// A touch that began on the radio or the switch flips the selection when it ends, however far it
// moved.
void Node::onRadioHandler(Event &event)
{
    const auto *touch = dynamic_cast<const TouchEvent *>(&event);
    if (!touch || !isEnd(*touch))
        return;
    setSelected(!selected());
    dispatchEventWith(CHANGE, QVariant::fromValue<QObject *>(this));
}

// A touch on a child's switch folds the child only when it ends at the global y where it began.
void Node::foldMenu(Node *child, Event &event)
{
    const auto *touch = dynamic_cast<const TouchEvent *>(&event);
    if (!touch)
        return;
    if (touch->phase() == TouchPhase::Began)
        moveY = touch->stageY();
    else if (isEnd(*touch) && touch->stageY() == moveY)
        fold(child);
}

// ---- folding ------------------------------------------------------------------------------

// Folds or unfolds a child row and lays this row's children out after it; this row's own height
// changed with it, which its parent hears.
void Node::fold(Node *child)
{
    if (!toggle(child))
        return;
    updateLayout(child->index);
    dispatchEventWith(UPDATE_HEIGHT, QVariant::fromValue<QObject *>(this));
}

bool Node::toggle(Node *row)
{
    if (!row || row->isLeaf())
        return false;
    row->isOpen = !row->isOpen;
    double sum = 0;
    for (const Node *c : row->childNode)
        sum += c->higt;
    row->higt += row->isOpen ? sum : -sum;
    return true;
}

void Node::animateClip(double height)
{
    m_clipTarget = height;
    Tweener::to(rect, FOLD_SECONDS, {{"scaleY", height / NODE_HEIGHT}}, foldEase());
}

void Node::layOut(const QList<Node *> &rows, int index)
{
    if (index < 0 || index >= rows.size())
        return;
    Node *row = rows.at(index);
    row->animateClip(row->isOpen ? row->higt : NODE_HEIGHT);
    // Each later row goes below the one before it, from where the changed row stands now.
    double y = row->y();
    double height = row->higt;
    for (int i = index + 1; i < rows.size(); ++i) {
        Node *s = rows.at(i);
        const double target = y + height;
        Tweener::to(s, FOLD_SECONDS, {{"y", target}}, foldEase());
        y = target;
        height = s->higt;
    }
}

void Node::updateLayout(int index)
{
    layOut(childNode, index);
}

// A fold below `child` changed its children's heights.
void Node::updateHeight(Node *child)
{
    if (!child)
        return;
    double sum = 0;
    if (child->isOpen)
        for (const Node *c : child->childNode)
            sum += c->higt;
    child->higt = NODE_HEIGHT + sum;
    // This row's height follows: its parent (a row or the tree) recomputes it in turn.
    dispatchEventWith(UPDATE_HEIGHT, QVariant::fromValue<QObject *>(this));
    updateLayout(child->index);
}

// ---- selection ----------------------------------------------------------------------------

void Node::onChangeHandler(Node *child)
{
    if (!child)
        return;
    // Up: this row is recomputed by its parent, and so on to the top.
    dispatchEventWith(UPDATE_SELECT_UP, QVariant::fromValue<QObject *>(this));
    // Down: the child's new selection goes to all its rows.
    for (Node *grandChild : child->childNode)
        grandChild->dispatchEventWith(UPDATE_SELECT_DOWN, QVariant::fromValue<QObject *>(grandChild));
}

// A row is selected exactly when one of its children is.
void Node::updateSelectUp(Node *child)
{
    if (!child)
        return;
    child->setSelected(true);
    dispatchEventWith(UPDATE_SELECT_UP, QVariant::fromValue<QObject *>(this));
    if (!child->hasSelectedChild()) {
        child->setSelected(false);
        dispatchEventWith(UPDATE_SELECT_UP, QVariant::fromValue<QObject *>(this));
    }
}

void Node::updateSelectDown(Node *child)
{
    if (!child)
        return;
    child->setSelected(selected());
    for (Node *grandChild : child->childNode)
        grandChild->dispatchEventWith(UPDATE_SELECT_DOWN, QVariant::fromValue<QObject *>(grandChild));
}

// ---- bounds and tear-down -----------------------------------------------------------------

// What the clip hides is not part of the row: a container measures the rows as they show.
QRectF Node::boundsWith(const QTransform &toTarget) const
{
    const QRectF all = Sprite::boundsWith(toTarget);
    const QRectF clip = toTarget.mapRect(QRectF(0, 0, ROW_WIDTH, NODE_HEIGHT * (rect ? rect->scaleY() : 1)));
    const QRectF shown = all.intersected(clip);
    return shown.isValid() ? shown : QRectF(all.topLeft(), QSizeF(0, 0));
}

void Node::destory()
{
    for (qsizetype i = childNode.size() - 1; i >= 0; --i) {
        Node *child = childNode.at(i);
        child->removeEventListeners(UPDATE_HEIGHT);
        child->removeEventListeners(UPDATE_SELECT_UP);
        child->removeEventListeners(UPDATE_SELECT_DOWN);
        child->removeEventListeners(CHANGE);
        child->destory();
    }
    childNode.clear();
    for (DisplayObject *target : {static_cast<DisplayObject *>(radioMc), switchBtn})
        if (target)
            target->removeEventListeners(TouchEvent::Touch);
    Tweener::killTweensOf(this);
    if (rect)
        Tweener::killTweensOf(rect);
    removeFromParent(true);
}
