/*
 * Builds the capture services and owns them for the app, wiring the camera to the same file picker
 * that callers get.
 */
#include "engine/media/MediaDevices.h"

#include "engine/media/FileDialogs.h"
#include "engine/media/QtCamera.h"
#include "engine/media/QtMicrophone.h"

namespace engine::media {

MediaDevices::MediaDevices(std::unique_ptr<Microphone> microphone, std::unique_ptr<Camera> camera,
                           std::unique_ptr<PhotoLibrary> photoLibrary, std::unique_ptr<FilePicker> filePicker)
    : m_filePicker(std::move(filePicker)), m_microphone(std::move(microphone)), m_camera(std::move(camera)),
      m_photoLibrary(std::move(photoLibrary))
{}

MediaDevices::~MediaDevices() = default;

std::unique_ptr<MediaDevices> MediaDevices::createQt()
{
    auto picker = std::make_unique<QtFilePicker>();
    // The camera keeps a reference to the picker object. Moving the unique_ptr below hands over
    // ownership but leaves the object where it is, so the reference stays valid.
    auto camera = std::make_unique<QtCamera>(*picker);
    return std::make_unique<MediaDevices>(std::make_unique<QtMicrophone>(), std::move(camera),
                                          std::make_unique<QtPhotoLibrary>(), std::move(picker));
}

} // namespace engine::media
