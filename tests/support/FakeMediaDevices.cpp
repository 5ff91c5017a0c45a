/*
 * Stands in for the microphone, camera, photo library and file picker, with the test steering them
 * through public fields and setters. Permission requests are counted at once, but their answers
 * arrive on a later turn of the event loop. Picks hand out a request that the test finds through
 * pending() and completes. The accessors at the end fetch the fakes from Services, so the service
 * there must be one built by makeFakeMediaDevices().
 */
#include "FakeMediaDevices.h"

#include "engine/media/MediaDevices.h"
#include "engine/services/Services.h"

#include <QTimer>

#include <stdexcept>

using engine::media::Permission;
using engine::media::PickRequest;
using engine::services::Services;

namespace qxtest {

void FakeMicrophone::requestPermission()
{
    ++permissionRequests;
    // The answer is read when the timer fires, so a test can still change it after the request. If
    // the microphone is destroyed first, nothing is emitted.
    QTimer::singleShot(0, this, [this] {
        m_permission = answer;
        emit permissionChanged(m_permission);
    });
}

bool FakeMicrophone::start()
{
    if (!available || m_permission != Permission::Granted)
        return false;
    ++starts;
    m_recording = true;
    return true;
}

std::vector<float> FakeMicrophone::stop()
{
    if (!m_recording)
        return {};
    ++stops;
    m_recording = false;
    // The samples are copied, not used up, so the next recording returns them again unless
    // setSamples() replaces them.
    return m_samples;
}

void FakeMicrophone::cancel()
{
    if (m_recording)
        ++cancels;
    m_recording = false;
}

void FakeCamera::requestPermission()
{
    ++permissionRequests;
    QTimer::singleShot(0, this, [this] {
        m_permission = answer;
        emit permissionChanged(m_permission);
    });
}

void FakeCamera::start(QSize size, int fps)
{
    ++starts;
    startedSize = size;
    startedFps = fps;
    // Set before the frame goes out, so a directly connected slot that asks isActive() during
    // start() gets true.
    m_active = true;
    if (!frameOnStart.isNull())
        emit frame(frameOnStart);
}

void FakeCamera::showFrame(const QImage &picture)
{
    if (m_active)
        emit frame(picture);
}

void FakeCamera::giveUp()
{
    if (!m_active)
        return;
    m_active = false;
    emit unavailable();
}

void FakePhotoLibrary::requestPermission()
{
    ++permissionRequests;
    QTimer::singleShot(0, this, [this] {
        m_permission = answer;
        emit permissionChanged(m_permission);
    });
}

PickRequest *FakePhotoLibrary::browse(qint64)
{
    // Thrown before a request is created, so the list of requests stays as it was.
    if (browseThrows)
        throw std::runtime_error("the photo library cannot be opened");
    auto *request = new PickRequest(this);
    requests.append(request);
    return request;
}

PickRequest *FakePhotoLibrary::pending() const
{
    // Goes from the newest back, skipping deleted and finished requests: with the third done and
    // the second deleted, the first is returned.
    for (auto it = requests.crbegin(); it != requests.crend(); ++it)
        if (*it && !(*it)->isDone())
            return *it;
    return nullptr;
}

PickRequest *FakeFilePicker::pick(const QString &description, const QStringList &patterns, qint64 maxBytes)
{
    asked.append({description, patterns, maxBytes});
    auto *request = new PickRequest(this);
    requests.append(request);
    return request;
}

PickRequest *FakeFilePicker::pending() const
{
    for (auto it = requests.crbegin(); it != requests.crend(); ++it)
        if (*it && !(*it)->isDone())
            return *it;
    return nullptr;
}

std::unique_ptr<engine::media::MediaDevices> makeFakeMediaDevices()
{
    return std::make_unique<engine::media::MediaDevices>(
        std::make_unique<FakeMicrophone>(), std::make_unique<FakeCamera>(),
        std::make_unique<FakePhotoLibrary>(), std::make_unique<FakeFilePicker>());
}

FakeMicrophone &fakeMicrophone()
{
    // A reference cast throws std::bad_cast if the service holds another kind of microphone.
    return dynamic_cast<FakeMicrophone &>(Services::mediaDevices().microphone());
}

FakeCamera &fakeCamera()
{
    return dynamic_cast<FakeCamera &>(Services::mediaDevices().camera());
}

FakePhotoLibrary &fakePhotoLibrary()
{
    return dynamic_cast<FakePhotoLibrary &>(Services::mediaDevices().photoLibrary());
}

FakeFilePicker &fakeFilePicker()
{
    return dynamic_cast<FakeFilePicker &>(Services::mediaDevices().filePicker());
}

} // namespace qxtest
