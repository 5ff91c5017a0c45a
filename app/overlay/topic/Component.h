#pragma once

#include "engine/display/ColorMatrixFilter.h"
#include "engine/display/Sprite.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QStringList>

namespace overlay::topic {

// A text format for the overlay's question texts: an empty font, a size of 0 or an invalid
// colour keeps the field's own.
struct TextFormat
{
    QString font;
    double size = 0;
    QColor color;
};

// The answer area of one question on the overlay (the media classroom and its lesson templates),
// the twin of the GPU layer's components: the same answer keys, answer texts and judging, with
// the overlay's own layout and locking.
//
// Hosts call it in this order: set `type` (choice only), set the key once, restore a kept answer
// with setValue() and setDisabled(true); on submit read isRight() and value() and set
// setDisabled(true). A host decides by itself whether a question is answered.
//
// Removing the component from its parent empties it: its items go, with their listeners and
// tweens. That is all the clean-up a host needs; the host still owns (and deletes) the component
// object itself. The exercise panel's variants tear themselves down with destroy() instead.
class Component : public engine::display::Sprite
{
    Q_OBJECT
public:
    explicit Component(QObject *parent = nullptr);
    ~Component() override;

    double item_x_interval = 20;
    double item_y_interval = 20;
    unsigned item_row = 2; // items per row of the two-column kinds
    unsigned item_col = 2; // no layout reads it
    // The option set of a choice component; set before the key.
    QString type;

    virtual void setKey(const QString &key);
    // The readable key over the parts the kind keeps.
    virtual QString key() const;
    virtual bool isRight() const;
    // The answer text, one entry per row, blank or statement joined by ","; the base has none.
    virtual QString value() const;
    virtual void setValue(const QString &value);
    virtual void setDisabled(bool disabled);
    virtual bool disabled() const;
    virtual void destroy();

    // Whether the component has been emptied by its removal.
    bool isEmptied() const { return m_emptied; }

    // A filter that paints what it is on in one colour, keeping transparency.
    static engine::display::ColorMatrixFilter *makeTint(const QColor &color, QObject *parent);

protected:
    // The component was removed from its parent and has let go of its children: forget them.
    virtual void itemsRemoved() {}
    // Paints the whole component in `color`, or (invalid) gives it its own colours back.
    void paint(const QColor &color);

    QStringList _keys;
    bool _disabled = false;
    QList<engine::display::DisplayObject *> _items;
    QPointer<engine::display::ColorMatrixFilter> _colorInfo;

private:
    void onRemoved();

    bool m_emptied = false;
};

} // namespace overlay::topic
