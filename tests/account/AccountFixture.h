#pragma once

#include "DevServer.h"
#include "TextInputRequest.h"

#include "support/StageFixture.h"
#include "support/app/RecordingOverlay.h"
#include "support/app/UiPack.h"

#include "engine/services/Services.h"

#include <QHash>
#include <QList>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>

#include <functional>
#include <memory>

namespace engine::assets {
class AssetManager;
}
namespace engine::display {
class DisplayObject;
class Sprite;
class TextField;
} // namespace engine::display
namespace engine::net {
class QtTransport;
}

// What every account test runs on: the fakes in `dir` with the build's installation, a screen of
// `screen`, protected storage answered from accountSecrets(), the real transport, and the
// stand-in servers (main API, farm, chat) on loopback keeping the requests they receive.
struct AccountServices
{
    std::unique_ptr<devserver::DevServer> server;
    engine::net::QtTransport *transport = nullptr; // owned by the services
};
AccountServices installAccountServices(const QString &dir, QSize screen, int *quits);
QHash<QString, QString> &accountSecrets();

// The account screens on a stage of 1024 x 768 and a manual clock, talking over the real transport
// to an in-process stand-in server, with the build's UI, login, menu and set packs, fake sound and
// secrets, and a recording overlay. The app's text-input field is stood in for: the fixture hears
// "showText" and a test gives the typed text back with type().
struct AccountFixture
{
    AccountFixture();
    ~AccountFixture();

    // Loads the mode's packs (as the mode switch does) and makes the skin: "spr_login" into
    // LOGIN_SWF, "spr_menu" into MENU_SWF with SET_SWF beside it.
    engine::display::Sprite *loginSkin();
    engine::display::Sprite *menuSkin();

    // Frames of the manual clock (tweens, delayed calls); the event loop turns in between.
    void advance(double seconds);
    // Turns the event loop until `done`, the clock standing still.
    bool waitFor(const std::function<bool()> &done, int ms = 10000);
    // Until the request channel has its answer.
    bool settle();
    // Signs a pupil in on the server (no password) and as the app's account.
    void signIn(const QString &cardNo);

    // A tap, the start and the end of a touch, at the middle of an object.
    void tap(const engine::display::DisplayObject *object);
    void press(const engine::display::DisplayObject *object);
    void release(const engine::display::DisplayObject *object);
    // Touches a text field, then gives `text` back as the typed text (the field's "focusOut").
    void type(engine::display::TextField *field, const QString &text);
    // Raises "triggered" on a button, as a finished tap does.
    static void trigger(engine::display::DisplayObject *button);

    // Requests that reached the server, as "page Fun" ("Userinfo.aspx sel", "Config.txt").
    QStringList requests() const;
    int count(const QString &request) const;

    QTemporaryDir dir;
    engine::services::Services::Scope services;
    qxtest::StageFixture stage;
    qxtest::RecordingOverlay overlay;
    std::unique_ptr<devserver::DevServer> server;
    engine::net::QtTransport *transport = nullptr;
    std::unique_ptr<qxtest::UiPack> ui;
    std::unique_ptr<engine::assets::AssetManager> packs;
    QList<TextInputRequest> textRequests;
    QStringList modeChanges;
    QVariantList modeObjects;
    int initSockets = 0;
    int quits = 0;
    QObject listener; // owns the fixture's bus listeners
};
