#pragma once

#include "engine/display/Sprite.h"

// One icon: its picture from the farm pack, named by its id. An icon without a hint has no
// picture, so nothing of it can be touched.
class ICOSprite : public engine::display::Sprite
{
    Q_OBJECT
public:
    ICOSprite(const QString &icoId, const QString &hintText, QObject *parent = nullptr);

    QString hintContent() const { return hintText; }
    void setHintContent(const QString &text) { hintText = text; }

    QString icoId;
    QString hintText;
};
