/*
 * Parks an intro timeline on its first frame, keeps hold of two of its named children and tells
 * when playback has reached its earliest label.
 */
#include "templates/SJKWLD/Cartoon.h"

#include "engine/movie/Timeline.h"

#include <algorithm>

Cartoon::Cartoon(engine::movie::Timeline *view) : QObject(view), m_view(view)
{
    if (!view)
        return;
    view->gotoAndStop(1);
    m_maskII = view->getChildByName(QStringLiteral("maskII"));
    m_swfBox = view->getChildByName(QStringLiteral("swfBox"));
}

int Cartoon::firstLabelFrame() const
{
    if (!m_view)
        return 0;
    // The labels need not be in frame order: frames 40 and 25 give 25.
    int first = 0;
    for (const engine::movie::Label &l : m_view->labels())
        if (l.frame > 0 && (first == 0 || l.frame < first))
            first = l.frame;
    return first;
}

bool Cartoon::reachedFirstLabel() const
{
    const int first = firstLabelFrame();
    return first > 0 && m_view && m_view->currentFrame() >= first;
}
