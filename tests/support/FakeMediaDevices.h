#pragma once

#include "engine/media/Camera.h"
#include "engine/media/FilePicker.h"
#include "engine/media/Microphone.h"
#include "engine/media/PhotoLibrary.h"

#include <QList>
#include <QPointer>

#include <memory>

namespace engine::media {
class MediaDevices;
}

namespace qxtest {

// A microphone that records what the test gives it: start() takes the samples set with
// setSamples(), stop() hands them over. The permission answer is the test's.
class FakeMicrophone : public engine::media::Microphone
{
    Q_OBJECT
public:
    using Microphone::Microphone;

    bool isAvailable() const override { return available; }
    engine::media::Permission permission() const override { return m_permission; }
    void requestPermission() override;
    bool start() override;
    std::vector<float> stop() override;
    void cancel() override;
    bool isRecording() const override { return m_recording; }

    void setPermission(engine::media::Permission p) { m_permission = p; }
    void setSamples(std::vector<float> samples) { m_samples = std::move(samples); }

    bool available = true;
    // What requestPermission() answers (on the next turn of the event loop).
    engine::media::Permission answer = engine::media::Permission::Granted;
    int permissionRequests = 0;
    int starts = 0;
    int stops = 0;
    int cancels = 0;

private:
    engine::media::Permission m_permission = engine::media::Permission::Granted;
    std::vector<float> m_samples;
    bool m_recording = false;
};

// A camera whose pictures the test sends (showFrame) or, with `frameOnStart` set, that shows that
// picture as soon as it starts.
class FakeCamera : public engine::media::Camera
{
    Q_OBJECT
public:
    using Camera::Camera;

    bool isAvailable() const override { return available; }
    engine::media::Permission permission() const override { return m_permission; }
    void requestPermission() override;
    void start(QSize size, int fps) override;
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

    void setPermission(engine::media::Permission p) { m_permission = p; }
    void showFrame(const QImage &picture);
    // As the stand-in does when the user gives it no picture.
    void giveUp();

    bool available = true;
    engine::media::Permission answer = engine::media::Permission::Granted;
    QImage frameOnStart;
    int permissionRequests = 0;
    int starts = 0;
    QSize startedSize;
    int startedFps = 0;

private:
    engine::media::Permission m_permission = engine::media::Permission::Granted;
    bool m_active = false;
};

// A photo library whose picks the test completes through the requests it made.
class FakePhotoLibrary : public engine::media::PhotoLibrary
{
    Q_OBJECT
public:
    using PhotoLibrary::PhotoLibrary;

    bool isSupported() const override { return supported; }
    engine::media::Permission permission() const override { return m_permission; }
    void requestPermission() override;
    engine::media::PickRequest *browse(qint64 maxBytes) override;
    // Throws from browse(), as a library that fails to start does.
    bool browseThrows = false;

    void setPermission(engine::media::Permission p) { m_permission = p; }
    // The latest request still waiting, or null.
    engine::media::PickRequest *pending() const;

    bool supported = true;
    engine::media::Permission answer = engine::media::Permission::Granted;
    int permissionRequests = 0;
    QList<QPointer<engine::media::PickRequest>> requests;

private:
    engine::media::Permission m_permission = engine::media::Permission::Granted;
};

// A file picker whose picks the test completes through the requests it made.
class FakeFilePicker : public engine::media::FilePicker
{
    Q_OBJECT
public:
    using FilePicker::FilePicker;

    engine::media::PickRequest *pick(const QString &description, const QStringList &patterns,
                                     qint64 maxBytes) override;
    engine::media::PickRequest *pending() const;

    struct Asked
    {
        QString description;
        QStringList patterns;
        qint64 maxBytes = 0;
    };
    QList<Asked> asked;
    QList<QPointer<engine::media::PickRequest>> requests;
};

// The four fakes as the media-devices service.
std::unique_ptr<engine::media::MediaDevices> makeFakeMediaDevices();

FakeMicrophone &fakeMicrophone();
FakeCamera &fakeCamera();
FakePhotoLibrary &fakePhotoLibrary();
FakeFilePicker &fakeFilePicker();

} // namespace qxtest
