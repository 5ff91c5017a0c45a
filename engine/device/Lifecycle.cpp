/*
 * Turns Qt's application states into activated() and deactivated(), with m_active filtering out
 * repeats. Without a QGuiApplication nothing is connected and just direct calls raise the moves.
 */
#include "engine/device/Lifecycle.h"

#include <QGuiApplication>

namespace engine::device {

Lifecycle::Lifecycle(QObject *parent) : QObject(parent)
{
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                raiseActivate();
            else
                raiseDeactivate();
        });
    }
}

void Lifecycle::raiseActivate()
{
    if (m_active)
        return;
    // Set before the signal, so slots that ask isActive() see the new state.
    m_active = true;
    emit activated();
}

void Lifecycle::raiseDeactivate()
{
    if (!m_active)
        return;
    m_active = false;
    emit deactivated();
}

} // namespace engine::device
