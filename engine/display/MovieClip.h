#pragma once

#include "engine/display/Sprite.h"
#include "engine/display/Texture.h"

#include <QList>
#include <QPointF>
#include <QPointer>

namespace engine::anim {
class Juggler;
}

namespace engine::display {

// Texture frames shown one after the other at `fps`, frames counted from 0. A playing clip
// advances on the main juggler; a stopped one shows the frame it is set to. At the end it
// loops, or, with loop off, stops on the last frame and raises "complete".
//
// A clip is also a container: its children (a holder sprite, a hint icon, a text added later)
// are drawn above the frame and stay whatever frame shows. Frames may carry labels, and the
// frame origin says which point of the frame art lies at the clip's own (0, 0).
class MovieClip : public Sprite
{
    Q_OBJECT
    Q_PROPERTY(int currentFrame READ currentFrame WRITE setCurrentFrame)
    Q_PROPERTY(double fps READ fps WRITE setFps)
public:
    static inline const QString Complete = QStringLiteral("complete");

    explicit MovieClip(const QList<TexturePtr> &frames = {}, double fps = 12, QObject *parent = nullptr);
    ~MovieClip() override;

    int numFrames() const { return int(m_frames.size()); }
    int currentFrame() const { return m_current; }
    // Clamped to the clip's frames.
    void setCurrentFrame(int frame);
    double fps() const { return m_fps; }
    // Sets every frame's duration to 1 / fps.
    void setFps(double fps);
    void addFrame(TexturePtr texture, double duration = -1);
    void addFrameAt(int index, TexturePtr texture, double duration = -1);
    void removeFrameAt(int index);
    TexturePtr frameTexture(int index) const;
    void setFrameTexture(int index, TexturePtr texture);
    double frameDuration(int index) const;
    void setFrameDuration(int index, double seconds);
    double totalTime() const;
    double currentTime() const { return m_time; }
    // The texture of the frame shown.
    TexturePtr texture() const { return frameTexture(m_current); }

    // Labels name frames; a name stands for one frame. Setting a taken name moves it.
    void setLabel(const QString &label, int frame);
    // The frame of `label`, or -1.
    int frameOfLabel(const QString &label) const;
    // The label of the frame shown, or of the nearest labelled frame before it; empty when none.
    QString currentLabel() const;
    QStringList labels() const;

    // Go to a frame (by number or label) and stop or play there. An unknown label changes
    // nothing and returns false.
    void gotoAndStop(int frame);
    bool gotoAndStop(const QString &label);
    void gotoAndPlay(int frame);
    bool gotoAndPlay(const QString &label);

    // The point of the frame art that lies at the clip's (0, 0): (w / 2, h) puts the art's
    // bottom middle on the clip's place.
    QPointF frameOrigin() const { return m_origin; }
    void setFrameOrigin(QPointF origin);

    bool smoothing() const { return m_smoothing; }
    // Off (the default), a touch anywhere in the texture's rect hits; on, only where its pixels
    // are not clear (art whose boxes overlap, as plots and the crops on them do).
    bool pixelHit() const { return m_pixelHit; }
    void setPixelHit(bool on) { m_pixelHit = on; }
    bool hitsContent(QPointF local) const override;
    void setSmoothing(bool on);

    bool loop() const { return m_loop; }
    void setLoop(bool loop) { m_loop = loop; }
    bool isPlaying() const { return m_playing; }
    bool isComplete() const;
    void play();
    void pause();
    // Pauses and goes back to frame 0.
    void stop();

    // Moves the clip on by `seconds` (the juggler calls this every frame while it plays).
    void advanceTime(double seconds);

    QRectF contentRect() const override;
    void paintContent(QPainter *painter) const override;

protected:
    void disposeContent() override;

private:
    struct Frame
    {
        TexturePtr texture;
        double duration;
    };
    void showFrame();
    double startOf(int frame) const;

    QList<Frame> m_frames;
    QList<QPair<QString, int>> m_labels;
    double m_fps;
    double m_time = 0; // within the current loop
    int m_current = 0;
    QPointF m_origin;
    bool m_loop = true;
    bool m_playing = false;
    bool m_smoothing = true;
    bool m_pixelHit = false;
    quint64 m_frameCall = 0;
    QPointer<anim::Juggler> m_juggler;
};

} // namespace engine::display
