/*
 * Holds the top-level rows of the chapter tree and plays for them the part that a Node plays for
 * its children. setXml creates one Node per top-level element, and each Node builds its own
 * subtree. Events of a row come back here: a height change lays out the rows again, a selection
 * change is passed down or recomputed, and neither goes further up. Folding uses Node::toggle and
 * Node::layOut, which the nested rows use too. Each layout also schedules the delayed "change"
 * event.
 */
#include "display/TreeMenu.h"

#include "display/Node.h"

#include "engine/anim/Juggler.h"
#include "engine/display/Event.h"
#include "engine/display/MovieClip.h"

using namespace engine::display;

namespace {

Node *nodeOf(const Event &event)
{
    return qobject_cast<Node *>(event.data().value<QObject *>());
}

} // namespace

TreeMenu::TreeMenu(QObject *parent) : Sprite(parent)
{
    sprite = new Sprite;
    sprite->setName(QStringLiteral("sprite"));
    addChild(sprite);
}

TreeMenu::~TreeMenu() = default;

void TreeMenu::setXml(const CatalogElement &xml)
{
    initNode(xml);
}

void TreeMenu::initNode(const CatalogElement &xml)
{
    prevNode = nullptr;
    for (int i = 0; i < xml.children.size(); ++i) {
        const CatalogElement &c = xml.children.at(i);
        auto *row = new Node(c);
        sprite->addChild(row);
        // The first rows stand at y 3, 63 and 123.
        row->setY(NODE_HEIGHT * i + TOP);
        row->higt = NODE_HEIGHT;
        row->index = i;
        row->prevNode = prevNode;
        // A Node's constructor fills in its children but leaves its own label and record to
        // whoever creates it.
        row->setLabel(c.label);
        row->obj = {c.label, c.id, c.isChange, c.tag, c.type};
        row->addEventListener(Node::UPDATE_HEIGHT, this, [this](Event &e) { updateHeight(nodeOf(e)); });
        row->addEventListener(Node::UPDATE_SELECT_UP, this, [this](Event &e) { updateSelectUp(nodeOf(e)); });
        row->addEventListener(Node::CHANGE, this, [this](Event &e) { onChangeHandler(nodeOf(e)); });
        // The row also listens to this button itself and flips its selection there, so a tap on
        // the switch both selects and folds.
        if (row->switchBtn)
            row->switchBtn->addEventListener(TouchEvent::Touch, this,
                                             [this, row](Event &e) { foldMenu(row, e); });
        m_rows.append(row);
        node = row;
        prevNode = row;
    }
    scheduleChange();
}

QString TreeMenu::selected() const
{
    QStringList tags;
    for (const Node *row : m_rows)
        tags << row->childArr();
    return tags.join(QLatin1Char(','));
}

QStringList TreeMenu::selectedTags() const
{
    QStringList tags;
    // Takes the quotes off again: '3','7' becomes 3 and 7.
    for (const QString &quoted : selected().split(QLatin1Char(','), Qt::SkipEmptyParts))
        tags << quoted.mid(1, quoted.size() - 2);
    return tags;
}

void TreeMenu::foldMenu(Node *row, Event &event)
{
    const auto *touch = dynamic_cast<const TouchEvent *>(&event);
    if (!touch)
        return;
    if (touch->phase() == TouchPhase::Began) {
        moveY = touch->stageY();
        return;
    }
    const bool ended = touch->phase() == TouchPhase::Ended || touch->phase() == TouchPhase::Cancelled;
    // Any vertical movement between press and release prevents the fold. toggle returns false for
    // a row without children, so no layout or "change" follows.
    if (ended && touch->stageY() == moveY && Node::toggle(row))
        updateLayout(row->index);
}

void TreeMenu::updateLayout(int index)
{
    Node::layOut(m_rows, index);
    scheduleChange();
}

void TreeMenu::updateHeight(Node *row)
{
    if (!row)
        return;
    // A closed row counts 60. An open one with three closed children counts 240, or 360 if one of
    // those is open with two leaves. The children's heights are already up to date, since each
    // level sets its own before it notifies its parent.
    double sum = 0;
    if (row->isOpen)
        for (const Node *c : row->childNode)
            sum += c->higt;
    row->higt = NODE_HEIGHT + sum;
    updateLayout(row->index);
}

// A top-level row's selection changed: only its rows below take it.
void TreeMenu::onChangeHandler(Node *row)
{
    if (!row)
        return;
    // The event is sent on the child because the row listens there; the row then copies its own
    // selection to that child and repeats the step for the child's children.
    for (Node *child : row->childNode)
        child->dispatchEventWith(Node::UPDATE_SELECT_DOWN, QVariant::fromValue<QObject *>(child));
}

// A top-level row is recomputed from its children, and the spread stops here.
void TreeMenu::updateSelectUp(Node *row)
{
    if (row)
        row->setSelected(row->hasSelectedChild());
}

void TreeMenu::scheduleChange()
{
    // The delay equals the duration of a fold, so that listeners measure the tree about when the
    // rows have reached their places. Without a main juggler no event is raised.
    if (engine::anim::Juggler *juggler = engine::anim::Juggler::main())
        juggler->delayedCall(this, CHANGE_DELAY, [this] { dispatchEventWith(CHANGE); });
}

void TreeMenu::destroy()
{
    // Cancelled first, so that a "change" still pending doesn't fire for a tree that has been
    // emptied.
    if (engine::anim::Juggler *juggler = engine::anim::Juggler::main())
        juggler->cancelAll(this);
    for (qsizetype i = m_rows.size() - 1; i >= 0; --i) {
        Node *row = m_rows.at(i);
        row->removeEventListeners(Node::UPDATE_HEIGHT);
        row->removeEventListeners(Node::UPDATE_SELECT_UP);
        row->removeEventListeners(Node::CHANGE);
        if (row->switchBtn)
            row->switchBtn->removeEventListeners(TouchEvent::Touch);
        row->destory();
    }
    m_rows.clear();
    // Both pointed at rows that are now gone; the sprite stays for the next setXml.
    node = prevNode = nullptr;
}
