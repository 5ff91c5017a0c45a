#pragma once

#include "engine/display/DisplayObject.h"
#include "engine/display/Texture.h"

namespace engine::display {

// Shows a texture (a whole page or an atlas region) at its size in design units.
class Image : public DisplayObject
{
    Q_OBJECT
    Q_PROPERTY(bool smoothing READ smoothing WRITE setSmoothing)
public:
    explicit Image(TexturePtr texture = {}, QObject *parent = nullptr);
    ~Image() override;

    TexturePtr texture() const { return m_texture; }
    // Replaces the texture; the size follows the new texture.
    void setTexture(TexturePtr texture);
    // An owned texture is disposed with the image (render-to-texture results, loaded pictures).
    void setOwnsTexture(bool owns) { m_ownsTexture = owns; }
    bool ownsTexture() const { return m_ownsTexture; }
    // Bilinear filtering when scaled (on by default).
    bool smoothing() const { return m_smoothing; }
    // Off (the default), a touch anywhere in the texture's rect hits; on, only where its pixels
    // are not clear (art whose boxes overlap, as plots and the crops on them do).
    bool pixelHit() const { return m_pixelHit; }
    void setPixelHit(bool on) { m_pixelHit = on; }
    bool hitsContent(QPointF local) const override;
    void setSmoothing(bool on);
    // Sets scale 1 (the texture's own size).
    void readjustSize();

    QRectF contentRect() const override;
    void paintContent(QPainter *painter) const override;

protected:
    void disposeContent() override;

private:
    TexturePtr m_texture;
    bool m_ownsTexture = false;
    bool m_smoothing = true;
    bool m_pixelHit = false;
};

} // namespace engine::display
