#pragma once

#include <QImage>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <functional>
#include <memory>

class QXMain;
class Screen;
namespace devserver {
class DevServer;
}
namespace engine::anim {
class Clock;
class Juggler;
} // namespace engine::anim
namespace engine::display {
class DisplayObject;
class Sprite;
class Stage;
} // namespace engine::display

namespace qxsnapshot {

// The whole app for a snapshot of one of its screens: the real frame, screens, packs, notice box and
// loading overlay on an offscreen stage with a manual clock, talking to the stand-in servers on
// loopback (their data in a folder of this run) as the demo pupil 10001, signed in.
class AppHarness
{
public:
    explicit AppHarness(QSize screen);
    ~AppHarness();

    // The frame up, the UI pack in, the pupil signed in; false (with a message on stderr) otherwise.
    bool start();
    // Asks for a mode and runs the switch, the screen's entrance and its first requests.
    bool enter(const QString &mode, const QVariant &obj = {});
    // Runs the clock `seconds` on, a frame at a time, with the events.
    void run(double seconds);
    // Runs events and frames until no request is out and `done` holds (if given).
    bool settle(const std::function<bool()> &done = {}, int ms = 20000);
    // A tap at the middle of an object of either layer.
    void tap(engine::display::DisplayObject *object);
    // A tap on the named button of `in`; false when there is none.
    bool tapButton(engine::display::Sprite *in, const QString &path);
    // The notice box's sure button, as a pupil presses it.
    void pressNoticeSure();

    Screen *screen() const;
    template <typename T> T *screen() const { return qobject_cast<T *>(screen()); }
    devserver::DevServer &server() { return *m_server; }
    engine::display::Stage &stage() { return *m_stage; }
    QImage render() const;

private:
    bool loadingUp() const;

    QTemporaryDir m_dir;
    std::unique_ptr<devserver::DevServer> m_server;
    std::unique_ptr<engine::anim::Clock> m_clock;
    std::unique_ptr<engine::anim::Juggler> m_juggler;
    std::unique_ptr<engine::display::Stage> m_stage;
    QPointer<QXMain> m_main;
};

} // namespace qxsnapshot
