#pragma once

#include "engine/anim/Juggler.h"
#include "engine/display/Sprite.h"

#include <QJsonArray>
#include <QPointer>

class Button;

namespace engine::display {
class InputText;
class TextField;
} // namespace engine::display
namespace engine::media {
class Channel;
class Sound;
} // namespace engine::media
namespace engine::movie {
class Timeline;
}
namespace engine::net {
class Request;
}

// The English word cards of the media classroom: the words of one section, card by card, with
// phonetics, part of speech, meaning and pronunciation; and their dictation, in which the
// pronunciation plays and the pupil types the word. Opened by the player on the catalogue's
// "SHOWWORD"; raises "close" from its close button.
class WordStudy : public engine::display::Sprite
{
    Q_OBJECT
public:
    static inline const QString STUDY = QStringLiteral("STUDY");
    static inline const QString WRITE = QStringLiteral("WRITE");
    static inline const QString PLACEHOLDER = QStringLiteral("请输入...");
    static constexpr double FIRST_CARD_DELAY = 0.5;
    static constexpr double NEXT_WORD_DELAY = 1.2;
    static constexpr double DROP_IN_SECONDS = 0.8;

    explicit WordStudy(QObject *parent = nullptr);
    ~WordStudy() override;

    // The section's word records; the first card shows FIRST_CARD_DELAY later.
    void initData(const QJsonArray &list);
    // Leaves nothing running: listeners, delayed steps, the pronunciation and its transfer.
    void destroy();

    // The card lines: every "|qx|" as two spaces.
    static QString cardLine(const QString &text);
    // The meaning without its remarks ("[...] "), all in one left-to-right pass.
    static QString withoutRemarks(const QString &explain);

    QString currMode() const { return m_currMode; }
    int index() const { return m_index; }
    int rIndex() const { return m_rIndex; }
    const QJsonArray &wordArr() const { return m_wordArr; }
    engine::media::Sound *sound() const { return m_sound; }
    engine::media::Channel *channel() const { return m_channel; }
    bool isStepPending() const;

    Button *button(const QString &name) const;
    engine::display::TextField *text(const QString &name) const;
    engine::display::InputText *input() const { return m_input; }
    engine::movie::Timeline *rightMc() const { return m_rightMc; }
    engine::movie::Timeline *wrongMc() const { return m_wrongMc; }

private:
    void switchMode(const QString &mode);
    void showCard();
    void startWord();
    void pronounce(int word);
    void onPronunciationFailed();
    void replay();
    void submit();
    void endDictation();
    void showMark(engine::movie::Timeline *mark);
    void hideMarks();
    QString word(int i, const char *key) const;

    engine::movie::Timeline *m_skin = nullptr;
    QHash<QString, Button *> m_buttons;
    engine::display::InputText *m_input = nullptr;
    engine::movie::Timeline *m_rightMc = nullptr;
    engine::movie::Timeline *m_wrongMc = nullptr;

    QString m_currMode = STUDY;
    QJsonArray m_wordArr;
    int m_index = 0;
    int m_rIndex = 0;
    QPointer<engine::net::Request> m_request;
    QPointer<engine::media::Sound> m_sound;
    QPointer<engine::media::Channel> m_channel;
    quint64 m_loadGeneration = 0;
    engine::anim::CallId m_step = 0;
    bool m_destroyed = false;
};
