#pragma once

#include "engine/anim/Juggler.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace engine::display {
class DisplayObject;
class Sprite;
class TextField;
} // namespace engine::display
namespace engine::movie {
class Timeline;
}

// The flower game's board, the library clip "Flower": each turn shows one Chinese meaning of the
// word list in `txt`; the five items sh0_mc..sh4_mc carry the meaning's English word and four
// others (each in its text field t1..t5); the pupil drags one onto the flower `hp_mc`. A right
// word waters the flower and scores, a wrong one shows the right word in `uuTxt`; after 2.5 s
// the next turn starts, and when no meaning is left the board says gameOver().
class Flower : public QObject
{
    Q_OBJECT
public:
    struct Pair
    {
        QString en, ch;
    };
    static constexpr int kItems = 5;
    static constexpr double kNextSeconds = 2.5;
    static constexpr double kSlideSeconds = 0.4;

    // Takes over `view` (a new instance of the library's Flower) and belongs to it. The board
    // sets itself up when the view reaches the stage; its first turn starts then.
    Flower(engine::movie::Timeline *view, const QList<Pair> &pairs);
    ~Flower() override;

    engine::movie::Timeline *view() const { return m_view; }
    unsigned score() const { return m_score; }
    unsigned addScore() const { return m_addScore; }
    // What the turn holds: its meaning, its right word, the words of the items by mark.
    QString meaning() const { return m_meaning; }
    QString anStr() const { return m_anStr; }
    QStringList qestr() const { return m_qestr; }
    int meaningsLeft() const { return int(m_CHstr.size()); }
    engine::display::DisplayObject *item(int i) const;
    engine::display::DisplayObject *dragged() const { return m_obj; }
    bool isWaiting() const;

    // Unbinds the stage and the items, removes the kit tooltip and drops the lists.
    void destroy();

    // A shuffled copy; and a shuffled copy whose leading entries that are lists are shuffled too.
    static QStringList isRandom(const QStringList &list);
    static QList<QVariant> allRandom(QList<QVariant> list);

signals:
    void gameOver();

private:
    void onStage();
    void initTxt();
    void mcMouseDown(int i);
    void mouseUp();
    void nextLevel();
    void lockItems(bool locked);
    engine::display::Sprite *stageRoot() const;
    engine::display::TextField *field(const QString &name) const;
    engine::display::TextField *label(int i) const;

    QPointer<engine::movie::Timeline> m_view;
    QPointer<engine::movie::Timeline> m_flower, m_water, m_blink;
    QList<QPointer<engine::display::DisplayObject>> m_items;
    QList<QPointF> m_homes; // x_, y_ of each item
    QStringList m_ENstr, m_CHstr, m_enStr;
    QList<int> m_left; // the pairs whose meaning is still in CHstr, in the same order
    QList<Pair> m_pairs;
    QString m_meaning, m_anStr;
    QStringList m_qestr;
    unsigned m_addScore = 0;
    unsigned m_score = 0;
    QPointer<engine::display::DisplayObject> m_obj;
    QPointer<QObject> m_wiring; // the items' and the stage's listeners
    QPointer<QObject> m_pause;  // owner of the step after a drop
    QPointer<engine::display::Sprite> m_stageRoot;
    bool m_setUp = false;
    bool m_destroyed = false;
};
