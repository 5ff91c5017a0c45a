#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace engine::display {
class Sprite;
}

// The farm's statics. They live for the whole run: leaving the farm keeps them, so a second
// visit starts from the first one's values.
class FarmGlobal
{
public:
    FarmGlobal() = delete;

    // `pk_student` of the signed-in pupil: the own farm, sent by every farm request.
    static QString currentUser;
    static quint32 coin;
    static quint32 level;
    // The last user record the farm showed; set means a record was shown before.
    static std::optional<QJsonObject> userinfo;
    // The scene's cover scale: every farm panel sizes itself from it.
    static double scale;

    // Open: a new black quad of the stage's size at the origin of `target`, on top of its
    // children. Close: takes away the quad opened last, wherever it is. Opens and closes pair up
    // last in, first out across all farm windows; a close with none open does nothing.
    static void set_blackFilter(engine::display::Sprite *target, bool isOpen = true, double alpha = 0.5);
    static int openOverlays();
    // Takes away every quad still open (the farm screen's destroy).
    static void clearOverlays();

    // Back to the start values (tests).
    static void reset();
};
