/*
 * Pages a list of names through six fixed slots and reports the chosen one by setting btnId and
 * then raising CLICK_OK on the view. The constructor wires the slot buttons and the page button; a
 * page click runs turn(), whose tween ends in turned(), and that refills the slots through fill().
 * While m_isTurning is set, slot taps and hover looks are ignored. Pages count from 1, slots and
 * btnId from 0.
 */
#include "templates/characters/wordTree.h"

#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/TextField.h"
#include "engine/movie/MovieButton.h"
#include "engine/movie/Timeline.h"

#include <cmath>

using engine::display::Event;
using engine::display::MouseEvent;
using engine::movie::Timeline;

wordTree::wordTree(Timeline *view, const QStringList &names, engine::anim::Juggler *juggler)
    : QObject(view), m_view(view), m_juggler(juggler), m_names(names),
      m_pageNUM(pagesFor(unsigned(names.size())))
{
    m_nextPage = view->child<Timeline>(QStringLiteral("nextPage"));
    m_lastPage = view->child<Timeline>(QStringLiteral("lastPage"));
    if (m_lastPage)
        m_lastPage->setVisible(false);
    for (int k = 0; k < kSlots; ++k) {
        auto *word = view->child<engine::display::TextField>(QStringLiteral("word%1").arg(k));
        if (word) {
            // taps go through to the button over the slot
            word->setTouchable(false);
            word->setFontName(QStringLiteral("方正粗圆简体"));
            word->setFontSize(40);
        }
        // Appended even when the child is missing, so the list index stays equal to the slot
        // number; users of the list test for null.
        m_words << word;
        auto *button = view->child<engine::movie::MovieButton>(QStringLiteral("an%1").arg(k));
        m_buttons << button;
        if (button) {
            // the slot is the digit after "an"
            const int slot = button->name().mid(2, 1).toInt();
            button->addEventListener(MouseEvent::Click, this, [this, slot](Event &) { onSlot(slot); });
        }
    }
    fill(m_pageId);
    if (engine::display::DisplayObject *page = view->getChildByName(QStringLiteral("page_btn"))) {
        page->addEventListener(MouseEvent::RollOver, this, [this](Event &) {
            // the pointed-at look only while no turn runs, so a turn is never set back
            if (Timeline *clip = activeClip(); clip && !m_isTurning)
                clip->gotoAndStop(7);
        });
        page->addEventListener(MouseEvent::RollOut, this, [this](Event &) {
            if (Timeline *clip = activeClip(); clip && !m_isTurning)
                clip->gotoAndStop(1);
        });
        page->addEventListener(MouseEvent::Click, this, [this](Event &) { turn(); });
    }
    // A raise straight from here would run before the caller has the finished object. Without a
    // juggler this first raise does not happen.
    if (m_juggler)
        m_juggler->delayedCall(this, 0.05, [this] { raise(); });
}

Timeline *wordTree::activeClip() const
{
    return m_isFinal ? m_lastPage : m_nextPage;
}

QString wordTree::slotText(int k) const
{
    return k >= 0 && k < m_words.size() && m_words[k] ? m_words[k]->text() : QString();
}

bool wordTree::slotEnabled(int k) const
{
    return k >= 0 && k < m_buttons.size() && m_buttons[k] && m_buttons[k]->enabled();
}

// Expects a page of at least 1, since page 0 would wrap the unsigned arithmetic. With 14 names
// there are 3 pages: page 2 covers indexes 6 to 11, page 3 only 12 and 13. An empty list has 0
// pages, so nothing is touched.
void wordTree::fill(unsigned page)
{
    if (page > m_pageNUM)
        return;
    const unsigned first = (page - 1) * kSlots;
    const unsigned end = page < m_pageNUM ? first + kSlots : wordsNUM();
    // Only the last page can be short, so only there are the slots emptied first; other pages
    // overwrite all six.
    if (page == m_pageNUM)
        for (int k = 0; k < kSlots; ++k) {
            if (m_words[k])
                m_words[k]->setText(QString());
            if (m_buttons[k])
                m_buttons[k]->setEnabled(false);
        }
    for (unsigned i = first; i < end; ++i) {
        const int k = int(i % kSlots);
        if (m_words[k])
            m_words[k]->setText(m_names.at(qsizetype(i)));
        if (m_buttons[k])
            m_buttons[k]->setEnabled(true);
    }
}

void wordTree::onSlot(int k)
{
    // while a page turns the slots still show the page being left: a tap then names nothing
    if (m_isTurning)
        return;
    // Slot 3 on page 2 gives 6 + 3 = 9. The check below drops slots past the end of the list.
    const unsigned index = (m_pageId - 1) * kSlots + unsigned(k);
    if (index >= wordsNUM())
        return;
    btnId = index;
    raise();
}

void wordTree::turn()
{
    // The clip follows m_isFinal, which changes only in turned(). A second click during a turn
    // therefore finds the same clip and replaces its tween, while m_pageId has moved on twice.
    Timeline *clip = activeClip();
    m_isTurning = true;
    ++m_pageId;
    if (!clip) {
        turned();
        return;
    }
    // a turn already running gives way: only the last one completes
    engine::anim::Tweener::killTweensOf(clip);
    clip->gotoAndStop(10);
    const int last = clip->totalFrames();
    // Measured after the jump to frame 10: a clip of 22 frames has 12 left, which takes one second
    // at 12 FPS.
    const double seconds = std::abs(last - clip->currentFrame()) / double(FPS);
    engine::anim::TweenOptions options;
    options.onComplete = [this] { turned(); };
    engine::anim::Tweener::to(clip, seconds, {{"currentFrame", last}}, options);
}

void wordTree::turned()
{
    m_isTurning = false;
    if (m_pageId == m_pageNUM) {
        if (m_nextPage)
            m_nextPage->setVisible(false);
        if (m_lastPage)
            m_lastPage->setVisible(true);
        m_isFinal = true;
    } else if (m_pageId > m_pageNUM) {
        // Past the last page, for instance 4 of 3, the count returns to 1 and the clips swap back.
        if (m_lastPage)
            m_lastPage->setVisible(false);
        if (m_nextPage)
            m_nextPage->setVisible(true);
        m_isFinal = false;
        m_pageId = 1;
    }
    // Must be set before raise(), as listeners read btnId; page 3 gives 12.
    btnId = (m_pageId - 1) * kSlots;
    fill(m_pageId);
    raise();
}

void wordTree::raise()
{
    if (m_view)
        m_view->dispatchEventWith(CLICK_OK);
}
