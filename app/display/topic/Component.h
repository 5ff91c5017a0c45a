#pragma once

#include "engine/display/Sprite.h"

#include <QStringList>

namespace engine::display {
class ColorMatrixFilter;
}

namespace topic {

// The answer area of one question on the GPU layer: it builds its rows, blanks or statements from
// the question's answer key, takes the pupil's answer, judges it, gives it as text (`value`), shows a
// kept answer again and locks once submitted.
//
// Hosts call it in this order: make it for the question's type (ComponentFactory), set `type`
// (choice only), set the key once, restore a kept answer with setValue() and setDisabled(true), listen
// for "update", ask isAnswer() on submit, read isRight() and value(), and destroy() when the question
// is left. The base class answers nothing: every kind overrides what it needs.
class Component : public engine::display::Sprite
{
    Q_OBJECT
public:
    explicit Component(QObject *parent = nullptr);
    ~Component() override;

    // Layout of the two-column kinds.
    double item_x_interval = 20;
    double item_y_interval = 20;
    unsigned item_row = 2; // items per row
    unsigned item_col = 2; // items per column; no layout reads it
    // The option set of a choice component; set before the key.
    QString type;
    // Full desaturation, on the whole component while it is locked.
    engine::display::ColorMatrixFilter *const grayscaleFilter;

    virtual void setKey(const QString &key);
    // The readable key over the parts the kind keeps.
    virtual QString key() const;
    virtual bool isRight() const;
    // The answer text: one entry per row, blank, statement or matching row, joined by ","; the base
    // has none (a null text).
    virtual QString value() const;
    virtual void setValue(const QString &value);
    // Locked items ignore touches, and the component is shown grey.
    virtual void setDisabled(bool disabled);
    virtual bool disabled() const;
    // Whether the pupil has answered enough to submit.
    virtual bool isAnswer() const;
    // Takes the items out and releases them.
    virtual void destroy();

protected:
    // The lock flag and the grey filter; the kinds lock their items.
    void applyLock(bool disabled);

    QStringList keyArr;
    bool _disabled = false;
};

} // namespace topic
