/*
 * Puts up the loading art, scales it to the stage and moves its progress bar. showOn attaches,
 * lays out and starts it; hide stops it and keeps the object for the next showing.
 */
#include "overlay/Loading.h"

#include "overlay/OverlayLibrary.h"

#include "engine/display/Stage.h"
#include "engine/movie/MovieLibrary.h"
#include "engine/movie/MovieRuntime.h"
#include "engine/movie/Timeline.h"

using engine::display::DisplayObject;
using engine::display::Sprite;

Loading::Loading(QObject *parent) : Sprite(parent), m_keeper(parent)
{
    setName(QStringLiteral("loading"));
    auto *art = OverlayLibrary::createSprite(QStringLiteral("Loading"));
    if (!art) {
        delete art;
        return;
    }
    m_art = art;
    addChild(art);
    m_mc = art->child<engine::movie::Timeline>(QStringLiteral("mc"));
    m_prog = art->getChildByName(QStringLiteral("fl_prog"));
    m_bg = art->getChildByName(QStringLiteral("fl_bg"));
    m_dim = art->getChildByName(QStringLiteral("fl_mask"));
    if (auto *prog = qobject_cast<Sprite *>(m_prog.data()))
        m_bar = prog->getChildByName(QStringLiteral("fl_proBar"));
    // isValid looks at m_bar alone, so clearing it when another part is missing makes showOn
    // refuse incomplete art.
    if (!m_mc || !m_bg || !m_dim)
        m_bar.clear();
    if (m_mc)
        m_mc->stop();
}

Loading::~Loading() = default;

double Loading::barWidth() const
{
    return m_bar ? m_bar->width() : 0;
}

// With a bar 200 wide, 0 gives x = -182.2, 0.5 gives -82.2 and 1 gives 17.8.
void Loading::setValue(double value)
{
    m_value = value;
    if (m_bar)
        m_bar->setX(value * barWidth() - (barWidth() - BAR_FULL_X));
}

void Loading::showOn(Sprite *stageRoot)
{
    if (!stageRoot || !isValid())
        return;
    // Adding comes before layout, which finds the stage through the parent chain.
    stageRoot->addChild(this);
    layout();
    m_prog->setVisible(isProg);
    m_bg->setVisible(isProg);
    m_dim->setVisible(!isProg);
    m_mc->setVisible(true);
    setValue(0);
    m_mc->play();
}

void Loading::layout()
{
    const engine::display::Stage *stage = engine::display::Stage::of(this);
    if (!stage)
        return;
    const double scale = stage->height() / DESIGN_HEIGHT;
    setScale(scale);
    setPosition((stage->width() - DESIGN_WIDTH * scale) / 2, 0);
}

void Loading::hide()
{
    if (m_mc)
        m_mc->stop();
    if (!parentSprite())
        return;
    removeFromParent();
    // Ownership returns to the object given at construction, so the overlay outlives the stage
    // root it was shown on.
    setParent(m_keeper);
}
