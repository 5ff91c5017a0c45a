#pragma once

#include "engine/anim/Juggler.h"
#include "engine/media/SoundSystem.h"

#include <QPointer>
#include <QString>

namespace engine::movie {

// What the movies of one loader or library run on, handed in by whoever makes the loader: the app
// builds it from its services, a test from its own clock and fakes. Every loader, library and
// movie runtime takes one in its constructor; nothing of the movies reads a global instead.
//
// - juggler: steps the frames and the timers of the movies; none leaves them standing (a
//   caller may still step them by hand, MovieRuntime::stepAll).
// - appFolder: the installation folder that loadFile() reads from; only its swf/temp/ may name
//   a registered root class. Empty: no file can be read.
// - sound: plays the movies' sounds; none leaves them silent.
struct MovieContext
{
    QPointer<anim::Juggler> juggler;
    QString appFolder;
    QPointer<media::SoundSystem> sound;
};

} // namespace engine::movie
