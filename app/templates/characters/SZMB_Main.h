#pragma once

#include "templates/TemplateBase.h"

#include <QJsonObject>
#include <QPointer>

#include <optional>

class LessonMovieLoad;
class TextLoad;
#include "templates/characters/wordTree.h"

namespace engine::display {
class DisplayObject;
class Sprite;
class TextField;
} // namespace engine::display
namespace engine::movie {
class MovieLoader;
}

// YWXSZ, a chapter's new characters: the picker (wordTree) pages through them; for the picked one
// the template fetches its movie (a stroke-order clip and a clip per information button) into
// `word` and its text file (word-building and meaning). `stroke` and the five information buttons
// show their text in `txt` and play their clip; `sound_btn` switches the background music.
class SZMB_Main : public TemplateBase
{
    Q_OBJECT
public:
    struct WordRecord
    {
        QString name, pinyin, bushou, jiegou, swf, bihua;
    };

    // The word-building text laid out for `txt`: runs of up to six characters, a "、" after the
    // fourth or fifth dropped (counted in UTF-16 units).
    static QString zcTextFormat(const QString &zcStr);
    static WordRecord recordOf(const QJsonObject &entry);

    const QList<WordRecord> &xmlWord() const { return m_words; }
    QStringList wordsArr() const;
    wordTree *picker() const { return m_picker; }
    unsigned swfId() const { return m_swfId; }
    bool mark() const { return m_mark; }
    engine::movie::Timeline *movie() const { return m_movie; }
    engine::movie::Timeline *activeClip() const { return m_btnSound; }
    QString text() const;
    int soundClickId() const { return m_soundClickId; }
    bool musicPlaying() const;
    // The stroke clip of a character movie as the pick, the buttons and the placing choose it.
    static engine::movie::Timeline *strokeClip(engine::movie::Timeline *movie);
    static engine::movie::Timeline *placedStrokeClip(engine::movie::Timeline *movie);

protected:
    void onBuilt() override;
    void onInitFlash(const QString &data) override;
    void onDisMe() override;

private:
    void onPick();
    void movieArrived(engine::movie::MovieLoader *loader);
    void textArrived(const QString &text);
    void onStroke();
    void onInfo(const QString &button);
    void onSoundButton();
    void playMusic();
    void stopMusic();
    void setText(const QString &text);
    void watch();

    QList<WordRecord> m_words;
    QPointer<wordTree> m_picker;
    unsigned m_swfId = 0;
    bool m_mark = false;
    QPointer<engine::movie::Timeline> m_movie;
    QPointer<engine::movie::Timeline> m_btnSound;
    bool m_isTab = false;
    std::optional<QJsonObject> m_json;
    int m_soundClickId = 0;
    QPointer<engine::display::Sprite> m_word;
    QPointer<engine::display::TextField> m_txt;
    QPointer<LessonMovieLoad> m_movieLoad;
    QPointer<TextLoad> m_textLoad;
    QPointer<QObject> m_wiring;
    // clips watched until they reach their last frame, then rewound
    QPointer<engine::movie::Timeline> m_watchedStroke, m_watchedInfo;
    FrameHandler *m_watch = nullptr;
};
