#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

namespace engine::display {
class DisplayObject;
class Sprite;
} // namespace engine::display
namespace engine::media {
class Channel;
}
namespace engine::movie {
class Timeline;
}

class BoxMask;
class TxtCase;

// A sound of the lesson that a sentence row plays: a library sound of the lesson movie, played
// under the lesson's root (so the lesson's volume applies to it).
struct SentenceSound
{
    QPointer<engine::movie::Timeline> owner;
    QString linkage;
};

// The video reading template's sentence list: the library panel "LessonBox" with its tile mask
// `boxMask` over its face, on which stand `closeBtn`, `prevBtn` and `nextBtn`. Four numbered rows a page; a
// row plays its sentence's sound (one at a time); previous and next page grey out at the ends. Built once,
// when it first reaches the stage.
class LessonBox : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRowsPerPage = 4;
    static constexpr double kRowX = 50, kRowPitch = 94, kFirstRowY = -140;

    // Takes over `view` and belongs to it.
    LessonBox(engine::movie::Timeline *view, QList<SentenceSound> sounds, QStringList txts);
    ~LessonBox() override;

    engine::movie::Timeline *view() const { return m_view; }
    engine::display::DisplayObject *closeBtn() const { return m_closeBtn; }
    BoxMask *boxMask() const { return m_boxMask; }
    bool isBuilt() const { return m_built; }
    int page() const { return m_page; }
    int currentPage() const { return m_currentPage; }
    const QList<TxtCase *> &txtBox() const { return m_rows; }
    engine::media::Channel *channel() const { return m_channel; }
    bool isEnabled(engine::display::DisplayObject *button) const;

    void next() { turn(+1); }
    void prev() { turn(-1); }
    // Plays the sentence of row `mark` (from 1), stopping the one that plays.
    void playSentence(int mark);

private:
    void build();
    void setData();
    void turn(int step);
    void setBtnType(engine::display::DisplayObject *button, bool enabled);
    void stopSentence();

    QPointer<engine::movie::Timeline> m_view;
    QPointer<engine::display::DisplayObject> m_closeBtn, m_prevBtn, m_nextBtn;
    QPointer<engine::display::Sprite> m_face, m_rowBox;
    BoxMask *m_boxMask = nullptr;
    QList<SentenceSound> m_sounds;
    QStringList m_txts;
    int m_len = 0;
    int m_page = 0;
    int m_currentPage = 0;
    QList<TxtCase *> m_rows;
    QPointer<engine::media::Channel> m_channel;
    SentenceSound m_playing; // the sound last started (a channel may still be on its way)
    QPointer<QObject> m_wiring;
    bool m_built = false;
};
