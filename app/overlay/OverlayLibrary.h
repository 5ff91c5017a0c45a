#pragma once

namespace engine::movie {
class MovieLibrary;
}

// The app's own library of overlay symbols (the notice box, the loading overlay, the panels of the
// media classroom): lib/overlay.swf of the installation folder, loaded at the first use and kept.
struct OverlayLibrary
{
    // The loaded library, or null (with a warning) when its file cannot be read. A library whose
    // juggler has gone (a test's clock) is loaded again on the juggler now in use.
    static engine::movie::MovieLibrary *get();
    // Forgets the loaded library (tests).
    static void reset();
};
