#pragma once

#include "engine/media/Permission.h"

#include <QObject>

#include <vector>

namespace engine::media {

// The device's microphone, recording one channel at 44100 samples a second as values in -1..1.
// Without an input device it is unavailable and records nothing.
class Microphone : public QObject
{
    Q_OBJECT
public:
    static constexpr int kSampleRate = 44100;
    // A recording stops taking samples beyond this many seconds.
    static constexpr int kMaxSeconds = 12;

    explicit Microphone(QObject *parent = nullptr) : QObject(parent) {}

    virtual bool isAvailable() const = 0;
    virtual Permission permission() const = 0;
    // Asks the user; permissionChanged() tells the answer (never before this returns).
    virtual void requestPermission() = 0;

    // Starts a recording; false when there is no microphone or no permission.
    virtual bool start() = 0;
    // Ends the recording and gives its samples (none when nothing was recorded).
    virtual std::vector<float> stop() = 0;
    // Ends the recording and drops its samples.
    virtual void cancel() = 0;
    virtual bool isRecording() const = 0;

signals:
    void permissionChanged(engine::media::Permission permission);
};

} // namespace engine::media
