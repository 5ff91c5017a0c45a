#pragma once

#include <QObject>
#include <QPointer>

namespace engine::display {
class DisplayObject;
class Event;
class Filter;
} // namespace engine::display

// Turns a clip or sprite of the overlay into a button with a press effect. It is no display
// object itself: the art stays where it stands, and the button raises triggered() ("Triggered")
// 200 ms after a press ends (a release, or the pointer sliding off the art).
class Button : public QObject
{
    Q_OBJECT
public:
    explicit Button(engine::display::DisplayObject *assets, QObject *parent = nullptr);
    ~Button() override;

    engine::display::DisplayObject *assets() const { return m_assets; }

    // Whether the art takes touches. A clip standing after frame 1 shows frame 1 or 2; any
    // other art is greyed while disabled.
    bool enabled() const;
    void setEnabled(bool enabled);
    void setVisible(bool visible);
    bool visible() const;
    // The art's position; writing also moves the place the press effect springs back to.
    double x() const;
    double y() const;
    void setX(double x);
    void setY(double y);
    double width() const;
    void setWidth(double width);
    bool isPressed() const { return m_pressed; }

    // Lets go of the art (which stays on the display list) and of every pending step.
    void destroy();

signals:
    void triggered();

private:
    void onTouch(engine::display::Event &event);
    void press();
    void release();

    QPointer<engine::display::DisplayObject> m_assets;
    QPointer<engine::display::Filter> m_grey;
    double m_restX = 0, m_restY = 0;
    bool m_pressed = false;
    quint64 m_listener = 0;
};
