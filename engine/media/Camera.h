#pragma once

#include "engine/media/Permission.h"

#include <QImage>
#include <QObject>
#include <QSize>

namespace engine::media {

// The device's camera as a live picture: start() asks for frames of a size and rate, frame() brings
// each one, stop() ends them. unavailable() says that no picture will come (no camera, or the user
// gave none).
class Camera : public QObject
{
    Q_OBJECT
public:
    explicit Camera(QObject *parent = nullptr) : QObject(parent) {}

    // Whether the device offers a camera at all.
    virtual bool isAvailable() const = 0;
    virtual Permission permission() const = 0;
    // Asks the user; permissionChanged() tells the answer (never before this returns).
    virtual void requestPermission() = 0;

    // Starts the live picture, at `size` and `fps` where the camera has such a mode (the size is kept
    // before the rate), else at its default.
    virtual void start(QSize size, int fps) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

signals:
    void frame(const QImage &picture);
    void unavailable();
    void permissionChanged(engine::media::Permission permission);
};

} // namespace engine::media
