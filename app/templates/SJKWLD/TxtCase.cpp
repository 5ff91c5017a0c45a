/*
 * Fills, hides and tints one row of a list. The two text fields are looked up once, in the
 * constructor, and each use checks that they still exist. setTxt reads mark when it is called, so
 * mark has to be set first. Both hover calls tween the same filter, made on first need.
 */
#include "templates/SJKWLD/TxtCase.h"

#include "engine/anim/Tween.h"
#include "engine/display/ColorMatrixFilter.h"
#include "engine/display/TextField.h"
#include "engine/movie/Timeline.h"

using engine::anim::Tweener;

TxtCase::TxtCase(engine::movie::Timeline *view) : QObject(view), m_view(view)
{
    if (!view)
        return;
    m_id = view->child<engine::display::TextField>(QStringLiteral("id"));
    m_txt = view->child<engine::display::TextField>(QStringLiteral("txt"));
    view->setMouseChildren(false);
    view->setHandCursor(true);
}

void TxtCase::setTxt(const std::optional<QString> &text)
{
    if (!m_view)
        return;
    if (!text) {
        m_view->setVisible(false);
        if (m_id)
            m_id->setText({});
        if (m_txt)
            m_txt->setText({});
        return;
    }
    if (m_id)
        m_id->setText(QString::number(mark) + QLatin1Char('.'));
    if (m_txt)
        m_txt->setText(*text);
    // The fade ends at the alpha the row has now, so alpha goes to 1 first; a fade cut short would
    // otherwise leave its partial alpha as the end.
    m_view->setAlpha(1);
    m_view->setVisible(true);
    Tweener::from(m_view, 1, {{"alpha", 0}});
}

engine::display::ColorMatrixFilter *TxtCase::ensureTint()
{
    if (!m_tint && m_view) {
        m_tint = new engine::display::ColorMatrixFilter(m_view);
        m_tint->setTint(QColor::fromRgb(kHoverColour), 0);
        m_view->setFilter(m_tint);
    }
    return m_tint;
}

void TxtCase::hoverIn()
{
    if (auto *f = ensureTint())
        Tweener::to(f, 0.5, {{"tintAmount", 1}});
}

void TxtCase::hoverOut()
{
    if (auto *f = ensureTint())
        Tweener::to(f, 0.5, {{"tintAmount", 0}});
}

double TxtCase::tint() const
{
    return m_tint ? m_tint->tintAmount() : 0;
}
