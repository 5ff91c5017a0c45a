/*
 * Parses the lesson XML once, then builds a new Flower board from the stored pairs for each round.
 * A board's view hangs under m_offStage while hidden and joins this display list while it is
 * played. The start button brings in the first board, the board's gameOver signal takes it off and
 * fills the panel, and the replay button destroys it and puts in the next. The button listeners
 * hang on context objects, so deleting a context ends its listener.
 */
#include "templates/YYYXJH/JH_Main.h"

#include "templates/kit/Data.h"

#include "engine/anim/Tween.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/TextField.h"
#include "engine/movie/MovieRuntime.h"
#include "engine/movie/Timeline.h"

#include <QLoggingCategory>
#include <QXmlStreamReader>

Q_LOGGING_CATEGORY(lcFlower, "qx.templates")

using engine::anim::Tweener;
using engine::display::DisplayObject;
using engine::display::Event;
using engine::display::MouseEvent;

std::optional<QList<Flower::Pair>> JH_Main::readWords(const QString &xml)
{
    QXmlStreamReader reader(xml);
    QList<Flower::Pair> pairs;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != QLatin1String("words"))
            continue;
        const QXmlStreamAttributes a = reader.attributes();
        pairs.append({Data::removeNum(a.value(QLatin1String("name")).toString()),
                      a.value(QLatin1String("fy")).toString()});
    }
    // The reader also reports atEnd() after an error, so without this test the pairs read before a
    // break would pass for the whole list. A well-formed text with no `words` elements gives an
    // empty list, not nullopt.
    if (reader.hasError())
        return std::nullopt;
    return pairs;
}

QString JH_Main::scoreText(unsigned score)
{
    if (score >= 100)
        return FULL_SCORE;
    return QStringLiteral("小朋友你的分数是:%1分，不要灰心，还要继续努力哦！").arg(score);
}

void JH_Main::onBuilt()
{
    // A dotted name reaches into a child: startGame._play is the clip _play inside startGame.
    // These lookups may leave a pointer null, so later uses test it first.
    m_loading = getChildByName(QStringLiteral("MC_loading"));
    m_startGame = getChildByName(QStringLiteral("startGame"));
    m_play = getChildByName(QStringLiteral("startGame._play"));
    m_gameOver = getChildByName(QStringLiteral("gameOver"));
    m_newplay = getChildByName(QStringLiteral("gameOver.newplay"));
    m_overText = qobject_cast<engine::display::TextField *>(getChildByName(QStringLiteral("gameOver.txt")));
    m_offStage = new QObject(this);
}

void JH_Main::onInitFlash(const QString &data)
{
    // A list that is not well-formed XML ends here: the loading clip stays, nothing is bound.
    const std::optional<QList<Flower::Pair>> words = readWords(data);
    if (!words)
        return;
    // The closure copies the QPointer, so a clip destroyed during the 0.4 s fade reads as null
    // when the tween completes.
    if (m_loading)
        Tweener::to(m_loading, 0.4, {{"alpha", 0}}, {.onComplete = [l = m_loading] {
                        if (l)
                            l->setVisible(false);
                    }});
    if (m_gameOver)
        m_gameOver->setVisible(false);
    m_newplayWiring = new QObject(this);
    m_playWiring = new QObject(this);
    if (m_newplay)
        m_newplay->addEventListener(MouseEvent::Click, m_newplayWiring, [this](Event &) { newplay(); });
    if (m_play)
        m_play->addEventListener(MouseEvent::Click, m_playWiring, [this](Event &) { onPlay(); });
    m_strs = *words;
    m_flower = newBoard();
}

// Needs m_strs filled, since the board is built from it. Returns null without a runtime or when
// the linkage yields no Timeline, and the callers allow for that.
Flower *JH_Main::newBoard()
{
    auto *view =
        runtime()
            ? qobject_cast<engine::movie::Timeline *>(runtime()->createByLinkage(QStringLiteral("Flower")))
            : nullptr;
    if (!view)
        return nullptr;
    view->setName(QStringLiteral("flower"));
    // Gives the view an owner until it is added to the display list.
    view->setParent(m_offStage);
    view->setPosition(kBoardX, kBoardY);
    auto *board = new Flower(view, m_strs);
    connect(board, &Flower::gameOver, this, &JH_Main::gameOverFun);
    return board;
}

// Stops listening to the board and destroys it with its view.
void JH_Main::dropBoard()
{
    Flower *board = m_flower;
    m_flower = nullptr;
    if (!board)
        return;
    // Cut off before destroy(), so a gameOver raised during the teardown cannot open the panel.
    board->disconnect(this);
    board->destroy();
    if (engine::movie::Timeline *view = board->view())
        view->removeFromParent(true);
}

void JH_Main::onPlay()
{
    if (m_startGame) {
        Tweener::to(m_startGame, 1, {{"alpha", 0}, {"y", "-40"}}, {.onComplete = [s = m_startGame] {
                        if (s)
                            s->setVisible(false);
                    }});
    }
    // Start works once: with its context gone, a second click during the fade cannot add the board
    // again.
    delete m_playWiring.data();
    if (!m_flower || !m_flower->view())
        return;
    engine::movie::Timeline *view = m_flower->view();
    addChild(view);
    view->setAlpha(0);
    // The board fades in from 0.6 s to 1.6 s, so it overlaps the last 0.4 s of the start screen's
    // one-second fade.
    Tweener::to(view, 1, {{"alpha", 1}}, {.delay = 0.6});
}

void JH_Main::gameOverFun()
{
    if (m_gameOver) {
        m_gameOver->setVisible(true);
        setChildIndex(m_gameOver, numChildren() - 1);
    }
    const unsigned score = m_flower ? m_flower->score() : 0;
    if (m_flower && m_flower->view()) {
        // Passing false keeps the view alive, and m_offStage becomes its owner again. The board
        // itself stays until dropBoard() runs, from newplay() or onDisMe().
        m_flower->view()->removeFromParent(false);
        m_flower->view()->setParent(m_offStage);
    }
    if (m_overText)
        m_overText->setText(scoreText(score));
}

void JH_Main::newplay()
{
    // The board played out goes for good, with its stage handler, before the new one comes.
    dropBoard();
    m_flower = newBoard();
    // Taking the panel's own index puts the new view directly beneath it; without a panel the view
    // goes on top.
    if (m_flower && m_flower->view())
        addChildAt(m_flower->view(), m_gameOver ? getChildIndex(m_gameOver) : numChildren());
    if (m_gameOver)
        m_gameOver->setVisible(false);
}

void JH_Main::onDisMe()
{
    dropBoard();
    delete m_newplayWiring.data();
    delete m_playWiring.data();
    m_strs.clear();
    qCDebug(lcFlower).noquote() << QStringLiteral("浇花模板销毁");
}
