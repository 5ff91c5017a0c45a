#pragma once

#include "engine/core/StartOptions.h"

// The app's command line, read with the command-line helper shared by the app and its tools:
// --help and --version print and exit 0; an unknown option or a bad value is one line on stderr
// and exit code 2. What is given becomes the StartOptions that the services read.
struct AppOptions
{
    AppOptions() = delete;

    // Reads the application's arguments; returns only when they are all good.
    static engine::core::StartOptions fromCommandLine();
};
