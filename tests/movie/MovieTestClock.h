#pragma once

#include "support/FakeSoundSystem.h"

#include "engine/anim/Clock.h"
#include "engine/anim/Juggler.h"
#include "engine/movie/MovieSounds.h"

#include <memory>

// A manual clock with the main juggler on it, and a recording sound system, for the life of one
// test function.
struct MovieTestClock
{
    std::unique_ptr<engine::anim::Clock> clock =
        std::make_unique<engine::anim::Clock>(engine::anim::Clock::Mode::Manual);
    std::unique_ptr<engine::anim::Juggler> juggler = std::make_unique<engine::anim::Juggler>(clock.get());

    std::unique_ptr<qxtest::FakeSoundSystem> sound = std::make_unique<qxtest::FakeSoundSystem>();

    MovieTestClock()
    {
        engine::anim::Juggler::setMain(juggler.get());
        engine::movie::MovieSounds::setSoundSystem(sound.get());
    }
    ~MovieTestClock()
    {
        engine::movie::MovieSounds::setSoundSystem(nullptr);
        engine::anim::Juggler::setMain(nullptr);
        juggler.reset();
        clock.reset();
    }
    void advance(double seconds) { clock->advance(seconds); }
    // Exactly n frames of a movie running at fps.
    void frames(int n, double fps) { clock->advance(n / fps); }
};
