#pragma once

#include "engine/anim/Clock.h"
#include "engine/anim/Juggler.h"

#include <memory>

// A manual clock with the main juggler on it, for the life of one test function.
struct MovieTestClock
{
    std::unique_ptr<engine::anim::Clock> clock =
        std::make_unique<engine::anim::Clock>(engine::anim::Clock::Mode::Manual);
    std::unique_ptr<engine::anim::Juggler> juggler = std::make_unique<engine::anim::Juggler>(clock.get());

    MovieTestClock() { engine::anim::Juggler::setMain(juggler.get()); }
    ~MovieTestClock()
    {
        engine::anim::Juggler::setMain(nullptr);
        juggler.reset();
        clock.reset();
    }
    void advance(double seconds) { clock->advance(seconds); }
    // Exactly n frames of a movie running at fps.
    void frames(int n, double fps) { clock->advance(n / fps); }
};
