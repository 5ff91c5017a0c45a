#pragma once

#include <QString>

namespace engine::movie {
class MovieLibrary;
class Timeline;
} // namespace engine::movie

// The app's own library of overlay symbols (lib/overlay.swf in the installation folder), loaded
// on first use on the app's movie context and kept for the run.
struct OverlayLibrary
{
    OverlayLibrary() = delete;

    // The library, or null when its file cannot be read (a damaged installation).
    static engine::movie::MovieLibrary *get();
    // A new instance of a skin symbol; an empty timeline (and a warning) when it is missing, so
    // that a screen still builds and shows what it can.
    static engine::movie::Timeline *createSkin(const QString &linkage);
};
