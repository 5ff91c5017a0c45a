#pragma once

#include "templates/KWXS/TextAppreciationBase.h"

// KWXSYI, text appreciation for the lower grades: the lesson's text clip `wz` plays over the
// backdrop with its picture clip `tp` in step beside it; vertical volume and contrast sliders
// show on their buttons.
class ChTextAppreciation : public TextAppreciationBase
{
    Q_OBJECT
public:
    engine::movie::Timeline *pictureClip() const { return m_picture; }
    double contrastLevel() const { return m_contrast; }

protected:
    void onBuilt() override;
    void readTitle(const QJsonObject &lesson) override;
    void onLessonLoaded(engine::movie::Timeline *lesson) override;
    engine::movie::Timeline *followingClip() const override { return m_picture; }
    void onPlay() override;
    void onPause() override;
    void onStop() override;

private:
    void showPair(const QString &line, const QString &knob, Slider *slider, bool show);
    void showPlayButton(bool play);

    QPointer<engine::movie::Timeline> m_picture;
    Slider *m_volumeSlider = nullptr;
    Slider *m_contrastSlider = nullptr;
    double m_contrast = 0.5;
};
