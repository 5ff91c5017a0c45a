#pragma once

#include "engine/media/Microphone.h"

#include <QAudioFormat>
#include <QAudioSource>
#include <QByteArray>
#include <QIODevice>
#include <QPointer>

namespace engine::media {

// The microphone on Qt Multimedia (QAudioSource on the system's default input). Desktop systems do
// not ask the user, so the permission is granted wherever an input device exists.
class QtMicrophone : public Microphone
{
    Q_OBJECT
public:
    explicit QtMicrophone(QObject *parent = nullptr);
    ~QtMicrophone() override;

    bool isAvailable() const override;
    Permission permission() const override;
    void requestPermission() override;
    bool start() override;
    std::vector<float> stop() override;
    void cancel() override;
    bool isRecording() const override { return m_source != nullptr; }

    // Samples of one channel at 44100 a second, from bytes in `format` (any rate, channel count and
    // sample type that Qt records in).
    static std::vector<float> toMono44k(const QByteArray &bytes, const QAudioFormat &format);

private:
    void take();
    void end();

    QPointer<QAudioSource> m_source;
    QPointer<QIODevice> m_input;
    QAudioFormat m_format;
    QByteArray m_bytes;
    qint64 m_maxBytes = 0;
};

} // namespace engine::media
