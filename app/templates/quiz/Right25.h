#pragma once

#include <QObject>
#include <QPointer>

namespace engine::display {
class DisplayObject;
}

// The right and wrong marks of the practice panel: hidden and inert from their first frame;
// `vis` on pops the mark in (0.8 s, elastic, from alpha 0 and scale 1.4), off fades it out
// (0.4 s, back to alpha 0 and scale 1.4) and hides it at the end.
class Right25 : public QObject
{
    Q_OBJECT
public:
    static constexpr double kInSeconds = 0.8;
    static constexpr double kOutSeconds = 0.4;
    static constexpr double kFarScale = 1.4;

    // Takes over `clip`; belongs to it.
    explicit Right25(engine::display::DisplayObject *clip);
    void setVis(bool vis);
    engine::display::DisplayObject *clip() const { return m_clip; }

private:
    QPointer<engine::display::DisplayObject> m_clip;
};
