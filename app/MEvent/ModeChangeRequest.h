#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

// The payload of "changeMode": the mode to show and the new screen's start data (only
// "intellTutoring" takes one: the chosen weak chapter).
struct ModeChangeRequest
{
    QString model;
    QVariant obj;

    // Asks for the mode on the hub's bus.
    static void send(const QString &model, const QVariant &obj = {});
};
Q_DECLARE_METATYPE(ModeChangeRequest)
