#pragma once

#include "comm/MovieLoaderPort.h"
#include "support/RecordingOverlay.h"

#include "engine/anim/Clock.h"
#include "engine/anim/Juggler.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <memory>

namespace engine::net {
class FakeTransport;
}

// A movie loader that records what it is asked and is told by the test how loading ends.
class FakeMovieLoader : public MovieLoaderPort
{
    Q_OBJECT
public:
    using MovieLoaderPort::MovieLoaderPort;
    void unloadAndStop() override { ++unloads; }
    void setLoaderName(const QString &n) override { name = n; }
    QString loaderName() const override { return name; }
    void loadBytes(const QByteArray &b) override
    {
        bytes = b;
        ++loads;
    }
    void finishLoad(bool ok) { ok ? emit loaded() : emit loadFailed(); }

    QString name;
    QByteArray bytes;
    int loads = 0;
    int unloads = 0;
};

// The app's channel on fake services, a manual clock and a recording overlay.
struct CommFixture
{
    CommFixture();
    ~CommFixture();

    engine::net::FakeTransport &transport();
    // Runs the event loop until `done` or a generous time-out; the manual clock does not move.
    static bool waitFor(const std::function<bool()> &done, int ms = 5000);

    QTemporaryDir dir;
    engine::anim::Clock clock{engine::anim::Clock::Mode::Manual};
    engine::anim::Juggler juggler{&clock};
    qxtest::RecordingOverlay overlay;
    FakeMovieLoader loader;
    QStringList opened;
    int quits = 0;
};
