#pragma once

#include <QObject>
#include <QPointer>

namespace engine::display {
class DisplayObject;
}
namespace engine::movie {
class Timeline;
}

// The video reading template's intro clip `startCartoon`: a cover `maskII` that fades out and a
// picture `swfBox` that the camera zooms into. It stands on its first frame until it is played.
class Cartoon : public QObject
{
    Q_OBJECT
public:
    // Takes over `view` and belongs to it; stops it on its first frame.
    explicit Cartoon(engine::movie::Timeline *view);

    engine::movie::Timeline *view() const { return m_view; }
    engine::display::DisplayObject *maskII() const { return m_maskII; }
    engine::display::DisplayObject *swfBox() const { return m_swfBox; }
    // The frame of its first label (0 when it has none: the end then never comes).
    int firstLabelFrame() const;
    bool reachedFirstLabel() const;

private:
    QPointer<engine::movie::Timeline> m_view;
    QPointer<engine::display::DisplayObject> m_maskII, m_swfBox;
};
