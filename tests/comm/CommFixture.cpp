#include "CommFixture.h"

#include "Global.h"
#include "comm/COMM_URL.h"
#include "comm/Comm.h"
#include "tool/FileHandler.h"
#include "tool/SeeArray.h"

#include "engine/core/Services.h"
#include "engine/net/FakeTransport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

CommFixture::CommFixture()
{
    Global::reset();
    Comm::reset();
    FileHandler::reset();
    engine::core::Services::installFakes(dir.path());
    Global::setOverlayBackend(&overlay);
    engine::anim::Juggler::setMain(&juggler);
    Comm::setMovieLoader(&loader);
    Comm::setOpenUrlHandler([this](const QString &url) { opened << url; });
    Comm::setQuitHandler([this] { ++quits; });
}

CommFixture::~CommFixture()
{
    Comm::reset();
    engine::anim::Juggler::setMain(nullptr);
    SeeArray::setRandomSource({});
    FileHandler::reset();
    Global::reset();
    COMM_URL::resetServers();
    engine::core::Services::tearDown();
}

engine::net::FakeTransport &CommFixture::transport()
{
    return static_cast<engine::net::FakeTransport &>(engine::core::Services::transport());
}

bool CommFixture::waitFor(const std::function<bool()> &done, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}
