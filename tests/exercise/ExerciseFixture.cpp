#include "ExerciseFixture.h"

#include "DevServer.h"
#include "Global.h"
#include "comm/COMM_URL.h"
#include "comm/Comm.h"
#include "comm/Exercise.h"
#include "tool/FileHandler.h"

#include "support/Fakes.h"

#include "engine/net/QtTransport.h"
#include "engine/services/Services.h"

#include <QDir>
#include <QJsonDocument>
#include <QTest>

ExerciseFixture::ExerciseFixture()
{
    Global::reset();
    Comm::reset();
    FileHandler::reset();
    qxtest::installFakes(dir.path());
    // Services owns the transport. The raw pointer is good only until tearDown(), so the
    // destructor uses it before that call.
    transport = new engine::net::QtTransport;
    engine::services::Services::setTransport(std::unique_ptr<engine::net::Transport>(transport));
    Global::setOverlayBackend(&overlay);
    engine::anim::Juggler::setMain(&juggler);

    devserver::Options options;
    options.apiPort = options.farmPort = options.chatPort = 0;
    options.dataFolder = dir.path() + "/server";
    QDir().mkpath(options.dataFolder);
    server = std::make_unique<devserver::DevServer>(options);
    QString error;
    if (!server->start(&error))
        qWarning() << "the stand-in did not start:" << error;
    server->keepRequests(100); // the tests read what arrived
    engine::services::Services::servers().apiBase = server->apiBase().toString();
    engine::services::Services::servers().farmBase = server->farmBase().toString();

    // The demo pupil, signed in, with the record the user panel would have loaded.
    server->accounts().openSession("10001");
    Global::cardNo = "10001";
    RequestCallbacks cb;
    cb.onSucc = [](const QVariant &v) { Global::userinfo = v.toJsonObject(); };
    // Counted before the request, so a hide that happens inside the call itself is noticed too.
    const int hides = overlay.loadingHides;
    Comm::server_comm(COMM_URL::USERINFO_ACCESS, cb, {QJsonObject{{"Fun", "sel"}, {"CardNo", "10001"}}});
    if (!waitFor([&] { return overlay.loadingHides > hides; }) || !Global::userinfo)
        qWarning("the demo pupil's record did not arrive");
}

ExerciseFixture::~ExerciseFixture()
{
    Comm::reset();
    if (transport)
        transport->clearConnectionCache();
    server.reset();
    // The juggler is a member and dies after this body, so the main pointer is cleared first.
    engine::anim::Juggler::setMain(nullptr);
    FileHandler::reset();
    Global::reset();
    engine::services::Services::tearDown();
}

bool ExerciseFixture::waitFor(const std::function<bool()> &done, int ms)
{
    return QTest::qWaitFor(done, ms);
}

ExerciseFixture::Result ExerciseFixture::send(const QJsonObject &record)
{
    Result r;
    RequestCallbacks cb;
    cb.onSucc = [&r](const QVariant &v) {
        ++r.calls;
        r.arg = v;
    };
    cb.onGpuLayer = true;
    cb.onErrorNotice = true;
    const int hides = overlay.loadingHides;
    Exercise::send(record, cb);
    // The hidden loading overlay marks the end of a request whether or not onSucc ran; calls in
    // the result tells the two apart.
    if (!waitFor([&] { return overlay.loadingHides > hides; }))
        qWarning("no answer");
    return r;
}

QJsonObject ExerciseFixture::lastLogged() const
{
    const auto log = server->requestLog();
    return log.isEmpty() ? QJsonObject() : log.last().record;
}
