/*
 * Runs MusicBox under Qt Test, with cleanup() resetting the singleton and services after each
 * test.
 */
#pragma once

#include <QObject>
#include <QTemporaryDir>

#include <memory>

// The app's sounds on a fake sound system.
class TestMusicBox : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void oneInstance();
    void musicStartsWhenLoadedAndLoops();
    void pauseAndResume_data();
    void pauseAndResume();
    void resumeGoesOnWhereItStopped();
    void noOutputMeansNoMusic();
    void volumeIsClamped_data();
    void volumeIsClamped();
    void bgVolume();
    void shortSounds();
    void soundsAskedForBeforeTheyLoadAreNotPlayedLater();

private:
    // init() puts a new folder here and gives its path to the fakes.
    std::unique_ptr<QTemporaryDir> m_dir;
};
