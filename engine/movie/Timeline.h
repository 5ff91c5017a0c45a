#pragma once

#include "engine/movie/MovieDocument.h"
#include "engine/movie/MovieRuntime.h"
#include "engine/movie/Playhead.h"

#include "engine/display/Sprite.h"

#include <QHash>
#include <QPointer>

#include <optional>

namespace engine::movie {

// A timeline movie clip of the overlay: frames from 1, labels, and per-frame children built
// from the movie's library. A child is created when its instance is first placed and is kept
// (the same object) for as long as the frames keep placing it; children found by name are
// those of the current frame. It advances on the movie's own frame clock (MovieRuntime), at
// the rate the movie declares, whatever the display's rate.
//
// Registered root classes (ClassRegistry) derive from Timeline; their layout children exist
// once onBuilt() runs.
class Timeline : public display::Sprite, public FrameClient
{
    Q_OBJECT
    Q_PROPERTY(int currentFrame READ currentFrame WRITE setCurrentFrame)
    Q_PROPERTY(int totalFrames READ totalFrames)
    Q_PROPERTY(double soundVolume READ soundVolume WRITE setSoundVolume)
public:
    explicit Timeline(QObject *parent = nullptr);
    ~Timeline() override;

    // Binds the timeline to a timeline symbol of `runtime` and enters frame 1 (once).
    void build(MovieRuntime *runtime, int symbolIndex);
    bool isBuilt() const { return m_playhead.has_value(); }
    // Whether the timeline still belongs to a loaded movie (false once it was unloaded).
    bool isActive() const { return m_registered; }

    int totalFrames() const;
    int currentFrame() const;
    QString currentLabel() const;
    QList<Label> labels() const;
    bool isPlaying() const;
    QString symbolName() const { return m_symbolName; }
    MovieRuntime *runtime() const { return m_runtime; }
    // Free-form data of the symbol and of this instance in its parent timeline.
    Properties symbolProperties() const;
    Properties instanceProperties() const { return m_instanceProps; }
    void setInstanceProperties(const Properties &p) { m_instanceProps = p; }

    void play();
    void stop();
    void gotoAndPlay(int frame);
    void gotoAndStop(int frame);
    // Unknown labels change nothing and return false.
    bool gotoAndPlay(const QString &label);
    bool gotoAndStop(const QString &label);
    void setCurrentFrame(int frame) { gotoAndStop(frame); }
    void nextFrame() { gotoAndStop(currentFrame() + 1); }
    void prevFrame() { gotoAndStop(currentFrame() - 1); }
    // Stops this timeline and every timeline below it.
    void stopAll();

    // Sound volume of this clip; the volume of a sound is the product down the tree.
    double soundVolume() const { return m_volume; }
    void setSoundVolume(double volume);
    double effectiveVolume() const;

    void stepFrame() override;
    void shutDown() override;
    void dispose() override;

signals:
    // After a frame was entered (its children built, its actions run).
    void frameEntered(int frame);

protected:
    // For registered root classes: the layout children of frame 1 exist.
    virtual void onBuilt() {}
    virtual void onFrame(int frame) { Q_UNUSED(frame); }

private:
    void applyFrame(int frame);
    void applyKey(int frame);
    void afterFrame(int frame);
    void soundAction(const Action &a);
    void syncTracks(bool resync);
    void navigate(const std::function<void()> &move);
    void detach();

    QPointer<MovieRuntime> m_runtime;
    std::shared_ptr<const MovieDocument> m_doc; // keeps m_data valid if the timeline outlives its movie
    int m_symbol = -1;
    const TimelineSymbol *m_data = nullptr;
    std::optional<Playhead> m_playhead;
    const KeyFrame *m_key = nullptr;
    struct Child
    {
        QPointer<display::DisplayObject> object;
        const Placement *applied = nullptr;
    };
    QHash<quint32, Child> m_children;
    Properties m_instanceProps;
    QString m_symbolName;
    double m_volume = 1;
    bool m_registered = false;
    quint64 m_enters = 0;
    bool m_applying = false;
    bool m_applyAgain = false;
    int m_lastFrame = 0; // the frame the synced sounds were last placed for
};

} // namespace engine::movie
