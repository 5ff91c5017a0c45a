#pragma once

#include "support/FakeSoundSystem.h"

#include "engine/anim/Clock.h"
#include "engine/anim/Juggler.h"
#include "engine/movie/MovieContext.h"

#include <memory>

// A manual clock with its juggler, and a recording sound system, for the life of one test
// function. The juggler is also the main one, which display objects and tweens run on.
struct MovieTestClock
{
    std::unique_ptr<engine::anim::Clock> clock =
        std::make_unique<engine::anim::Clock>(engine::anim::Clock::Mode::Manual);
    std::unique_ptr<engine::anim::Juggler> juggler = std::make_unique<engine::anim::Juggler>(clock.get());

    std::unique_ptr<qxtest::FakeSoundSystem> sound = std::make_unique<qxtest::FakeSoundSystem>();

    MovieTestClock() { engine::anim::Juggler::setMain(juggler.get()); }
    ~MovieTestClock()
    {
        engine::anim::Juggler::setMain(nullptr);
        juggler.reset();
        clock.reset();
    }
    // What the movies of a test run on: this clock's juggler and sound system, and `appFolder`
    // as their installation folder.
    engine::movie::MovieContext context(const QString &appFolder = {}) const
    {
        return {juggler.get(), appFolder, sound.get()};
    }
    void advance(double seconds) { clock->advance(seconds); }
    // Exactly n frames of a movie running at fps.
    void frames(int n, double fps) { clock->advance(n / fps); }
};
