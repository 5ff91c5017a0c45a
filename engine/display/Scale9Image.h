#pragma once

#include "engine/display/DisplayObject.h"
#include "engine/display/Texture.h"

namespace engine::display {

// A nine-slice image: the corners keep their size, the edges stretch along, the middle both
// ways. width and height set the box (they do not rescale).
class Scale9Image : public DisplayObject
{
    Q_OBJECT
public:
    // `grid` is the middle slice in the texture's design units.
    Scale9Image(TexturePtr texture, const QRectF &grid, QObject *parent = nullptr);

    TexturePtr texture() const { return m_texture; }
    void setTexture(TexturePtr texture);
    QRectF scale9Grid() const { return m_grid; }
    void setScale9Grid(const QRectF &grid);
    void setSize(double width, double height);
    void setWidth(double w) override;
    void setHeight(double h) override;
    void setOwnsTexture(bool owns) { m_ownsTexture = owns; }

    QRectF contentRect() const override { return {0, 0, m_w, m_h}; }
    void paintContent(QPainter *painter) const override;

protected:
    void disposeContent() override;

private:
    TexturePtr m_texture;
    QRectF m_grid;
    double m_w = 0, m_h = 0;
    bool m_ownsTexture = false;
};

} // namespace engine::display
