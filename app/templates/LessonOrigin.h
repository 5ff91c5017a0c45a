#pragma once

#include <QString>

// Where templates may fetch their lesson files from: only the main API server, compared part by
// part on the parsed address (scheme, host, port, and a path under the base address's own), never
// as a text prefix, so that "http://api.example.com.evil/" or a path that climbs out with ".."
// does not pass. A relative address never passes: it would name a file of the installation.
struct LessonOrigin
{
    // `base` empty: the main API server's base address (SERVER_URL).
    static bool allowed(const QString &url, const QString &base = {});
};
