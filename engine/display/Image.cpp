/*
 * Draws a texture at its own width and height from the local origin, and reports a change of
 * texture or smoothing through contentChanged. With no texture the rectangle is empty, so nothing
 * is drawn or hit.
 */
#include "engine/display/Image.h"

#include <QPainter>

namespace engine::display {

Image::Image(TexturePtr texture, QObject *parent) : DisplayObject(parent), m_texture(std::move(texture))
{
    contentChanged();
}

Image::~Image() = default;

void Image::setTexture(TexturePtr texture)
{
    // Without this check, setting the same owned texture again would dispose the one still shown.
    if (texture == m_texture)
        return;
    // The ownership flag is kept, so it applies to the new texture too.
    if (m_ownsTexture && m_texture)
        m_texture->dispose();
    m_texture = std::move(texture);
    contentChanged();
}

void Image::setSmoothing(bool on)
{
    if (on == m_smoothing)
        return;
    m_smoothing = on;
    contentChanged();
}

void Image::readjustSize()
{
    setScale(1);
}

QRectF Image::contentRect() const
{
    return m_texture ? QRectF(0, 0, m_texture->width(), m_texture->height()) : QRectF();
}

bool Image::hitsContent(QPointF local) const
{
    if (!contentRect().contains(local))
        return false;
    return !m_pixelHit || (m_texture && m_texture->alphaAt(local) > 0);
}

void Image::paintContent(QPainter *painter) const
{
    if (m_texture)
        m_texture->draw(painter, contentRect(), m_smoothing);
}

void Image::disposeContent()
{
    if (m_ownsTexture && m_texture)
        m_texture->dispose();
    m_texture.reset();
    contentChanged();
}

} // namespace engine::display
