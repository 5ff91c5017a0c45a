#pragma once

#include <QImage>
#include <QMarginsF>
#include <QObject>

namespace engine::display {

// An image filter on a display object and its children, applied in device pixels on the
// rendered subtree. Filters are QObjects with numeric properties, so tweens can drive them;
// one filter may be shared by several objects.
class Filter : public QObject
{
    Q_OBJECT
public:
    explicit Filter(QObject *parent = nullptr) : QObject(parent) {}

    // Room the filter needs around the content, in device pixels, at `scale` device pixels
    // per stage pixel.
    virtual QMarginsF padding(double scale) const
    {
        Q_UNUSED(scale);
        return {};
    }
    // Filters `image` (premultiplied ARGB, already padded) in place.
    virtual void apply(QImage &image, double scale) const = 0;
    // How many times smaller (a power of two) a picture this filter may work on at `scale`
    // without looking different: a wide blur loses nothing at a lower resolution. 1: full size.
    virtual int reduction(double scale) const
    {
        Q_UNUSED(scale);
        return 1;
    }

signals:
    // Any parameter changed: the objects showing the filter redraw.
    void changed();
};

} // namespace engine::display
