#pragma once

#include "AppLoading.h"
#include "QXMain.h"
#include "Screen.h"

#include "support/StageFixture.h"
#include "support/app/RecordingOverlay.h"

#include "engine/services/Services.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace devserver {
class DevServer;
}
namespace engine::display {
class Button;
class DisplayObject;
class Sprite;
} // namespace engine::display
namespace engine::net {
class QtTransport;
}

// The whole app on a stage of 1024 x 768 and a manual clock: the real frame and screens, the build's
// packs, the app's own request channel on the real transport against the stand-in servers on
// loopback (scriptable), the demo pupil 10001 signed in with the record the user panel would have
// loaded, a recording notice box and loading overlay, and a shuffle that keeps the order.
//
// Waiting for the network never moves the clock: waitIdle() runs events only, so the screens' timed
// steps happen exactly where the test advances the clock.
class LearningFixture
{
public:
    explicit LearningFixture(QSize screen = {1024, 768});
    ~LearningFixture();

    // The frame up, the UI pack in and the pupil signed
    // in: with the password through the request channel's sign-in, or with a session the stand-in
    // opens for the test.
    enum class SignIn
    {
        Session,
        Password
    };
    void start(SignIn how = SignIn::Session);
    // Shows the stage's window and waits until it is active (the typed answers need its focus).
    bool showWindow();
    // Asks for a mode on the bus and runs the switch to its built screen.
    void switchTo(const QString &mode, const QVariant &obj = {});
    // The screen's entrance: its opening tween, then its first request answered.
    void enter(const QString &mode, const QVariant &obj = {});

    void advance(double seconds) { stage.advance(seconds); }
    // Runs events (never the clock) until no request is out and no picture is loading.
    bool waitIdle(int ms = 10000);
    // Runs events until `done`, without the clock.
    static bool waitFor(const std::function<bool()> &done, int ms = 10000);

    Screen *screen() const;
    template <typename T> T *screen() const { return qobject_cast<T *>(screen()); }

    // Taps a button of the screen (or of one of its popups) by name or dotted path; false when it
    // is not there, disabled or covered.
    bool tap(engine::display::DisplayObject *object);
    bool tapButton(engine::display::Sprite *in, const QString &path);
    engine::display::Button *button(engine::display::Sprite *in, const QString &path) const;

    // The exercise records that reached the stand-in, in order, and those of one operation.
    QList<QJsonObject> exerciseRecords() const;
    QList<QJsonObject> recordsOf(const QString &type) const;
    QJsonObject lastRecordOf(const QString &type) const;
    int countOf(const QString &type) const { return int(recordsOf(type).size()); }

    // The last notice, and pressing its buttons.
    QString lastNotice() const;
    const qxtest::RecordingOverlay::Notice *notice() const;
    void sure();
    void close();

    QTemporaryDir dir;
    const engine::services::Services::Scope services;
    qxtest::StageFixture stage;
    std::unique_ptr<devserver::DevServer> server;
    engine::net::QtTransport *transport = nullptr;
    QPointer<QXMain> main;
    std::unique_ptr<qxtest::RecordingOverlay> overlay;

private:
    void signIn(SignIn how);
};
