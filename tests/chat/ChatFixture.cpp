/*
 * Gives a chat test fresh global state on fake services and undoes it afterwards, logging two bus
 * events in order of arrival for the test to query.
 */
#include "ChatFixture.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "comm/Comm.h"
#include "tool/FileHandler.h"

#include "support/Fakes.h"

#include "engine/services/Services.h"

ChatFixture::ChatFixture()
{
    Global::reset();
    Comm::reset();
    FileHandler::reset();
    qxtest::installFakes(dir.path());
    Global::setOverlayBackend(&overlay);
    engine::anim::Juggler::setMain(&juggler);
    // The handler captures this, so the fixture must stay at one address while it listens.
    for (const QString &name : {Mode::GET_FRIENDS, Mode::SHOW_MSGTIP})
        Global::addEventListener(name, &screen, [this](const ObjEvent &e) {
            events.append({e.type(), e.obj});
        });
}

ChatFixture::~ChatFixture()
{
    Comm::reset();
    // Members are destroyed after this body, so the juggler is detached while it still exists.
    engine::anim::Juggler::setMain(nullptr);
    FileHandler::reset();
    Global::reset();
    engine::services::Services::tearDown();
}

QList<QVariant> ChatFixture::heard(const QString &name) const
{
    QList<QVariant> found;
    for (const Heard &h : events)
        if (h.name == name)
            found << h.obj;
    return found;
}

QStringList ChatFixture::heardNames() const
{
    QStringList names;
    for (const Heard &h : events)
        names << h.name;
    return names;
}
