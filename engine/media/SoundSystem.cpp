/*
 * Settles each sound once, as ready or failed, and holds the volumes of both groups, announcing a
 * change by signal.
 */
#include "engine/media/SoundSystem.h"

#include <algorithm>

namespace engine::media {

void Sound::markReady(qint64 lengthMs)
{
    if (m_state != State::Loading)
        return;
    // State and length are set before the signal, so a listener of loaded() can read both.
    m_state = State::Ready;
    m_length = lengthMs;
    emit loaded();
}

void Sound::markFailed()
{
    if (m_state != State::Loading)
        return;
    m_state = State::Failed;
    emit failed();
}

double SoundSystem::groupVolume(SoundGroup group) const
{
    return group == SoundGroup::Music ? m_musicVolume : m_effectsVolume;
}

void SoundSystem::setGroupVolume(SoundGroup group, double volume)
{
    volume = std::clamp(volume, 0.0, 1.0);
    (group == SoundGroup::Music ? m_musicVolume : m_effectsVolume) = volume;
    emit groupVolumeChanged(group);
}

} // namespace engine::media
