/*
 * Takes the classroom through real requests: a QtTransport talks to a DevServer started by the
 * constructor, while sound and overlay remain fakes. A test signs in, enters, then taps and calls
 * settle so that the answer and its effects are in before it checks anything. The server's request
 * log serves both to detect new traffic and to look at what was sent.
 */
#include "ClassroomRoad.h"

#include "Global.h"
#include "comm/COMM_URL.h"
#include "comm/Comm.h"
#include "overlay/Button.h"
#include "overlay/Catalog.h"
#include "overlay/Item.h"

#include "support/FakeSoundSystem.h"
#include "support/Fakes.h"

#include "engine/device/Storage.h"
#include "engine/net/QtTransport.h"
#include "engine/services/Services.h"

#include <QCoreApplication>
#include <QTest>

ClassroomRoad::ClassroomRoad() : transport(new engine::net::QtTransport)
{
    transport->setLocalRoot(engine::services::Services::storage().installDir());
    // Services takes ownership here; the raw pointer stays usable until the fixture member tears
    // the services down, after this destructor's body.
    engine::services::Services::setTransport(std::unique_ptr<engine::net::Transport>(transport));
    devserver::Options options;
    // Port 0 lets the system pick free ports, so the base addresses can be read only once the
    // server has started.
    options.apiPort = options.farmPort = options.chatPort = 0;
    options.dataFolder = f.dir.path() + "/server";
    server = std::make_unique<devserver::DevServer>(options);
    QString error;
    if (!server->start(&error))
        qFatal("stand-in server: %s", qPrintable(error));
    server->keepRequests(1000); // the road reads what arrived
    engine::services::Services::servers().apiBase = server->apiBase().toString();
    engine::services::Services::servers().farmBase = server->farmBase().toString();
}

ClassroomRoad::~ClassroomRoad()
{
    // The player goes first, while the hub, transport and server it may use still exist. The
    // QPointer is null if it was never made or is already deleted.
    if (player)
        player->destroy();
    Comm::reset();
    transport->clearConnectionCache();
    server.reset();
}

QVariant ClassroomRoad::call(const QString &type, const QJsonObject &record)
{
    QVariant result;
    bool done = false;
    // Only success is handled: without it the wait runs out after 10 seconds and an invalid
    // QVariant is returned.
    RequestCallbacks cb;
    cb.onSucc = [&](const QVariant &v) {
        result = v;
        done = true;
    };
    Comm::server_comm(type, cb, {record}, false);
    f.waitFor([&] { return done; });
    return result;
}

void ClassroomRoad::signIn(const QString &cardNo)
{
    call(COMM_URL::LOGIN, {{"PhoneNum", cardNo}, {"PassWord", "123456"}, {"SessionId", ""}});
    Global::cardNo = cardNo;
    Global::userinfo = call(COMM_URL::USERINFO_ACCESS, {{"Fun", "sel"}, {"CardNo", cardNo}}).toJsonObject();
}

void ClassroomRoad::enter()
{
    player = f.makePlayer();
    Catalog *c = player->catalog();
    // Listeners are attached before the clock moves, so the catalogue's first events are recorded
    // too. The type is captured by value because the loop variable ends with each pass.
    for (const QString &type : {Catalog::CLEARMOVIE, Catalog::SHOWMOVIE, Catalog::SHOWWORD})
        c->addEventListener(type, [this, type](engine::display::Event &) { events << type; });
    f.stage->advance(2.6); // entry, catalogue 1 s later, its drop-in
    QVERIFY(settle());
}

Catalog *ClassroomRoad::catalog() const
{
    return player->catalog();
}

QStringList ClassroomRoad::rows() const
{
    QStringList out;
    for (Item *i : catalog()->items())
        out << i->text();
    return out;
}

bool ClassroomRoad::waitForAnswer()
{
    return f.waitFor(
        [this] {
            const auto log = server->requestLog();
            // Any change in the log's length ends the wait and is noted as seen: from 2 to 3
            // returns true, and the next call waits for another. Several new entries are taken in
            // by one call.
            return answered == log.size() ? false : (answered = int(log.size()), true);
        },
        0.02);
}

bool ClassroomRoad::settle()
{
    // The log shows that the server got the request, not that the client has handled the answer,
    // hence the second wait for the loading overlay to close. The 20 steps after it run 0.4 s of
    // clock time.
    const bool ok = waitForAnswer() && f.waitFor([this] { return !f.overlay.loadingUp; }, 0.02);
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
        f.stage->advance(0.02);
    }
    return ok;
}

void ClassroomRoad::tapRow(const QString &label)
{
    for (Item *i : catalog()->items()) {
        if (i->text() == label) {
            f.stage->tap(i);
            return;
        }
    }
    // QFAIL marks the test as failed but returns only from this helper; the calling test goes on.
    QFAIL(qPrintable("no row " + label));
}

bool ClassroomRoad::waitForEvent(const QString &type)
{
    // Events pile up from enter onwards, so an earlier one of the same type satisfies this at once
    // unless the test clears the list.
    return f.waitFor([&] { return events.contains(type); }, 0.02);
}

devserver::LoggedRequest ClassroomRoad::last() const
{
    // Needs at least one logged request, as an empty list has no last element.
    return server->requestLog().constLast();
}

void ClassroomRoad::tapButton(Button *b)
{
    tapArt(b->assets());
}

void ClassroomRoad::tapArt(engine::display::DisplayObject *art)
{
    f.stage->tap(art);
    f.stage->advance(0.3);
}

bool ClassroomRoad::nothingPlays() const
{
    for (const auto &p : qxtest::fakeSound().played())
        if (p.channel && p.channel->isPlaying())
            return false;
    return true;
}
