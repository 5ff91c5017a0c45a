#pragma once

#include "engine/media/Permission.h"
#include "engine/media/PickRequest.h"

#include <QObject>

namespace engine::media {

// The device's photo library: the user picks one picture, which the request brings as the file's
// bytes. Some devices have none (isSupported() false).
class PhotoLibrary : public QObject
{
    Q_OBJECT
public:
    explicit PhotoLibrary(QObject *parent = nullptr) : QObject(parent) {}

    virtual bool isSupported() const = 0;
    virtual Permission permission() const = 0;
    // Asks the user; permissionChanged() tells the answer (never before this returns).
    virtual void requestPermission() = 0;
    // Opens the library; the request reports the outcome. A picture over `maxBytes` fails.
    virtual PickRequest *browse(qint64 maxBytes) = 0;

signals:
    void permissionChanged(engine::media::Permission permission);
};

} // namespace engine::media
