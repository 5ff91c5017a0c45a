#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace devserver {

// One HTTP answer as the routes build it.
struct Answer
{
    int status = 200;
    QByteArray body;
    QByteArray contentType = "text/plain; charset=utf-8";

    static Answer text(const QString &text, int status = 200);
    static Answer json(const QJsonObject &object, int status = 200);
    // The answer to a request the server cannot take: nothing changes, the body says why.
    static Answer badRequest(const QString &reason);
    static Answer error(int status, const QString &reason);
    // The answer of routes that later work fills in; the app ignores it quietly.
    static Answer notYetServed();
    // An answer with a status code in SID, as the app reads it.
    static Answer code(int sid);
};

} // namespace devserver
