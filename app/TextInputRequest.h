#pragma once

#include <QColor>
#include <QMetaType>
#include <QRectF>
#include <QString>

namespace engine::display {
class TextField;
}

// The payload of "showText": where the app's one text-input field opens and how it draws. Places
// and sizes are pixels of the overlay's stage.
struct TextInputRequest
{
    double x = 0, y = 0;
    double width = 0, height = 0;
    double fontSize = 24;
    QString fontName;
    QColor color = Qt::black;
    int maxChars = 0;                           // 0: no limit
    QString textAlign = QStringLiteral("left"); // "left", "center" or "right"
    QString text;
    bool displayAsPassword = false;

    // The one conversion every sender uses: a request laid over `text`, a text field of either
    // layer (a GPU screen's field, however its screen is scaled), with its place and size on the
    // overlay's stage, its font size as shown there, its font, colour, alignment and text. The
    // sender then sets the character limit and the password flag.
    static TextInputRequest over(const engine::display::TextField *text);

    QRectF rect() const { return {x, y, width, height}; }
};
Q_DECLARE_METATYPE(TextInputRequest)
