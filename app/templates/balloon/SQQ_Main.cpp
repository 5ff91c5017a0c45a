/*
 * Frames the balloon board with a start screen, a score and a replay. The lesson XML becomes word
 * pairs, which set the points per right answer and go to the GameRun board. The board reports each
 * try as an event on its view, and onTry() adds points, plays the boy and the deer and schedules
 * gameOver() at the last word. gameOver() resets the board before the replay button shows, so the
 * next round starts from a full list with the same listeners.
 */
#include "templates/balloon/SQQ_Main.h"

#include "templates/kit/Data.h"
#include "templates/kit/ToolTip.h"

#include "engine/anim/Juggler.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/movie/Timeline.h"

#include <QLoggingCategory>
#include <QXmlStreamReader>

Q_DECLARE_LOGGING_CATEGORY(lcTemplates)

using engine::display::DisplayObject;
using engine::display::Event;
using engine::display::MouseEvent;
using engine::movie::Timeline;

QList<GameRun::Pair> SQQ_Main::readWords(const QString &xml)
{
    QList<GameRun::Pair> pairs;
    QXmlStreamReader reader(xml);
    int depth = 0;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            // the `words` children of the root element
            if (depth == 2 && reader.name() == QLatin1String("words")) {
                const QXmlStreamAttributes a = reader.attributes();
                pairs.append({Data::removeNum(a.value(QLatin1String("name")).toString()),
                              Data::removeNum(a.value(QLatin1String("fy")).toString())});
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    if (reader.hasError())
        return {};
    return pairs;
}

unsigned SQQ_Main::pointsFor(qsizetype words)
{
    // Integer division rounded up, so a perfect round reaches at least 100. Seven words give 106 /
    // 7 = 15 each, 105 in total, which onTry() caps at 100.
    return words > 0 ? unsigned((100 + words - 1) / words) : 0;
}

QString SQQ_Main::scoreText(unsigned fs)
{
    // An exact comparison is enough because onTry() never lets the score pass 100.
    if (fs == 100)
        return FULL_SCORE;
    return QStringLiteral("继续努力哦!你的分数是：") + QString::number(fs) +
           QStringLiteral(",争取更好的成绩哦！");
}

void SQQ_Main::setShown(const char *name, bool shown)
{
    if (DisplayObject *o = getChildByName(QLatin1String(name)))
        o->setVisible(shown);
}

void SQQ_Main::onBuilt()
{
    if (auto *view = child<Timeline>(QStringLiteral("gameRun"))) {
        m_game = new GameRun(view);
        view->setVisible(false);
        // Bound on the board's view as well as on this object, so the tooltip is placed again
        // whenever either one joins the stage.
        view->addEventListener(DisplayObject::AddedToStage, this, [this](Event &) { setUpToolTip(); });
    }
    setShown("mc_gameover", false);
    setShown("bt_playagain", false);
    m_startWiring = new QObject(this);
    m_againWiring = new QObject(this);
    if (DisplayObject *b = getChildByName(QStringLiteral("bt_start")))
        b->addEventListener(MouseEvent::Click, m_startWiring, [this](Event &) { onStart(); });
    if (DisplayObject *b = getChildByName(QStringLiteral("bt_playagain")))
        b->addEventListener(MouseEvent::Click, m_againWiring, [this](Event &) { onPlayAgain(); });
    addEventListener(DisplayObject::AddedToStage, this, [this](Event &) { setUpToolTip(); });
}

void SQQ_Main::setUpToolTip()
{
    // no tip is bound in this game; the kit's tooltip is only placed for the stage
    engine::display::Sprite *top = stageRoot();
    ToolTip::setStage(top);
    // The scale is relative to a height of 480: a stage 960 high gives 2.0. Off the stage it is
    // left unchanged.
    if (engine::display::Stage *s = stage())
        ToolTip::setScale(s->height() / 480.0);
}

void SQQ_Main::onInitFlash(const QString &data)
{
    if (DisplayObject *loading = getChildByName(QStringLiteral("MC_loading")))
        loading->removeFromParent(true);
    m_strs = readWords(data);
    m_addFs = pointsFor(m_strs.size());
    // The board needs its list before onStart() shows it, because showing it copies the list into
    // topicArr.
    if (m_game)
        m_game->setData(m_strs);
}

void SQQ_Main::onStart()
{
    for (const char *name : {"startIMG", "bt_start"})
        if (DisplayObject *o = getChildByName(QLatin1String(name)))
            o->removeFromParent(true);
    if (!m_game)
        return;
    m_game->setVisible(true);
    // Bound once, on the first start. onPlayAgain() adds no listeners, since a second set would
    // count each try twice.
    m_boardWiring = new QObject(this);
    m_game->view()->addEventListener(GameRun::RIGHT, m_boardWiring, [this](Event &) { onTry(true); });
    m_game->view()->addEventListener(GameRun::ERROR, m_boardWiring, [this](Event &) { onTry(false); });
    delete m_startWiring.data();
}

void SQQ_Main::onTry(bool right)
{
    auto *boy = child<Timeline>(QStringLiteral("mc_boy"));
    auto *deer = child<Timeline>(QStringLiteral("mc_deer"));
    if (right)
        m_fs = std::min(m_fs + m_addFs, 100u);
    if (boy)
        boy->gotoAndPlay(right ? QStringLiteral("p2") : QStringLiteral("p3"));
    if (deer)
        deer->gotoAndPlay(right ? QStringLiteral("dui") : QStringLiteral("cuo"));
    // the word being tried is the last one
    if (m_game && m_game->topicArr.size() == 1 && !m_gameOverPending) {
        m_gameOverPending = true;
        // Delayed because this runs inside GameRun::isBool(), which still works on its picks
        // afterwards; gameOver() resets that same board.
        juggler()->delayedCall(this, kGameOverDelay, [this] { gameOver(); });
    }
}

void SQQ_Main::gameOver()
{
    m_gameOverPending = false;
    // The delayed call can arrive after onDisMe() has cleared m_game.
    if (!m_game || isReleased())
        return;
    if (auto *boy = child<Timeline>(QStringLiteral("mc_boy")))
        boy->gotoAndStop(1);
    // Resets balloons, labels and arrows, which the next setVisible(true) depends on.
    m_game->setVisible(false);
    if (auto *txt = child<engine::display::TextField>(QStringLiteral("mc_gameover.txt")))
        txt->setText(scoreText(m_fs));
    setShown("mc_gameover", true);
    setShown("bt_playagain", true);
    // Cleared only after the panel text has been written from it.
    m_fs = 0;
}

void SQQ_Main::onPlayAgain()
{
    if (!m_game)
        return;
    m_game->setVisible(true);
    setShown("mc_gameover", false);
    setShown("bt_playagain", false);
}

void SQQ_Main::onDisMe()
{
    // The controller belongs to its view, so it is emptied and let go here, not deleted.
    if (m_game)
        m_game->destroy();
    m_game = nullptr;
    m_gameOverPending = false;
    delete m_boardWiring.data();
    delete m_startWiring.data();
    delete m_againWiring.data();
    m_strs.clear();
    qCDebug(lcTemplates).noquote() << QStringLiteral("射气球模板销毁");
}
