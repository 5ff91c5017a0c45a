#pragma once

#include "templates/KWXS/TextAppreciationBase.h"

// KWXSER, text appreciation for the fifth and sixth grades: the lesson's holder `qwe` gives the
// text clip `wenzi_mc` (whose layer `touming` the light slider fades) and the new-words clip
// `shz_mc`; the pupil switches between the two. Play and pause take turns by their enabled state.
class ChTextAppreciation1 : public TextAppreciationBase
{
    Q_OBJECT
public:
    engine::movie::Timeline *wordsClip() const { return m_words; }
    double lightLevel() const { return m_light; }
    bool showsWords() const;

protected:
    void onBuilt() override;
    void onLessonLoaded(engine::movie::Timeline *lesson) override;
    void onPlay() override;
    void onPause() override;
    void onStop() override;
    QList<engine::movie::Timeline *> takenClips() const override { return {m_text, m_words}; }

private:
    void onWords();
    void onText();
    void placeText();
    void applyLight();

    QPointer<engine::movie::Timeline> m_words;
    double m_light = 0.5;
};
