#pragma once

#include "templates/TemplateBase.h"
#include "templates/balloon/GameRun.h"

#include <QPointer>

// YYYXSQQ, the balloon word game over an English word list (XML `words` with `name` and `fy`):
// the start screen, the board (GameRun), the boy and the deer that react to each try, and the
// game-over panel with the score out of 100, 0.2 s after the last word's try, with play again.
class SQQ_Main : public TemplateBase
{
    Q_OBJECT
public:
    static inline const QString FULL_SCORE = QStringLiteral("哇塞！小朋友你好厉害，拿满分了哟！");
    static constexpr double kGameOverDelay = 0.2;

    // The word pairs of the lesson data, digits taken out of both sides; none when it is no
    // well-formed XML.
    static QList<GameRun::Pair> readWords(const QString &xml);
    // Points for one right answer: ceil(100 / words), 0 for no words.
    static unsigned pointsFor(qsizetype words);
    static QString scoreText(unsigned fs);

    GameRun *board() const { return m_game; }
    const QList<GameRun::Pair> &strs() const { return m_strs; }
    unsigned addFs() const { return m_addFs; }
    unsigned fs() const { return m_fs; }
    bool gameOverPending() const { return m_gameOverPending; }

protected:
    void onBuilt() override;
    void onInitFlash(const QString &data) override;
    void onDisMe() override;

private:
    void setUpToolTip();
    void onStart();
    void onPlayAgain();
    void onTry(bool right);
    void gameOver();
    void setShown(const char *name, bool shown);

    QPointer<GameRun> m_game;
    QList<GameRun::Pair> m_strs;
    unsigned m_addFs = 0;
    unsigned m_fs = 0;
    bool m_gameOverPending = false;
    QPointer<QObject> m_startWiring, m_againWiring, m_boardWiring;
};
