#pragma once

#include "support/app/RecordingOverlay.h"

#include "engine/anim/Clock.h"
#include "engine/anim/Juggler.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <memory>

namespace qxtest {
class FakeTransport;
}

// The app's channel on fake services, a manual clock and a recording overlay.
struct CommFixture
{
    CommFixture();
    ~CommFixture();

    qxtest::FakeTransport &transport();
    // The bytes of a small valid movie, its root naming `rootClass` when one is given.
    static QByteArray movieBytes(const QString &rootClass = {});
    // Runs the event loop until `done` or a generous time-out; the manual clock does not move.
    static bool waitFor(const std::function<bool()> &done, int ms = 5000);

    QTemporaryDir dir;
    engine::anim::Clock clock{engine::anim::Clock::Mode::Manual};
    engine::anim::Juggler juggler{&clock};
    qxtest::RecordingOverlay overlay;
    QStringList opened;
    int quits = 0;
};
