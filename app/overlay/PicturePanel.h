#pragma once

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

#include <QImage>
#include <QList>
#include <QMetaObject>
#include <QPointer>

class Button;

// The picture viewer on the overlay: one chat picture over the whole screen, fitted to it, which the
// pupil can drag, zoom (a pinch, or Ctrl and the wheel) and turn by 90 degrees. Closing raises
// "close" on the viewer first, then it lets go of everything and takes itself off the stage.
//
// Parts of the art (the overlay library's symbol "PicturePanel"): fl_bg, fl_closeBtn, fl_rotateBtn and
// fl_picBox (the picture is centred on the box's origin, so it turns and zooms about its middle).
class PicturePanel : public engine::display::Sprite
{
    Q_OBJECT
public:
    explicit PicturePanel(QObject *parent = nullptr);
    ~PicturePanel() override;

    bool isValid() const { return m_box != nullptr; }
    // Puts the viewer on top of `stageRoot` (the overlay's root), lays it out and switches the stage
    // to gesture mode (as it was before comes back when the viewer closes).
    void showOn(engine::display::Sprite *stageRoot);
    // The picture to show, fitted.
    void setSource(const QImage &bitmap);
    // The close button: "close", then the viewer goes.
    void destroy();

    // As the buttons and gestures do.
    void rotate();
    void zoom(double scaleX, double scaleY);

    engine::display::DisplayObject *bg() const { return m_bg; }
    engine::display::Sprite *picBox() const { return m_box; }
    engine::display::Image *picture() const { return m_picture; }
    engine::display::DisplayObject *closeBtn() const;
    engine::display::DisplayObject *rotateBtn() const;
    bool isClosed() const { return m_closed; }

private:
    void layout();
    void fit();
    void onTouch(engine::display::Event &event);

    QPointer<engine::display::Sprite> m_art;
    QPointer<engine::display::DisplayObject> m_bg;
    QPointer<engine::display::Sprite> m_box;
    QPointer<engine::display::Image> m_picture;
    Button *m_close = nullptr, *m_rotate = nullptr;
    QList<QMetaObject::Connection> m_connections;
    bool m_dragging = false;
    QPointF m_dragOffset;
    bool m_previousGestureMode = false;
    bool m_shown = false;
    bool m_closed = false;
};
