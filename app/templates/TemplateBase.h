#pragma once

#include "engine/movie/ClassRegistry.h"
#include "engine/movie/Timeline.h"

#include <QJsonObject>
#include <QPointer>

#include <functional>

class LessonMovieLoad;
class PictureLoad;
class SoundLoad;
class TextLoad;

namespace engine::display {
class Sprite;
}

// The root of a lesson template: a timeline movie of the app's swf/temp/ whose layout children
// exist when the class is constructed. The media classroom calls initFlash() once with the
// lesson's data and disMe() before it unloads the template; this base makes sure that each runs
// at most once, and that every lesson file the template asked for dies with it: disMe(), the
// unload and the destruction all abandon the loads, so nothing asked for acts later. After disMe
// no delayed step or tween of the template or its parts runs any more.
class TemplateBase : public engine::movie::Timeline, public engine::movie::TemplateRoot
{
    Q_OBJECT
public:
    explicit TemplateBase(QObject *parent = nullptr);
    ~TemplateBase() override;

    void initFlash(const QString &data) final;
    bool hasDisMe() const override { return true; }
    void disMe() final;
    bool isInitialised() const { return m_initialised; }
    bool isReleased() const { return m_released; }

    void shutDown() override;
    void dispose() override;

    // The lesson data as a JSON object (an empty one when it is not one).
    static QJsonObject parseData(const QString &data);

protected:
    virtual void onInitFlash(const QString &data) = 0;
    virtual void onDisMe() {}

    // Loads owned by the template (see LessonLoad). Each call makes a new one.
    PictureLoad *newPictureLoad();
    TextLoad *newTextLoad();
    SoundLoad *newSoundLoad();
    LessonMovieLoad *newMovieLoad();
    // Abandons every load and drops what they hold.
    void cancelLoads();

    // The top of the display list the template is shown on (the overlay's root), or the
    // template's own topmost parent while it is not on a stage.
    engine::display::Sprite *stageRoot() const;
    engine::anim::Juggler *juggler() const;

private:
    QPointer<QObject> m_loads;
    bool m_initialised = false;
    bool m_released = false;
};

// Runs a function on every display frame while it is on; off when it or its owner goes.
class FrameHandler : public QObject
{
    Q_OBJECT
public:
    FrameHandler(QObject *owner, engine::anim::Juggler *juggler, std::function<void()> step);
    void start();
    void stop();
    bool isOn() const { return m_on; }

private:
    QPointer<engine::anim::Juggler> m_juggler;
    std::function<void()> m_step;
    bool m_on = false;
};
