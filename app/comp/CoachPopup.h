#pragma once

#include "MEvent/IntellChapter.h"

#include "engine/display/ScrollContainer.h"
#include "engine/display/Sprite.h"
#include "engine/display/Texture.h"

#include <QHash>
#include <QJsonArray>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>

namespace engine::display {
class Button;
class Event;
class ScrollContainer;
class Sprite;
class TextField;
} // namespace engine::display

// The menu's popup of weak chapters for intelligent tutoring: it wraps "spr_intelligence" of the
// menu pack, lists the weak chapters of a subject ("priticeAccess", type "Coach") in a scroll
// container, one "spr_intellitem" row each, and reports the row the pupil taps (a touch that ends
// at the stage x where it began and not higher).
//
// The list needs the pupil's record: asked for before the menu has it, the popup says it is
// waiting and asks once the record is there.
class CoachPopup : public QObject
{
    Q_OBJECT
public:
    static constexpr double LIST_X = 93, LIST_Y = 116, LIST_W = 796, LIST_H = 465.5;
    static constexpr double ROW_GAP = 3;
    static constexpr double DROP = 125;
    static constexpr double BELOW_CENTRE = 20;
    static inline const QString WAITING = QStringLiteral("正在读取你的学习记录，请稍等……");

    // `skin` is "spr_intelligence"; the popup puts it into `menu` and drops it in, scaled by `scale`.
    CoachPopup(engine::display::Sprite *skin, engine::display::Sprite *menu, double scale,
               QObject *parent = nullptr);
    ~CoachPopup() override;

    // Empties the list and asks for the weak chapters of "chinese", "math" or "english".
    void request(const QString &subject);
    // The pupil's record has arrived: a request that waited for it goes out now.
    void recordArrived();
    // Shows the rows of a weak-chapter answer.
    void showList(const QJsonArray &list);
    void close();

    // The right-answer rate of a row: 100 minus the share of `Percentage`, halves rounded up.
    static int rightRate(double percentage);

    QString subject() const { return m_subject; }
    bool isWaiting() const { return !m_waiting.isEmpty(); }
    engine::display::Sprite *skin() const { return m_skin; }
    engine::display::ScrollContainer *list() const { return m_list; }
    QList<engine::display::Sprite *> rows() const;

signals:
    void chapterChosen(const IntellChapter &chapter);

private:
    void onListTouch(engine::display::Event &event);
    void clearRows();
    void markSubject();

    QPointer<engine::display::Sprite> m_skin;
    QPointer<engine::display::ScrollContainer> m_list;
    engine::display::TextField *m_waitTxt = nullptr;
    QString m_subject;
    QString m_waiting; // the subject asked for before the record came
    QPointer<engine::display::Sprite> m_touchedRow;
    QPointF m_touchStart{-1, -1};
    QHash<QString, engine::display::TexturePtr> m_offFaces; // the subject tabs' own faces
    bool m_closed = false;
};
