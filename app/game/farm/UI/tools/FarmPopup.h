#pragma once

#include <QString>
#include <QVariant>

#include <functional>

class QObject;
struct RequestCallbacks;

namespace engine::display {
class DisplayObject;
class MovieClip;
class Sprite;
class TextField;
} // namespace engine::display

// What the farm's windows share: their places on the GPU stage, the drop-in, the tabs, the pack's
// art and the requests they send.
struct FarmPopup
{
    // The GPU stage's size (the design size without a stage).
    static double stageWidth();
    static double stageHeight();

    // A skin of the farm pack, or an empty sprite (and a warning) when the pack lacks it, so that a
    // window still builds.
    static engine::display::Sprite *skin(const QString &symbol);

    // Scaled to the stage height less 160 (the same factor for the width) and centred at whole
    // pixels: the store and the warehouse.
    static void fitToStageHeight(engine::display::DisplayObject *window);
    // Centred on the stage at whole pixels by its drawn bounds, then `raise` units higher.
    static void centre(engine::display::DisplayObject *window, double raise = 0);
    // To the top of its layer.
    static void bringToTop(engine::display::DisplayObject *window);

    // Drops the window in from `distance` above `restY` over TS_GAP with an elastic ease-out; `done`
    // runs when the drop ends, never after the window is gone or the drop was stopped.
    static void dropIn(engine::display::DisplayObject *window, double restY, double distance,
                       std::function<void()> done = {});
    // Stops a drop where it stands and puts the window back at its place.
    static void stopDrop(engine::display::DisplayObject *window, double restY);

    // A tab clip: frame 1 chosen, frame 0 not; its label takes the chosen or the unchosen look.
    static void setTab(engine::display::MovieClip *tab, bool chosen);
    // A text child of a skin in the app's font, or null.
    static engine::display::TextField *text(engine::display::Sprite *skin, const QString &name);
    // Jumps a picture clip to a frame that a server value picked, kept within the clip's frames.
    static void showFrame(engine::display::MovieClip *clip, int frame);

    // Sends a farm request through the one channel: notices blur the GPU layer, failures show one;
    // `onAnswer` gets the parsed answer only while `owner` lives.
    static void send(const QString &type, const QVariant &record, QObject *owner,
                     std::function<void(const QVariant &)> onAnswer, bool isShowLoading = false);
};
