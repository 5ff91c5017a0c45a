#pragma once

#include "engine/media/PictureLoader.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace engine::display {
class Image;
}

// One question or explanation picture of a screen: loaded by the picture rule (a path on the main
// API server or inline Base64) and shown as a smoothed image at the screen's scale, which the
// screen places. A picture that fails to load or decode shows "图片加载失败！".
class PictureSlot : public QObject
{
    Q_OBJECT
public:
    static inline const QString LOAD_FAILED = QStringLiteral("图片加载失败！");

    explicit PictureSlot(QObject *parent = nullptr);
    ~PictureSlot() override;

    // Abandons what was pending and loads `text`; once decoded, `show` gets the new image to place
    // (it belongs to whoever adds it; the slot releases it on clear()).
    void load(const QString &text, double scale, std::function<void(engine::display::Image *)> show);
    // Abandons a pending load and releases the picture shown.
    void clear();
    bool isLoading() const { return m_loader.isLoading(); }
    engine::display::Image *image() const { return m_image; }

signals:
    void shown();
    void failed();

private:
    engine::media::PictureLoader m_loader;
    QPointer<engine::display::Image> m_image;
    std::function<void(engine::display::Image *)> m_show;
    double m_scale = 1;
};
