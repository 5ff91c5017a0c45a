/*
 * Builds the shown stage for the topic tests and takes it down in reverse order, clearing Global
 * at both ends so no test inherits another's data. The window is activated first because typing
 * needs the focus; a failure there only warns.
 */
#include "TopicFixture.h"

#include "Global.h"
#include "display/topic/Component.h"
#include "display/topic/ComponentFactory.h"

#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"

#include <QCoreApplication>
#include <QGraphicsView>
#include <QTest>

TopicFixture::TopicFixture()
{
    Global::reset();
    stage = std::make_unique<qxtest::StageFixture>(QSize(1200, 800));
    ui = std::make_unique<qxtest::UiPack>();
    pupil = std::make_unique<qxtest::Pupil>(*stage);
    QGraphicsView *view = stage->stage()->view();
    view->show();
    view->activateWindow();
    if (!QTest::qWaitForWindowActive(view))
        qWarning("the view did not become active");
}

TopicFixture::~TopicFixture()
{
    // The pupil was made from the stage, so it goes first.
    pupil.reset();
    ui.reset();
    stage.reset();
    Global::reset();
}

topic::Component *TopicFixture::show(const QString &questionType, const QString &key, const QString &count)
{
    component = topic::ComponentFactory::create(questionType, count);
    // An unknown type leaves the component member null too.
    if (!component)
        return nullptr;
    component->setPosition(40, 40);
    stage->gpu()->addChild(component);
    component->setKey(key);
    return component;
}
