#include "TextInputRequest.h"

#include "engine/display/Stage.h"
#include "engine/display/TextField.h"

#include <cmath>

using engine::display::Stage;

TextInputRequest TextInputRequest::over(const engine::display::TextField *text)
{
    TextInputRequest r;
    if (!text)
        return r;
    // The field's own space to its layer's stage, then (for the GPU layer, whose stage units are
    // scaled to the view) to the overlay's stage.
    QTransform toStage = text->transformationMatrix(nullptr);
    if (const Stage *stage = Stage::of(text); stage && stage->layerOf(text) == Stage::Layer::Gpu) {
        const QPointF origin = stage->layerToScene(Stage::Layer::Gpu, QPointF(0, 0));
        const QPointF unit = stage->layerToScene(Stage::Layer::Gpu, QPointF(1, 1)) - origin;
        toStage *= QTransform(unit.x(), 0, 0, unit.y(), origin.x(), origin.y());
    }
    const QRectF rect = toStage.mapRect(QRectF(0, 0, text->boxWidth(), text->boxHeight()));
    r.x = rect.x();
    r.y = rect.y();
    r.width = rect.width();
    r.height = rect.height();
    r.fontSize = text->fontSize() * std::sqrt(std::abs(toStage.determinant()));
    r.fontName = text->fontName();
    r.color = text->color();
    const Qt::Alignment align = text->hAlign();
    r.textAlign = align & Qt::AlignHCenter ? QStringLiteral("center")
                  : align & Qt::AlignRight ? QStringLiteral("right")
                                           : QStringLiteral("left");
    r.text = text->text();
    return r;
}
