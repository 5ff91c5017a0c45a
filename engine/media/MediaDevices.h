#pragma once

#include <memory>

namespace engine::media {

class Camera;
class FilePicker;
class Microphone;
class PhotoLibrary;

// The capture devices of the app: microphone, camera, photo library and file picker, as one service.
class MediaDevices
{
public:
    MediaDevices(std::unique_ptr<Microphone> microphone, std::unique_ptr<Camera> camera,
                 std::unique_ptr<PhotoLibrary> photoLibrary, std::unique_ptr<FilePicker> filePicker);
    ~MediaDevices();
    MediaDevices(const MediaDevices &) = delete;
    MediaDevices &operator=(const MediaDevices &) = delete;

    // The Qt back ends: QAudioSource, Qt Multimedia's camera (where the device has one, else a
    // stand-in that shows a picture file the user picks), and file dialogs.
    static std::unique_ptr<MediaDevices> createQt();

    Microphone &microphone() const { return *m_microphone; }
    Camera &camera() const { return *m_camera; }
    PhotoLibrary &photoLibrary() const { return *m_photoLibrary; }
    FilePicker &filePicker() const { return *m_filePicker; }

private:
    // The file picker goes last: the camera's stand-in uses it.
    std::unique_ptr<FilePicker> m_filePicker;
    std::unique_ptr<Microphone> m_microphone;
    std::unique_ptr<Camera> m_camera;
    std::unique_ptr<PhotoLibrary> m_photoLibrary;
};

} // namespace engine::media
