#pragma once

#include <QObject>

namespace engine::device {

// Keeps the screen from blanking. On Linux it asks the session's screen saver over D-Bus when a
// session bus exists; elsewhere, and without a bus, it does nothing. It never waits on the bus.
class KeepAwake : public QObject
{
    Q_OBJECT
public:
    explicit KeepAwake(QObject *parent = nullptr);
    ~KeepAwake() override;

    // False when there is nothing to ask on this system.
    bool setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }
    static bool hasSessionBus();

private:
    void release();

    bool m_enabled = false;
    bool m_pending = false;
    quint32 m_cookie = 0;
};

} // namespace engine::device
