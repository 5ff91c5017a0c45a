#pragma once

#include <QJsonValue>
#include <QString>

// Texts of values that answers carry as a string or as a number.
struct JsonText
{
    // A number as a JSON writer writes it: whole numbers without a fraction, others at their shortest.
    static QString number(double d);
    // The text of a string or a number; anything else gives the empty text.
    static QString of(const QJsonValue &v);
};
