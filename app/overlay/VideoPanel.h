#pragma once

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

#include <QImage>
#include <QList>
#include <QMetaObject>
#include <QPointer>

class Button;

namespace engine::media {
class Camera;
}

// The camera panel on the overlay: the live camera picture in a holder, a shutter that freezes it,
// and a bar to take it again or send it. The panel raises "SENDPHOTO" on itself with the picture
// (a QImage) after send, or with nothing after close or when the app goes to the background; its
// opener then takes it off the stage and destroys it.
//
// Parts of the art (the overlay library's symbol "VideoPanel"): fl_bg, fl_bar (with fl_barbg,
// fl_sendBtn and fl_againBtn), fl_closeBtn, fl_cutBtn (the shutter) and fl_videoHolder.
class VideoPanel : public engine::display::Sprite
{
    Q_OBJECT
public:
    static inline const QString SENDPHOTO = QStringLiteral("SENDPHOTO");
    // The live view is this part of the background's width and height.
    static constexpr double VIEW_PART = 0.7;
    static constexpr int FRAME_RATE = 60;
    static inline const QString CAMERA_REFUSED = QStringLiteral("相机不可用！");

    explicit VideoPanel(QObject *parent = nullptr);
    ~VideoPanel() override;

    bool isValid() const { return m_bg != nullptr; }
    // Puts the panel on top of `stageRoot` (the overlay's root), lays it out and starts the camera.
    void showOn(engine::display::Sprite *stageRoot);
    // Lets go of the camera, the picture and the parts; the opener takes the panel off the stage.
    void destroy();

    // As the buttons do.
    void cut();
    void again();
    void send();
    void close();

    engine::display::DisplayObject *bg() const { return m_bg; }
    engine::display::DisplayObject *bar() const { return m_bar; }
    engine::display::DisplayObject *cutBtn() const;
    engine::display::DisplayObject *closeBtn() const;
    engine::display::DisplayObject *sendBtn() const;
    engine::display::DisplayObject *againBtn() const;
    engine::display::Sprite *videoHolder() const { return m_holder; }
    // The live view while the camera shows, the frozen picture after the shutter.
    engine::display::Sprite *videoView() const { return m_view; }
    engine::display::Image *picture() const { return m_picture; }
    QImage captured() const { return m_captured; }

private:
    void layout();
    void startCamera();
    void startCapture();
    void showFrame(const QImage &frame);
    void stopCamera();
    void raise(const QImage &picture);

    engine::media::Camera *m_camera = nullptr;
    QPointer<engine::display::Sprite> m_art;
    QPointer<engine::display::DisplayObject> m_bg, m_bar, m_barbg;
    QPointer<engine::display::Sprite> m_holder;
    Button *m_cut = nullptr, *m_close = nullptr, *m_send = nullptr, *m_again = nullptr;
    QPointer<engine::display::Sprite> m_view;
    QPointer<engine::display::Image> m_frame;
    QPointer<engine::display::Image> m_picture;
    QImage m_captured;
    QList<QMetaObject::Connection> m_connections;
    bool m_destroyed = false;
    bool m_waitingForPermission = false;
};
