#pragma once

#include "engine/movie/MovieDocument.h"

#include <functional>

namespace engine::movie {

// The frame logic of one timeline, free of display concerns: where the playhead stands,
// whether it plays, labels, and the frame actions it runs when it enters a frame.
// Frames count from 1. Out-of-range frame numbers are clamped; unknown labels change nothing.
class Playhead
{
public:
    struct Hooks
    {
        std::function<void(int frame)> enterFrame;       // rebuild the display list for `frame`
        std::function<void(const Action &)> soundAction; // start or stop an event sound
        std::function<void(int frame)> afterFrame;       // hooks of C++ classes, synced sounds
    };

    Playhead(const TimelineSymbol &symbol, Hooks hooks);

    int totalFrames() const { return m_symbol->frameCount; }
    int currentFrame() const { return m_frame; }
    bool isPlaying() const { return m_playing; }
    QString currentLabel() const;
    const QList<Label> &labels() const { return m_symbol->labels; }

    // Enters frame 1 (runs its actions); called once when the timeline is built.
    void start();
    // One movie frame: the next frame while playing, wrapping from the last to frame 1.
    void advance();

    void play() { m_playing = true; }
    void stop() { m_playing = false; }
    void gotoAndPlay(int frame);
    void gotoAndStop(int frame);
    bool gotoAndPlay(const QString &label);
    bool gotoAndStop(const QString &label);
    int frameOf(const QString &label) const { return m_symbol->labelFrame(label); }

private:
    void go(int frame);
    void enter(int frame);
    void runActions(int frame);

    const TimelineSymbol *m_symbol;
    Hooks m_hooks;
    int m_frame = 1;
    bool m_playing = true;
    bool m_started = false;
    int m_depth = 0; // nested enters from frame actions that jump
};

} // namespace engine::movie
