/*
 * Turns the picture text into one scaled image at a time: load() drops the previous picture and
 * stores the callback, and the loader's complete or error signal then uses it up or discards it.
 */
#include "comp/PictureSlot.h"

#include "Global.h"
#include "comm/QuestionPicture.h"

#include "engine/display/Image.h"
#include "engine/display/Texture.h"

PictureSlot::PictureSlot(QObject *parent) : QObject(parent), m_loader(Global::pictureFetch())
{
    connect(&m_loader, &engine::media::PictureLoader::complete, this, [this](const QImage &picture) {
        auto *image = new engine::display::Image(engine::display::Texture::fromImage(picture));
        image->setOwnsTexture(true);
        image->setSmoothing(true);
        image->setScale(m_scale);
        m_image = image;
        // The callback is taken out before it is called, so it runs once and may itself start
        // another load() without its new callback being lost. With no callback, nobody would place
        // the image, so it is disposed.
        const auto show = std::exchange(m_show, nullptr);
        if (show)
            show(image);
        else
            image->dispose();
        emit shown();
    });
    connect(&m_loader, &engine::media::PictureLoader::error, this, [this](const QString &) {
        m_show = nullptr;
        Global::showNotice(LOAD_FAILED);
        emit failed();
    });
}

PictureSlot::~PictureSlot()
{
    clear();
}

void PictureSlot::load(const QString &text, double scale, std::function<void(engine::display::Image *)> show)
{
    clear();
    m_scale = scale;
    m_show = std::move(show);
    QuestionPicture::load(m_loader, text);
}

void PictureSlot::clear()
{
    m_show = nullptr;
    m_loader.unload();
    if (m_image)
        m_image->dispose();
    m_image.clear();
}
