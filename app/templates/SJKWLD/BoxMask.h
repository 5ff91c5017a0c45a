#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

namespace engine::display {
class DisplayObject;
}
namespace engine::movie {
class Timeline;
}

// The sentence list's mask: 32 columns by 23 rows of the library square "mcMask" at a 20-unit
// pitch, added column by column, each scaling about its middle. Tiles at full size show the
// panel, tiles at scale 0 hide it. Each tile grows or shrinks after its own random delay.
class BoxMask : public QObject
{
    Q_OBJECT
public:
    static constexpr int kColumns = 32, kRows = 23;
    static constexpr double kPitch = 20;
    static constexpr double kInSeconds = 0.3, kInDelay = 1.0;
    static constexpr double kOutSeconds = 0.2, kOutDelay = 0.8;

    // Takes over `view` (the panel's boxMask) and belongs to it; the tiles come on first showing.
    explicit BoxMask(engine::movie::Timeline *view);

    void build();
    bool isBuilt() const { return !m_tiles.isEmpty(); }
    // Reveal and hide.
    void inStage();
    void outStage();

    engine::movie::Timeline *view() const { return m_view; }
    const QList<QPointer<engine::display::DisplayObject>> &tiles() const { return m_tiles; }

private:
    QPointer<engine::movie::Timeline> m_view;
    QList<QPointer<engine::display::DisplayObject>> m_tiles;
};
