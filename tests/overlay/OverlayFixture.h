#pragma once

#include "support/StageFixture.h"

#include "engine/services/Services.h"

#include <QTemporaryDir>

#include <memory>

namespace engine::display {
class DisplayObject;
}

// The overlay's widgets on a stage of 1024 x 768 (the overlay is scaled by 768 / 480 = 1.6), on a
// manual clock and fake services, with the hub's stage set and the app's button sound loaded.
struct OverlayFixture
{
    OverlayFixture();
    ~OverlayFixture();

    // Runs the clock and then the event loop once, so that what the fakes settle arrives.
    void advance(double seconds);
    // A press and a release on the object, then the button's 200 ms.
    void click(const engine::display::DisplayObject *object);

    QTemporaryDir dir;
    const engine::services::Services::Scope services;
    qxtest::StageFixture stage;
};
