#pragma once

#include "display/CatalogXml.h"

#include "engine/display/Sprite.h"

#include <QList>
#include <QPointer>

namespace engine::display {
class Image;
class MovieClip;
class Quad;
class TextField;
} // namespace engine::display

// One row of the chapter tree with its own child rows (recursively): its text, a two-state radio
// (the frame of the clip is the row's selection) and a fold switch. The row's clip, a quad 433 wide
// that masks it, shows the row's own 60-pixel line while it is closed and grows over its children
// while it is open.
//
// The row's parent (the tree, or a row) builds it, places it and answers its events: "change" (a
// touch flipped its selection, the row as payload), UPDATE_HEIGHT (a fold below changed its
// children's heights), UPDATE_SELECT_UP (a child's selection changed) and UPDATE_SELECT_DOWN (the
// parent's selection changed). None of them bubbles.
//
// Row skin "spr_node" (practice pack): txt, titleMc, radio (two frames), switchBtn.
class Node : public engine::display::Sprite
{
    Q_OBJECT
public:
    static inline const QString UPDATE_HEIGHT = QStringLiteral("UPDATE_HEIGHT");
    static inline const QString UPDATE_SELECT_UP = QStringLiteral("UPDATE_SELECT_UP");
    static inline const QString UPDATE_SELECT_DOWN = QStringLiteral("UPDATE_SELECT_DOWN");
    static inline const QString CHANGE = QStringLiteral("change");
    static constexpr double NODE_HEIGHT = 60;
    static constexpr double ROW_WIDTH = 433;
    static constexpr double FOLD_SECONDS = 0.2;
    static constexpr double FONT_SIZE = 25;
    // How far the child rows stand in from their parent's.
    static constexpr double INDENT = 12;

    // The row's attribute record.
    struct Record
    {
        QString label, id, isChange, tag, type;
    };

    explicit Node(const CatalogElement &element, QObject *parent = nullptr);
    ~Node() override;

    Node *parNode = nullptr;
    int index = 0;
    Node *prevNode = nullptr;
    engine::display::Sprite *subHolder = nullptr;
    double higt = NODE_HEIGHT;
    bool isOpen = false;
    engine::display::MovieClip *titleMc = nullptr;
    engine::display::MovieClip *radioMc = nullptr;
    engine::display::TextField *txt = nullptr;
    engine::display::DisplayObject *switchBtn = nullptr;
    double moveY = 0;
    QList<Node *> childNode;
    Record obj;
    engine::display::Quad *rect = nullptr;

    QString label() const;
    void setLabel(const QString &label);
    QString id() const { return obj.id; }
    bool selected() const;
    void setSelected(bool selected);
    // The quoted tags of the selected leaves of the row's subtree, in document order.
    QStringList childArr() const;
    bool isLeaf() const { return childNode.isEmpty(); }

    // Lays the children out anew after the child at `index` changed its height.
    void updateLayout(int index);
    // (sic) The row's tear-down: its children first, last first; then its own listeners; then itself.
    void destory();

    // The row's clip height as it will stand when its animation ends.
    double clipTarget() const { return m_clipTarget; }
    QRectF boundsWith(const QTransform &toTarget) const override;

    // Whether one of the child rows is selected.
    bool hasSelectedChild() const;
    // What the tree and the rows share: a row's fold flips it and sets its height (false for a row
    // without children, which keeps its height); the layout after the row at `index` animates its
    // clip and slides the later rows below it.
    static bool toggle(Node *row);
    static void layOut(const QList<Node *> &rows, int index);

private:
    void onRadioHandler(engine::display::Event &event);
    void foldMenu(Node *child, engine::display::Event &event);
    void fold(Node *child);
    void onChangeHandler(Node *child);
    void updateHeight(Node *child);
    void updateSelectUp(Node *child);
    void updateSelectDown(Node *child);
    void animateClip(double height);
    void listenTo(Node *child);

    engine::display::Sprite *m_skin = nullptr;
    double m_clipTarget = NODE_HEIGHT;
};
