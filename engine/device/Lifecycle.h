#pragma once

#include <QObject>

namespace engine::device {

// The app's moves between foreground and background, from QGuiApplication::applicationStateChanged.
// Each move is reported once: several background states in a row give one deactivated().
class Lifecycle : public QObject
{
    Q_OBJECT
public:
    explicit Lifecycle(QObject *parent = nullptr);

    bool isActive() const { return m_active; }

    // Tests raise the moves themselves.
    void raiseActivate();
    void raiseDeactivate();

signals:
    void activated();
    void deactivated();

private:
    bool m_active = true;
};

} // namespace engine::device
