/*
 * Delivers live pictures from the default camera, or a single picture from a file the user picks
 * when no camera is present. start() chooses the source; device frames arrive through the video
 * sink, the picked file through a PickRequest. Errors and cancelled picks meet in failed(), which
 * stops everything and emits unavailable().
 */
#include "engine/media/QtCamera.h"

#include "engine/media/FilePicker.h"
#include "engine/media/PictureLoader.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaDevices>
#include <QTimer>
#include <QVideoFrame>

namespace engine::media {

namespace {

// The camera's mode for the wanted size and rate: both if it has them, else the size, else none.
std::optional<QCameraFormat> formatFor(const QCameraDevice &device, QSize size, int fps)
{
    std::optional<QCameraFormat> sized;
    for (const QCameraFormat &f : device.videoFormats()) {
        if (f.resolution() != size)
            continue;
        // For 640x480 at 15 fps, a 640x480 mode fixed at 30 is only remembered, and a later one
        // covering 5 to 30 is returned.
        if (f.minFrameRate() <= fps && fps <= f.maxFrameRate())
            return f;
        if (!sized)
            sized = f;
    }
    return sized;
}

} // namespace

QtCamera::QtCamera(FilePicker &standInPicker, QObject *parent) : Camera(parent), m_picker(standInPicker)
{
    m_session.setVideoSink(&m_sink);
    connect(&m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &f) {
        if (!m_active || !f.isValid())
            return;
        const QImage picture = f.toImage();
        if (!picture.isNull())
            emit frame(picture);
    });
}

QtCamera::~QtCamera()
{
    stop();
    // The sink is declared after the session and so destroyed before it; detaching it first leaves
    // the session no pointer to it.
    m_session.setVideoSink(nullptr);
}

bool QtCamera::hasDevice()
{
    return !QMediaDevices::videoInputs().isEmpty();
}

void QtCamera::requestPermission()
{
    QTimer::singleShot(0, this, [this] { emit permissionChanged(permission()); });
}

void QtCamera::start(QSize size, int fps)
{
    // Ends an earlier picture or pick, so two sources never feed frame() together.
    stop();
    m_active = true;
    if (hasDevice())
        startDevice(size, fps);
    else
        startStandIn();
}

void QtCamera::startDevice(QSize size, int fps)
{
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    m_camera = new QCamera(device, this);
    if (const auto format = formatFor(device, size, fps))
        m_camera->setCameraFormat(*format);
    // Connected before the camera starts, so an error while starting is heard too.
    connect(m_camera, &QCamera::errorOccurred, this, [this](QCamera::Error e) {
        if (e != QCamera::NoError)
            failed();
    });
    m_session.setCamera(m_camera);
    m_camera->start();
}

void QtCamera::startStandIn()
{
    const QStringList patterns = {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png")};
    // The pick uses the same byte limit as the decoding below, so a file that passes here is not
    // refused there for its length.
    m_pick = m_picker.pick(QStringLiteral("拍照用的图片"), patterns, PictureLoader::Limits().maxBytes);
    connect(m_pick, &PickRequest::picked, this, [this](const QByteArray &bytes) {
        const QImage picture = PictureLoader::decode(bytes, PictureLoader::Limits());
        if (picture.isNull() || !m_active)
            failed();
        else
            emit frame(picture);
    });
    connect(m_pick, &PickRequest::failed, this, &QtCamera::failed);
    connect(m_pick, &PickRequest::cancelled, this, &QtCamera::failed);
    connect(m_pick, &PickRequest::error, this, &QtCamera::failed);
}

void QtCamera::failed()
{
    // Read before stop() clears it: unavailable() is emitted only if a picture was still wanted,
    // and not twice for one start.
    const bool wasActive = m_active;
    stop();
    if (wasActive)
        emit unavailable();
}

void QtCamera::stop()
{
    m_active = false;
    // The request belongs to the picker and is not deleted here; disconnecting makes sure its late
    // outcome cannot reach a newer start().
    if (m_pick)
        disconnect(m_pick, nullptr, this, nullptr);
    m_pick.clear();
    if (m_camera) {
        // The session lets go of the camera before it is deleted.
        m_session.setCamera(nullptr);
        m_camera->stop();
        delete m_camera.data();
    }
    m_camera.clear();
}

} // namespace engine::media
