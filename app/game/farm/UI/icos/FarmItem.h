#pragma once

#include "engine/display/Sprite.h"

#include <QPointer>

namespace engine::display {
class MovieClip;
class TextField;
} // namespace engine::display

// A list item of the farm's windows: a skin of the farm pack inside a sprite that the window's
// scrolling row holds.
class FarmItem : public engine::display::Sprite
{
    Q_OBJECT
public:
    explicit FarmItem(const QString &skinSymbol, QObject *parent = nullptr);

    engine::display::Sprite *skin() const { return m_skin; }
    // Takes the item's listeners off, disposes its parts and takes it off its parent.
    virtual void destroy();

protected:
    engine::display::TextField *text(const QString &name) const;
    engine::display::MovieClip *clip(const QString &name) const;
    engine::display::DisplayObject *part(const QString &name) const;

private:
    QPointer<engine::display::Sprite> m_skin;
};
