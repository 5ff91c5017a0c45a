/*
 * Records from the default audio input and returns the samples as mono floats at 44100 a second.
 * start() settles on a format the device supports, take() gathers raw bytes in that format as they
 * arrive, and stop() converts them in one go through toMono44k(). end() is the common cleanup; it
 * also clears the bytes, so they must be copied out before it runs.
 */
#include "engine/media/QtMicrophone.h"

#include <QAudioDevice>
#include <QAudioSource>
#include <QMediaDevices>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace engine::media {

QtMicrophone::QtMicrophone(QObject *parent) : Microphone(parent) {}

QtMicrophone::~QtMicrophone()
{
    end();
}

bool QtMicrophone::isAvailable() const
{
    return !QMediaDevices::defaultAudioInput().isNull();
}

Permission QtMicrophone::permission() const
{
    // Without an input device there is nothing to grant, so the answer stays open.
    return isAvailable() ? Permission::Granted : Permission::Undetermined;
}

void QtMicrophone::requestPermission()
{
    QTimer::singleShot(0, this, [this] { emit permissionChanged(permission()); });
}

bool QtMicrophone::start()
{
    end();
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull())
        return false;
    QAudioFormat wanted;
    wanted.setSampleRate(kSampleRate);
    wanted.setChannelCount(1);
    wanted.setSampleFormat(QAudioFormat::Float);
    // Float needs no scaling and Int16 is the next choice. The device's preferred format comes
    // last, and may bring another rate or more channels, which toMono44k() evens out.
    if (!device.isFormatSupported(wanted)) {
        wanted.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(wanted))
            wanted = device.preferredFormat();
    }
    if (!wanted.isValid())
        return false;
    m_format = wanted;
    // The duration is in microseconds. Twelve seconds of mono Float at 44100 make 44100 * 4 * 12 =
    // 2116800 bytes.
    m_maxBytes = qint64(m_format.bytesForDuration(qint64(kMaxSeconds) * 1000 * 1000));
    m_bytes.clear();
    m_source = new QAudioSource(device, m_format, this);
    // Full gain: the recording is what the microphone hears.
    m_source->setVolume(1.0);
    m_input = m_source->start();
    if (!m_input || m_source->error() != QAudio::NoError) {
        end();
        return false;
    }
    connect(m_input, &QIODevice::readyRead, this, &QtMicrophone::take);
    return true;
}

void QtMicrophone::take()
{
    if (!m_input)
        return;
    const QByteArray chunk = m_input->readAll();
    // The input is read even when no room is left, so the device keeps being drained while the
    // extra samples are dropped.
    const qint64 room = m_maxBytes - m_bytes.size();
    if (room > 0)
        m_bytes.append(chunk.left(room));
}

std::vector<float> QtMicrophone::stop()
{
    if (!m_source)
        return {};
    // Fetches what has arrived since the last readyRead, or the end of the recording would be
    // lost.
    take();
    const QByteArray bytes = m_bytes;
    const QAudioFormat format = m_format;
    end();
    return toMono44k(bytes, format);
}

void QtMicrophone::cancel()
{
    end();
}

void QtMicrophone::end()
{
    if (m_source) {
        if (m_input)
            disconnect(m_input, nullptr, this, nullptr);
        m_source->stop();
        delete m_source.data();
    }
    m_source.clear();
    m_input.clear();
    m_bytes.clear();
}

std::vector<float> QtMicrophone::toMono44k(const QByteArray &bytes, const QAudioFormat &format)
{
    const int channels = format.channelCount();
    const int bytesPerSample = format.bytesPerSample();
    if (channels <= 0 || bytesPerSample <= 0 || format.sampleRate() <= 0)
        return {};
    // An incomplete frame at the end is dropped: 10 bytes of stereo Int16 give 2 frames.
    const qsizetype frames = bytes.size() / (qsizetype(channels) * bytesPerSample);
    std::vector<float> first(static_cast<size_t>(frames));
    const char *p = bytes.constData();
    // The pointer moves on by a whole frame while only its first sample is read, so the other
    // channels are ignored.
    for (qsizetype i = 0; i < frames; ++i, p += qsizetype(channels) * bytesPerSample) {
        float v = 0;
        switch (format.sampleFormat()) {
        case QAudioFormat::UInt8:
            // Unsigned samples rest at 128: 0 becomes -1, 128 becomes 0.
            v = (quint8(*p) - 128) / 128.0f;
            break;
        case QAudioFormat::Int16:
            v = qFromLittleEndian<qint16>(p) / 32768.0f;
            break;
        case QAudioFormat::Int32:
            v = float(qFromLittleEndian<qint32>(p) / 2147483648.0);
            break;
        case QAudioFormat::Float:
            v = qFromLittleEndian<float>(p);
            break;
        default:
            break;
        }
        // Float input may hold NaN or infinity, which become silence; the rest is kept within
        // -1..1.
        first[size_t(i)] = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
    }
    if (format.sampleRate() == kSampleRate)
        return first;
    // Another rate: linear steps to 44100.
    const double step = double(format.sampleRate()) / kSampleRate;
    // At 22050 the step is 0.5, so 100 samples become 200. With no samples this is 0 and the loop,
    // which needs a last sample, does not run.
    const auto out = size_t(double(first.size()) / step);
    std::vector<float> resampled(out);
    for (size_t i = 0; i < out; ++i) {
        const double at = double(i) * step;
        const auto k = size_t(at);
        const double f = at - double(k);
        // Output 3 at step 0.5 lies at 1.5, halfway between samples 1 and 2. Output 199 lies at
        // 99.5, where the missing sample 100 is replaced by 99.
        const float a = first[std::min(k, first.size() - 1)];
        const float b = first[std::min(k + 1, first.size() - 1)];
        resampled[i] = float(a + (b - a) * f);
    }
    return resampled;
}

} // namespace engine::media
