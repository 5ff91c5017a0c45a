#include "tool/MusicBox.h"

#include "engine/device/Storage.h"
#include "engine/media/SoundSystem.h"
#include "engine/services/Services.h"

#include <QCoreApplication>

#include <algorithm>

using engine::media::Channel;
using engine::media::Sound;
using engine::media::SoundGroup;
using engine::services::Services;

namespace {

QPointer<MusicBox> &instance()
{
    static QPointer<MusicBox> box;
    return box;
}

} // namespace

MusicBox *MusicBox::getInstance()
{
    QPointer<MusicBox> &box = instance();
    if (!box)
        box = new MusicBox;
    return box;
}

void MusicBox::reset()
{
    delete instance().data();
}

// With the application object, so that its sounds go before the services they were loaded with.
MusicBox::MusicBox() : QObject(QCoreApplication::instance()) {}

MusicBox::~MusicBox() = default;

Sound *MusicBox::load(const QString &file)
{
    return Services::sound().load(Services::storage().installPath(file), this);
}

void MusicBox::initMusicBox()
{
    // A second call starts nothing twice.
    if (m_right || m_wrong || m_bg || m_btn)
        return;
    m_right = load(RIGHT_SOUND);
    m_wrong = load(WRONG_SOUND);
    m_bg = load(BG_MUSIC);
    m_btn = load(BTN_SOUND);
    connect(m_bg, &Sound::loaded, this, &MusicBox::onBgLoaded);
}

void MusicBox::onBgLoaded()
{
    engine::media::SoundSystem &sound = Services::sound();
    // Without an output every play ends at once: the music would restart without end.
    if (!sound.isAvailable())
        return;
    m_bgChannel = sound.play(m_bg, 0, engine::media::kLoopForever, m_bgVolume, SoundGroup::Music);
    if (!m_bgChannel)
        return;
    m_started = true;
    m_stopped = false;
    // The channel ends only when the output goes away: the music is then gone for the run.
    connect(m_bgChannel, &Channel::completed, this, [this] {
        m_started = false;
        m_stopped = true;
    });
}

void MusicBox::stopBgMusic()
{
    if (!isBgPlaying() || !m_bgChannel)
        return;
    m_bgChannel->pause(); // keeps its position
    m_stopped = true;
}

void MusicBox::playBgMusic()
{
    if (!m_started || !m_stopped || !m_bgChannel)
        return;
    m_bgChannel->setVolume(m_bgVolume);
    m_bgChannel->resume();
    m_stopped = false;
}

void MusicBox::playOnce(Sound *sound, double volume)
{
    // A sound asked for before it has loaded is not played later.
    if (sound && sound->isReady())
        Services::sound().play(sound, 0, 1, volume, SoundGroup::Effects);
}

void MusicBox::playRightSound()
{
    playOnce(m_right, 1.0);
}

void MusicBox::playWrongSound()
{
    playOnce(m_wrong, 1.0);
}

void MusicBox::playBtnSound()
{
    playOnce(m_btn, m_volume);
}

void MusicBox::setBgVolume(double volume)
{
    if (!m_bgChannel)
        return;
    m_bgVolume = volume;
    // A paused channel takes it on when it resumes.
    m_bgChannel->setVolume(volume);
}

void MusicBox::setVolume(double volume)
{
    m_volume = std::min(volume, MAX_VOLUME);
}
