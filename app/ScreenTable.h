#pragma once

#include <QHash>
#include <QString>

#include <functional>

class Screen;

namespace engine::display {
class Sprite;
}

// How the mode switch makes the screen of each mode: one factory per mode, taking the screen's
// skin sprite (null for the modes without a skin) and giving the new screen. A mode whose screen
// has not been built is not in the table; the switch then shows no screen and says so.
class ScreenTable
{
public:
    using Factory = std::function<Screen *(engine::display::Sprite *skin)>;

    // The app's own screens (Screens.cpp lists them, one line each).
    static ScreenTable app();

    void add(const QString &mode, Factory factory) { m_factories.insert(mode, std::move(factory)); }
    bool has(const QString &mode) const { return m_factories.contains(mode); }
    Factory factory(const QString &mode) const { return m_factories.value(mode); }

private:
    QHash<QString, Factory> m_factories;
};
