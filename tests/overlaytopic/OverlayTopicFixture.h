#pragma once

#include "support/StageFixture.h"

#include <QTemporaryDir>

#include <memory>

namespace overlay::topic {
class Component;
}

// The overlay of a shown stage on a manual clock, with faked services and the build's overlay
// library, for the overlay's question components.
struct OverlayTopicFixture
{
    OverlayTopicFixture();
    ~OverlayTopicFixture();

    // A component of `kind` ("choice", "fill", "tfng", "echoice", "ecompletion", "etfng") on the
    // overlay, called as a host does: `type`, the key, then `answer` (echoice).
    overlay::topic::Component *show(const QString &kind, const QString &type, const QString &key,
                                    const QString &answer = {});
    // Runs posted deletions (disposed objects go on the next turn of the event loop).
    static void flushDeletions();

    QTemporaryDir dir;
    std::unique_ptr<qxtest::StageFixture> stage;
};
