#pragma once

#include "AppLoading.h"
#include "QXMain.h"
#include "Screen.h"
#include "ScreenTable.h"
#include "comp/ChatConnection.h"

#include "support/StageFixture.h"

#include "engine/services/Services.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// A screen that records what the mode switch does with it. Like a real screen, its destroy()
// disposes its mode's builders, sets the hub's holders to none and takes it off the display list.
class FakeScreen : public Screen
{
    Q_OBJECT
public:
    FakeScreen(const QString &mode, engine::display::Sprite *skin, QStringList *log);

    void destroy() override;
    void setObj(const QVariant &obj) override;

    QString mode;
    bool hasSkin = false; // made from its mode's pack
    QVariant obj;
    bool objSetBeforeAdded = false;
    int destroys = 0;

private:
    QStringList *m_log;
};

// A chat connection that records its calls; it connects only when the test says so. It has the
// chat connection's three members and is made into a ChatConnection as that one is.
struct FakeChat
{
    void initSocket() { ++inits; }
    void closeSocket()
    {
        ++closes;
        up = false;
    }
    bool connected() const { return up; }

    int inits = 0;
    int closes = 0;
    bool up = false;
};

// The app frame on a stage of 1024 x 768 and a manual clock, with fake services and an
// installation folder whose packs are small stand-ins (each mode's pack holds its skin sprite),
// fake screens for every mode but those the test leaves out, and a fake chat connection.
struct FrameFixture
{
    explicit FrameFixture(const QStringList &modesWithoutScreen = {});
    // The app's own chat connection instead of the fake one.
    bool realChat = false;
    // The app's own screens (ScreenTable::app()) and the build's installation folder with its real
    // packs, instead of fake screens on stand-in packs.
    void useAppScreens();
    ~FrameFixture();

    // QXMain on the stage, the UI pack loaded, and the first switch (to "login") done.
    void start();
    // Only the frame: QXMain made (on the fixture's stage, or on `stage`), nothing loaded yet.
    void make(engine::display::Stage *on = nullptr);
    // Waits for the splash picture (read on a worker thread).
    void waitForSplash();
    // Waits for the splash and the UI pack (real files, read on worker threads) and runs the 0.2 s
    // after them.
    void finishFirstLoad();
    // Asks for a mode on the bus and runs the switch to its end.
    void switchTo(const QString &mode, const QVariant &obj = {});
    // Waits for the packs of the running switch, without moving the clock.
    void waitForPacks();

    void advance(double seconds);
    AppLoading *loading() const { return main->appLoading(); }
    FakeScreen *screen() const;
    // The screens built so far, in order; "built <mode>", "destroyed <mode>".
    QStringList log;

    QTemporaryDir dir;
    const engine::services::Services::Scope services;
    qxtest::StageFixture stage;
    FakeChat *chat = nullptr; // made at the first "initSocket", owned by AppLoading
    QPointer<QXMain> main;
    QStringList modesWithoutScreen;
    bool appScreens = false;
};
