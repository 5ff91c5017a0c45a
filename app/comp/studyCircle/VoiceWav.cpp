/*
 * Turns microphone floats into the bytes of a voice message and checks and repacks such bytes for
 * a player. fromSamples() writes header() and then the converted samples; forPlayback() takes the
 * samples out through samplesOf() and gives them a new header. Reading relies on the fixed offsets
 * that header() writes, so a WAV with another chunk before "data" is refused.
 */
#include "comp/studyCircle/VoiceWav.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace {

void put16(char *at, quint16 v)
{
    qToLittleEndian(v, at);
}

void put32(char *at, quint32 v)
{
    qToLittleEndian(v, at);
}

} // namespace

QByteArray VoiceWav::header(quint32 dataBytes)
{
    QByteArray h(kHeaderSize, '\0');
    char *p = h.data();
    std::copy_n("RIFF", 4, p);
    // For 4 sample bytes this writes 48.
    put32(p + 4, dataBytes + kHeaderSize);
    std::copy_n("WAVE", 4, p + 8);
    std::copy_n("fmt ", 4, p + 12);
    put32(p + 16, 16);
    put16(p + 20, 1); // PCM
    put16(p + 22, 1); // one channel
    put32(p + 24, kSampleRate);
    // Bytes per second: 44100 samples of 2 bytes, 88200.
    put32(p + 28, kSampleRate * 2);
    put16(p + 32, 2);
    put16(p + 34, 16);
    std::copy_n("data", 4, p + 36);
    put32(p + 40, dataBytes);
    return h;
}

qint16 VoiceWav::sampleOf(float value)
{
    // A microphone stays within -1..1; clamping keeps a louder value from wrapping round.
    const float v = std::clamp(value, -1.0f, 1.0f);
    // 0.5 gives 16383.5 and so 16383; -1 gives -32767, so -32768 does not occur.
    return static_cast<qint16>(std::trunc(v * 32767.0f));
}

QByteArray VoiceWav::fromSamples(std::span<const float> samples)
{
    const auto dataBytes = quint32(samples.size() * 2);
    QByteArray wav = header(dataBytes);
    // The added bytes are uninitialised until the loop writes them, two per sample.
    wav.resize(kHeaderSize + qsizetype(dataBytes));
    char *p = wav.data() + kHeaderSize;
    for (float s : samples) {
        qToLittleEndian(sampleOf(s), p);
        p += 2;
    }
    return wav;
}

std::optional<QByteArray> VoiceWav::samplesOf(const QByteArray &wav)
{
    // Must precede the reads below, which reach up to offset 43.
    if (wav.size() < kHeaderSize)
        return std::nullopt;
    const char *p = wav.constData();
    const auto is = [p](int at, const char *tag) { return std::equal(tag, tag + 4, p + at); };
    if (!is(0, "RIFF") || !is(8, "WAVE") || !is(12, "fmt ") || !is(36, "data"))
        return std::nullopt;
    if (qFromLittleEndian<quint16>(p + 20) != 1 || qFromLittleEndian<quint16>(p + 22) != 1 ||
        qFromLittleEndian<quint16>(p + 34) != 16)
        return std::nullopt;
    // With 7 bytes present and 10 declared, the smaller is 7, and clearing its lowest bit leaves
    // 6.
    const qsizetype present = wav.size() - kHeaderSize;
    const qsizetype declared = qsizetype(qFromLittleEndian<quint32>(p + 40));
    // Whole 16-bit samples only.
    const qsizetype take = std::min(present, declared) & ~qsizetype(1);
    return wav.mid(kHeaderSize, take);
}

std::optional<QByteArray> VoiceWav::forPlayback(const QByteArray &wav)
{
    const auto samples = samplesOf(wav);
    if (!samples || samples->isEmpty())
        return std::nullopt;
    QByteArray file = header(quint32(samples->size()));
    // Replaces the + 44 length that header() has just written at offset 4.
    qToLittleEndian(quint32(samples->size() + 36), file.data() + 4);
    return file + *samples;
}
