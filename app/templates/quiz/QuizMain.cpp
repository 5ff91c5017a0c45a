/*
 * Runs a template with a movie panel and a practice panel, of which one is in front at a time.
 * onBuilt finds the parts and makes their helpers, wireOnStage connects the buttons, and
 * onInitFlash hands the lesson data round. A panel or the menu may be absent, so each use of
 * m_movie, m_topics and m_menu is guarded. swap slides the panels and flips m_isMovieState; the
 * menu, prev and next choose a question through m_topics and then set the two step buttons to
 * match.
 */
#include "templates/quiz/QuizMain.h"

#include "templates/kit/CButton.h"
#include "templates/quiz/QuizLook.h"
#include "templates/quiz/TopicMenu.h"
#include "templates/quiz/Topics.h"

#include "engine/anim/Tween.h"
#include "engine/display/MouseEvent.h"
#include "engine/movie/ClassRegistry.h"

#include <QJsonArray>

using engine::anim::Tweener;
using engine::display::DisplayObject;
using engine::display::Event;
using engine::display::MouseEvent;

QuizMain::QuizMain(Variant variant) : m_variant(variant) {}

void QuizMain::registerClasses()
{
    auto &registry = engine::movie::ClassRegistry::instance();
    // Both movie classes are served by this one type and differ only in the variant passed on.
    registry.add(MATH_CLASS, [] { return new QuizMain(Variant::MathTraining); });
    registry.add(TUTORING_CLASS, [] { return new QuizMain(Variant::ClassifiedTutoring); });
}

void QuizMain::onBuilt()
{
    m_wiring = new QObject(this);
    m_moviePlan = getChildByName(QStringLiteral("moviePlan"));
    m_practicePlan = getChildByName(QStringLiteral("practicePlan"));
    m_prevBtn = getChildByName(QStringLiteral("prevBtn"));
    m_nextBtn = getChildByName(QStringLiteral("nextBtn"));
    m_questionBtn = getChildByName(QStringLiteral("questionBtn"));
    if (auto *panel = qobject_cast<engine::movie::Timeline *>(m_moviePlan.data()))
        m_movie = new SwfMoive(panel, m_variant, newMovieLoad());
    if (auto *panel = qobject_cast<engine::movie::Timeline *>(m_practicePlan.data()))
        m_topics = new Topics(panel, runtime(), newPictureLoad(), [this](bool on) { setBtn(on); });
    if (auto *menu = child<engine::display::Sprite>(QStringLiteral("menu")))
        m_menu = new TopicMenu(menu, runtime(), [this](int n) { setTopicDispId(n); });
    // The buttons are wired at once if the template is already on a stage, otherwise when it gets
    // there.
    if (stage())
        wireOnStage();
    else
        addEventListener(AddedToStage, m_wiring, [this](Event &) { wireOnStage(); });
}

void QuizMain::wireOnStage()
{
    // The template can be added to a stage more than once; without this flag each button would
    // gain a second set of listeners.
    if (m_wired)
        return;
    m_wired = true;
    auto swapOn = [this](DisplayObject *button) {
        if (button)
            CButton::wrap(button, {.clickFun = [this](MouseEvent &) { swap(); }});
    };
    if (m_movie)
        swapOn(m_movie->upBtn());
    if (m_topics)
        swapOn(m_topics->menuTopic());
    auto onClick = [this](DisplayObject *o, std::function<void()> fn) {
        if (o)
            o->addEventListener(MouseEvent::Click, m_wiring, [fn](Event &) { fn(); });
    };
    onClick(m_questionBtn, [this] {
        if (m_topics)
            m_topics->seeQuestion();
    });
    onClick(m_nextBtn, [this] { next(); });
    onClick(m_prevBtn, [this] { prev(); });
}

void QuizMain::onInitFlash(const QString &data)
{
    const QJsonObject lesson = parseData(data);
    const QJsonArray topics = lesson.value(QStringLiteral("topicArr")).toArray();
    // The cover goes with the first lesson data; a later call finds none and passes on.
    if (auto *cover = child<engine::movie::Timeline>(QStringLiteral("loadMask"))) {
        cover->gotoAndStop(1);
        cover->removeFromParent(true);
    }
    if (m_menu)
        m_menu->setCount(int(topics.size()));
    if (m_movie)
        m_movie->setUrl(lesson.value(QStringLiteral("url")).toString());
    if (m_topics)
        m_topics->setData(topics);
    // The first question is assumed here: there is nothing before it, and something after it only
    // from two topics on.
    QuizLook::setOn(m_nextBtn, topics.size() > 1);
    QuizLook::setOn(m_prevBtn, false);
}

int QuizMain::count() const
{
    // The number comes from the menu, not from m_topics, so without a menu it is 0.
    return m_menu ? m_menu->count() : 0;
}

void QuizMain::setTopicDispId(int n)
{
    // A question chosen while the movie is in front brings the practice panel forward first.
    if (m_isMovieState)
        swap();
    if (m_topics)
        m_topics->setId(n);
    // Both go on first and the ends are then switched off. With 5 topics, n = 0 turns prev off and
    // n = 4 turns next off; with one topic both are off.
    QuizLook::setOn(m_prevBtn, true);
    QuizLook::setOn(m_nextBtn, true);
    if (n == 0)
        QuizLook::setOn(m_prevBtn, false);
    if (n >= count() - 1 || count() < 1)
        QuizLook::setOn(m_nextBtn, false);
}

void QuizMain::swap()
{
    engine::anim::TweenOptions ease;
    ease.ease = engine::anim::Ease::QuadOut;
    // a new swap takes the running tweens over and moves the panels on from where they are
    if (m_moviePlan)
        Tweener::to(m_moviePlan, kSwapSeconds, {{"y", m_isMovieState ? kMovieAwayY : kFrontY}}, ease);
    if (m_practicePlan)
        Tweener::to(m_practicePlan, kSwapSeconds, {{"y", m_isMovieState ? kFrontY : kPracticeAwayY}}, ease);
    // The movie's stop button is clicked on a swap in either direction.
    if (m_movie)
        QuizLook::click(m_movie->stopBtn());
    // Flipped last, because both targets above are chosen by the state before the swap.
    m_isMovieState = !m_isMovieState;
}

void QuizMain::prev()
{
    if (!m_topics)
        return;
    // On question 0 this stays 0, and the same question is set again.
    const int i = std::max(0, m_topics->ctId() - 1);
    m_topics->setId(i);
    QuizLook::setOn(m_nextBtn, true);
    if (i < 1)
        QuizLook::setOn(m_prevBtn, false);
}

void QuizMain::next()
{
    if (!m_topics)
        return;
    // With 5 topics, question 4 stays 4. A count of 0 gives -1, which the next check turns away.
    const int i = std::min(count() - 1, m_topics->ctId() + 1);
    if (i < 0)
        return;
    m_topics->setId(i);
    QuizLook::setOn(m_prevBtn, true);
    if (i >= count() - 1)
        QuizLook::setOn(m_nextBtn, false);
}

void QuizMain::setBtn(bool on)
{
    // Topics gets this as its callback and so decides when the question button is on.
    QuizLook::setOn(m_questionBtn, on);
}

void QuizMain::onDisMe()
{
    // This also ends a listener still waiting for AddedToStage, so wireOnStage is not started by
    // it after dismissal.
    delete m_wiring.data();
    if (m_movie && m_moviePlan && m_moviePlan->stage())
        m_movie->destroy();
    if (m_topics && m_practicePlan && m_practicePlan->stage())
        m_topics->destroy();
}
