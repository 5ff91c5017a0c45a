/*
 * Lays a grid of tiles over a timeline and tweens their scale between 0 and 1 to reveal or hide
 * what they mask. Both directions build the grid on first use, and new tiles start at scale 0, so
 * everything is hidden until the first reveal.
 */
#include "templates/SJKWLD/BoxMask.h"

#include "tool/SeeArray.h"

#include "engine/anim/Tween.h"
#include "engine/display/Quad.h"
#include "engine/movie/MovieRuntime.h"
#include "engine/movie/Timeline.h"

using engine::anim::Tweener;

BoxMask::BoxMask(engine::movie::Timeline *view) : QObject(view), m_view(view) {}

void BoxMask::build()
{
    if (!m_view || isBuilt())
        return;
    engine::movie::MovieRuntime *runtime = m_view->runtime();
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            engine::display::DisplayObject *tile =
                runtime ? runtime->createByLinkage(QStringLiteral("mcMask")) : nullptr;
            if (!tile) { // a skin without the square: plain squares of the same size
                tile = new engine::display::Quad(kPitch, kPitch, Qt::white);
                tile->alignPivotToCenter();
            }
            // The position is the middle of the cell, since a tile scales about its middle: column
            // 0 lies at x 10 and column 31 at x 630.
            tile->setPosition(kPitch * c + kPitch / 2, kPitch * r + kPitch / 2);
            tile->setScale(0);
            m_view->addChild(tile);
            m_tiles.append(tile);
        }
    }
}

void BoxMask::inStage()
{
    build();
    for (engine::display::DisplayObject *tile : std::as_const(m_tiles))
        if (tile)
            Tweener::to(tile, kInSeconds, {{"scale", 1}}, {.delay = SeeArray::random() * kInDelay});
}

void BoxMask::outStage()
{
    build();
    for (engine::display::DisplayObject *tile : std::as_const(m_tiles))
        if (tile)
            Tweener::to(tile, kOutSeconds, {{"scale", 0}}, {.delay = SeeArray::random() * kOutDelay});
}
