#pragma once

#include "engine/base/StartOptions.h"

#include <optional>

// The app's command line, read with the command-line helper shared by the app and its tools
// (tools/cli): --help and --version print and exit 0; an unknown option or a bad value is one
// line on stderr, and the app then ends with cli::kUsageError. What is given becomes the
// StartOptions that the services read.
struct AppOptions
{
    AppOptions() = delete;

    // Reads the application's arguments: their options when they are all good, nothing once
    // what is wrong has been reported.
    static std::optional<engine::base::StartOptions> fromCommandLine();
};
