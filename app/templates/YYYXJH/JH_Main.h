#pragma once

#include "templates/TemplateBase.h"
#include "templates/YYYXJH/Flower.h"

#include <QList>
#include <QPointer>
#include <optional>

namespace engine::display {
class DisplayObject;
class TextField;
} // namespace engine::display

// YYYXJH, the flower word game: the word list (XML `words` elements with the English word in
// `name` and its meaning in `fy`) is played on the board Flower, one meaning a turn; at the end
// the game-over panel shows the score out of 100 and offers another game.
class JH_Main : public TemplateBase
{
    Q_OBJECT
public:
    static constexpr double kBoardX = 311.8, kBoardY = 237.75;
    static inline const QString FULL_SCORE = QStringLiteral("哇塞！小朋友你好厉害，拿满分了哦！");

    // The pairs of a word list: digits leave the English word, the meaning stays as it is.
    // Nothing when the text is not well-formed XML.
    static std::optional<QList<Flower::Pair>> readWords(const QString &xml);
    // The game-over text for a score.
    static QString scoreText(unsigned score);

    const QList<Flower::Pair> &strs() const { return m_strs; }
    Flower *flower() const { return m_flower; }

protected:
    void onBuilt() override;
    void onInitFlash(const QString &data) override;
    void onDisMe() override;

private:
    Flower *newBoard();
    void dropBoard();
    void onPlay();
    void gameOverFun();
    void newplay();

    QPointer<engine::display::DisplayObject> m_loading, m_startGame, m_play, m_gameOver, m_newplay;
    QPointer<engine::display::TextField> m_overText;
    QPointer<Flower> m_flower;
    QPointer<QObject> m_newplayWiring, m_playWiring; // contexts of the two buttons' listeners
    QPointer<QObject> m_offStage;                    // holds the board while it is not shown
    QList<Flower::Pair> m_strs;
};
