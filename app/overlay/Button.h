#pragma once

#include "engine/anim/Juggler.h"
#include "engine/display/DisplayObject.h"

#include <QObject>
#include <QPointer>
#include <QRectF>

namespace engine::display {
class ColorMatrixFilter;
}

// Turns a clip or sprite of the overlay into a button with a press effect and the click sound. It
// is no display object itself: it wraps art that already stands on the display list (a named part
// of a panel of the app's library) and raises "Triggered" (triggered()) 200 ms after a press ends,
// or after the pointer slides off the art while it is pressed.
//
// A press stops every running tween of the app where it stands, then shrinks the art to 0.9 about
// its middle in 0.2 s; the release springs it back to its rest position.
class Button : public QObject
{
    Q_OBJECT
public:
    static constexpr double PRESS_SECONDS = 0.2;
    static constexpr double TRIGGER_DELAY = 0.2;
    static constexpr double PRESSED_SCALE = 0.9;

    // A clip is sent to its frame 1 and stopped there. The art's place becomes the rest position.
    explicit Button(engine::display::DisplayObject *assets, QObject *parent = nullptr);
    ~Button() override;

    engine::display::DisplayObject *assets() const { return m_assets; }

    // Whether the art takes mouse input. Disabling a clip that stands after its frame 1 sends it
    // to frame 2 (enabling: frame 1); any other art turns grey.
    bool enabled() const;
    void setEnabled(bool enabled);
    void setVisible(bool visible);
    bool visible() const;
    // The art's place; writing it moves the rest position too.
    double x() const;
    double y() const;
    void setX(double x);
    void setY(double y);
    double width() const;
    void setWidth(double width);
    bool isPressed() const { return m_pressed; }

    // Removes the art's filters, stops listening and lets go of the art, which stays where it is.
    void destroy();

    // The grey of a disabled button: each colour row takes the luminance.
    static engine::display::ColorMatrixFilter *makeGreyFilter(QObject *parent);

signals:
    void triggered();

private:
    void onTouch(engine::display::Event &event);
    void press();
    void release();

    QPointer<engine::display::DisplayObject> m_assets;
    engine::display::ListenerId m_listener = 0;
    QPointer<engine::display::ColorMatrixFilter> m_grey;
    double m_restX = 0, m_restY = 0;
    QRectF m_pressedArea; // the art on its stage when pressed: leaving it releases
    bool m_pressed = false;
};
