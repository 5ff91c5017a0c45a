/*
 * Drives one mark clip, hidden and mouse-inert from construction, by tweening its alpha and scale
 * together when it is switched on or off.
 */
#include "templates/quiz/Right25.h"

#include "engine/anim/Tween.h"
#include "engine/display/Sprite.h"

using engine::anim::Tweener;

Right25::Right25(engine::display::DisplayObject *clip) : QObject(clip), m_clip(clip)
{
    clip->setVisible(false);
    clip->setMouseEnabled(false);
    if (auto *sprite = qobject_cast<engine::display::Sprite *>(clip))
        sprite->setMouseChildren(false);
}

void Right25::setVis(bool vis)
{
    if (!m_clip)
        return;
    engine::display::DisplayObject *clip = m_clip;
    if (vis) {
        clip->setAlpha(0);
        clip->setScale(kFarScale);
        clip->setVisible(true);
        engine::anim::TweenOptions in;
        in.ease = engine::anim::Ease::ElasticOut;
        Tweener::to(clip, kInSeconds, {{"alpha", 1.0}, {"scale", 1.0}}, in);
        return;
    }
    engine::anim::TweenOptions out;
    out.onComplete = [clip = QPointer<engine::display::DisplayObject>(clip)] {
        // If alpha is above 0 when the fade completes, as when the mark is being shown again, the
        // clip stays visible.
        if (clip && clip->alpha() <= 0)
            clip->setVisible(false);
    };
    Tweener::to(clip, kOutSeconds, {{"alpha", 0.0}, {"scale", kFarScale}}, out);
}
