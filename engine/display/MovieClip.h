#pragma once

#include "engine/display/Image.h"

#include <QList>
#include <QPointer>

namespace engine::anim {
class Juggler;
}

namespace engine::display {

// Texture frames shown one after the other at `fps`, frames counted from 0. A playing clip
// advances on the main juggler; a stopped one shows the frame it is set to. At the end it
// loops, or, with loop off, stops on the last frame and raises "complete".
class MovieClip : public Image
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
    double m_fps;
    double m_time = 0; // within the current loop
    int m_current = 0;
    bool m_loop = true;
    bool m_playing = false;
    quint64 m_frameCall = 0;
    QPointer<anim::Juggler> m_juggler;
};

} // namespace engine::display
