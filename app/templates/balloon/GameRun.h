#pragma once

#include <QObject>
#include <QPair>
#include <QPointer>
#include <QStringList>

#include <functional>

namespace engine::display {
class DisplayObject;
class GlowFilter;
class TextField;
} // namespace engine::display
namespace engine::movie {
class Timeline;
}

// The board of the balloon word game, the library symbol "GameRun" taken over: six balloons
// (balloon0..5, their words in the labels mc0..5) and six arrows (arrow0..5, their meanings in
// Cword0..5). The pupil picks a balloon and an arrow; the pair is judged at once ("right" or
// "error" raised on the view), the balloon's word has had its one try, and new words are drawn
// while six or more are left. The controller belongs to its view.
class GameRun : public QObject
{
    Q_OBJECT
public:
    static inline const QString RIGHT = QStringLiteral("right");
    static inline const QString ERROR = QStringLiteral("error");
    static constexpr int kBalloons = 6;
    static inline const QColor kGlow = QColor(0xEB, 0x32, 0x69);

    using Pair = QPair<QString, QString>;
    // A number in [0, 1): where the draws and shuffles take their chances.
    using Random = std::function<double()>;

    explicit GameRun(engine::movie::Timeline *view);

    engine::movie::Timeline *view() const { return m_view; }
    void setRandom(Random random) { m_random = std::move(random); }
    void setData(const QList<Pair> &pairs);
    // True starts a game over the whole list; false resets the board.
    void setVisible(bool visible);
    bool visible() const;
    QStringList topicArr;
    QStringList listData() const { return m_listData; }

    // A shuffled copy (Fisher-Yates from the end, with the injected chances).
    QStringList isRandom(const QStringList &list) const;

    engine::movie::Timeline *balloon(int i) const;
    engine::movie::Timeline *arrow(int i) const;
    QString balloonWord(int i) const;
    QString arrowMeaning(int i) const;
    bool inPlay(int i) const;
    engine::movie::Timeline *balloonPick() const { return m_balloonPick; }
    engine::movie::Timeline *arrowPick() const { return m_arrowPick; }
    // The glow of a picked clip (null when it has none).
    static engine::display::GlowFilter *glowOf(const engine::movie::Timeline *clip);
    // Whether a balloon's word and an arrow's meaning are a pair of the list.
    bool isPair(const QString &word, const QString &meaning) const;

    void destroy();

private:
    void generation();
    void onBalloon(int i);
    void onArrow(int i);
    void pick(QPointer<engine::movie::Timeline> &picked, engine::movie::Timeline *clicked);
    void isBool();
    void glowIn(engine::movie::Timeline *clip);
    void glowOut(engine::movie::Timeline *clip);
    void setBalloonWord(int i, const QString &word);
    void setArrowMeaning(int i, const QString &meaning);
    engine::display::TextField *label(int i) const;
    engine::display::DisplayObject *labelClip(int i) const;
    double random() const;

    QPointer<engine::movie::Timeline> m_view;
    QList<Pair> m_pairs;
    QStringList m_listData;
    QStringList m_enArr;
    QPointer<engine::movie::Timeline> m_balloonPick, m_arrowPick;
    Random m_random;
};
