/*
 * Drives a matching game on the six balloon and six arrow clips of one view. Showing the board
 * copies the word list into topicArr and generation() deals words and meanings; clicks pass
 * through pick(), and once both sides are picked isBool() judges them. The verdict leaves as an
 * event on the view, while topicArr keeps the words not yet tried. The dealt texts and the in-play
 * flag are stored as dynamic properties on the clips themselves. Picked clips carry a glow filter
 * that is faded in and out by tweens.
 */
#include "templates/balloon/GameRun.h"

#include "templates/kit/CButton.h"
#include "templates/kit/ToolTip.h"

#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "engine/display/GlowFilter.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/TextField.h"
#include "engine/movie/MovieRuntime.h"
#include "engine/movie/Timeline.h"

#include <QRandomGenerator>

#include <cmath>

using engine::display::DisplayObject;
using engine::display::GlowFilter;
using engine::display::MouseEvent;
using engine::movie::Timeline;

namespace {

// Property key for the dealt text: the word on a balloon, the meaning on an arrow.
const char *const kWord = "txt";
const char *const kInPlay = "bool";
// Marks the filter added by glowIn(), so glowOf() can tell it from other filters on the same clip.
const QString kGlowName = QStringLiteral("pickGlow");
constexpr double kGlowSeconds = 0.5;
constexpr int kRestFrame = 9;
constexpr int kCheckFrame = 64;

} // namespace

GameRun::GameRun(Timeline *view) : QObject(view), m_view(view)
{
    for (int i = 0; i < kBalloons; ++i) {
        if (Timeline *b = balloon(i)) {
            b->gotoAndStop(1);
            b->setProperty(kInPlay, true);
            CButton::wrap(b, {.clickFun = [this, i](MouseEvent &) { onBalloon(i); }});
            // the end of every reaction: back to rest while the balloon is still in play
            if (b->runtime())
                b->runtime()->addFrameHook(b->symbolName(), [](Timeline *t, int frame) {
                    // The hook works from the clip it is handed and that clip's own flag, so it
                    // needs no pointer to this object. A balloon taken out of play is not sent
                    // back to the rest frame.
                    if (frame == kCheckFrame && t->property(kInPlay).toBool())
                        t->gotoAndStop(kRestFrame);
                });
        }
        if (Timeline *a = arrow(i)) {
            a->gotoAndStop(1);
            // The hover handlers hold a guarded pointer because they may run after the clip is
            // gone.
            QPointer<Timeline> clip(a);
            CButton::wrap(a, {.clickFun = [this, i](MouseEvent &) { onArrow(i); },
                              .rollOverFun =
                                  [clip](MouseEvent &) {
                                      if (clip)
                                          clip->gotoAndPlay(QStringLiteral("pb"));
                                  },
                              .rollOutFun =
                                  [clip](MouseEvent &) {
                                      if (clip)
                                          clip->gotoAndStop(QStringLiteral("pa"));
                                  }});
        }
        // the words lie over the clips: taps go through to them
        if (DisplayObject *l = labelClip(i))
            l->setTouchable(false);
        if (DisplayObject *c = m_view->getChildByName(QStringLiteral("Cword%1").arg(i)))
            c->setTouchable(false);
    }
}

Timeline *GameRun::balloon(int i) const
{
    return m_view ? m_view->child<Timeline>(QStringLiteral("balloon%1").arg(i)) : nullptr;
}

Timeline *GameRun::arrow(int i) const
{
    return m_view ? m_view->child<Timeline>(QStringLiteral("arrow%1").arg(i)) : nullptr;
}

DisplayObject *GameRun::labelClip(int i) const
{
    return m_view ? m_view->getChildByName(QStringLiteral("mc%1").arg(i)) : nullptr;
}

engine::display::TextField *GameRun::label(int i) const
{
    return m_view ? m_view->child<engine::display::TextField>(QStringLiteral("mc%1.mc.txt").arg(i)) : nullptr;
}

QString GameRun::balloonWord(int i) const
{
    Timeline *b = balloon(i);
    return b ? b->property(kWord).toString() : QString();
}

QString GameRun::arrowMeaning(int i) const
{
    Timeline *a = arrow(i);
    return a ? a->property(kWord).toString() : QString();
}

bool GameRun::inPlay(int i) const
{
    Timeline *b = balloon(i);
    return b && b->property(kInPlay).toBool();
}

// Changes only the stored lists. The words on the board and topicArr stay as they are until
// setVisible() runs next.
void GameRun::setData(const QList<Pair> &pairs)
{
    m_pairs = pairs;
    m_listData.clear();
    m_enArr.clear();
    for (const Pair &p : pairs) {
        m_listData << p.first << p.second;
        m_enArr << p.first;
    }
}

bool GameRun::visible() const
{
    return m_view && m_view->visible();
}

void GameRun::setVisible(bool visible)
{
    // Both directions drop the current picks first, so a pick cannot carry over from one game to
    // the next.
    if (!m_view)
        return;
    m_view->setVisible(visible);
    glowOut(m_balloonPick);
    glowOut(m_arrowPick);
    m_balloonPick = m_arrowPick = nullptr;
    if (visible) {
        // Must come before generation(), which draws from topicArr.
        topicArr = m_enArr;
        for (int i = 0; i < kBalloons; ++i)
            if (Timeline *b = balloon(i)) {
                b->setVisible(true);
                b->play();
            }
        generation();
        return;
    }
    // Undoes what a game leaves behind: flags cleared by tries, hidden labels and hidden arrows.
    // The true branch does not set the in-play flags again, so between two games the board has to
    // pass through setVisible(false).
    for (int i = 0; i < kBalloons; ++i) {
        if (Timeline *b = balloon(i)) {
            b->setProperty(kInPlay, true);
            b->gotoAndStop(1);
        }
        if (DisplayObject *l = labelClip(i))
            l->setVisible(true);
        if (Timeline *a = arrow(i)) {
            a->gotoAndStop(1);
            a->setVisible(true);
        }
    }
    topicArr = m_enArr;
}

double GameRun::random() const
{
    const double r = m_random ? m_random() : QRandomGenerator::global()->generateDouble();
    // Keeps the value below 1 even if the injected source returns 1.0. Otherwise floor(r * n)
    // could give n, one past the last index.
    return std::clamp(r, 0.0, std::nextafter(1.0, 0.0));
}

QStringList GameRun::isRandom(const QStringList &list) const
{
    QStringList out = list;
    for (qsizetype k = out.size(); k >= 1; --k) {
        // The last unsettled place k - 1 swaps with a place from 0 to k - 1. With [a, b, c] and
        // chances 0.5 then 0.2, k = 3 gives j = 1 and [a, c, b], and k = 2 gives j = 0 and [c, a,
        // b]. One chance is used per element, the final k = 1 included.
        const auto j = qsizetype(std::floor(random() * double(k)));
        if (j != k - 1)
            out.swapItemsAt(k - 1, j);
    }
    return out;
}

void GameRun::generation()
{
    // Draws from a copy, so dealing a word does not use it up. Only a try removes it from
    // topicArr, and an untried word may be dealt again in the next round.
    QStringList left = topicArr;
    QStringList drawn;
    // a list of fewer than six words fills the balloons it can; the others stay out of the game
    const int count = int(std::min<qsizetype>(kBalloons, left.size()));
    for (int i = 0; i < kBalloons; ++i) {
        if (i < count) {
            const auto at = qsizetype(std::floor(random() * double(left.size())));
            const QString word = left.takeAt(at);
            setBalloonWord(i, word);
            drawn << word;
            continue;
        }
        // With four words, balloons 4 and 5 come here: empty text, out of play, and hidden
        // together with their labels.
        setBalloonWord(i, QString());
        if (Timeline *b = balloon(i)) {
            b->setProperty(kInPlay, false);
            b->setVisible(false);
        }
        if (DisplayObject *l = labelClip(i))
            l->setVisible(false);
    }
    // Only the words on the balloons are shuffled for the arrows, so each dealt word has its
    // meaning on the board.
    const QStringList shuffled = isRandom(drawn);
    for (int i = 0; i < kBalloons; ++i) {
        QString meaning;
        if (i < shuffled.size())
            for (const Pair &p : std::as_const(m_pairs))
                if (p.first == shuffled[i]) {
                    // The first pair with this word wins, so a word listed twice with different
                    // meanings shows the earlier one.
                    meaning = p.second;
                    break;
                }
        setArrowMeaning(i, meaning);
        if (Timeline *a = arrow(i))
            a->setVisible(i < shuffled.size());
    }
}

void GameRun::setBalloonWord(int i, const QString &word)
{
    if (engine::display::TextField *l = label(i))
        l->setText(word);
    if (Timeline *b = balloon(i))
        b->setProperty(kWord, word);
}

// The visible text lives in a field on the view, while the arrow clip keeps the copy that isBool()
// compares.
void GameRun::setArrowMeaning(int i, const QString &meaning)
{
    if (auto *c =
            m_view ? m_view->child<engine::display::TextField>(QStringLiteral("Cword%1").arg(i)) : nullptr)
        c->setText(meaning);
    if (Timeline *a = arrow(i))
        a->setProperty(kWord, meaning);
}

void GameRun::onBalloon(int i)
{
    pick(m_balloonPick, balloon(i));
}

void GameRun::onArrow(int i)
{
    pick(m_arrowPick, arrow(i));
}

// Serves both sides: `picked` refers to m_balloonPick or m_arrowPick, so assigning it changes the
// member. Clicking another clip on the same side moves the pick, and the pair is judged as soon as
// both members are set.
void GameRun::pick(QPointer<Timeline> &picked, Timeline *clicked)
{
    if (!clicked)
        return;
    if (picked) {
        glowOut(picked);
        if (picked == clicked) {
            picked = nullptr; // a second click unpicks
            return;
        }
    }
    glowIn(clicked);
    picked = clicked;
    if (m_balloonPick && m_arrowPick)
        isBool();
}

bool GameRun::isPair(const QString &word, const QString &meaning) const
{
    for (const Pair &p : m_pairs)
        if (p.first == word && p.second == meaning)
            return true;
    return false;
}

// Called only from pick() with both picks set, so neither clip is null on entry.
void GameRun::isBool()
{
    Timeline *b = m_balloonPick;
    Timeline *a = m_arrowPick;
    // Read before the event and before generation(), which may write a new word on this balloon.
    const QString word = b->property(kWord).toString();
    // right when the two are a pair of the list, also where another word shares the meaning
    const bool right = isPair(word, a->property(kWord).toString());
    // A listener may destroy this object or its view during the dispatch, so both are checked
    // before any member is used again.
    const QPointer<GameRun> self(this);
    // Raised while the tried word is still in topicArr. SQQ_Main::onTry() relies on this: it takes
    // a size of 1 to mean the last word.
    m_view->dispatchEventWith(right ? RIGHT : ERROR);
    if (!self || !m_view)
        return;
    b->gotoAndPlay(right ? QStringLiteral("dui") : QStringLiteral("cuo"));
    // A wrong try uses the word up as well. From seven words, the first try leaves six and all
    // balloons are dealt anew; the second leaves five, so from then on the tried balloon is just
    // taken away.
    topicArr.removeOne(word);
    if (topicArr.size() >= kBalloons) {
        generation();
    } else {
        b->setVisible(false);
        b->setProperty(kInPlay, false);
        for (int i = 0; i < kBalloons; ++i)
            if (balloon(i) == b)
                if (DisplayObject *l = labelClip(i))
                    l->setVisible(false);
    }
    glowOut(b);
    glowOut(a);
    m_balloonPick = m_arrowPick = nullptr;
}

GlowFilter *GameRun::glowOf(const Timeline *clip)
{
    if (!clip)
        return nullptr;
    for (engine::display::Filter *f : clip->filters())
        if (auto *g = qobject_cast<GlowFilter *>(f); g && g->objectName() == kGlowName)
            return g;
    return nullptr;
}

void GameRun::glowIn(Timeline *clip)
{
    GlowFilter *glow = glowOf(clip);
    if (!glow) {
        // Starts at alpha 0 for the fade-in, and the clip owns the filter.
        glow = new GlowFilter(kGlow, 0, 10, 2, clip);
        glow->setObjectName(kGlowName);
        QList<engine::display::Filter *> filters = clip->filters();
        filters.append(glow);
        clip->setFilters(filters);
    }
    // Stops a fade-out still running on a clip picked again, which would otherwise pull the alpha
    // down and take the filter off.
    engine::anim::Tweener::killTweensOf(glow);
    engine::anim::Tweener::to(glow, kGlowSeconds, {{"alpha", 1.0}});
}

void GameRun::glowOut(Timeline *clip)
{
    // A null clip or one without a glow ends here, so callers can pass an empty pick.
    GlowFilter *glow = glowOf(clip);
    if (!glow)
        return;
    engine::anim::Tweener::killTweensOf(glow);
    QPointer<Timeline> target(clip);
    QPointer<GlowFilter> guard(glow);
    engine::anim::TweenOptions options;
    // faded out, the glow comes off (on the next step, not inside the tween's own completion)
    options.onComplete = [target, guard] {
        if (!target || !engine::anim::Juggler::main())
            return;
        engine::anim::Juggler::main()->delayedCall(target, 0, [target, guard] {
            // The clip may have been picked again before this step; an alpha above 0 means the
            // glow is in use and stays.
            if (!target || !guard || guard->alpha() > 0)
                return;
            QList<engine::display::Filter *> filters = target->filters();
            filters.removeAll(guard.data());
            target->setFilters(filters);
        });
    };
    engine::anim::Tweener::to(glow, kGlowSeconds, {{"alpha", 0.0}}, options);
}

// Empties the state but deletes neither this object nor the view, which owns it.
void GameRun::destroy()
{
    ToolTip::removeToolTip();
    glowOut(m_balloonPick);
    glowOut(m_arrowPick);
    m_balloonPick = m_arrowPick = nullptr;
    m_pairs.clear();
    m_listData.clear();
    m_enArr.clear();
    topicArr.clear();
}
