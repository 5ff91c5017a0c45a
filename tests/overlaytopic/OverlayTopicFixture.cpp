/*
 * Sets up and tears down the world a question component needs: faked services, a 960 by 480 stage
 * published through Global, and components built by kind name. An unknown kind yields null, so
 * callers check the result.
 */
#include "OverlayTopicFixture.h"

#include "Global.h"
#include "overlay/OverlayLibrary.h"
#include "overlay/topic/Components.h"

#include "support/Fakes.h"

#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/services/Services.h"

#include <QCoreApplication>
#include <QEvent>

using namespace overlay::topic;

OverlayTopicFixture::OverlayTopicFixture()
{
    Global::reset();
    qxtest::installFakes(dir.path());
    stage = std::make_unique<qxtest::StageFixture>(QSize(960, 480));
    Global::stage = stage->stage();
}

OverlayTopicFixture::~OverlayTopicFixture()
{
    // The stage goes first and its posted deletions run at once, so objects that die late still
    // find the overlay library, Global and the services in place.
    stage.reset();
    flushDeletions();
    OverlayLibrary::reset();
    Global::reset();
    engine::services::Services::tearDown();
}

Component *OverlayTopicFixture::show(const QString &kind, const QString &type, const QString &key,
                                     const QString &answer)
{
    Component *c = nullptr;
    if (kind == QLatin1String("choice"))
        c = new Choice;
    else if (kind == QLatin1String("fill"))
        c = new Completion;
    else if (kind == QLatin1String("tfng"))
        c = new TFNG;
    else if (kind == QLatin1String("echoice"))
        c = new EChoice;
    else if (kind == QLatin1String("ecompletion"))
        c = new ECompletion;
    else if (kind == QLatin1String("etfng"))
        c = new ETfng;
    if (!c)
        return nullptr;
    c->setPosition(20, 20);
    stage->overlay()->addChild(c);
    // The component is already on the overlay when it gets its type and then its key. The answer
    // comes last and is ignored for kinds that are not an EChoice.
    c->type = type;
    c->setKey(key);
    if (auto *e = qobject_cast<EChoice *>(c))
        e->answer = answer;
    return c;
}

void OverlayTopicFixture::flushDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
