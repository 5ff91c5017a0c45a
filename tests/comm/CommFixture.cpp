/*
 * Puts the app's global state on fakes for the lifetime of one fixture and takes it down again
 * afterwards. Globals are reset first, so nothing left by an earlier test leaks in, and the hooks
 * installed next write into the fixture's own members.
 */
#include "CommFixture.h"

#include "Global.h"
#include "comm/COMM_URL.h"
#include "comm/Comm.h"
#include "tool/FileHandler.h"
#include "tool/SeeArray.h"

#include "support/FakeTransport.h"
#include "support/Fakes.h"

#include "engine/device/Device.h"
#include "engine/movie/MovieFormat.h"
#include "engine/services/Services.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

CommFixture::CommFixture()
{
    Global::reset();
    Comm::reset();
    FileHandler::reset();
    qxtest::installFakes(dir.path());
    Global::setOverlayBackend(&overlay);
    engine::anim::Juggler::setMain(&juggler);
    auto &device = engine::services::Services::device();
    device.setUrlOpener([this](const QUrl &url) {
        opened << url.toString();
        return true;
    });
    device.setQuitHandler([this] { ++quits; });
}

CommFixture::~CommFixture()
{
    Comm::reset();
    // The members are destroyed after this body, so the global pointer has to be cleared here or
    // it would dangle.
    engine::anim::Juggler::setMain(nullptr);
    SeeArray::setRandomSource({});
    FileHandler::reset();
    Global::reset();
    engine::services::Services::tearDown();
}

qxtest::FakeTransport &CommFixture::transport()
{
    return qxtest::fakeTransport();
}

bool CommFixture::waitFor(const std::function<bool()> &done, int ms)
{
    QDeadlineTimer deadline(ms);
    // The condition is tested before the deadline, so one that already holds succeeds even with ms
    // = 0.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

QByteArray CommFixture::movieBytes(const QString &rootClass)
{
    using namespace engine::movie;
    MovieDocument doc;
    doc.rootClass = rootClass;
    TimelineSymbol root;
    root.frameCount = 2;
    root.keys.append(KeyFrame{1, 2, {}});
    doc.symbols.append(Symbol{QStringLiteral("root"), {}, {}, root});
    doc.root = 0;
    return writeMovie(doc);
}
