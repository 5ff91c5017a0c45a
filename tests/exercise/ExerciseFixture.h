#pragma once

#include "support/app/RecordingOverlay.h"

#include "engine/anim/Clock.h"
#include "engine/anim/Juggler.h"

#include <QJsonObject>
#include <QTemporaryDir>
#include <QVariant>

#include <functional>
#include <memory>

namespace devserver {
class DevServer;
}
namespace engine::net {
class QtTransport;
}

// The app's request channel on the real transport against the stand-in servers on loopback, with
// the demo pupil signed in there and in the hub, a manual clock and a recording overlay.
struct ExerciseFixture
{
    ExerciseFixture();
    ~ExerciseFixture();

    struct Result
    {
        int calls = 0;
        QVariant arg;
    };
    // Sends an exercise operation the way the GPU screens do and waits for the channel to answer.
    Result send(const QJsonObject &record);
    // The record the stand-in logged last.
    QJsonObject lastLogged() const;
    static bool waitFor(const std::function<bool()> &done, int ms = 10000);

    QTemporaryDir dir;
    engine::anim::Clock clock{engine::anim::Clock::Mode::Manual};
    engine::anim::Juggler juggler{&clock};
    qxtest::RecordingOverlay overlay;
    std::unique_ptr<devserver::DevServer> server;
    engine::net::QtTransport *transport = nullptr;
};
