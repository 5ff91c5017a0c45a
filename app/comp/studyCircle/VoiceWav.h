#pragma once

#include <QByteArray>

#include <optional>
#include <span>

// The WAV file of a voice message: 44100 Hz, one channel, 16-bit PCM behind a 44-byte header.
// The length at offset 4 is the sample bytes + 44 (not + 36), as every peer writes it; readers
// go by the data length at offset 40.
struct VoiceWav
{
    static constexpr int kSampleRate = 44100;
    static constexpr int kHeaderSize = 44;

    // The header for `dataBytes` bytes of samples.
    static QByteArray header(quint32 dataBytes);
    // A whole file from microphone values in -1..1 (each times 32767, its fraction dropped).
    static QByteArray fromSamples(std::span<const float> samples);
    static qint16 sampleOf(float value);

    // The sample bytes of a file in this layout (the data length clamped to the bytes present), or
    // nothing when the bytes are not such a file.
    static std::optional<QByteArray> samplesOf(const QByteArray &wav);
    // The recording as a player reads it: the samples that the data length at offset 40 names, behind
    // a header whose RIFF length is the standard one (+ 36).
    static std::optional<QByteArray> forPlayback(const QByteArray &wav);
};
