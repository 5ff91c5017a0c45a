/*
 * Keeps the current frame of a timeline and reports each entry through the hooks. Starting,
 * stepping and jumping all end in enter(), which sets the frame, calls enterFrame, runs the
 * frame's actions and then calls afterFrame. A jump among those actions calls enter() again from
 * inside the first call.
 */
#include "engine/movie/Playhead.h"

namespace engine::movie {

namespace {
// A frame action that jumps enters a frame whose actions may jump again; this bounds the chain
// (a frame that jumps to itself would otherwise never return).
constexpr int kMaxJumpChain = 16;
} // namespace

Playhead::Playhead(const TimelineSymbol &symbol, Hooks hooks) : m_symbol(&symbol), m_hooks(std::move(hooks))
{}

QString Playhead::currentLabel() const
{
    const Label *best = nullptr;
    // With labels at frames 1, 10 and 20, frame 15 gives the one at 10. Of two labels on one frame
    // the later in the list wins.
    for (const Label &l : m_symbol->labels)
        if (l.frame <= m_frame && (!best || l.frame >= best->frame))
            best = &l;
    return best ? best->name : QString();
}

void Playhead::start()
{
    // A goto made before start() also counts as the start, so frame 1 is not entered after it.
    if (m_started)
        return;
    m_started = true;
    enter(1);
}

void Playhead::advance()
{
    if (!m_playing || totalFrames() == 1)
        return;
    enter(m_frame == totalFrames() ? 1 : m_frame + 1);
}

void Playhead::gotoAndPlay(int frame)
{
    // Set before go(), so that a Stop action on the target frame has the last word.
    m_playing = true;
    go(frame);
}

void Playhead::gotoAndStop(int frame)
{
    m_playing = false;
    go(frame);
}

bool Playhead::gotoAndPlay(const QString &label)
{
    const int f = frameOf(label);
    if (f == 0)
        return false;
    gotoAndPlay(f);
    return true;
}

bool Playhead::gotoAndStop(const QString &label)
{
    const int f = frameOf(label);
    if (f == 0)
        return false;
    gotoAndStop(f);
    return true;
}

void Playhead::go(int frame)
{
    frame = qBound(1, frame, totalFrames());
    if (frame != m_frame || !m_started) {
        m_started = true;
        enter(frame);
    }
}

void Playhead::enter(int frame)
{
    m_frame = frame;
    if (m_hooks.enterFrame)
        m_hooks.enterFrame(frame);
    // At the limit the frame is still entered and shown, but its actions are skipped.
    if (m_depth < kMaxJumpChain) {
        ++m_depth;
        runActions(frame);
        --m_depth;
    }
    // If an action of frame 5 jumped to 9, the inner call has reported 9 and frame 5 is not
    // reported.
    if (m_hooks.afterFrame && m_frame == frame)
        m_hooks.afterFrame(frame);
}

void Playhead::runActions(int frame)
{
    const QList<Action> *actions = m_symbol->actionsAt(frame);
    if (!actions)
        return;
    for (const Action &a : *actions) {
        switch (a.op) {
        case Action::Op::Stop:
            m_playing = false;
            break;
        case Action::Op::Play:
            m_playing = true;
            break;
        case Action::Op::GotoAndPlay:
        case Action::Op::GotoAndStop: {
            const int target = a.label.isEmpty() ? a.frame : frameOf(a.label);
            if (a.op == Action::Op::GotoAndPlay)
                gotoAndPlay(target);
            else
                gotoAndStop(target);
            return; // the rest of this frame's actions belong to a frame we left
        }
        case Action::Op::StartSound:
        case Action::Op::StopSound:
            if (m_hooks.soundAction)
                m_hooks.soundAction(a);
            break;
        }
    }
}

} // namespace engine::movie
