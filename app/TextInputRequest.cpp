/*
 * Turns a text field of the display tree into a request for an input field lying over it, with the
 * same look and current text.
 */
#include "TextInputRequest.h"

#include "engine/display/Stage.h"
#include "engine/display/TextField.h"

using engine::display::Stage;

TextInputRequest TextInputRequest::over(const engine::display::TextField *text)
{
    TextInputRequest r;
    if (!text)
        return r;
    const QRectF rect = Stage::overlayRectOf(text, QRectF(0, 0, text->boxWidth(), text->boxHeight()));
    r.x = rect.x();
    r.y = rect.y();
    r.width = rect.width();
    r.height = rect.height();
    // The size needs the overlay scale just as the rectangle does: 20 at scale 1.5 asks for 30.
    r.fontSize = text->fontSize() * Stage::overlayScaleOf(text);
    r.fontName = text->fontName();
    r.color = text->color();
    const Qt::Alignment align = text->hAlign();
    r.textAlign = align & Qt::AlignHCenter ? QStringLiteral("center")
                  : align & Qt::AlignRight ? QStringLiteral("right")
                                           : QStringLiteral("left");
    r.text = text->text();
    // maxChars and displayAsPassword keep their defaults; a caller that needs them sets them on
    // the result.
    return r;
}
