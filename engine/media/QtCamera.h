#pragma once

#include "engine/media/Camera.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QPointer>
#include <QVideoSink>

namespace engine::media {

class FilePicker;
class PickRequest;

// The camera on Qt Multimedia (the system's default camera). Where the device has no camera, a
// stand-in asks the user for a picture file and shows it as the live picture; a cancelled pick
// means no camera. Desktop systems do not ask the user, so the permission is granted.
class QtCamera : public Camera
{
    Q_OBJECT
public:
    explicit QtCamera(FilePicker &standInPicker, QObject *parent = nullptr);
    ~QtCamera() override;

    bool isAvailable() const override { return true; }
    Permission permission() const override { return Permission::Granted; }
    void requestPermission() override;
    void start(QSize size, int fps) override;
    void stop() override;
    bool isActive() const override { return m_active; }

    static bool hasDevice();

private:
    void startDevice(QSize size, int fps);
    void startStandIn();
    void failed();

    FilePicker &m_picker;
    QMediaCaptureSession m_session;
    QVideoSink m_sink;
    QPointer<QCamera> m_camera;
    QPointer<PickRequest> m_pick;
    bool m_active = false;
};

} // namespace engine::media
