#pragma once

#include "display/CatalogXml.h"

#include "engine/display/Sprite.h"

#include <QList>

class Node;

// The chapter chooser of free practice: the catalogue of one subject as a tree of rows (Node) that
// fold and unfold with short animations, where a selection made on any row spreads down to all rows
// below it and up to its ancestors. `selected` gives the quoted tags of the selected leaves, the
// chapter list of the question query.
//
// Raises "change" (no payload) 0.2 s after a build and after every fold at any depth; its host then
// has its scroll container measure it again.
class TreeMenu : public engine::display::Sprite
{
    Q_OBJECT
public:
    static constexpr double NODE_HEIGHT = 60;
    static constexpr double TOP = 3;
    static constexpr double CHANGE_DELAY = 0.2;
    static inline const QString CHANGE = QStringLiteral("change");

    explicit TreeMenu(QObject *parent = nullptr);
    ~TreeMenu() override;

    // Builds the rows of a catalogue (once per catalogue; destroy() first for another).
    void setXml(const CatalogElement &xml);
    // 'tag','tag',... of the selected leaves in document order; empty when none is selected.
    QString selected() const;
    // The tags of the selected leaves, as they are.
    QStringList selectedTags() const;
    // Removes every row, children before their parents, and leaves the tree empty for the next xml.
    void destroy();
    void updateLayout(int index);

    engine::display::Sprite *sprite = nullptr; // holds the top-level rows
    Node *node = nullptr;                      // the row built last
    Node *prevNode = nullptr;                  // the previous top-level row while building
    double moveY = 0;

    const QList<Node *> &rows() const { return m_rows; }

private:
    void initNode(const CatalogElement &xml);
    void foldMenu(Node *row, engine::display::Event &event);
    void onChangeHandler(Node *row);
    void updateHeight(Node *row);
    void updateSelectUp(Node *row);
    void scheduleChange();

    QList<Node *> m_rows;
};
