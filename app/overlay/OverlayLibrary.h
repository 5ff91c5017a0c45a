#pragma once

#include <QString>

namespace engine::display {
class Sprite;
}
namespace engine::movie {
class MovieLibrary;
class Timeline;
} // namespace engine::movie

// The app's own library of overlay symbols (the notice box, the loading overlay, the panels of the
// media classroom): lib/overlay.swf of the installation folder, loaded at the first use and kept.
struct OverlayLibrary
{
    // The loaded library, or null (with a warning) when its file cannot be read. A library whose
    // juggler has gone (a test's clock) is loaded again on the juggler now in use.
    static engine::movie::MovieLibrary *get();
    // A new instance of a skin symbol; an empty timeline (and a warning) when it is missing, so
    // that a screen still builds and shows what it can.
    static engine::movie::Timeline *createSkin(const QString &linkage);
    // A new instance of a symbol drawn as a sprite, or null when the library or the symbol is
    // missing or the symbol is no sprite (the caller then shows nothing).
    static engine::display::Sprite *createSprite(const QString &linkage);
    // Forgets the loaded library (tests).
    static void reset();
};
