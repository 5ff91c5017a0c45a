/*
 * Carries a lesson template from its one initialisation to its one release, and ends its loads on
 * the way out. Each load is made as a child of one holder object, so cancelLoads finds them there
 * without keeping a list. Two flags order the life: once disMe has run, initFlash does nothing.
 * FrameHandler is separate and repeats a step through a juggler.
 */
#include "templates/TemplateBase.h"

#include "templates/LessonLoads.h"

#include "engine/anim/Juggler.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/movie/MovieRuntime.h"

#include <QJsonDocument>

TemplateBase::TemplateBase(QObject *parent) : Timeline(parent), m_loads(new QObject(this)) {}

TemplateBase::~TemplateBase()
{
    cancelLoads();
}

void TemplateBase::initFlash(const QString &data)
{
    if (m_initialised || m_released)
        return;
    // Set before the hook runs, so a nested call from inside onInitFlash returns at once.
    m_initialised = true;
    onInitFlash(data);
}

void TemplateBase::disMe()
{
    if (m_released)
        return;
    m_released = true;
    cancelLoads();
    // The hook runs with the loads already cancelled and before cancelTree, so delayed steps it
    // starts on the template's juggler end as well.
    onDisMe();
    // whatever a template left running for itself or its parts (a delayed step, a tween) ends here
    if (engine::anim::Juggler *j = juggler())
        j->cancelTree(this);
}

void TemplateBase::shutDown()
{
    cancelLoads();
    Timeline::shutDown();
}

void TemplateBase::dispose()
{
    cancelLoads();
    Timeline::dispose();
}

QJsonObject TemplateBase::parseData(const QString &data)
{
    // Text that is no valid JSON, or whose top level is an array, gives an empty object here.
    return QJsonDocument::fromJson(data.toUtf8()).object();
}

void TemplateBase::cancelLoads()
{
    if (!m_loads)
        return;
    for (LessonLoad *load : m_loads->findChildren<LessonLoad *>(Qt::FindDirectChildrenOnly))
        load->cancel();
}

PictureLoad *TemplateBase::newPictureLoad()
{
    return new PictureLoad(m_loads);
}

TextLoad *TemplateBase::newTextLoad()
{
    return new TextLoad(m_loads);
}

SoundLoad *TemplateBase::newSoundLoad()
{
    return new SoundLoad(m_loads);
}

LessonMovieLoad *TemplateBase::newMovieLoad()
{
    // the lesson runs on what the template runs on
    const engine::movie::MovieContext context =
        runtime() ? runtime()->context() : engine::movie::MovieContext{engine::anim::Juggler::main(), {}, {}};
    return new LessonMovieLoad(m_loads, context);
}

engine::display::Sprite *TemplateBase::stageRoot() const
{
    if (engine::display::Stage *stage = this->stage())
        return stage->root(stage->layerOf(this));
    DisplayObject *top = root();
    return qobject_cast<engine::display::Sprite *>(top);
}

engine::anim::Juggler *TemplateBase::juggler() const
{
    if (runtime() && runtime()->juggler())
        return runtime()->juggler();
    return engine::anim::Juggler::main();
}

FrameHandler::FrameHandler(QObject *owner, engine::anim::Juggler *juggler, std::function<void()> step)
    : QObject(owner), m_juggler(juggler), m_step(std::move(step))
{}

void FrameHandler::start()
{
    if (m_on || !m_juggler)
        return;
    m_on = true;
    // Registered under this handler as owner, which is the key stop() cancels by; m_on keeps a
    // second start() from registering the step twice.
    m_juggler->onFrame(this, [this](double) { m_step(); });
}

void FrameHandler::stop()
{
    if (!m_on)
        return;
    m_on = false;
    if (m_juggler)
        m_juggler->cancelAll(this);
}
